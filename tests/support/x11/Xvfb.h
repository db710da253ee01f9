#pragma once
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>

// A private X server on a free display number, for the life of one test; for the cases that
// start a probe program on a display of their own.
class Xvfb {
 public:
  // screen: the X screen's size and depth ("3840x1080x24": a stadium output right of the
  // operator's monitor).
  bool start(const QString& screen = QStringLiteral("1920x1080x24")) {
    const QString exe = QStandardPaths::findExecutable("Xvfb");
    if (exe.isEmpty()) return false;
    // -displayfd: the server picks a free number and writes it to our pipe.
    server_.setProgram(exe);
    server_.setArguments({"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"});
    server_.start();
    if (!server_.waitForStarted(5000)) return false;
    for (int i = 0; i < 100 && !server_.canReadLine(); ++i) server_.waitForReadyRead(100);
    const QString number = QString::fromLatin1(server_.readLine()).trimmed();
    if (number.isEmpty()) return false;
    display_ = ":" + number;
    return true;
  }
  ~Xvfb() {
    if (server_.state() != QProcess::NotRunning) {
      server_.terminate();
      server_.waitForFinished(5000);
    }
  }
  QString display() const { return display_; }

  // The environment of a program on this display, on the xcb platform, with home as its
  // program folder.
  QProcessEnvironment environment(const QString& home) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("KEXORA_HOME", home);
    return env;
  }

 private:
  QProcess server_;
  QString display_;
};

// A number in xwininfo's output ("Width", "Absolute upper-left X", ...); -1 when it is missing.
inline int windowInfoField(const QString& out, const char* label) {
  const auto m = QRegularExpression(QString(label) + R"(:\s+(-?\d+))").match(out);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

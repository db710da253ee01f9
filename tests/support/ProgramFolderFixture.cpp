#include "support/ProgramFolderFixture.h"
#include "support/WaitUntil.h"

#include "foundation/Notice.h"
#include "foundation/modDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTimer>
#include <QFileInfo>

#include <QApplication>
#include <QCoreApplication>
#include <algorithm>
#include <cstring>
#include <QEvent>

#include "foundation/FormInstance.h"
#include "foundation/MatchState.h"
#include "foundation/Subsystem.h"
#include "foundation/modMain.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Err.h"

QString builtProgramFolder() {
  const QString bin = qEnvironmentVariable("KX_BUILD_BIN");
  return bin.isEmpty() ? QDir::currentPath() + "/../bin" : bin;
}

QString sourceFolder() { return qEnvironmentVariable("KX_SOURCE_DIR"); }

namespace {

void copyTree(const QString& from, const QString& to) {
  QDir().mkpath(to);
  QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString src = it.next();
    const QString dst = to + "/" + QDir(from).relativeFilePath(src);
    QDir().mkpath(QFileInfo(dst).path());
    QFile::copy(src, dst);
  }
}

}  // namespace

void copyBuiltProgramFolder(const QString& to) {
  const QString bin = builtProgramFolder();
  if (QFile::exists(bin + "/kx6.db")) {
    QFile::copy(bin + "/kx6.db", to + "/kx6.db");
    QFile::setPermissions(to + "/kx6.db", QFile::ReadOwner | QFile::WriteOwner);
  }
  if (QFile::exists(bin + "/kx_open.ini")) QFile::copy(bin + "/kx_open.ini", to + "/kx_open.ini");
  if (QDir(bin + "/kx_common").exists()) copyTree(bin + "/kx_common", to + "/kx_common");
}

void useBuiltFontconfig() {
  const QString conf = builtProgramFolder() + "/kx_common/fonts.conf";
  if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE") && QFile::exists(conf))
    qputenv("FONTCONFIG_FILE", QFile::encodeName(QFileInfo(conf).absoluteFilePath()));
}

int endThroughTheEventLoop(int rc) {
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  QCoreApplication::exec();
  return rc;
}

bool webViewsEnding() {
  const QWidgetList widgets = QApplication::allWidgets();
  return std::any_of(widgets.cbegin(), widgets.cend(), [](const QWidget* w) { return w->property("kxEnding").toBool(); });
}

bool listsCasesOnly(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
  return false;
}

void ProgramFolderTest::SetUp() {
  fontconfig_ = qgetenv("FONTCONFIG_FILE");
  ASSERT_TRUE(dir_.isValid());
  copyBuiltProgramFolder(folder());
  qputenv("KEXORA_HOME", folder().toUtf8());
  // Every case starts from the program's start values and its own seams, whatever ran before.
  modMain::context().reset();
  subsystem::forgetAll();
  MatchState::install(nullptr);
  MatchState::fallback() = MatchState::Record();
  Clock::useRealTime();
  Err::clear();
  Dialogs::setProvider(&dialogs);
  // The notices of an earlier case are neither counted nor shown.
  Notice::closeAll();
  Notice::clearTold();
  // Captions by key from the language table, as the main program has them, laid out left to
  // right as the program starts before it reads its language (a case before may have left a
  // language that reads right to left).
  modDatabase::InstallLangSource();
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::setLayoutDirection(Qt::LeftToRight);
}

void ProgramFolderTest::TearDown() {
  // Forms a case left loaded go while their program folder is still there.
  forms::unloadAll();
  Notice::closeAll();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // So do the web views they ended: their engine's threads, still at work for them in the next
  // case, read fontconfig while that case's start adds the program's fonts to it.
  EXPECT_TRUE(waitUntil([] { return !webViewsEnding(); }, 5000)) << "web views still ending";
  Dialogs::setProvider(nullptr);
  dialogs.expectAllAnswered();
  Clock::useRealTime();
  qunsetenv("KEXORA_HOME");
  if (fontconfig_.isEmpty()) qunsetenv("FONTCONFIG_FILE");
  else qputenv("FONTCONFIG_FILE", fontconfig_);
}

void ProgramFolderTest::writeBytes(const QString& relative, const QByteArray& bytes) const {
  const QString p = path(relative);
  QDir().mkpath(QFileInfo(p).path());
  QFile f(p);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << p.toStdString();
  f.write(bytes);
}

QByteArray ProgramFolderTest::readBytes(const QString& relative) const {
  QFile f(path(relative));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

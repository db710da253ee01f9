#include "platform/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <QInputDialog>
#include <QMessageBox>

namespace Dialogs {

QStringList runFileDialog(QWidget* owner, const QString& title, const QString& filter, const QString& initialFolder,
                          QFileDialog::FileMode mode, const std::function<void(QFileDialog*)>& whileOpen) {
  QFileDialog dialog(owner, title, initialFolder, filter);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(mode);
  // The filter shows plain patterns and matches them without regard to letter case.
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  if (whileOpen) QTimer::singleShot(0, &dialog, [&dialog, &whileOpen] { whileOpen(&dialog); });
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles();
}

namespace {

QMessageBox::Icon iconFor(int buttons) {
  switch (buttons & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

struct ButtonSpec {
  QMessageBox::StandardButton qt;
  Answer answer;
};

QList<ButtonSpec> buttonsFor(int buttons) {
  switch (buttons & 0x7) {
    case vbOKCancel: return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
      return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel: return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default: return {{QMessageBox::Ok, vbOK}};
  }
}

class QtProvider : public Provider {
 public:
  int msgBox(const QString& prompt, int buttons, const QString& title) override {
    QMessageBox box(iconFor(buttons), title, prompt, QMessageBox::NoButton, QApplication::activeWindow());
    const QList<ButtonSpec> specs = buttonsFor(buttons);
    for (const ButtonSpec& s : specs) box.addButton(s.qt);
    const int defaultIndex = (buttons & vbDefaultButton3) ? 2 : (buttons & vbDefaultButton2) ? 1 : 0;
    if (defaultIndex < specs.size()) box.setDefaultButton(specs[defaultIndex].qt);
    const int pressed = box.exec();
    for (const ButtonSpec& s : specs)
      if (s.qt == pressed) return s.answer;
    // Closed by Esc or the window's close button: the cancelling answer where there is one.
    for (const ButtonSpec& s : specs)
      if (s.answer == vbCancel || s.answer == vbNo) return s.answer;
    return specs.last().answer;
  }

  QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override {
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, defaultText, &ok);
    return ok ? text : QString();
  }

  QString openFile(QWidget* owner, const QString& title, const QString& filter, const QString& initialFolder) override {
    return runFileDialog(owner, title, filter, initialFolder, QFileDialog::ExistingFile).value(0);
  }

  QStringList openFiles(QWidget* owner, const QString& title, const QString& filter, const QString& initialFolder) override {
    return runFileDialog(owner, title, filter, initialFolder, QFileDialog::ExistingFiles);
  }
};

QtProvider g_qtProvider;
Provider* g_provider = nullptr;

}  // namespace

Provider& provider() { return g_provider ? *g_provider : g_qtProvider; }
void setProvider(Provider* p) { g_provider = p; }

int msgBox(const QString& prompt, int buttons, const QString& title) {
  return provider().msgBox(prompt, buttons, title);
}
QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
  return provider().inputBox(prompt, title, defaultText);
}
QString openFile(QWidget* owner, const QString& title, const QString& filter, const QString& initialFolder) {
  return provider().openFile(owner, title, filter, initialFolder);
}
QStringList openFiles(QWidget* owner, const QString& title, const QString& filter, const QString& initialFolder) {
  return provider().openFiles(owner, title, filter, initialFolder);
}

}  // namespace Dialogs

#pragma once
#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

// The one seam for every modal question the program asks. The program calls the free
// functions in namespace Dialogs; tests install a Provider that answers from a script.
namespace Dialogs {

// Message box buttons, icons and answers, with the classic numeric values the program uses.
enum Buttons {
  vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
  vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
  vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
enum Answer { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

class Provider {
 public:
  virtual ~Provider() = default;
  // buttons: a sum of Buttons values. Returns an Answer.
  virtual int msgBox(const QString& prompt, int buttons, const QString& title) = 0;
  // Returns the typed text; an empty text when cancelled.
  virtual QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) = 0;
  // filter: Qt filter text ("Pictures (*.png *.jpg);;All (*)"). Returns "" when cancelled.
  virtual QString openFile(QWidget* owner, const QString& title, const QString& filter, const QString& initialFolder) = 0;
  // Several files at once; empty when cancelled.
  virtual QStringList openFiles(QWidget* owner, const QString& title, const QString& filter, const QString& initialFolder) = 0;
};

// The provider in use; the real Qt dialogs unless a test installed another.
Provider& provider();
// Installs p (not owned) or, with nullptr, the real dialogs again.
void setProvider(Provider* p);

// The captions of the real boxes' buttons by language key ("YES", "NO", "OK", "Cancel"); a key
// the lookup gives no text keeps Qt's own caption. The main program installs its language table.
void setButtonCaptions(std::function<QString(const QString& key)> lookup);

int msgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = QString());
QString inputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString());
QString openFile(QWidget* owner, const QString& title, const QString& filter, const QString& initialFolder = QString());
QStringList openFiles(QWidget* owner, const QString& title, const QString& filter, const QString& initialFolder = QString());

// The real open-file dialog behind openFile and openFiles: the filter's patterns match names
// without regard to letter case. whileOpen (for tests) runs once the dialog is up.
QStringList runFileDialog(QWidget* owner, const QString& title, const QString& filter, const QString& initialFolder,
                          QFileDialog::FileMode mode, const std::function<void(QFileDialog*)>& whileOpen = {});

// ---- Questions open when the program is asked to end ----
// A modal question lets the event loop run, and the system may ask the program to end meanwhile.
// The end must not unload the forms under the handler that waits for the answer: it waits until
// every open question has been closed as cancelled and the handler that asked has returned.

// Every modal question (the functions above, the guard box, the pickers) is asked inside a
// Question. While the program's end waits, a question is not asked: refused() is true and the
// caller answers it as cancelled at once.
class Question {
 public:
  // dialog: the window that shows the question, closed as cancelled when the end comes.
  explicit Question(QDialog* dialog = nullptr);
  ~Question();
  Question(const Question&) = delete;
  Question& operator=(const Question&) = delete;
  bool refused() const { return refused_; }

 private:
  bool refused_ = false;
};

// Runs end at once when no question is open. Otherwise closes the open questions as cancelled
// and runs end from the event loop once the outermost one has returned to it. Asked again while
// the end waits (a second signal), the end runs at once when it has waited a second or longer:
// a question that does not close never keeps the program from ending.
void endWhenQuestionsClosed(std::function<void()> end);
// True from the first call of endWhenQuestionsClosed on: questions are refused from then on.
bool endAsked();
// True while a modal question is open (its event loop runs whatever else comes meanwhile).
bool questionOpen();
// Forgets an end asked for (tests run many ends in one process).
void forgetEnd();

}  // namespace Dialogs

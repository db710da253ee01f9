#include "platform/Dialogs.h"
#include "platform/DialogRules.h"
#include "platform/Clock.h"
#include "platform/StadiumWindows.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QScreen>
#include <QLayout>
#include <QScrollArea>
#include <QStyle>
#include <QRegularExpression>

namespace Dialogs {

namespace {
QPointer<QWidget> g_mainWindow;
std::function<QString(const QString&)> g_buttonCaption;

// Gives a button the language's caption for key, where there is one.
void caption(QAbstractButton* button, const char* key) {
  if (!button || !g_buttonCaption) return;
  const QString text = g_buttonCaption(QString::fromLatin1(key));
  if (!text.isEmpty()) button->setText(text);
}
}  // namespace

void setButtonCaptions(std::function<QString(const QString& key)> lookup) { g_buttonCaption = std::move(lookup); }

void setMainWindow(QWidget* window) { g_mainWindow = window; }
QWidget* mainWindow() { return g_mainWindow.data(); }

QWidget* dialogOwner(QWidget* fallback) {
  if (g_mainWindow) return g_mainWindow.data();
  return fallback ? fallback : QApplication::activeWindow();
}

// The room on the screen a dialog of owner stands on.
QRect screenRoom(QWidget* owner) {
  QScreen* screen = owner ? owner->window()->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

void centreOverOwner(QWidget* dialog) {
  QRect area;
  const QRect room = screenRoom(dialog->parentWidget());
  if (QWidget* owner = dialog->parentWidget()) area = owner->window()->frameGeometry();
  else area = room;
  QRect r = dialog->frameGeometry();
  r.moveCenter(area.center());
  // A dialog near the screen's edge stays wholly on the screen, its buttons with it.
  if (!room.isEmpty()) {
    r.moveRight(qMin(r.right(), room.right()));
    r.moveBottom(qMin(r.bottom(), room.bottom()));
    r.moveLeft(qMax(r.left(), room.left()));
    r.moveTop(qMax(r.top(), room.top()));
    // Beside the stadium's boards where the screen has room for it.
    r = platform::offTheStadium(r, platform::stadiumRects(), {room});
  }
  dialog->move(r.topLeft());
}

void captionButton(QAbstractButton* button, const char* key) { caption(button, key); }

// A message taller than half the screen (a list of many files) shows its text in a scrolling
// area: the box and its buttons stay on the screen, and every line can still be read.
void fitMessageToScreen(QMessageBox& box) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  const QRect room = screenRoom(box.parentWidget());
  if (!label || !box.layout() || room.isEmpty()) return;
  const int most = room.height() / 2;
  auto* scroll = box.findChild<QScrollArea*>(QStringLiteral("messageScroll"));
  // A box whose text changed: the scrolling area it already has takes the new text.
  const QSize text = scroll ? label->minimumSizeHint().expandedTo(label->sizeHint()) : label->sizeHint();
  if (!scroll && text.height() <= most) return;
  if (!scroll) {
    scroll = new QScrollArea(&box);
    scroll->setObjectName(QStringLiteral("messageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    delete box.layout()->replaceWidget(label, scroll);
    scroll->setWidget(label);
  }
  const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  scroll->setFixedSize(qMin(text.width() + bar + 4, room.width() * 3 / 4), qMin(text.height() + 4, most));
}

// ---- questions open when the end comes ----

namespace {
QList<QPointer<QDialog>> g_questions;  // the open questions, the innermost last; null: no window of ours
std::function<void()> g_waitingEnd;    // the end, while it waits for the questions to close
bool g_endAsked = false;
qint64 g_endWaitingSince = 0;
constexpr qint64 kEndWaitsBeforeASecondAskEndsAtOnceMs = 1000;

void runWaitingEnd() {
  if (!g_questions.isEmpty() || !g_waitingEnd) return;
  const auto end = std::exchange(g_waitingEnd, nullptr);
  end();
}

void closeOpenQuestions() {
  for (qsizetype i = g_questions.size(); i-- > 0;)
    if (QDialog* d = g_questions[i]) d->reject();
}
}  // namespace

Question::Question(QDialog* dialog) : refused_(g_endAsked) { g_questions.push_back(dialog); }

Question::~Question() {
  g_questions.pop_back();
  // The end runs once the handler that asked the outermost question has returned too.
  if (g_questions.isEmpty() && g_waitingEnd && QCoreApplication::instance())
    QTimer::singleShot(0, QCoreApplication::instance(), runWaitingEnd);
}

void endWhenQuestionsClosed(std::function<void()> end) {
  g_endAsked = true;
  const bool waitedLong =
      g_waitingEnd && Clock::monotonicMs() - g_endWaitingSince >= kEndWaitsBeforeASecondAskEndsAtOnceMs;
  if (g_questions.isEmpty() || waitedLong) {
    g_waitingEnd = nullptr;
    end();
    return;
  }
  if (!g_waitingEnd) {
    g_waitingEnd = std::move(end);
    g_endWaitingSince = Clock::monotonicMs();
  }
  closeOpenQuestions();
}

bool endAsked() { return g_endAsked; }

bool questionOpen() { return !g_questions.isEmpty(); }

void forgetEnd() {
  g_endAsked = false;
  g_waitingEnd = nullptr;
}

QStringList runFileDialog(QWidget* owner, const QString& title, const QString& filter, const QString& initialFolder,
                          QFileDialog::FileMode mode, const std::function<void(QFileDialog*)>& whileOpen) {
  QFileDialog dialog(dialogOwner(owner), title, initialFolder, filter);
  const Question question(&dialog);
  if (question.refused()) return {};
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(mode);
  // The filter shows plain patterns and matches them without regard to letter case.
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  if (whileOpen) QTimer::singleShot(0, &dialog, [&dialog, &whileOpen] { whileOpen(&dialog); });
  if (dialog.exec() != QDialog::Accepted) return {};
  QStringList files = dialog.selectedFiles();
  // Names typed into the file box ("a.mp4" "b.mkv") that the filter hides are dropped by the
  // dialog as soon as another typed name is listed (it returns what it lists then): what the
  // operator typed is chosen, and the caller says what it does not take.
  const auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (mode == QFileDialog::ExistingFiles && edit) {
    const QString typed = edit->text();
    const QStringList parts = typed.split(u'"');
    QStringList names;
    if (parts.size() > 1) {
      for (qsizetype i = 1; i < parts.size(); i += 2) names << parts[i];
    } else {
      names << typed.trimmed();
    }
    const QDir folder = dialog.directory();
    QStringList known;
    for (const QString& f : files) known << QFileInfo(f).absoluteFilePath();
    for (const QString& name : names) {
      const QFileInfo file(folder.filePath(name));
      if (!name.isEmpty() && file.isFile() && !known.contains(file.absoluteFilePath())) {
        files << file.absoluteFilePath();
        known << file.absoluteFilePath();
      }
    }
  }
  return files;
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

// The language key of a button's caption; nullptr where the language table has none.
const char* captionKey(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok: return "OK";
    case QMessageBox::Cancel: return "Cancel";
    case QMessageBox::Yes: return "YES";
    case QMessageBox::No: return "NO";
    default: return nullptr;
  }
}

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

// The answer of a box closed by Esc: Cancel where it has one, else No, else its last button.
int cancelledAnswer(int buttons) {
  const QList<ButtonSpec> specs = buttonsFor(buttons);
  for (const Answer wanted : {vbCancel, vbNo})
    for (const ButtonSpec& s : specs)
      if (s.answer == wanted) return s.answer;
  return specs.last().answer;
}

// A box takes its final size as it shows: it is centred over its owner once it is up.
void placeOnceShown(QDialog* box) {
  QTimer::singleShot(0, box, [box] { centreOverOwner(box); });
}

class QtProvider : public Provider {
 public:
  int msgBox(const QString& prompt, int buttons, const QString& title) override {
    QMessageBox box(iconFor(buttons), title, prompt, QMessageBox::NoButton, dialogOwner());
    // A name or a file in the prompt is shown as typed, never read as markup.
    box.setTextFormat(Qt::PlainText);
    const QList<ButtonSpec> specs = buttonsFor(buttons);
    for (const ButtonSpec& s : specs) {
      QPushButton* button = box.addButton(s.qt);
      if (const char* key = captionKey(s.qt)) caption(button, key);
    }
    const int defaultIndex = (buttons & vbDefaultButton3) ? 2 : (buttons & vbDefaultButton2) ? 1 : 0;
    if (defaultIndex < specs.size()) box.setDefaultButton(specs[defaultIndex].qt);
    fitMessageToScreen(box);
    placeOnceShown(&box);
    const Question question(&box);
    const int pressed = box.exec();
    for (const ButtonSpec& s : specs)
      if (s.qt == pressed) return s.answer;
    // Closed by Esc, the window's close button or the program's end.
    return cancelledAnswer(buttons);
  }

  QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override {
    QInputDialog box(dialogOwner());
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    if (g_buttonCaption) {
      const QString ok = g_buttonCaption(QStringLiteral("OK")), cancel = g_buttonCaption(QStringLiteral("Cancel"));
      if (!ok.isEmpty()) box.setOkButtonText(ok);
      if (!cancel.isEmpty()) box.setCancelButtonText(cancel);
    }
    for (QLabel* label : box.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    placeOnceShown(&box);
    const Question question(&box);
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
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
  const Question question;
  if (question.refused()) return cancelledAnswer(buttons);
  const int answer = provider().msgBox(prompt, buttons, title);
  // The end came while the question was open: it was closed as cancelled, whatever was pressed.
  return endAsked() ? cancelledAnswer(buttons) : answer;
}
QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
  const Question question;
  if (question.refused()) return {};
  const QString answer = provider().inputBox(prompt, title, defaultText);
  return endAsked() ? QString() : answer;
}
QString openFile(QWidget* owner, const QString& title, const QString& filter, const QString& initialFolder) {
  const Question question;
  if (question.refused()) return {};
  const QString answer = provider().openFile(owner, title, FileFilter(filter), initialFolder);
  return endAsked() ? QString() : answer;
}
QStringList openFiles(QWidget* owner, const QString& title, const QString& filter, const QString& initialFolder) {
  const Question question;
  if (question.refused()) return {};
  const QStringList answer = provider().openFiles(owner, title, FileFilter(filter), initialFolder);
  return endAsked() ? QStringList() : answer;
}

namespace {

// One entry of a Qt filter: the name (what stands before "(" in it) and the patterns.
QString filterEntry(const QString& name, const QString& patterns) {
  static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
  QStringList globs;
  for (const QString& glob : patterns.split(separators, Qt::SkipEmptyParts))
    globs << (glob == QLatin1String("*.*") ? QStringLiteral("*") : glob);
  QString shown = name.left(name.indexOf(u'(')).trimmed();
  if (shown.isEmpty()) shown = QStringLiteral("Medias");
  return shown + QStringLiteral(" (") + globs.join(u' ') + u')';
}

}  // namespace

QString FileFilter(const QString& pattern) {
  QStringList entries;
  if (pattern.contains(u'|')) {
    // The system's form: pairs of a shown name and its patterns.
    const QStringList parts = pattern.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) entries << filterEntry(parts[i], parts[i + 1]);
  } else {
    static const QRegularExpression named(QStringLiteral("^(.*)\\(([^()]*)\\)\\s*$"));
    for (const QString& entry : pattern.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
      const QRegularExpressionMatch m = named.match(entry);
      entries << (m.hasMatch() ? filterEntry(m.captured(1), m.captured(2)) : filterEntry(QString(), entry));
    }
  }
  return entries.join(QStringLiteral(";;"));
}

}  // namespace Dialogs

#include "platform/TextLimits.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>
#include <QValidator>

namespace TextLimits {

namespace {

// How long a note stays at its field.
constexpr int kNoteMs = 5000;

QString& lastNoteText() {
  static QString text;
  return text;
}

std::function<QString()>& noteText() {
  static std::function<QString()> text;
  return text;
}

void showNote(QWidget* field, const QString& text) {
  lastNoteText() = text;
  if (!field) return;
  // Below the field, where the typing hand does not cover it; it goes with the next click or
  // after a few seconds.
  QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), text, field, QRect(), kNoteMs);
}

// A position of the document that does not stand inside a character as the reader sees it.
int characterStart(const QTextDocument* doc, int position) {
  const QTextBlock block = doc->findBlock(position);
  if (!block.isValid()) return position;
  const QString text = block.text();
  return block.position() + static_cast<int>(TextLimits::characterStart(text, position - block.position()));
}

void removeRange(QTextDocument* doc, int from, int to) {
  QTextCursor cursor(doc);
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
}

}  // namespace

qsizetype characterStart(QStringView text, qsizetype position) {
  if (position <= 0 || position >= text.size()) return qBound(qsizetype(0), position, text.size());
  // Whether a character begins here depends on what stands before it and on the code point at
  // it (two units at most), never on what follows: the finder reads no further, however long
  // the text.
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), qMin(text.size(), position + 2));
  finder.setPosition(position);
  if (finder.isAtBoundary()) return position;
  return qMax(qsizetype(0), finder.toPreviousBoundary());
}

QString cut(const QString& text, int max) {
  if (max < 0 || text.size() <= max) return text;
  return text.left(characterStart(text, max));
}

void tellCut(QWidget* field, int max) {
  QString text = noteText() ? noteText()() : QString();
  if (text.isEmpty()) text = QStringLiteral("This box keeps at most @ characters: the rest was left out.");
  showNote(field, text.replace(QLatin1Char('@'), QString::number(max)));
}

void tellRefused(QWidget* field, const QString& why) { showNote(field, why); }

QString lastNote() { return lastNoteText(); }
void clearLastNote() { lastNoteText().clear(); }
void setNoteText(std::function<QString()> text) { noteText() = std::move(text); }

bool trimInserted(QPlainTextEdit* edit, int position, int added, int max, const std::function<int()>& length) {
  QTextDocument* doc = edit->document();
  if (length() <= max) return false;
  // Without an undo step: undone, the removal would bring back what the bound left out, only
  // to have it left out again, and no earlier edit could be undone any more. (Keys and pastes
  // are kept to the bound before they go in; this mends what came another way.)
  const bool undo = doc->isUndoRedoEnabled();
  doc->setUndoRedoEnabled(false);
  // What was put in last goes first: the characters beyond the bound are the end of it.
  const int last = doc->characterCount() - 1;  // the document's own final separator is no text
  const int end = qBound(0, position + added, last);
  const int start = qBound(0, position, end);
  int from = characterStart(doc, qMax(start, end - (length() - max)));
  if (from < end) removeRange(doc, from, end);
  // Still too long (the bound was lowered, or the text came in whole): the end goes.
  while (length() > max) {
    const int docEnd = doc->characterCount() - 1;
    const int take = qMax(1, length() - max);
    from = characterStart(doc, qMax(0, docEnd - take));
    if (from >= docEnd) break;
    removeRange(doc, from, docEnd);
  }
  doc->setUndoRedoEnabled(undo);
  return true;
}

int typedUnits(const QKeyEvent* key, bool lineBreakTwo) {
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return lineBreakTwo ? 2 : 1;
  if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return 0;
  const QString typed = key->text();
  if (typed.isEmpty() || typed.at(0).category() == QChar::Other_Control) return 0;
  return static_cast<int>(typed.size());
}

bool refuseKey(QPlainTextEdit* edit, QKeyEvent* key, int max, int length, int selected, bool lineBreakTwo) {
  const int units = typedUnits(key, lineBreakTwo);
  if (units == 0 || length - selected + units <= max) return false;
  tellCut(edit, max);
  key->accept();
  return true;
}

namespace {

// Keeps a line edit's text to max characters, cut like every bounded text: what was put in
// (typed, pasted, dropped, set) keeps what fits of it and ends at a whole character; what stood
// before and after it stays. (The edit's own maximum length would count UTF-16 units and cut a
// flag, a family or a letter with its marks in two.)
class CharacterBound : public QValidator {
 public:
  CharacterBound(QLineEdit* edit, int max) : QValidator(edit), edit_(edit), max_(max), last_(edit->text()) {
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { last_ = text; });
  }
  int max() const { return max_; }

  State validate(QString& input, int& pos) const override {
    if (input.size() <= max_ || input.size() <= last_.size()) return Acceptable;
    // What was put in ends at the caret: what follows it stood there before.
    const qsizetype after = qBound(qsizetype(0), input.size() - pos, last_.size());
    const qsizetype most = qMin(qsizetype(pos), last_.size() - after);
    qsizetype before = 0;
    while (before < most && input[before] == last_[before]) ++before;
    const QStringView put = QStringView(input).left(input.size() - after);
    const qsizetype end = qMax(before, TextLimits::characterStart(put, qMax(qsizetype(0), max_ - after)));
    const QString kept = input.left(end) + input.right(after);
    // Nothing of it fits: the edit keeps its text and its undo steps, and says so (inputRejected).
    if (kept == last_) return Invalid;
    input = kept;
    pos = static_cast<int>(end);
    tellCut(edit_, max_);
    return Acceptable;
  }

 private:
  QLineEdit* edit_;
  int max_;
  QString last_;
};

}  // namespace

void bound(QLineEdit* edit, int max) {
  edit->setValidator(new CharacterBound(edit, max));
  // A key refused at the bound, or a paste of which nothing fits.
  QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit, max] { tellCut(edit, max); });
}

int boundOf(const QLineEdit* edit) {
  const auto* bound = dynamic_cast<const CharacterBound*>(edit->validator());
  return bound ? bound->max() : edit->maxLength();
}

void bound(QPlainTextEdit* edit, int max) {
  struct Change {
    int position = 0, added = 0;
    bool trimming = false;
  };
  auto change = std::make_shared<Change>();
  QObject::connect(edit->document(), &QTextDocument::contentsChange, edit, [change](int position, int, int added) {
    if (change->trimming) return;
    change->position = position;
    change->added = added;
  });
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, max, change] {
    if (change->trimming) return;
    change->trimming = true;
    const auto length = [edit] { return static_cast<int>(edit->document()->characterCount() - 1); };
    if (trimInserted(edit, change->position, change->added, max, length)) tellCut(edit, max);
    change->trimming = false;
  });
}

QString roomFor(const QString& put, int length, int selected, int max) {
  return cut(put, qMax(0, max - (length - selected)));
}

}  // namespace TextLimits

BoundedTextEdit::BoundedTextEdit(QWidget* parent, int max) : QPlainTextEdit(parent), max_(max) {
  TextLimits::bound(this, max);
}

void BoundedTextEdit::keyPressEvent(QKeyEvent* e) {
  const QTextCursor caret = textCursor();
  if (TextLimits::refuseKey(this, e, max_, static_cast<int>(document()->characterCount() - 1),
                            caret.selectionEnd() - caret.selectionStart(), false))
    return;
  QPlainTextEdit::keyPressEvent(e);
}

void BoundedTextEdit::insertFromMimeData(const QMimeData* source) {
  if (!source || !source->hasText()) return QPlainTextEdit::insertFromMimeData(source);
  const QString put = source->text();
  const QTextCursor caret = textCursor();
  const QString fits = TextLimits::roomFor(put, static_cast<int>(document()->characterCount() - 1),
                                           caret.selectionEnd() - caret.selectionStart(), max_);
  textCursor().insertText(fits);
  if (fits.size() < put.size()) TextLimits::tellCut(this, max_);
}

#include "match/FlatTextBox.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "foundation/UnicodeFile.h"
#include "platform/TextLimits.h"
#include "platform/WinColor.h"

FlatTextBox::FlatTextBox(QWidget* parent) : QPlainTextEdit(parent) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setTabChangesFocus(true);
  document()->setDocumentMargin(1);
  setColors(m_BackColor, m_ForeColor);
  // The text is read far more often than it changes (the boards copy it every 300 ms): it is
  // kept as the CRLF text until the next change. The cache is dropped before Change runs.
  connect(this, &QPlainTextEdit::textChanged, this, &FlatTextBox::textEdited);
  connect(document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
    if (mending_) return;
    changedAt_ = position;
    added_ = added;
  });
}

namespace {

// A lone LF or CR is kept in the document as its control picture, marked by this property so
// that a picture the operator typed stays what it is.
constexpr int kLoneBreak = QTextFormat::UserProperty + 1;
constexpr char16_t kLfPicture = 0x240A, kCrPicture = 0x240D;

}  // namespace

QString FlatTextBox::Text() const {
  if (!textValid_) {
    text_.clear();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
      if (block != document()->begin()) text_ += QLatin1String("\r\n");
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        QString part = it.fragment().text();
        if (it.fragment().charFormat().boolProperty(kLoneBreak))
          part.replace(QChar(kLfPicture), QLatin1Char('\n')).replace(QChar(kCrPicture), QLatin1Char('\r'));
        text_ += part;
      }
    }
    textValid_ = true;
  }
  return text_;
}

bool FlatTextBox::setText(const QString& written) {
  // What the field cannot hold is dropped here, whoever writes it; what goes beyond its bound is
  // cut, and the writer is told.
  const QString held = UnicodeFile::FieldText(written);
  const QString text = maxLength_ > 0 ? TextLimits::cut(held, maxLength_) : held;
  const bool cut = text.size() < held.size();
  if (text == Text()) return cut;
  writing_ = true;
  writeDocument(text);
  writing_ = false;
  setTextCursor(QTextCursor(document()));
  return cut;
}

void FlatTextBox::writeDocument(const QString& text) {
  QTextCharFormat loneBreak;
  loneBreak.setProperty(kLoneBreak, true);
  // One edit of the whole document: one Change, no undo step, as a plain setter leaves the
  // field. The document keeps every character it was ever given in one buffer while it may
  // undo, even once its history is cleared; with undo off for the write, the text replaced
  // counts as garbage that the document frees (a phone sending long names would otherwise grow
  // the program by every text it sent).
  document()->setUndoRedoEnabled(false);
  QTextCursor cursor(document());
  cursor.beginEditBlock();
  cursor.select(QTextCursor::Document);
  cursor.removeSelectedText();
  cursor.setCharFormat(QTextCharFormat());
  qsizetype from = 0;
  auto flush = [&](qsizetype to) {
    if (to > from) cursor.insertText(text.mid(from, to - from), QTextCharFormat());
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
    flush(i);
    if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
      cursor.insertBlock(cursor.blockFormat(), QTextCharFormat());
      ++i;
    } else {
      cursor.insertText(QString(QChar(c == QLatin1Char('\n') ? kLfPicture : kCrPicture)), loneBreak);
    }
    from = i + 1;
  }
  flush(text.size());
  cursor.endEditBlock();
  document()->setUndoRedoEnabled(true);
}

void FlatTextBox::textEdited() {
  textValid_ = false;
  // A mend's own change is told once the mend is done.
  if (mending_) return;
  bool mended = false;
  if (!writing_) {
    mending_ = true;
    if (accepts_ && !accepts_(Text())) {
      // An edit that leaves a text of another form is undone: the field holds what it held, the
      // caret where the edit was.
      const int caret = changedAt_;
      writeDocument(accepted_);
      // The caret and the selection stand as they stood before the key or the paste, so the
      // keys after it still replace what was selected (a clock typed over the clock).
      const int last = document()->characterCount() - 1;
      QTextCursor at(document());
      if (beforeEdit_.valid) {
        at.setPosition(qBound(0, beforeEdit_.anchor, last));
        at.setPosition(qBound(0, beforeEdit_.position, last), QTextCursor::KeepAnchor);
      } else {
        at.setPosition(qBound(0, caret, last));
      }
      setTextCursor(at);
      TextLimits::tellRefused(this, acceptsWhy_ ? acceptsWhy_() : QString());
      mended = true;
    } else if (maxLength_ > 0 && Text().size() > maxLength_) {
      // Of what was put in, what fits stays.
      TextLimits::trimInserted(this, changedAt_, added_, maxLength_, [this] { return static_cast<int>(Text().size()); });
      TextLimits::tellCut(this, maxLength_);
      mended = true;
    }
    mending_ = false;
    textValid_ = false;
  }
  const QString now = Text();
  // An edit undone or cut back to what the field held changed nothing.
  if (mended && now == accepted_) return;
  accepted_ = now;
  emit Change();
}

int FlatTextBox::SelStart() const {
  // Each line break before the caret is one block in the widget and two characters in the text.
  const int pos = textCursor().selectionStart();
  return pos + document()->findBlock(pos).blockNumber();
}

void FlatTextBox::setColors(qint64 backColor, qint64 foreColor) {
  m_BackColor = backColor;
  m_ForeColor = foreColor;
  WinColor::apply(this, backColor, foreColor);
  WinColor::apply(viewport(), backColor, foreColor);
}

void FlatTextBox::setForeColor(qint64 foreColor) { setColors(m_BackColor, foreColor); }

void FlatTextBox::setCentered(bool centered) {
  QTextOption option = document()->defaultTextOption();
  option.setAlignment(centered ? Qt::AlignHCenter : Qt::AlignLeft);
  document()->setDefaultTextOption(option);
}

FlatTextBox::EditStart::EditStart(FlatTextBox* box) : box_(box) {
  const QTextCursor caret = box->textCursor();
  box->beforeEdit_ = {true, caret.anchor(), caret.position()};
}

FlatTextBox::EditStart::~EditStart() { box_->beforeEdit_.valid = false; }

int FlatTextBox::selectedUnits() const {
  const QString selected = textCursor().selectedText();
  return static_cast<int>(selected.size() + selected.count(QChar::ParagraphSeparator));
}

void FlatTextBox::keyPressEvent(QKeyEvent* e) {
  if (commitsOnEnter_ && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
    emit Commit();
    return;
  }
  // A key that would take the text past its bound is refused before it goes in (so undo keeps
  // the typing as it was).
  if (maxLength_ > 0 && TextLimits::refuseKey(this, e, maxLength_, static_cast<int>(Text().size()), selectedUnits(), true))
    return;
  const EditStart edit(this);
  QPlainTextEdit::keyPressEvent(e);
}

// A letter an input method composes (a dead key and a vowel) comes here, not as a key: refused,
// it keeps the caret and the selection as a refused key does.
void FlatTextBox::inputMethodEvent(QInputMethodEvent* e) {
  const EditStart edit(this);
  QPlainTextEdit::inputMethodEvent(e);
}

void FlatTextBox::insertFromMimeData(const QMimeData* source) {
  // Pasted or dropped text goes in without the characters the field cannot hold (typed keys
  // never give one); line breaks start lines as typed ones do.
  if (!source || !source->hasText()) return;
  const EditStart edit(this);
  const QString put = UnicodeFile::FieldText(source->text());
  if (maxLength_ <= 0) {
    textCursor().insertText(put);
    return;
  }
  // Cut before it goes in: a paste of half a million characters is never laid out. A line break
  // counts two in the text, so what still goes beyond the bound is cut once it is in.
  const QString fits = TextLimits::roomFor(put, static_cast<int>(Text().size()), selectedUnits(), maxLength_);
  textCursor().insertText(fits);
  if (fits.size() < put.size()) TextLimits::tellCut(this, maxLength_);
}

void FlatTextBox::focusInEvent(QFocusEvent* e) {
  QPlainTextEdit::focusInEvent(e);
  emit GotFocus();
}

void FlatTextBox::focusOutEvent(QFocusEvent* e) {
  QPlainTextEdit::focusOutEvent(e);
  emit LostFocus();
}

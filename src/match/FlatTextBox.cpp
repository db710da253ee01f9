#include "match/FlatTextBox.h"

#include <QTextBlock>
#include <QTextDocument>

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
  connect(this, &QPlainTextEdit::textChanged, this, [this] { textValid_ = false; });
  connect(this, &QPlainTextEdit::textChanged, this, &FlatTextBox::Change);
}

QString FlatTextBox::Text() const {
  if (!textValid_) {
    text_ = toPlainText();
    text_.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    textValid_ = true;
  }
  return text_;
}

void FlatTextBox::setText(const QString& text) {
  QString t = text;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  if (t == toPlainText()) return;
  setPlainText(t);
}

int FlatTextBox::SelStart() const {
  const int pos = textCursor().selectionStart();
  return pos + static_cast<int>(toPlainText().left(pos).count(QLatin1Char('\n')));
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

void FlatTextBox::focusInEvent(QFocusEvent* e) {
  QPlainTextEdit::focusInEvent(e);
  emit GotFocus();
}

void FlatTextBox::focusOutEvent(QFocusEvent* e) {
  QPlainTextEdit::focusOutEvent(e);
  emit LostFocus();
}

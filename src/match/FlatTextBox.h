#pragma once
#include <QPlainTextEdit>

// The match panel's multi-line flat text field. Its text has CRLF between lines, as every
// board, file and remote reader of the match expects; the widget itself keeps its lines as
// blocks, so the conversion happens here and nowhere else. Only CRLF breaks a line: a lone LF or
// CR that a writer puts into the text (the remote control's %0A) stays a character of its line,
// shown as its control picture and given back as it came. Any other control character, and what
// no text file holds, is dropped from what is written, typed or pasted (UnicodeFile::FieldText). Change runs on every change of the
// text, by the operator or by code, but not when the same text is written again.
class FlatTextBox : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit FlatTextBox(QWidget* parent = nullptr);

  QString Text() const;
  void setText(const QString& text);
  // Characters before the caret (the start of the selection) in the CRLF text.
  int SelStart() const;

  void setColors(qint64 backColor, qint64 foreColor);
  qint64 ForeColor() const { return m_ForeColor; }
  void setForeColor(qint64 foreColor);
  void setCentered(bool centered);

  QString Tag;

 signals:
  void Change();
  void GotFocus();
  void LostFocus();

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  qint64 m_BackColor = 4210752, m_ForeColor = 16777215;
  mutable QString text_;
  mutable bool textValid_ = false;
};

#pragma once
#include <QPlainTextEdit>
#include <functional>

// The match panel's multi-line flat text field. Its text has CRLF between lines, as every
// board, file and remote reader of the match expects; the widget itself keeps its lines as
// blocks, so the conversion happens here and nowhere else. Only CRLF breaks a line: a lone LF or
// CR that a writer puts into the text (the remote control's %0A) stays a character of its line,
// shown as its control picture and given back as it came. Any other control character, and what
// no text file holds, is dropped from what is written, typed or pasted (UnicodeFile::FieldText). Change runs on every change of the
// text, by the operator or by code, but not when the same text is written again.
// A field may keep a text of at most MaxLength characters (of the CRLF text): of what is typed,
// pasted or dropped it keeps what fits and says so at the field; a text written by code is cut
// to it. A field may also take only texts of one form (setAccepts, the clock): an edit that
// leaves another text is undone and the field says why.
class FlatTextBox : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit FlatTextBox(QWidget* parent = nullptr);

  QString Text() const;
  // Writes the text (cut to MaxLength); true when it had to be cut.
  bool setText(const QString& text);
  // True while code writes the text (setText), also during the Change that follows.
  bool WrittenByCode() const { return writing_; }
  // The most characters the field keeps; 0 for no bound.
  int MaxLength() const { return maxLength_; }
  void setMaxLength(int max) { maxLength_ = max; }
  // The form of text the field takes from the operator's edits (empty: any), and what it says
  // when an edit leaves another (asked at each refusal, so it speaks the language in use then).
  void setAccepts(std::function<bool(const QString&)> accepts, std::function<QString()> why) {
    accepts_ = std::move(accepts);
    acceptsWhy_ = std::move(why);
  }
  // Enter and Return commit what was typed (Commit) rather than start a line.
  void setCommitsOnEnter(bool commits) { commitsOnEnter_ = commits; }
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
  void Commit();

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // The characters of the CRLF text the selection stands for (a line break two).
  int selectedUnits() const;
  // The text changed (by anyone): an operator's edit is kept within the bound and the form,
  // then Change runs.
  void textEdited();
  // Replaces the whole document by text, without an undo step.
  void writeDocument(const QString& text);

  qint64 m_BackColor = 4210752, m_ForeColor = 16777215;
  mutable QString text_;
  mutable bool textValid_ = false;
  int maxLength_ = 0;
  std::function<bool(const QString&)> accepts_;
  std::function<QString()> acceptsWhy_;
  QString accepted_;            // the text of the last edit the field took
  int changedAt_ = 0, added_ = 0;  // where the last edit of the document put what
  bool mending_ = false;        // the field is undoing or cutting an edit
  bool writing_ = false;        // code writes the text (setText): not the operator's edit
  bool commitsOnEnter_ = false;
  // The caret and the selection as they stood before the operator's key or paste now under way.
  struct {
    bool valid = false;
    int anchor = 0, position = 0;
  } beforeEdit_;
  // Holds beforeEdit_ for the life of one edit by the operator.
  class EditStart {
   public:
    explicit EditStart(FlatTextBox* box);
    ~EditStart();

   private:
    FlatTextBox* box_;
  };
};

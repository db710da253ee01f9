#pragma once
#include <QObject>
#include <QPointer>
#include <QTextCursor>

class QWidget;

// What the operator has in front of him on the main window while a phone's command runs: the
// panel in front, the tab lit, and the field with the keyboard with its caret and selection.
// The command changes the match and the boards, never that: what a panel's own code brings
// forward or focuses on the way is put back when the command is done, unless the operator's hand
// moved meanwhile (a command may let the event loop run), whose choice stands. A panel whose tab
// the command hid (the fifth tab of a board kind that left) gives way to the match panel.
class OperatorView : public QObject {
 public:
  OperatorView();
  ~OperatorView() override;
  // True while a phone's command runs: the match panel's buttons then take no keyboard.
  static bool held();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void putBack();

  QPointer<QWidget> front_, focus_;
  int tab_ = 0;
  int cursor_ = -1, selectionStart_ = -1, selectionLength_ = 0;  // a one-line field's
  QTextCursor textCursor_;                                         // a text box's
  bool handMoved_ = false;
};

#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QKeyEvent;

// A form that sees the keys before its controls: every key pressed while the focus is anywhere
// inside the form, also in the editor a grid opens over a cell, goes to the handler first. A key
// the handler takes (it returns true) goes no further; the rest reach the control as usual.
// Keys of other windows (a dialog, a drop-down list) are not the form's.
class KeyPreview : public QObject {
 public:
  using Handler = std::function<bool(QKeyEvent*)>;
  // Lives as long as form (its child).
  KeyPreview(QWidget* form, Handler handler);
  // Esc anywhere in form drops what is being typed into a cell of its grids and calls close.
  static KeyPreview* escCloses(QWidget* form, std::function<void()> close);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> form_;
  Handler handler_;
};

#include "platform/KeyPreview.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/FlexGrid.h"

KeyPreview::KeyPreview(QWidget* form, Handler handler) : QObject(form), form_(form), handler_(std::move(handler)) {
  // An open cell editor takes Esc for itself before any shortcut of its window sees it, and it
  // is made anew for each edit: the keys are looked at before they reach any control.
  qApp->installEventFilter(this);
}

KeyPreview* KeyPreview::escCloses(QWidget* form, std::function<void()> close) {
  return new KeyPreview(form, [form, close = std::move(close)](QKeyEvent* key) {
    if (key->key() != Qt::Key_Escape) return false;
    // What was being typed into a cell is dropped, as the editor's own Esc would, and the form
    // closes with the same key.
    for (FlexGrid* grid : form->findChildren<FlexGrid*>()) grid->CancelEdit();
    close();
    return true;
  });
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !form_) return false;
  auto* target = static_cast<QWidget*>(watched);
  // isAncestorOf keeps to the form's own window: a dialog over it has keys of its own.
  if (target != form_ && !form_->isAncestorOf(target)) return false;
  return handler_(static_cast<QKeyEvent*>(event));
}

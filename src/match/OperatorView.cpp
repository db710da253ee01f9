#include "match/OperatorView.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "controls/zCommand.h"
#include "match/MDIMain.h"
#include "match/frmCPBoard.h"

namespace {
int g_held = 0;

// The panel the operator sees: the last shown of the panels that fill the client area.
QWidget* frontPanel(MDIMain* main) {
  const QObjectList panels = main->ClientArea()->children();
  for (auto it = panels.crbegin(); it != panels.crend(); ++it)
    if (auto* panel = qobject_cast<QWidget*>(*it); panel && panel->isVisible()) return panel;
  return nullptr;
}

bool operatorInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
      return true;
    default:
      return false;
  }
}
}  // namespace

OperatorView::OperatorView() {
  ++g_held;
  if (!MDIMain::isLoaded()) return;
  MDIMain* main = MDIMain::get();
  tab_ = main->MarkedTab();
  front_ = frontPanel(main);
  focus_ = main->focusWidget();
  if (auto* line = qobject_cast<QLineEdit*>(focus_.data())) {
    cursor_ = line->cursorPosition();
    selectionStart_ = line->selectionStart();
    selectionLength_ = line->selectionLength();
  } else if (auto* text = qobject_cast<QTextEdit*>(focus_.data())) {
    textCursor_ = text->textCursor();
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus_.data())) {
    textCursor_ = plain->textCursor();
  }
  qApp->installEventFilter(this);
}

OperatorView::~OperatorView() {
  --g_held;
  if (!MDIMain::isLoaded()) return;
  qApp->removeEventFilter(this);
  if (!handMoved_) putBack();
}

bool OperatorView::held() { return g_held > 0; }

bool OperatorView::eventFilter(QObject* watched, QEvent* event) {
  // Only what the operator does counts: events the program makes for itself are no hand.
  if (operatorInput(event->type()) && event->spontaneous()) handMoved_ = true;
  return QObject::eventFilter(watched, event);
}

void OperatorView::putBack() {
  MDIMain* main = MDIMain::get();
  // The panel of a tab the command hid has no place any more: the match panel takes it.
  if (tab_ >= 0 && tab_ < static_cast<int>(main->zCommand.size()) && main->zCommand[tab_]->isHidden()) {
    frmCPBoard::get()->ShowPanel();
    return;
  }
  if (front_ && front_->isVisible() && frontPanel(main) != front_) front_->raise();
  if (main->MarkedTab() != tab_) main->MarkTab(tab_);
  if (!focus_ || !focus_->isVisible() || !focus_->isEnabled() || main->focusWidget() == focus_) return;
  focus_->setFocus(Qt::OtherFocusReason);
  // Taken away, a field lost its selection: the digits typed next replace what was selected.
  if (auto* line = qobject_cast<QLineEdit*>(focus_.data())) {
    if (selectionLength_ > 0) line->setSelection(selectionStart_, selectionLength_);
    else if (cursor_ >= 0) line->setCursorPosition(cursor_);
  } else if (auto* text = qobject_cast<QTextEdit*>(focus_.data())) {
    text->setTextCursor(textCursor_);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus_.data())) {
    plain->setTextCursor(textCursor_);
  }
}

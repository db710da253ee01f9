#pragma once
#include <QString>
#include <QStringList>

// What the operator must learn but need not answer (values a settings file lost, room made in
// it), told without holding anything: a box over the main window that stays until it is
// closed, while the boards, the remote control and the match go on. No event loop runs for it.
// Told before the main window is up, a notice waits and shows once the start has brought the
// main window up (ShowWaiting), so the start never stands still on a box.
namespace Notice {

// Each notice also goes to the error output, on one line beginning "Notice:".
void tell(const QString& text, const QString& title);
// Shows the notices that waited for the main window; the start calls it once the window shows.
void ShowWaiting();

// For tests: every text told since clearTold, shown or waiting.
QStringList told();
void clearTold();

}  // namespace Notice

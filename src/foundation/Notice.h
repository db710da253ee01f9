#pragma once
#include <QString>
#include <QStringList>

// What the operator must learn but need not answer, told without holding anything: every fault
// the operator did not ask about (a board that could not be shown, a save refused, a list or a
// value that could not be kept, the match brought back after a crash) and every note after the
// operator's own step (a design saved, a value out of range). A box over the main window that
// stays until it is closed, while the boards, the remote control, the match and every timer go on.
// No event loop runs for it and it never goes through the Dialogs seam: a modal box stays only
// for a question the operator asked for (a confirmation, a file dialog, a picker).
// One box at a time: a notice told while one shows is added to it (the same text not again), the
// newest last, so a run of faults (a full disk at a start) is one box, not one after another. It
// does not take the keyboard from the panel the operator types in.
// Told before the main window is up, a notice waits and shows once the start has brought the
// main window up (ShowWaiting), so the start never stands still on a box.
namespace Notice {

// Each notice also goes to the error output, on one line beginning "Notice:".
// How the notice looks: the icon of the box (the most serious of the texts it holds).
enum class Look { Information, Warning, Error };

void tell(const QString& text, const QString& title, Look look = Look::Information);
// Shows the notices that waited for the main window; the start calls it once the window shows.
void ShowWaiting();

// A start that cannot go on (either program's) ends by itself, and says why here: on the error
// output, under the title given, where an unattended machine's log keeps it. No box: nobody may
// be there to answer one, and a process that waits on a box looks running to a watchdog.
void startCannotGoOn(const QString& text, const QString& title);

// The notice box on the screen, if any, and the texts it holds (for tests and the walk of faults).
bool isShowing();
QStringList showing();
// Closes the notice box (tests; the program's end takes it with the main window).
void closeAll();
// The most texts one box holds: older ones give way to newer ones.
constexpr int kMostTexts = 20;

// For tests: every text told since clearTold, shown or waiting; the titles and looks they were
// told with, in the same order. clearTold forgets them all and closes the box, as the operator's OK.
QStringList told();
QStringList toldTitles();
QList<Look> toldLooks();
void clearTold();

}  // namespace Notice

#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The whole main program, started for real in the program folder KEXORA_HOME names, and the
// panels an operator reaches from it. The language test, the caption-fit test and the panel
// pictures tool walk the same stops, so a panel added here is checked and pictured at once.
namespace tour {

// Registers every subsystem, as the program's main() does.
void registerSubsystems();
// The program's own start (database, settings, splash, main window) in the program folder.
// False when it did not reach the main window.
bool startProgram();
// The main window, and every window of the program that is shown now (the main window first).
QWidget* mainWindow();
QList<QWidget*> shownWindows();

// One place of the program: a name (also the picture's file name) and how the operator gets
// there from wherever the walk stands.
struct Stop {
  QString name;
  std::function<void()> open;
};
QList<Stop> stops();

// Goes to the stop of that name and lets the panel settle; a name of no stop fails the test.
void openStop(const QString& name);

// A match worth looking at: team names, a score, players with pictures, referees, sponsors and a
// stored team, written into the program folder before the start.
void writeSampleMatch(const QString& folder);

// Lets queued events run until a deadline passes (layouts and deferred loads settle).
void settle(int ms = 60);

}  // namespace tour

#pragma once
#include <QDialog>
#include <QHash>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "boards/windows/BoardWindow.h"
#include "support/ProgramFolderFixture.h"

class frmCPBoard;
class MDIMain;

// Stands in for the scoreboard page: keeps the last value written per element.
class LastValueDocument : public BoardDocument {
 public:
  void setInnerHTML(const QString& name, const QString& html) override { last[name] = html; }
  QHash<QString, QString> last;
};

// A fresh program folder with its database and settings, the main window and the match panel
// registered, board windows writing into a stand-in document, and panels of later subsystems
// recorded by name as they are called.
class MatchPanelTest : public ProgramFolderTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes [section] lines into an INI file of the program folder (UTF-16LE with BOM).
  void writeIni(const QString& file, const QString& text);
  // A panel of a later subsystem: each member call is logged as "name.member(argument)".
  void fakeForm(const QString& name, const QStringList& members);
  // The match panel, loaded (and with it the main window).
  frmCPBoard* panel();
  // Runs step once the next confirmation box is up and closes it if the step did not.
  void whileGuard(std::function<void()> step);

  LastValueDocument doc;
  QStringList log;
  std::vector<int> ended;
};

#pragma once
#include <QDialog>
#include <QHash>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "boards/windows/BoardWindow.h"
#include "support/FakeSubsystems.h"
#include "support/ProgramFolderFixture.h"

class frmCPBoard;
class MDIMain;

// Stands in for the scoreboard page: keeps the last value written per element.
class LastValueDocument : public BoardDocument {
 public:
  void setInnerHTML(const QString& name, const QString& html) override { last[name] = html; }
  QHash<QString, QString> last;
};

// A fresh program folder with its database and settings, the match subsystem provided, board
// windows writing into a stand-in document, and every other subsystem a recording stand-in.
class MatchPanelTest : public ProgramFolderTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes [section] lines into an INI file of the program folder (UTF-16LE with BOM).
  void writeIni(const QString& file, const QString& text);
  // The match panel, loaded (and with it the main window).
  frmCPBoard* panel();
  // Runs step once the next confirmation box is up and closes it if the step did not.
  void whileGuard(std::function<void()> step);

  LastValueDocument doc;
  FakeSubsystems fakes;
  QStringList& log = fakes.log;  // "IMedia::ShowPanel", "IAdScreen::scORmp(1)"...
  std::vector<int> ended;
};

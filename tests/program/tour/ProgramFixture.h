#pragma once
#include <QRect>
#include "platform/database/Database.h"
#include "support/ProgramFolderFixture.h"

class BoardWindow;

// The real program started in a fresh program folder, with the texts of one language in use
// (as the language editor's SAVE CHANGES leaves TBL_LANG); the walk then visits the tour's stops.
class ProgramTest : public ProgramFolderTest {
 protected:
  void startIn(const QString& lang);
  // Before the start: a small board (at the top left of the screen unless given), the phone's
  // remote on a free port with that PIN, and that show delay.
  void smallBoardAndRemote(const QString& pin, const QString& showDelayMs, const QRect& board = QRect(0, 0, 320, 180));
  void TearDown() override;
};

// The rows of TBL_LANG of that database as a table: key -> (language column -> text), every
// language column; empty when the database cannot be read. The database is closed again.
QHash<QString, QHash<QString, QString>> languageTable(const QString& database);
extern const QStringList kLanguages;

// The board window of a board kind (0 standard, 1 ad screen, 2 chroma key), or null while that
// kind's board is not loaded.
BoardWindow* kindBoard(int kind);

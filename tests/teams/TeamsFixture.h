#pragma once
#include <QCoreApplication>

#include "match/MatchSubsystem.h"
#include "foundation/Subsystem.h"
#include "foundation/modMain.h"
#include "foundation/modSettings.h"
#include "match/MDIMain.h"
#include "platform/database/Database.h"
#include "platform/FlexGrid.h"
#include "support/MainWindowFixture.h"
#include "teams/TeamsSubsystem.h"
#include "teams/frmCP_I_Sponsors.h"
#include "teams/frmCP_I_TeamList.h"
#include "teams/frmCP_I_Teams.h"
#include "teams/frmCP_I_TeamsDB.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A fresh program folder in English with the main window loaded (the panels live in its client
// area) and the teams subsystem registered.
class TeamsTest : public MainWindowTest {
 protected:
  void unloadPanels() override {
    frmCP_I_TeamList::unload();
    frmCP_I_TeamsDB::unload();
    frmCP_I_Teams::unload();
    frmCP_I_Sponsors::unload();
  }

  // Opens the list of one side as the hub does.
  static frmCP_I_TeamList* open(bool home) {
    frmCP_I_TeamList* f = frmCP_I_TeamList::get();
    f->StartForm("0", {home ? "HOME TEAM LIST" : "VISITOR TEAM LIST"}, home ? 1 : 2);
    return f;
  }

  // The grid's column 0 from row 1 down, joined: "P..S.OTN" (a dot for a player row).
  static QString kinds(const FlexGrid* fg) {
    QString s;
    for (int r = 1; r < fg->Rows(); ++r) {
      const QString k = fg->TextMatrix(r, 0);
      s += k.isEmpty() ? QStringLiteral(".") : k;
    }
    return s;
  }

  // Rows of TBL_MATCH_PLAYER as "horv|bnum|nme|duty|imgpath|imgpath2", in id order.
  static QStringList stored(const QString& where = "1=1") {
    QStringList rows;
    db::Recordset rs;
    if (!rs.open("SELECT * FROM TBL_MATCH_PLAYER WHERE " + where + " ORDER BY id")) return {"<read failed>"};
    for (; !rs.eof(); rs.moveNext())
      rows << QStringList{rs.field("horv").toString(), rs.field("bnum").toString(), rs.field("nme").toString(),
                          rs.field("duty").toString(), rs.field("imgpath").toString(), rs.field("imgpath2").toString()}
                  .join('|');
    return rows;
  }
};

#pragma once
#include <QCoreApplication>
#include <QHash>

#include "boards/windows/BoardServices.h"
#include "boards/windows/BoardWindow.h"
#include "boards/windows/frmBoard.h"
#include "boards/windows/frmBoardCard.h"
#include "boards/windows/frmBoardGoal.h"
#include "boards/windows/frmBoardHTML.h"
#include "boards/windows/frmBoardSubst.h"
#include "boards/windows/frmBoardSubstMulti.h"
#include "foundation/MatchState.h"
#include "foundation/Subsystem.h"
#include "foundation/modMain.h"
#include "foundation/modSettings.h"
#include "match/MDIMain.h"
#include "match/MatchSubsystem.h"
#include "match/events/EventsSubsystem.h"
#include "match/events/frmCP_I_Card.h"
#include "match/events/frmCP_I_Goal.h"
#include "match/events/frmCP_I_Subst.h"
#include "match/events/frmCP_I_Subst_Multi.h"
#include "platform/FlatComboBox.h"
#include "platform/FlexGrid.h"
#include "platform/database/Database.h"
#include "stats/Stats.h"
#include "stats/frmCPStats.h"
#include "support/FakeSubsystems.h"
#include "support/EnglishProgramFixture.h"
#include "teams/TeamsSubsystem.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Stands in for a board page: keeps the last value written per element.
class PanelBoardDocument : public BoardDocument {
 public:
  void setInnerHTML(const QString& name, const QString& html) override { last[name] = html; }
  void setStyleText(const QString& id, const QString& cssText) override { styles[id] = cssText; }
  QHash<QString, QString> last, styles;
};

// A fresh program folder in English with the main window, the teams, statistics and event
// panels subsystems real and every other subsystem a recording stand-in; board windows write
// into a stand-in page and their builders keep the request they were given.
class EventPanelTest : public EnglishProgramTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EnglishProgramTest::SetUp());
    modMain::DisplayType = 0;
    modMain::BoardWidth = 320;
    modMain::BoardHeight = 180;
    fakes.install();
    match::init();
    teams::init();
    stats::init();
    events::init();
    MDIMain::get()->LoadFormDefaults();
    ASSERT_TRUE(db::execute(
        "INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme,duty,imgpath,imgpath2) VALUES "
        "('H','9','Abc','P','',''),('H','10','Li Wei','P','',''),('H','-','No Number','P','',''),"
        "('H','7','Li','P','',''),('HB','12','Reserve','S','',''),('HB','-','Bench','S','',''),"
        "('V','4','Stopper','P','',''),('V','8','Wei Li','P','',''),('V','11','Wei','P','',''),"
        "('VB','14','Fourteen','S','','')"));
  }
  void TearDown() override {
    frmCP_I_Goal::unload();
    frmCP_I_Card::unload();
    frmCP_I_Subst::unload();
    frmCP_I_Subst_Multi::unload();
    frmBoardGoal::unload();
    frmBoardCard::unload();
    frmBoardSubst::unload();
    frmBoardSubstMulti::unload();
    frmBoard::unload();
    frmBoardHTML::unload();
    frmCPStats::unload();
    MDIMain::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    BoardWindow::setDocumentOverride(nullptr);
    subsystem::forgetAll();
    MatchState::install(nullptr);
    EnglishProgramTest::TearDown();
  }

  // Board windows fill doc; each builder records its request and gives a small page.
  void recordBoards() {
    BoardWindow::setDocumentOverride(&doc);
    for (const char* name : {"BuildGoalPage", "BuildCardPage", "BuildSubstitutionPage", "BuildMultiSubstitutionPage"}) {
      const QString builder = QString::fromLatin1(name);
      BoardServices::services().builders[builder] = [this, builder](const BoardServices::PageRequest& r) {
        requests[builder] = r;
        return BoardServices::BuiltPage(QStringLiteral("<html><body>%1</body></html>").arg(builder));
      };
    }
  }

  // Picks the entry of a player list as the operator does (its handler runs).
  static void pick(FlatComboBox* list, const QString& entry) {
    const int i = list->findText(entry);
    ASSERT_GE(i, 0) << entry.toStdString();
    list->setListIndex(i);
    emit list->Click();
  }
  static QStringList entries(const FlatComboBox* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
    return out;
  }

  // The rows of the events list as "home text|home minute|code|guest minute|guest text".
  static QStringList eventRows() {
    QStringList rows;
    const FlexGrid* g = frmCPStats::get()->fgEvents;
    for (int r = 1; r < g->Rows(); ++r)
      rows << QStringList{g->TextMatrix(r, 1), g->TextMatrix(r, 2), g->CellData(r, 3).toString(), g->TextMatrix(r, 4),
                          g->TextMatrix(r, 5)}
                  .join('|');
    return rows;
  }

  PanelBoardDocument doc;
  QHash<QString, BoardServices::PageRequest> requests;
  FakeSubsystems fakes;
};

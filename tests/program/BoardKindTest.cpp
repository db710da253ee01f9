// A change of the board kind whose new board cannot show its page, on the running program with
// the real web engine: the board on air stays on the stadium screen, and the kind, its button, the
// fifth tab and the kind saved for the next start stay with it; the operator is told once. Every
// pair of kinds, from the panel's buttons and from the phone.
#include <QCoreApplication>
#include <QFile>
#include <QPointer>

#include "adscreen/frmBoardAd.h"
#include "boards/pages/DesignTemplates.h"
#include "boards/windows/BoardSwitching.h"
#include "boards/windows/frmBoard.h"
#include "chromakey/frmBoardCK.h"
#include "controls/zCommand.h"
#include "foundation/Notice.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "match/MDIMain.h"
#include "match/frmCPBoard.h"
#include "platform/PictureBox.h"
#include "platform/database/Database.h"
#include "platform/web/WebBrowser.h"
#include "remote/RemoteServer.h"
#include "support/WaitUntil.h"
#include "tour/ProgramFixture.h"

namespace {

constexpr qint64 kChosenBack = 65280;  // the lit board-kind button

const char* kindName(int kind) {
  static const char* const names[] = {"standard", "ad screen", "chroma key", "sponsor slider"};
  return names[kind];
}

// The design handle of the kind's board (the ad screen's by its layout).
QString designHandle(int kind) {
  switch (kind) {
    case 1: return modMain::AdLayoutVH == 1 ? "Ad_Scoreboard_H" : "Ad_Scoreboard_V";
    case 2: return "CK_Scoreboard";
    case 3: return "SP_Scoreboard";
    default: return "ST_Scoreboard";
  }
}

// The window and browser of the kind's board.
BoardWindow* boardWindow(int kind) {
  switch (kind) {
    case 1: return frmBoardAd::isLoaded() ? &frmBoardAd::get() : nullptr;
    case 2: return frmBoardCK::isLoaded() ? &frmBoardCK::get() : nullptr;
    default: return frmBoard::isLoaded() ? &frmBoard::get() : nullptr;
  }
}
// The standard scoreboard and the one with the sponsor slider are one window.
bool sameWindow(int kind, int other) {
  const auto scoreboard = [](int k) { return k == 0 || k == 3; };
  return kind == other || (scoreboard(kind) && scoreboard(other));
}
platform::WebBrowser* boardBrowser(int kind) {
  BoardWindow* w = boardWindow(kind);
  if (!w) return nullptr;
  return kind == 1 ? static_cast<frmBoardAd*>(w)->wbBoard : w->wb;
}

class BoardKindTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(startIn("EN"));
    modMain::BoardLeft = 0;
    modMain::BoardTop = 0;
    modMain::BoardWidth = 480;
    modMain::BoardHeight = 270;
    modMain::RemotePin = "804179";
    modMain::ShowCKMPShift = 1;  // the ad screen's source buttons show with it
  }

  // The kind chosen and its board on air, with a mark in its document that goes when anything
  // loads in its place.
  void putOnAir(int kind) {
    frmCPBoard::get()->zBoard_Click(kind);
    ASSERT_EQ(modMain::DisplayType, kind);
    platform::WebBrowser* wb = boardBrowser(kind);
    ASSERT_NE(wb, nullptr);
    // A choice of another kind ends once the new kind's board is on the screen.
    ASSERT_TRUE(waitUntil([&] {
      return boardWindow(kind) && boardWindow(kind)->isOnAir() && !boardWindow(kind)->isWaitingToShow() && wb->isLoaded();
    }, 30000));
    ASSERT_TRUE(waitUntil([&] { return savedKind() == QString::number(kind); }));
    ASSERT_TRUE(boardWindow(kind)->lastError().isEmpty());
    wb->evaluate("document.body.dataset.onAir = 'yes'; return 1;");
    ASSERT_EQ(wb->evaluate("return document.body.dataset.onAir;").toString(), "yes");
  }

  // Breaks the design of the kind's board: its page can no longer be built.
  static void breakDesign(int kind) {
    ASSERT_TRUE(db::execute(QString("INSERT INTO TBL_KX_DOM_CLS (id_kx,cat,nme,row) VALUES (%1,'div',NULL,0)")
                                .arg(modHTML::BoardIdOfHandle(designHandle(kind)))));
  }
  static void mendDesigns() { ASSERT_TRUE(db::execute("DELETE FROM TBL_KX_DOM_CLS WHERE nme IS NULL")); }

  QString savedKind() { return modINI::ReadINI(path("kx_open.ini"), "BOARD", "Display Type"); }

  // Everything stands as it stood with `kind` on air: the kind, its lit button alone, its board
  // with its page, no board of another kind, the fifth tab, and (once saved) the saved kind.
  void expectOnAir(int kind) {
    EXPECT_EQ(modMain::DisplayType, kind);
    frmCPBoard* panel = frmCPBoard::get();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(panel->zBoard[k]->BackColor() == kChosenBack, k == kind) << "button " << k;
    for (::zCommand* source : panel->zBoardAd) EXPECT_EQ(source->isHidden(), kind != 1);
    EXPECT_EQ(panel->pH->isHidden(), kind != 2);  // the short names of the chroma-key board
    BoardWindow* board = boardWindow(kind);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->isVisible());
    EXPECT_EQ(boardBrowser(kind)->evaluate("return document.body.dataset.onAir;").toString(), "yes");
    if (kind != 1) EXPECT_FALSE(frmBoardAd::isLoaded());
    if (kind != 2) EXPECT_FALSE(frmBoardCK::isLoaded());
    if (kind == 1 || kind == 2) EXPECT_FALSE(frmBoard::isLoaded());
    ::zCommand* fifth = MDIMain::get()->zCommand[4];
    EXPECT_EQ(fifth->isHidden(), kind == 0 || kind == 3);
    if (kind == 1) EXPECT_EQ(fifth->Text(), "Ad");
    if (kind == 2) EXPECT_EQ(fifth->Text(), "CK");
    EXPECT_TRUE(waitUntil([&] { return savedKind() == QString::number(kind); })) << savedKind().toStdString();
  }
};

TEST_F(BoardKindTest, AKindWhoseBoardCannotShowItsPageLeavesTheBoardOnAirAndItsKind) {
  // How the operator asks for a kind: the panel's button, or the phone (which has no chroma key).
  struct Road {
    const char* name;
    bool chromaKey;  // whether it offers the chroma key
    void (*choose)(int kind);
  } roads[] = {
      {"the panel's button", true, [](int kind) { frmCPBoard::get()->zBoard_Click(kind); }},
      {"the phone", false,
       [](int kind) {
         static const char* const values[] = {"st", "ad", "", "sp"};
         remote::server().Commands.ParseGet(QString("pin=804179&cmd=click&value=") + values[kind]);
       }},
  };
  for (const Road& road : roads) {
    for (int from : {0, 3, 1, 2}) {
      for (int to : {0, 3, 1, 2}) {
        if (to == from || (to == 2 && !road.chromaKey)) continue;
        SCOPED_TRACE(std::string(road.name) + ": from " + kindName(from) + " to " + kindName(to));
        ASSERT_NO_FATAL_FAILURE(putOnAir(from));
        ASSERT_TRUE(waitUntil([&] { return savedKind() == QString::number(from); }));
        // A mark in the saved kind, so that the save after the choice shows.
        modINI::WriteINI(path("kx_open.ini"), "BOARD", "Display Type", "9");
        breakDesign(to);
        Notice::clearTold();
        road.choose(to);
        ASSERT_EQ(Notice::told().size(), 1);
        const QString told = Notice::told()[0];
        EXPECT_TRUE(told.contains("keeps the page it showed")) << told.toStdString();
        EXPECT_TRUE(told.contains("could not be built")) << told.toStdString();
        expectOnAir(from);
        mendDesigns();
        dialogs.expectAllAnswered();
      }
    }
  }
}

// Three quick choices while the pages load slowly, the last refused: the first choice's page fails
// to load while the second's still loads, which leaves the second choice as it was (the operator
// is not told of a board no longer asked for); the third's refusal leaves the board on air, and the
// kind, its lit button and the kind saved for the next start are that board's, not those of a kind
// whose board never showed, and neither board on its way comes on afterwards.
TEST_F(BoardKindTest, QuickChoicesWhilePagesLoadSlowlyEndWithTheKindOfTheBoardOnAir) {
  struct Choices {
    int onAir, first, second, refused;
  } rounds[] = {{0, 1, 2, 3}};
  for (const Choices& c : rounds) {
    SCOPED_TRACE(std::string("from ") + kindName(c.onAir) + ": " + kindName(c.first) + ", " + kindName(c.second) +
                 ", then " + kindName(c.refused) + " refused");
    ASSERT_NO_FATAL_FAILURE(putOnAir(c.onAir));
    modINI::WriteINI(path("kx_open.ini"), "BOARD", "Display Type", "9");
    platform::WebBrowser::setLoadDelay([] { return 3000; });
    frmCPBoard* panel = frmCPBoard::get();
    panel->zBoard_Click(c.first);
    QPointer<BoardWindow> first = boardWindow(c.first);
    ASSERT_FALSE(first.isNull());
    ASSERT_TRUE(first->isWaitingToShow());
    // (Its page goes before the engine loads it.)
    ASSERT_TRUE(QFile::remove(first->pagePath())) << first->pagePath().toStdString();
    Notice::clearTold();
    panel->zBoard_Click(c.second);
    ASSERT_NE(boardWindow(c.second), nullptr);
    ASSERT_TRUE(boardWindow(c.second)->isWaitingToShow());
    ASSERT_TRUE(waitUntil([&] { return first.isNull() || !first->lastError().isEmpty(); }, 30000));
    EXPECT_TRUE(Notice::told().isEmpty()) << "told of a board no longer asked for: " << Notice::told().join(" | ").toStdString();
    EXPECT_EQ(modMain::DisplayType, c.second);
    breakDesign(c.refused);
    Notice::clearTold();
    panel->zBoard_Click(c.refused);
    platform::WebBrowser::setLoadDelay(nullptr);
    ASSERT_TRUE(waitUntil([&] { return Notice::told().size() == 1; }, 30000)) << Notice::told().join(" | ").toStdString();
    EXPECT_TRUE(dialogs.asked().isEmpty()) << "told without a box";
    // The boards on their way went with the refusal: none is left to come on later.
    for (const int kind : {c.first, c.second})
      if (!sameWindow(kind, c.onAir))
        EXPECT_TRUE(waitUntil([&] { return boardWindow(kind) == nullptr; }, 10000)) << kindName(kind) << " still loaded";
    expectOnAir(c.onAir);
    mendDesigns();
    dialogs.expectAllAnswered();
  }
}

// The phone's ad playlist asks for the ad screen first; when its board cannot be shown, the
// board on air stays and nothing of the ad screen starts: no playlist, no panel behind a hidden tab.
TEST_F(BoardKindTest, ThePhonesAdPlaylistStartsNothingWhenTheAdScreenCannotShow) {
  ASSERT_NO_FATAL_FAILURE(putOnAir(0));
  breakDesign(1);
  remote::server().Commands.Timer_Request_Timer();
  remote::server().Commands.ParseGet("pin=804179&cmd=start_playlist_ad_screen&value=1");
  ASSERT_EQ(Notice::told().size(), 1);
  expectOnAir(0);
  EXPECT_FALSE(modMain::AdPlaylistRunning);
  EXPECT_FALSE(modMain::AdMediaPlaying);
  // The match panel stays in front: the hidden fifth tab opened nothing.
  EXPECT_EQ(MDIMain::get()->zCommand[4]->BackColor(), MDIMain::get()->zCommand[1]->BackColor());
  mendDesigns();
  dialogs.expectAllAnswered();
}

}  // namespace

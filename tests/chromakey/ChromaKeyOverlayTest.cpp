// The chroma-key overlays in the real web engine, started the way the goal, card and
// substitution panels' SHOW starts them in chroma-key mode (IChromaKey::StartForm_CK...), the
// design editor's previews (Start...Overlay) and the panel's EVENTS button: each page loads
// into the overlay browser, is filled with escaped data and revealed after 1.5 x the show delay.
#include <QElapsedTimer>
#include <QTimer>
#include <utility>

#include "ChromaKeyFixture.h"
#include "boards/windows/BoardServices.h"
#include "foundation/Notice.h"
#include "foundation/MatchState.h"
#include "foundation/interfaces/IChromaKey.h"
#include "foundation/interfaces/IEventPanels.h"
#include "boards/windows/PageReveal.h"
#include "platform/web/WebBrowser.h"
#include "support/WaitUntil.h"
#include "platform/Palette.h"

namespace {

// The event panels as the chroma-key panel's buttons reach them.
struct RecordingEventPanels final : IEventPanels {
  QStringList calls;
  void StartGoal(const QString& id, const LangCaption::Text& title, int status) override {
    calls << QStringLiteral("Goal %1 %2 %3").arg(id, title.shown()).arg(status);
  }
  void StartCard(const QString& id, const LangCaption::Text& title, int status) override {
    calls << QStringLiteral("Card %1 %2 %3").arg(id, title.shown()).arg(status);
  }
  void StartSubst(const QString& id, const LangCaption::Text& title, int status) override {
    calls << QStringLiteral("Subst %1 %2 %3").arg(id, title.shown()).arg(status);
  }
};

}  // namespace

class ChromaKeyOverlayLiveTest : public ChromaKeyTest {
 protected:
  void SetUp() override {
    ChromaKeyTest::SetUp();
    MatchState::set(MatchState::HomeName, "Home <i>&</i> Co");
    MatchState::set(MatchState::GuestName, "Guests");
    MatchState::set(MatchState::HomeLogo, picture("logos/home.png", QColor(200, 30, 30)));
  }
  // Waits until the overlay page of that file has loaded and the element holds the text.
  static QString overlaySlot(const QString& name, const QString& expected) {
    frmBoardCK& b = frmBoardCK::get();
    QString value;
    waitUntil([&] { return (value = b.wb_1->innerHTMLByName(name)) == expected; }, 20000);
    return value;
  }
  // (Within the minute the program gives a page's load: a busy machine took more than ten seconds.)
  static bool loaded(const QString& file) {
    frmBoardCK& b = frmBoardCK::get();
    return waitUntil([&] { return b.wb_1->isLoaded() && b.wb_1->url().toLocalFile().endsWith(file); }, 60000);
  }
  IChromaKey& ck() { return subsystem::get<IChromaKey>(); }
  // The overlay last started is on the screen.
  static bool shown(frmBoardCK& b) { return b.isOverlayOnAir() && !b.isOverlayWaiting() && b.pIE_1->isVisible(); }
  // The board with the goal overlay on the screen.
  bool goalOnView() {
    ck().StartBoard("*");
    ck().StartForm_CKGoal("H", "10", "Ann", QString(), QString(), false, QString(), "*", true, false);
    return loaded("board_ck_goal.html") && waitUntil([] { return shown(frmBoardCK::get()); });
  }
};

TEST_F(ChromaKeyOverlayLiveTest, GoalCardAndSubstitutionOverlaysShowTheirPlayersAsTextAfterTheDelay) {
  ck().StartBoard("*");
  frmBoardCK& b = frmBoardCK::get();

  ck().StartForm_CKGoal("H", "10", "Ann <b>Lee</b>", QString(), "Minute 90", false, QString(), "*", true, false);
  ASSERT_TRUE(loaded("board_ck_goal.html"));
  EXPECT_EQ(b.overlayKind(), "StartForm_CKGoal");
  EXPECT_EQ(overlaySlot("text_player_goal_num", "10"), "10");
  EXPECT_EQ(overlaySlot("text_player_goal_name_", "Ann &lt;b&gt;Lee&lt;/b&gt;"), "Ann &lt;b&gt;Lee&lt;/b&gt;");
  EXPECT_EQ(overlaySlot("text_current_team_name", "Home &lt;i&gt;&amp;&lt;/i&gt; Co"), "Home &lt;i&gt;&amp;&lt;/i&gt; Co");
  EXPECT_TRUE(b.wb_1->innerHTMLByName("container_current_team_logo_").contains("home.png"));
  EXPECT_TRUE(b.wb_1->innerHTMLByName("container_goal_img").contains("goal_ball.png"));
  ASSERT_TRUE(waitUntil([&] { return shown(b); }));

  // A card while the goal shows: the goal stays in sight until the card is ready.
  ck().StartForm_CKCard("V", "4", "Bo", QString(), "Y", QString(), "*", true);
  EXPECT_TRUE(b.isOverlayOnAir());
  EXPECT_TRUE(b.isOverlayWaiting());
  ASSERT_TRUE(loaded("board_ck_card.html"));
  EXPECT_EQ(overlaySlot("text_player_card_name_", "Bo"), "Bo");
  EXPECT_EQ(overlaySlot("text_current_team_name", "Guests"), "Guests");  // "V": the guests
  EXPECT_TRUE(b.wb_1->innerHTMLByName("container_card_type").contains("yc200.png"));
  ASSERT_TRUE(waitUntil([&] { return shown(b); }));
  ck().StartCardOverlay("h", "4", "Bo", "y", "*");  // only "H" is home, only "Y" yellow
  ASSERT_TRUE(loaded("board_ck_card.html"));
  EXPECT_EQ(overlaySlot("text_current_team_name", "Guests"), "Guests");
  ASSERT_TRUE(waitUntil([&] { return b.wb_1->innerHTMLByName("container_card_type").contains("rc200.png"); }));

  const QString in = picture("pics/in.png", Qt::green), out = picture("pics/out.png", Qt::red);
  ck().StartForm_CKSubst("H", "7", "In Man", "8", "Out Man", in, out, QString(), "*", true);
  ASSERT_TRUE(loaded("board_ck_substitution.html"));
  EXPECT_EQ(overlaySlot("text_player_in_name_", "In Man"), "In Man");
  EXPECT_FALSE(b.wb_1->evaluate("return document.documentElement.innerHTML;").toString().contains("in.png"));
  EXPECT_EQ(overlaySlot("text_player_out_num", "8"), "8");
  ASSERT_TRUE(waitUntil([&] { return shown(b); }));

  // A goal without animation leaves the goal picture as the page built it; the design
  // editor's preview of a goal starts the same overlay.
  ck().StartForm_CKGoal("H", "9", "Cy", QString(), QString(), true, QString(), "*", true, true);
  ASSERT_TRUE(loaded("board_ck_goal.html"));
  EXPECT_EQ(overlaySlot("text_player_goal_name_", "Cy"), "Cy");
  EXPECT_FALSE(b.wb_1->innerHTMLByName("container_goal_img").contains("goal_ball.png"));
  ck().StartGoalOverlay("H", "10", "PLAYER NAME", "Minute 90", "#text_title");
  ASSERT_TRUE(loaded("board_ck_goal.html"));
  EXPECT_EQ(overlaySlot("text_player_goal_name_", "PLAYER NAME"), "PLAYER NAME");

  // The scoreboard's own start takes the overlay off.
  ck().StartBoard("*");
  EXPECT_TRUE(b.pIE_1->isHidden());
}

// A goal is shown while the card before it is still being started (the card's start lets the
// event loop run before it loads its page): the goal is what the overlay shows, never the card's
// page filled with the goal.
TEST_F(ChromaKeyOverlayLiveTest, AnOverlayStartOvertakenByANewerOneStops) {
  ck().StartBoard("*");
  frmBoardCK& b = frmBoardCK::get();
  QTimer::singleShot(0, [this] {
    ck().StartForm_CKGoal("H", "10", "Ann", QString(), QString(), false, QString(), "*", true, false);
  });
  ck().StartForm_CKCard("V", "4", "Bo", QString(), "Y", QString(), "*", true);
  // The goal's start runs once the card's has returned (no start lets the event loop run).
  EXPECT_TRUE(waitUntil([&] { return b.overlayKind() == "StartForm_CKGoal"; }, 10000));
  const auto shown = [&] { return b.wb_1->url().toLocalFile(); };
  ASSERT_TRUE(waitUntil([&] {
    return b.wb_1->isLoaded() && (shown().endsWith("board_ck_goal.html") || shown().endsWith("board_ck_card.html"));
  }, 10000));
  EXPECT_TRUE(shown().endsWith("board_ck_goal.html")) << shown().toStdString();
  EXPECT_EQ(overlaySlot("text_player_goal_name_", "Ann"), "Ann");
}

TEST_F(ChromaKeyOverlayLiveTest, TheOverlayShowsOneAndAHalfShowDelaysAfterItsSlotsAreFilled) {
  ck().StartBoard("*");
  frmBoardCK& b = frmBoardCK::get();
  ck().StartForm_CKGoal("H", "10", "Ann", QString(), QString(), false, QString(), "*", true, false);
  ASSERT_TRUE(loaded("board_ck_goal.html"));
  ASSERT_EQ(overlaySlot("text_player_goal_name_", "Ann"), "Ann");

  // The show delay as the settings hold it, and the reveal interval it gives: delays below 10 ms
  // count as 10, above the timer's range as 65535, and where one and a half times the delay
  // would pass that range the delay itself is used.
  const struct {
    const char* timerBeforeShow;
    int reveal;
  } cases[] = {{"100", 150},    {"5", 15},         {"43690", 65535},
               {"43691", 43691}, {"60000", 60000}, {"99999", 65535}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timerBeforeShow);
    writeIni("BOARD", "TimerBeforeShow", c.timerBeforeShow);
    b.pIE_1->hide();
    b.refillOverlay();
    EXPECT_TRUE(b.pIE_1->isHidden());  // filled, not yet shown
    EXPECT_TRUE(b.TimerBeforeShow_1.isActive());
    EXPECT_EQ(b.TimerBeforeShow_1.interval(), c.reveal);
  }

  // And an overlay does show once the interval has passed after its last fill (when its page
  // has loaded), not before.
  writeIni("BOARD", "TimerBeforeShow", "100");
  QElapsedTimer since;
  QObject::connect(b.wb_1, &platform::WebBrowser::documentComplete, [&] { since.start(); });
  ck().StartForm_CKGoal("H", "11", "Bea", QString(), QString(), false, QString(), "*", true, false);
  since.start();
  ASSERT_TRUE(waitUntil([&] { return shown(b); }));
  EXPECT_GE(since.elapsed(), 140);
}

TEST_F(ChromaKeyOverlayLiveTest, ThePanelsEventButtonsReachTheEventPanelsInChromaKeyModeAndTheEventsOverlay) {
  RecordingEventPanels panels;
  subsystem::provide<IEventPanels>(&panels);
  MatchState::set(MatchState::HomeScore, "03");
  MatchState::set(MatchState::GuestScore, "");
  MatchState::set(MatchState::HomeShortName, "HCO");
  MatchState::set(MatchState::GuestShortName, "GST");
  frmCPBoardCK* p = frmCPBoardCK::get();
  p->LoadFormDefaults();
  p->zCmd_Click(4);
  p->zCmd_Click(6);
  p->zCmd_Click(7);
  EXPECT_EQ(panels.calls, QStringList({"Goal 0 GOAL 2", "Card R RED CARD 2", "Subst 0 SUBSTITUTION 2"}));
  EXPECT_EQ(p->zCmd[7]->BackColor(), Palette::TabGreen);  // the last event chosen stays marked
  EXPECT_EQ(p->zCmd[4]->BackColor(), 3157293);

  p->zCmd_Click(0);
  EXPECT_EQ(p->zCmd[7]->BackColor(), 3157293);
  ASSERT_TRUE(loaded("board_ck_event.html"));
  EXPECT_EQ(overlaySlot("text_team_home_score", "3"), "3");
  EXPECT_EQ(overlaySlot("text_team_guest_score", "0"), "0");
  // The names go with their short names, which the overlay shows where a name would be cut.
  for (const auto& [side, brief] : {std::pair{"home", "HCO"}, std::pair{"guest", "GST"}}) {
    QString given;
    waitUntil([&] {
      given = frmBoardCK::get()
                  .wb_1->evaluate(QString("var t = document.querySelector('[name=text_team_%1] [data-kx-short]');"
                                          "return t ? t.getAttribute('data-kx-short') : '';")
                                      .arg(side))
                  .toString();
      return given == brief;
    }, 8000);
    EXPECT_EQ(given, brief) << side;
  }
  EXPECT_TRUE(frmBoardCK::get().wb_1->innerHTMLByName("home_logo").contains("class=\"img_logo\""));
  subsystem::provide<IEventPanels>(nullptr);
}

TEST_F(ChromaKeyOverlayLiveTest, AFailedOverlayWriteLeavesTheOverlayOnViewAndTellsTheOperator) {
  ASSERT_TRUE(goalOnView());
  frmBoardCK& b = frmBoardCK::get();

  BoardServices::services().writeTextFile = [](const QString&, const QString&) { return false; };
  ck().StartForm_CKCard("H", "4", "Bo", QString(), "Y", QString(), "*", true);
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(Notice::told()[0].contains("board_ck_card.html"));
  EXPECT_TRUE(b.pIE_1->isVisible());  // the goal stays on view, not a blank overlay
  EXPECT_EQ(b.overlayKind(), "StartForm_CKGoal");
  EXPECT_TRUE(b.wb_1->url().toLocalFile().endsWith("board_ck_goal.html"));
  EXPECT_FALSE(b.overlayError().isEmpty());

  // Each overlay is named as the operator knows it.
  ck().StartForm_CKGoal("V", "11", "Cy", QString(), QString(), false, QString(), "*", true, false);
  ck().StartForm_CKSubst("H", "7", "In", "8", "Out", QString(), QString(), QString(), "*", true);
  b.StartForm_CKEvent("*");
  const char* names[] = {"\"Chroma-key card\"", "\"Chroma-key goal\"", "\"Chroma-key substitution\"", "\"Chroma-key events\""};
  ASSERT_EQ(Notice::told().size(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(Notice::told()[i].contains(names[i])) << Notice::told()[i].toStdString();
  EXPECT_EQ(b.overlayKind(), "StartForm_CKGoal");
  dialogs.expectAllAnswered();
}

// A page that never shows anything of its overlay (the key colour alone) is asked again while a
// page may take to be ready, then refused: the overlay on view stays and the operator is told.
TEST_F(ChromaKeyOverlayLiveTest, AnOverlayPageThatShowsNothingIsRefusedAndTheOverlayOnViewStays) {
  ASSERT_TRUE(goalOnView());
  frmBoardCK& b = frmBoardCK::get();

  const int deadline = PageReveal::deadlineMs();
  PageReveal::setDeadlineMs(2000);
  BoardServices::services().builders["BuildChromaKeyCardPage"] = [](const BoardServices::PageRequest&) {
    return QStringLiteral("<!DOCTYPE html><html><body style='margin:0;background:#f0f'></body></html>");
  };
  QElapsedTimer asked;
  asked.start();
  ck().StartForm_CKCard("H", "4", "Bo", QString(), "Y", QString(), "*", true);
  const bool refused = waitUntil([&] { return !b.overlayError().isEmpty() && !Notice::told().isEmpty(); }, 60000);
  PageReveal::setDeadlineMs(deadline);
  ASSERT_TRUE(refused);
  EXPECT_GE(asked.elapsed(), 2000);  // asked again meanwhile, not refused at the first look
  EXPECT_TRUE(Notice::told()[0].contains("\"Chroma-key card\"")) << Notice::told()[0].toStdString();
  EXPECT_TRUE(b.isOverlayOnAir());
  EXPECT_FALSE(b.isOverlayWaiting());
  EXPECT_TRUE(b.pIE_1->isVisible());  // the goal, under its still
  dialogs.expectAllAnswered();
}

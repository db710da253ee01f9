// The four announcement windows with the program's own page builders and the shipped designs:
// a call of StartForm as the event panels make it puts the animated board on the screen, filled.
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include "AnnouncementTestSupport.h"
#include "boards/windows/frmBoardHTML.h"
#include "foundation/modMain.h"
#include "platform/database/Database.h"
#include "platform/Err.h"
#include "platform/web/WebBrowser.h"
#include "support/WaitUntil.h"

namespace {

QString title(const QString& handle) { return BoardServices::services().langTitle(handle); }

// Notes every script error of the page from its start, in an attribute of the document.
QWebEngineScript errorCollector() {
  QWebEngineScript script;
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setSourceCode(
      "window.addEventListener('error', function (e) {"
      "  var root = document.documentElement;"
      "  root.setAttribute('data-errors', (root.getAttribute('data-errors') || '') + e.message + '\\n');"
      "});");
  return script;
}

}  // namespace

class ShippedAnnouncementTest : public AnnouncementTestBase {
 protected:
  void SetUp() override {
    AnnouncementTestBase::SetUp();
    ASSERT_TRUE(useProgramLookups()) << Err::description().toStdString();
    modMain::BoardWidth = 960;
    modMain::BoardHeight = 540;
    boardIni["TimerBeforeShow"] = "200";
    matchUnderWay("Home FC", "Guest United", path("logos/home.png"), path("logos/guest.png"));
    drawPicture(path("logos/home.png"), {200, 200}, QColor("#C8102E"), "circle");
    drawPicture(path("logos/guest.png"), {200, 200}, QColor("#1E5AC8"), "circle");
    drawPicture(path("players/9.png"), {150, 200}, QColor("#888888"), "rect");
    drawPicture(path("kx_common/html/img/goal_ball.png"), {64, 64}, Qt::white, "circle");
    modMain::CurrentSponsorImage.clear();
  }
  void TearDown() override {
    db::close();
    AnnouncementTestBase::TearDown();
  }

  // A fresh window of F that notes script errors of every page it loads.
  template <class F>
  F& window() {
    F& board = F::get();
    board.wb->view()->page()->scripts().insert(errorCollector());
    return board;
  }

  // Waits until the board is up and its animation has come to rest, checks it and keeps a picture.
  void check(BoardWindow& board, const QString& name, const QHash<QString, QString>& texts) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_TRUE(board.lastError().isEmpty()) << board.lastError().toStdString();
    ASSERT_TRUE(board.wb->waitForLoaded(30000));
    EXPECT_TRUE(waitUntil([&] { return board.isVisible(); }, 3000));
    pauseForPageShot(700);
    board.wb->snapshot().save(screenshotPath("shipped-" + name + "-entering.png"));
    pauseForPageShot(3800);  // the rest of the entry animation
    waitUntil([&] {
      for (auto it = texts.begin(); it != texts.end(); ++it)
        if (board.wb->innerHTMLByName(it.key()) != it.value()) return false;
      return true;
    });
    for (auto it = texts.begin(); it != texts.end(); ++it)
      EXPECT_EQ(board.wb->innerHTMLByName(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
    EXPECT_EQ(board.wb->evaluate("return document.documentElement.getAttribute('data-errors') || '';").toString(), "");
    const QImage shot = board.wb->snapshot();
    EXPECT_EQ(shot.size(), QSize(960, 540));
    shot.save(screenshotPath("shipped-" + name + ".png"));
  }
};

TEST_F(ShippedAnnouncementTest, GoalBoard) {
  frmBoardGoal& board = window<frmBoardGoal>();
  board.StartForm("H", "9", "Striker", path("players/9.png"), "67'", true, "", "*", true, false);
  check(board, "goal", {{"text_player_goal_name", "Striker"},
                        {"text_current_team_name", "Home FC"},
                        {"text_goal_min", "67'"},
                        {"text_title", title("GOAL")},
                        {"text_chronometer", "67:12"}});
  EXPECT_TRUE(board.wb->innerHTMLByName("container_player_goal_img").contains("players/9.png"));
  EXPECT_TRUE(board.wb->innerHTMLByName("contaniner_goal_banner_ball_2").contains("goal_ball.png"));
  EXPECT_EQ(board.wb->innerHTMLByName("text_goal_banner"), title("GOAL BANNER").replace(' ', "&nbsp;"));
}

TEST_F(ShippedAnnouncementTest, CardBoard) {
  frmBoardCard& board = window<frmBoardCard>();
  board.StartForm("V", "4", "Stopper", "", "R", "", "*", true);
  check(board, "card", {{"text_player_card_name", "Stopper"},
                        {"text_current_team_name", "Guest United"},
                        {"text_title", title("RED CARD")},
                        {"text_team_home_score", "2"}});
}

TEST_F(ShippedAnnouncementTest, SubstitutionBoard) {
  frmBoardSubst& board = window<frmBoardSubst>();
  board.StartForm("H", "12", "Reserve", "8", "Right Wing", "", path("players/9.png"), "", "*", false);
  check(board, "substitution", {{"text_player_in_name", "Reserve"},
                                {"text_player_out_name", "Right Wing"},
                                {"text_title", title("PLAYER CHANGE")}});
}

TEST_F(ShippedAnnouncementTest, MultipleSubstitutionBoard) {
  frmBoardSubstMulti& board = window<frmBoardSubstMulti>();
  const QString in = frmBoardSubstMulti::PlayerRows({{"12", " Reserve One"}, {"14", " O'Neil & Co"}}, true);
  const QString out = frmBoardSubstMulti::PlayerRows({{"7", " Starter <7>"}, {"8", " Right Wing"}}, false);
  board.StartForm("V", "", in, out, "*");
  check(board, "multiple-substitution", {{"text_current_team_name", "Guest United"}});
  EXPECT_EQ(board.wb->evaluate("return document.querySelector('#container_out .player_out_name').textContent;")
                .toString(),
            " Starter <7>");
}

namespace {

// Every text of the page that holds letters of a script that joins them (Arabic, Syriac, N'Ko),
// drawn letter-spaced, and every text whose direction is not that of its first letter; and the
// page's language, if it is not the one asked for.
QString joinedAndDirectedFaults(platform::WebBrowser& browser, const QString& lang) {
  return browser
      .evaluate(
          "var faults = [];"
          "if (document.documentElement.lang !== args) faults.push('the page names ' + document.documentElement.lang);"
          "var joins = /[\\u0600-\\u06FF\\u0750-\\u077F\\u08A0-\\u08FF\\u0700-\\u074F\\u07C0-\\u07FF]/;"
          "var rightToLeft = /[\\u0590-\\u08FF]/;"
          "document.querySelectorAll('body *').forEach(function (e) {"
          "  var own = '';"
          "  e.childNodes.forEach(function (n) { if (n.nodeType === 3) own += n.data; });"
          "  if (!own.trim()) return;"
          "  var c = getComputedStyle(e), name = e.id || e.className || e.tagName;"
          "  if (joins.test(own) && c.letterSpacing !== 'normal' && parseFloat(c.letterSpacing) !== 0)"
          "    faults.push(name + ' spaced ' + c.letterSpacing + ': ' + own);"
          "  var first = own.match(/\\p{L}/u);"
          "  if (first && (c.direction === 'rtl') !== rightToLeft.test(first[0]))"
          "    faults.push(name + ' reads ' + c.direction + ': ' + own);"
          "});"
          "return faults.join('\\n');",
          lang)
      .toString();
}

}  // namespace

// In Arabic, the titles from the language table (which the shipped designs letter-space) and the
// names the operator typed in Arabic, Syriac and N'Ko keep their letters joined on every
// announcement and every list board, each text reads in the direction of its first letter (a Latin
// club beside an Arabic one too), and every page names the operator's language. The stadium saw
// "ب طاقة" for the card's title, the letters torn apart.
TEST_F(ShippedAnnouncementTest, LettersThatJoinStayJoinedAndEachTextTakesItsDirection) {
  ASSERT_TRUE(db::execute("UPDATE TBL_LANG SET DATA=SA"));
  ASSERT_TRUE(db::execute("DELETE FROM TBL_MATCH_PLAYER"));
  ASSERT_TRUE(db::execute("INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme) VALUES ('H','1','محمد الشناوي'),"
                          "('H','9','Striker'),('HB','12','ܐܦܪܝܡ')"));
  matchUnderWay("الأهلي", "Guest United", path("logos/home.png"), path("logos/guest.png"));
  const auto look = [&](BoardWindow& board, const QString& name) {
    SCOPED_TRACE(name.toStdString());
    ASSERT_TRUE(board.wb->waitForLoaded(30000));
    EXPECT_TRUE(waitUntil([&] { return board.isVisible(); }, 20000));
    // Each text the window wrote is in; the fitting may still be at work.
    QString faults;
    waitUntil([&] { return (faults = joinedAndDirectedFaults(*board.wb, "ar")).isEmpty(); }, 20000);
    EXPECT_EQ(faults, QString());
  };
  frmBoardGoal& goal = window<frmBoardGoal>();
  goal.StartForm("H", "9", "محمد صلاح", "", "67'", true, "", "*", true, false);
  look(goal, "goal");
  frmBoardGoal::unload();
  frmBoardCard& card = window<frmBoardCard>();
  card.StartForm("H", "4", "ܐܦܪܝܡ", "", "Y", "", "*", true);
  look(card, "card");
  frmBoardCard::unload();
  frmBoardSubst& subst = window<frmBoardSubst>();
  subst.StartForm("H", "12", "ߞߊ߬ߟߏ", "8", "Right Wing", "", "", "", "*", false);
  look(subst, "substitution");
  frmBoardSubst::unload();
  frmBoardSubstMulti& multi = window<frmBoardSubstMulti>();
  multi.StartForm("H", "", frmBoardSubstMulti::PlayerRows({{"12", " أحمد حجازي"}}, true),
                  frmBoardSubstMulti::PlayerRows({{"8", " Right Wing"}}, false), "*");
  look(multi, "multiple substitution");
  frmBoardSubstMulti::unload();
  // Every list board: the team list's heads, the referees', the statistics' and the table's titles.
  for (const frmBoardHTML::ListBoard& kind : frmBoardHTML::boards()) {
    frmBoardHTML& list = frmBoardHTML::get();
    list.wb->view()->page()->scripts().insert(errorCollector());
    list.StartForm(QString::fromLatin1(kind.type), "H", "", "*");
    look(list, QString::fromLatin1(kind.type));
    frmBoardHTML::unload();
  }
}

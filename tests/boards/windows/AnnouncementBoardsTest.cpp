// The goal, card, substitution and multiple-substitution board windows: their pages, what they
// fill for each side and argument, and what they keep live.
#include <QCoreApplication>
#include <QUrl>

#include "AnnouncementTestSupport.h"
#include "boards/windows/frmBoardHTML.h"
#include "foundation/Notice.h"
#include "foundation/modMain.h"
#include "platform/web/WebBrowser.h"

namespace {

using MatchState::set;

// The recording page, with the inline styles as well.
class StyledDocument : public RecordingDocument {
 public:
  // Styles are kept apart from the writes of the base class: the inherited clear() does not know
  // this hash, so a test that checks styles has to empty it too. A second style for the same id
  // replaces the first.
  void setStyleText(const QString& id, const QString& cssText) override { styles[id] = cssText; }
  QHash<QString, QString> styles;
};

}  // namespace

// Runs the real windows against a page that only records: what a window fills in lands in doc
// under its element id, and what it asks of a page builder lands in requests. The tests compare
// the text handed over, so no page has to be rendered. The windows come from get() and are shared,
// so a test that calls one repeatedly clears doc between the calls.
class AnnouncementBoardTest : public AnnouncementTestBase {
 protected:
  void SetUp() override {
    // The base goes first, so that nothing it sets can overwrite the match, titles and document
    // chosen below.
    AnnouncementTestBase::SetUp();
    // The windows get a pointer to a member of this fixture, so it is valid no longer than the
    // test itself. It is set before a test fetches its first window.
    BoardWindow::setDocumentOverride(&doc);
    set(MatchState::HomeName, "Home\r\nClub");
    set(MatchState::GuestName, "Guests");
    set(MatchState::HomeLogo, path("logos/home.png"));
    set(MatchState::GuestLogo, path("logos/guest.png"));
    // Three bytes of text are enough here: the tests look at whether a file exists and at the path
    // written into the page, not at its pixels.
    writeBytes("logos/home.png", "png");
    writeBytes("logos/guest.png", "png");
    writeBytes("players/9.png", "png");
    writeBytes("players/4.png", "png");
    writeBytes("sponsors/bank.png", "png");
    // The sponsor is a program-wide value. Without this, one set by an earlier test would show up
    // where an empty sponsor container is expected.
    modMain::CurrentSponsorImage.clear();
    // Fixed titles make the expected texts independent of the language table. A handle that is not
    // listed gives an empty text, so a window asking for a wrong title fails the comparison. The
    // banner title holds two spaces on purpose, for the check of how they are written.
    BoardServices::services().langTitle = [](const QString& handle) {
      static const QHash<QString, QString> titles = {{"GOAL", "GOAL!"},
                                                     {"GOAL BANNER", "GOAL 2 GO"},
                                                     {"YELLOW CARD", "Yellow card"},
                                                     {"RED CARD", "Red card"},
                                                     {"PLAYER CHANGE", "Substitution"}};
      return titles.value(handle);
    };
  }
  // The expected markup is compared as a whole string, so the order of the attributes and the
  // closing tag count as well. Both values go into one arg() call, which fills the places in a
  // single pass: a percent sign in a path cannot be taken for a place to fill.
  QString img(const QString& name, const QString& file) const {
    return QString(R"(<img name="%1" id="%1" src="%2" /></div>)").arg(name, QUrl::fromLocalFile(file).toString());
  }
  QString shipped(const QString& file) const { return path("kx_common/html/img/" + file); }
  // Puts files where the windows look for the program's own pictures. A test takes one away again
  // with QFile::remove(shipped(...)) to check the case where it is absent.
  void ship(const QStringList& files) {
    for (const QString& f : files) writeBytes("kx_common/html/img/" + f, "png");
  }
  // Installs a page builder that keeps the request it was given.
  void recordBuilder(const QString& name) {
    // The builder captures the fixture, so it must not be called after the test has ended. A later
    // request under the same name replaces the earlier one: after two starts of one window,
    // requests holds the second.
    BoardServices::services().builders[name] = [this, name](const BoardServices::PageRequest& r) {
      requests[name] = r;
      return QString("<html><body>%1</body></html>").arg(name);
    };
  }

  StyledDocument doc;
  // Keyed by the builder's name, not by the window or its design handle.
  QHash<QString, BoardServices::PageRequest> requests;
};

TEST_F(AnnouncementBoardTest, GoalShowsTheSideScorerAndMinute) {
  struct Case {
    const char* HorV;
    const char* minute;
    const char* picture;
    const char* team;
    const char* logo;
  };
  // The last two cases pin down the side rule: a lower-case "h" and an empty side both give the
  // guests' name and logo. They also cross it with the picture: "h" comes with a path to no file
  // and the empty side with a picture that exists, so side and picture are seen to be decided
  // independently.
  const Case cases[] = {
      {"H", "23'", "players/9.png", "Home Club", "logos/home.png"},
      {"V", "", "", "Guests", "logos/guest.png"},
      {"h", "90+2'", "players/none.png", "Guests", "logos/guest.png"},  // only "H" is home
      {"", "", "players/9.png", "Guests", "logos/guest.png"},
  };
  frmBoardGoal& board = frmBoardGoal::get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.HorV);
    // All cases go through the same window and the same recorder. Without both clears, a minute or
    // picture written in the first round would still be found in the second, where neither may be
    // written.
    doc.clear();
    doc.styles.clear();
    // An empty picture is passed on as an empty string instead of through path(), so the window is
    // told of no picture at all, and the existence check further down is false for it too.
    const QString picture = QString(c.picture).isEmpty() ? QString() : path(c.picture);
    board.SetLogos(c.HorV, "9", "Adams", picture, c.minute);
    EXPECT_EQ(doc.last["text_player_goal_num"], "9");
    EXPECT_EQ(doc.last["text_player_goal_name"], "Adams");
    EXPECT_EQ(doc.last["text_current_team_name"], c.team);
    EXPECT_EQ(doc.last["container_current_team_logo"], img("img_current_team_logo", path(c.logo)));
    EXPECT_EQ(doc.last["container_current_team_logo_ghost"], img("img_current_team_logo_ghost", path(c.logo)));
    // Without a minute the text is left alone and its element is hidden by a style; "90+2'" in the
    // third case is written unchanged. With a minute no style may be written for any element.
    if (QString(c.minute).isEmpty()) {
      EXPECT_FALSE(doc.wrote("text_goal_min"));
      EXPECT_EQ(doc.styles.value("text_goal_min"), "display:none");
    } else {
      EXPECT_EQ(doc.last["text_goal_min"], c.minute);
      EXPECT_TRUE(doc.styles.isEmpty());
    }
    // A picture that is missing leaves the container as the page was built.
    if (QFile::exists(picture))
      EXPECT_EQ(doc.last["container_player_goal_img"], img("img_player_goal", picture));
    else
      EXPECT_FALSE(doc.wrote("container_player_goal_img"));
  }
}

TEST_F(AnnouncementBoardTest, GoalBannerBallsSponsorAndLineBreaks) {
  frmBoardGoal& board = frmBoardGoal::get();
  set(MatchState::HomeLogo, path("logos"));  // a folder is no logo
  // The ball must be absent for the first half of this test, which checks that its containers are
  // then left untouched.
  QFile::remove(shipped("goal_ball.png"));
  // A carriage return and line feed together become one space, not two: "1\r\n0" is written as "1
  // 0".
  board.SetLogos("H", "1\r\n0", "Jo\r\nAdams", "", "12'");
  EXPECT_EQ(doc.last["text_title"], "GOAL!");
  // Each space of the banner title becomes a no-break space, so the banner cannot wrap between its
  // words. The title above it goes through unchanged.
  EXPECT_EQ(doc.last["text_goal_banner"], "GOAL&#160;2&#160;GO");
  EXPECT_EQ(doc.last["text_player_goal_num"], "1 0");
  EXPECT_EQ(doc.last["text_player_goal_name"], "Jo Adams");
  EXPECT_FALSE(doc.wrote("container_current_team_logo"));
  EXPECT_FALSE(doc.wrote("container_current_team_logo_ghost"));
  EXPECT_EQ(doc.last["container_sponsor"], "");  // no sponsor: emptied
  EXPECT_FALSE(doc.wrote("contaniner_goal_banner_ball_1"));  // no ball picture shipped

  ship({"goal_ball.png"});
  // The window is called a second time without being rebuilt, so both the sponsor and the ball
  // file have to be looked up on each call.
  modMain::CurrentSponsorImage = path("sponsors/bank.png");
  board.SetLogos("H", "1", "Adams", "", "12'");
  // The three containers get the same picture, but each image carries its own number in its id.
  // The container ids must be spelled exactly as here, since the page is addressed by them.
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(doc.last[QString("contaniner_goal_banner_ball_%1").arg(n)],
              img(QString("img_goal_banner_ball_%1").arg(n), shipped("goal_ball.png")));
  EXPECT_EQ(doc.last["container_sponsor"], img("img_sponsor", path("sponsors/bank.png")));
}

TEST_F(AnnouncementBoardTest, CardColourByTypeAndOnlyShippedPicturesThatExist) {
  struct Case {
    const char* type;
    bool yellow;
  };
  // Just a capital "Y" gives the yellow card. Everything else tried here, "R", a lower-case "y"
  // and an empty type, gives the red one.
  const Case cases[] = {{"Y", true}, {"R", false}, {"y", false}, {"", false}};
  frmBoardCard& board = frmBoardCard::get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const QString line = c.yellow ? "yellow-line.png" : "red-line.png";
    const QString card = c.yellow ? "yc200.png" : "rc200.png";
    // Not shipped: left out, the page keeps its placeholder instead of a broken picture.
    QFile::remove(shipped(line));
    // The files of earlier rounds are still there: the "R" round ships the red line and card, and
    // without these removals the "y" round would find them and write both containers.
    QFile::remove(shipped(card));
    doc.clear();
    board.SetLogos("V", "4", "Brook", path("players/4.png"), c.type);
    EXPECT_EQ(doc.last["text_title"], c.yellow ? "Yellow card" : "Red card");
    EXPECT_FALSE(doc.wrote("container_card_row_img"));
    EXPECT_FALSE(doc.wrote("container_card_type"));

    // The same call is repeated with the files in place. The window must notice them now, so the
    // absence seen a moment ago may not be remembered.
    ship({line, card});
    doc.clear();
    board.SetLogos("V", "4", "Brook", path("players/4.png"), c.type);
    EXPECT_EQ(doc.last["container_card_row_img"], img("img_card_row", shipped(line)));
    EXPECT_EQ(doc.last["container_card_type"], img("img_card_type", shipped(card)));
    EXPECT_EQ(doc.last["text_player_card_num"], "4");
    EXPECT_EQ(doc.last["text_player_card_name"], "Brook");
    EXPECT_EQ(doc.last["text_current_team_name"], "Guests");
    EXPECT_EQ(doc.last["container_current_team_logo"], img("img_current_team_logo", path("logos/guest.png")));
    EXPECT_EQ(doc.last["container_player_card_img"], img("img_player_card", path("players/4.png")));
    EXPECT_FALSE(doc.wrote("container_current_team_logo_ghost"));  // the card board has none
  }
  // Without a player picture, with a two-line name, for the home side.
  doc.clear();
  // A sponsor path that leads to no file is treated like no sponsor: the container is emptied and
  // no broken picture is put in.
  modMain::CurrentSponsorImage = path("sponsors/gone.png");
  board.SetLogos("H", "4", "Bo\r\nBrook", "", "Y");
  EXPECT_FALSE(doc.wrote("container_player_card_img"));
  EXPECT_EQ(doc.last["text_player_card_name"], "Bo Brook");
  EXPECT_EQ(doc.last["text_current_team_name"], "Home Club");
  EXPECT_EQ(doc.last["container_sponsor"], "");
}

TEST_F(AnnouncementBoardTest, SubstitutionPicturesAndRowLines) {
  struct Case {
    const char* inPicture;
    const char* outPicture;
    bool inWritten, outWritten;
  };
  // The two pictures are judged separately: in the second case the missing one for the player
  // coming in does not keep the other from being written.
  const Case cases[] = {
      {"", "", false, false},
      {"players/none.png", "players/4.png", false, true},
      {"players/9.png", "players/4.png", true, true},
  };
  frmBoardSubst& board = frmBoardSubst::get();
  ship({"green-line.png", "red-line.png"});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.inPicture) + " / " + c.outPicture);
    // The checks with wrote() ask about this round alone, so the writes of the round before have
    // to go first.
    doc.clear();
    const QString in = QString(c.inPicture).isEmpty() ? QString() : path(c.inPicture);
    const QString out = QString(c.outPicture).isEmpty() ? QString() : path(c.outPicture);
    board.SetLogos("H", "9", "Adams", "4", "Jo\r\nBrook", in, out);
    EXPECT_EQ(doc.wrote("container_player_in_img"), c.inWritten);
    EXPECT_EQ(doc.wrote("container_player_out_img"), c.outWritten);
    if (c.outWritten) EXPECT_EQ(doc.last["container_player_out_img"], img("img_player_out", out));
    // The row lines show whatever pictures the players have.
    EXPECT_EQ(doc.last["container_in_row_img"], img("img_in_row", shipped("green-line.png")));
    EXPECT_EQ(doc.last["container_out_row_img"], img("img_out_row", shipped("red-line.png")));
  }
  // The recorder is cleared at the start of a round and not at its end, so these checks read what
  // the third case wrote, the line break in the second name already turned into a space.
  EXPECT_EQ(doc.last["text_title"], "Substitution");
  EXPECT_EQ(doc.last["text_player_in_num"], "9");
  EXPECT_EQ(doc.last["text_player_out_num"], "4");
  EXPECT_EQ(doc.last["text_player_in_name"], "Adams");
  EXPECT_EQ(doc.last["text_player_out_name"], "Jo Brook");
  EXPECT_EQ(doc.last["text_current_team_name"], "Home Club");
  EXPECT_EQ(doc.last["container_current_team_logo"], img("img_current_team_logo", path("logos/home.png")));
  EXPECT_EQ(doc.last["container_sponsor"], "");

  // Row lines that were not shipped are left out; the guest side for anything but "H".
  QFile::remove(shipped("green-line.png"));
  // With both lines gone, the clear below makes sure that a container found written was written by
  // the next call.
  QFile::remove(shipped("red-line.png"));
  doc.clear();
  board.SetLogos("v", "9", "Adams", "4", "Brook", "", "");
  EXPECT_FALSE(doc.wrote("container_in_row_img"));
  EXPECT_FALSE(doc.wrote("container_out_row_img"));
  EXPECT_EQ(doc.last["text_current_team_name"], "Guests");
  EXPECT_EQ(doc.last["container_current_team_logo"], img("img_current_team_logo", path("logos/guest.png")));
}

TEST_F(AnnouncementBoardTest, MultiSubstitutionSideGhostLogoArrowsAndSponsor) {
  frmBoardSubstMulti& board = frmBoardSubstMulti::get();
  ship({"green-arrow.png", "red-arrow.png"});
  // The second value is both the expected side and the file name of its logo, so "home" leads to
  // logos/home.png. The last two rows show again that anything but a capital "H" means the guests.
  const QPair<QString, QString> sides[] = {{"H", "home"}, {"V", "guest"}, {"h", "guest"}, {"", "guest"}};
  for (const auto& [HorV, side] : sides) {
    SCOPED_TRACE(HorV.toStdString());
    doc.clear();
    board.SetLogos(HorV);
    // The whole sequence of writes is compared, not just the values. An extra, missing, repeated
    // or reordered write fails, which also proves that this board does not write the plain team
    // logo container the other three have.
    QStringList order;
    for (const auto& w : doc.writes) order << w.first;
    EXPECT_EQ(order, QStringList({"text_title", "text_current_team_name", "container_in_row_img",
                                  "container_out_row_img", "container_current_team_logo_ghost", "container_sponsor"}));
    EXPECT_EQ(doc.last["text_title"], "Substitution");
    EXPECT_EQ(doc.last["text_current_team_name"], side == "home" ? "Home Club" : "Guests");
    EXPECT_EQ(doc.last["container_current_team_logo_ghost"],
              img("img_current_team_logo_ghost", path("logos/" + side + ".png")));
    EXPECT_EQ(doc.last["container_in_row_img"], img("img_in_row", shipped("green-arrow.png")));
    EXPECT_EQ(doc.last["container_out_row_img"], img("img_out_row", shipped("red-arrow.png")));
    EXPECT_EQ(doc.last["container_sponsor"], "");
  }
  // An empty logo path: the ghost logo is not touched; a sponsor picture shows.
  set(MatchState::GuestLogo, "");
  // The guests have no logo for this last call, and the sponsor has a file that exists: one
  // container must stay untouched while the other is filled.
  modMain::CurrentSponsorImage = path("sponsors/bank.png");
  doc.clear();
  board.SetLogos("V");
  EXPECT_FALSE(doc.wrote("container_current_team_logo_ghost"));
  EXPECT_EQ(doc.last["container_sponsor"], img("img_sponsor", path("sponsors/bank.png")));
}

TEST_F(AnnouncementBoardTest, MultiSubstitutionRowsEscapeNamesAndNumbers) {
  using Player = frmBoardSubstMulti::Player;
  // No players give an empty text, without an empty row around nothing.
  EXPECT_EQ(frmBoardSubstMulti::PlayerRows({}, true), "");
  // The rows follow the order of the list, and the leading space of a name is kept. The flag picks
  // the class names: true gives player_in, false player_out.
  EXPECT_EQ(frmBoardSubstMulti::PlayerRows({{"7", " Adams"}, {"11", " Cole"}}, true),
            "\r\n<div class=\"row\">\r\n<div class=\"player_in_num\">7</div>\r\n<div class=\"player_in_name\"> Adams</div>"
            "\r\n</div>"
            "\r\n<div class=\"row\">\r\n<div class=\"player_in_num\">11</div>\r\n<div class=\"player_in_name\"> Cole</div>"
            "\r\n</div>");
  struct Case {
    Player player;
    const char* num;
    const char* name;
  };
  // Numbers are escaped like names, as the "<b>8</b>" case shows. The "%1" in the last name has to
  // come out as typed: if the row were filled in several arg() steps, a later step could take it
  // for a place of its own.
  const Case cases[] = {
      {{"4", " O<Brien"}, "4", " O&lt;Brien"},
      {{"5", " Smith & Sons"}, "5", " Smith &amp; Sons"},
      {{"6", " <script>alert(1)</script>"}, "6", " &lt;script&gt;alert(1)&lt;/script&gt;"},
      {{"<b>8</b>", " \"Kid\" %1"}, "&lt;b&gt;8&lt;/b&gt;", " &quot;Kid&quot; %1"},
  };
  for (const Case& c : cases) {
    const QString rows = frmBoardSubstMulti::PlayerRows({c.player}, false);
    EXPECT_TRUE(rows.contains(QString("<div class=\"player_out_num\">%1</div>").arg(c.num))) << rows.toStdString();
    EXPECT_TRUE(rows.contains(QString("<div class=\"player_out_name\">%1</div>").arg(c.name))) << rows.toStdString();
  }
}

// Each window: its design row, builder and page file, the builder's arguments, the overlay
// boards it closes, and its showing after the delay.
TEST_F(AnnouncementBoardTest, StartFormBuildsWritesClosesOthersAndShowsAfterTheDelay) {
  // One row for each window, so that the four go through identical checks. The start function
  // returns the window as its base class, and the loaded function asks for its existence without
  // creating it, which get() would do.
  struct Window {
    const char* handle;
    const char* builder;
    const char* file;
    std::function<BoardWindow&()> start;
    std::function<bool()> loaded;
  };
  const QString back = path("backs/grass.mp4");
  // The order of the rows matters: each window is started while the one before it is still on the
  // screen, and the count of loaded windows below relies on that. The last two arguments of the
  // goal's start are the bottom score, off here, and no animation, on here.
  const Window windows[] = {
      {"ST_Goal", "BuildGoalPage", "board_goal.html",
       [&]() -> BoardWindow& {
         frmBoardGoal::get().StartForm("H", "9", "Adams", "", "23'", true, back, "#text_title", false, true);
         return frmBoardGoal::get();
       },
       [] { return frmBoardGoal::isLoaded(); }},
      {"ST_Card", "BuildCardPage", "board_card.html",
       [&]() -> BoardWindow& {
         frmBoardCard::get().StartForm("V", "4", "Brook", "", "Y", back, "#text_title", false);
         return frmBoardCard::get();
       },
       [] { return frmBoardCard::isLoaded(); }},
      {"ST_Substitution", "BuildSubstitutionPage", "board_substitution.html",
       [&]() -> BoardWindow& {
         frmBoardSubst::get().StartForm("H", "9", "Adams", "4", "Brook", "", "", back, "#text_title", false);
         return frmBoardSubst::get();
       },
       [] { return frmBoardSubst::isLoaded(); }},
      {"ST_Multi", "BuildMultiSubstitutionPage", "board_multi.html",
       [&]() -> BoardWindow& {
         frmBoardSubstMulti::get().StartForm("V", back, "<i>in</i>", "<i>out</i>", "#text_title");
         return frmBoardSubstMulti::get();
       },
       [] { return frmBoardSubstMulti::isLoaded(); }},
  };
  // The delay is far from anything a start takes, so the window is still waiting when the checks
  // look at it.
  boardIni["TimerBeforeShow"] = "2500";
  int id = 104;
  for (const Window& w : windows) {
    SCOPED_TRACE(w.builder);
    settings[w.handle] = QString::number(id) + ".5";  // a half goes to the even number
    recordBuilder(w.builder);
    // Merely fetching the list board creates it, which is enough for it to count as loaded. It has
    // to be gone once the announcement shows.
    frmBoardHTML::get();  // a list board on the screen is closed by every announcement

    // The page is built and written within this call, so the recorded request can be read straight
    // afterwards, without waiting for events.
    BoardWindow& board = w.start();
    const BoardServices::PageRequest r = requests.value(w.builder);
    EXPECT_EQ(r.kind, 1);
    // The four rounds store 104.5, 105.5, 106.5 and 107.5 and must ask for the designs 104, 106,
    // 106 and 108. Plain rounding up would give 105 in the first round, and cutting off would give
    // 105 in the second.
    EXPECT_EQ(r.boardId, id % 2 ? id + 1 : id);
    EXPECT_EQ(r.backPath, back);
    EXPECT_EQ(r.layerPath, "");
    EXPECT_EQ(r.sDOM, "#text_title");
    // The multiple substitution has no argument for the bottom score, and its request has it
    // switched on.
    EXPECT_EQ(r.bBtmScore, QString(w.builder) == "BuildMultiSubstitutionPage");  // the others were asked to hide it
    EXPECT_EQ(board.pagePath(), path(QString("kx_common/html/") + w.file));
    // The page file starts with the byte order mark of little-endian UTF-16.
    EXPECT_TRUE(readBytes(QString("kx_common/html/") + w.file).startsWith("\xFF\xFE"));
    EXPECT_TRUE(board.lastError().isEmpty());
    EXPECT_EQ(board.geometry(), QRect(10, 20, 320, 180));
    EXPECT_TRUE(doc.wrote("text_title"));  // filled before it shows

    // The announcement on the screen stays until this one shows.
    const auto loadedWindows = [&] {
      int loaded = 0;
      for (const Window& other : windows) loaded += other.loaded() ? 1 : 0;
      return loaded;
    };
    // In the first round just the goal window exists. In each later round the announcement of the
    // round before is still loaded beside the new one, which makes two.
    EXPECT_EQ(loadedWindows(), &w == &windows[0] ? 1 : 2);

    EXPECT_FALSE(board.isOnAir());
    EXPECT_TRUE(board.TimerBeforeShow.isActive());
    EXPECT_EQ(board.TimerBeforeShow.interval(), 2500);
    // The timer's handler is called directly instead of waiting out the delay. This is the moment
    // of the change: the new window goes on air and the list board and the previous announcement
    // are closed.
    board.TimerBeforeShow_Timer();
    EXPECT_TRUE(board.isOnAir());
    EXPECT_FALSE(frmBoardHTML::isLoaded());
    EXPECT_EQ(loadedWindows(), 1) << "only the started announcement stays";
    // Deletions put off with deleteLater wait for an event loop, and none runs here. They are
    // carried out now, so that no closed window lingers into the next round.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ++id;
  }
  // The requests are still there after the loop because each builder has its own entry.
  EXPECT_TRUE(requests["BuildGoalPage"].bNoAnimation);
  // The rows arrive as finished markup and must not be escaped again on the way to the page;
  // escaping names and numbers is done in PlayerRows.
  EXPECT_EQ(requests["BuildMultiSubstitutionPage"].sInPlayers, "<i>in</i>");  // the panel's rows, unchanged
  EXPECT_EQ(requests["BuildMultiSubstitutionPage"].sOutPlayers, "<i>out</i>");
}

TEST_F(AnnouncementBoardTest, ASecondGoalKeepsTheWindowAndAListBoardLeavesItLoaded) {
  recordBuilder("BuildGoalPage");
  recordBuilder("BuildEventsPage");
  frmBoardGoal& board = frmBoardGoal::get();
  board.StartForm("H", "9", "Adams", "", "23'", false, "", "*", true, false);
  board.TimerBeforeShow_Timer();
  ASSERT_TRUE(board.isOnAir());

  doc.clear();
  // The second goal is started while the first is on air. The window must be the same object, stay
  // on air without its timer's handler being called again, and already hold the new scorer.
  frmBoardGoal::get().StartForm("V", "4", "Brook", "", "", false, "", "*", true, false);
  EXPECT_EQ(&frmBoardGoal::get(), &board);
  EXPECT_TRUE(board.isOnAir());
  EXPECT_EQ(doc.last["text_player_goal_name"], "Brook");
  // The last two arguments are the reverse of those in the test before, so the two tests together
  // show that they are not swapped on the way to the request.
  EXPECT_TRUE(requests["BuildGoalPage"].bBtmScore);
  EXPECT_FALSE(requests["BuildGoalPage"].bNoAnimation);

  // The list board is started but its showing is not triggered here: starting it must not close
  // the goal window.
  frmBoardHTML::get().StartForm("Events", "H", "", "*");
  EXPECT_TRUE(frmBoardGoal::isLoaded());
}

// An announcement whose page cannot be written changes nothing on the screen: the goal board on
// air stays (it is not closed for a card that cannot come), the card window never shows, and the
// operator is told.
TEST_F(AnnouncementBoardTest, AFailedPageWriteLeavesTheBoardOnAirAndSaysWhy) {
  recordBuilder("BuildGoalPage");
  recordBuilder("BuildCardPage");
  frmBoardGoal& goal = frmBoardGoal::get();
  goal.StartForm("H", "9", "Adams", "", "23'", false, "", "*", true, false);
  goal.TimerBeforeShow_Timer();
  ASSERT_TRUE(goal.isOnAir());

  // Writing is made to fail only after the goal is on air, so the goal has a proper page and the
  // card alone is refused.
  BoardServices::services().writeTextFile = [](const QString&, const QString&) { return false; };
  boardIni["TimerBeforeShow"] = "abc";
  frmBoardCard& board = frmBoardCard::get();
  board.StartForm("H", "4", "Brook", "", "R", "", "*", true);
  EXPECT_FALSE(board.lastError().isEmpty());
  // The delay must not have been started: once it ran out, it would show the card with no page of
  // its own and close the goal.
  EXPECT_FALSE(board.TimerBeforeShow.isActive());
  EXPECT_FALSE(board.isVisible());
  ASSERT_TRUE(frmBoardGoal::isLoaded());
  EXPECT_TRUE(goal.isOnAir());
  // Exactly one message is expected, so a failure is neither swallowed nor reported twice. It has
  // to name the board and say that the old page stays.
  ASSERT_EQ(Notice::told().size(), 1);
  const QString told = Notice::told()[0];
  EXPECT_TRUE(told.contains("\"Card\"")) << told.toStdString();
  EXPECT_TRUE(told.contains("keeps the page it showed")) << told.toStdString();
  dialogs.expectAllAnswered();
}

// A goal on air whose next page cannot be written stays as it was: its page is filled again (as
// when it loads anew) with the goal it shows, never with the goal that could not be shown.
TEST_F(AnnouncementBoardTest, AKeptGoalPageKeepsTheGoalItShows) {
  recordBuilder("BuildGoalPage");
  // A minute is longer than the test takes, so no showing interferes with the comparison of what
  // is filled in.
  boardIni["TimerBeforeShow"] = "60000";
  frmBoardGoal& board = frmBoardGoal::get();
  board.StartForm("H", "9", "Adams", "", "23'", true, "", "*", true, false);
  ASSERT_TRUE(board.lastError().isEmpty()) << board.lastError().toStdString();
  // The path is noted before the failing start, to prove that the window still points to the page
  // of the first goal.
  const QString shown = board.pagePath();
  BoardServices::services().writeTextFile = [](const QString&, const QString&) { return false; };
  board.StartForm("V", "4", "Brook", "", "80'", true, "", "*", true, false);
  EXPECT_FALSE(board.lastError().isEmpty());
  EXPECT_EQ(board.pagePath(), shown);
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(Notice::told()[0].contains("keeps the page it showed")) << Notice::told()[0].toStdString();
  // Without this clear, the values of the first start could satisfy the checks below even if the
  // reload filled in nothing.
  doc.clear();
  // The signal plays the part of the page finishing its load, at which the window fills it again.
  // If the refused start had already replaced the remembered goal, Brook and 80' would appear here
  // on a page built for Adams.
  emit board.wb->documentComplete(QUrl::fromLocalFile(shown), true);
  EXPECT_EQ(doc.last["text_player_goal_num"], "9");
  EXPECT_EQ(doc.last["text_player_goal_name"], "Adams");
  EXPECT_EQ(doc.last["text_current_team_name"], "Home Club");
  EXPECT_EQ(doc.last["text_goal_min"], "23'");
  dialogs.expectAllAnswered();
}

TEST_F(AnnouncementBoardTest, LiveValuesOnAllButTheMultipleSubstitutionBoard) {
  set(MatchState::Clock, "67:12");
  set(MatchState::HomeScore, "2");
  set(MatchState::GuestScore, "1");
  // The names go with their short names, which the page shows where a name would be cut.
  set(MatchState::HomeShortName, "HC");
  set(MatchState::GuestShortName, "GST");
  // The comparison covers the complete set, so a tick that wrote one more element would fail as
  // well. The line break in the home name is a space here too, inside the element that carries the
  // short name.
  const QHash<QString, QString> live = {{"text_chronometer", "67:12"},
                                        {"text_team_home_score", "2"},
                                        {"text_team_guest_score", "1"},
                                        {"text_team_home", "<span class=\"kx_team\" data-kx-short=\"HC\">Home Club</span>"},
                                        {"text_team_guest", "<span class=\"kx_team\" data-kx-short=\"GST\">Guests</span>"}};
  // The windows are just fetched, not started: their live timer has to run from creation on.
  BoardWindow* boards[] = {&frmBoardGoal::get(), &frmBoardCard::get(), &frmBoardSubst::get()};
  for (BoardWindow* board : boards) {
    SCOPED_TRACE(board->objectName().toStdString());
    EXPECT_TRUE(board->TimerBoard.isActive());
    EXPECT_EQ(board->TimerBoard.interval(), 300);
    // The recorder is emptied before the tick is called by hand, so what it holds afterwards comes
    // from this one window.
    doc.clear();
    board->TimerBoard_Timer();
    EXPECT_EQ(doc.last, live);
  }
  frmBoardSubstMulti& multi = frmBoardSubstMulti::get();
  // Both halves are needed: the timer does not run, and a tick called directly writes nothing
  // either.
  EXPECT_FALSE(multi.TimerBoard.isActive());
  doc.clear();
  multi.TimerBoard_Timer();
  EXPECT_TRUE(doc.writes.isEmpty());
}

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "TeamsFixture.h"
#include "foundation/Notice.h"
#include "support/FileDialogProbe.h"
#include "support/GridEditing.h"
#include "support/WaitUntil.h"
#include "teams/ListPanel.h"
#include "controls/zCommand.h"
#include "platform/ImageControl.h"
#include "foundation/interfaces/IMedia.h"
#include "foundation/interfaces/ITeams.h"
#include "foundation/interfaces/PlaylistOwner.h"
#include "media/MediaInit.h"
#include "media/frmBoardMedia.h"
#include "teams/frmCP_I_ShowPic.h"
#include "platform/Palette.h"

namespace {

// The media window as the picture show sees it: every call written down, and MediaPlaying set
// when an item goes up, as the real window does.
struct RecordingMedia : IMedia {
  QStringList log;
  void PlayMedia(const QString& owner, const QString& path, int second, int kind) override {
    log << QStringLiteral("PlayMedia %1 %2 %3 %4").arg(owner, QFileInfo(path).fileName()).arg(second).arg(kind);
    if (kind >= 1 && kind <= 3) modMain::MediaPlaying = true;
  }
  void ShowDisplay() override {}
  void PlayListStop() override { log << QStringLiteral("PlayListStop"); }
  void PlayListEnd() override {
    log << QStringLiteral("MediaPlayer PlayListEnd");
    modMain::MediaPlaylistRunning = false;
  }
  QStringList played() const { return log.filter(QStringLiteral("PlayMedia")); }
};

}  // namespace

class PictureShowTest : public TeamsTest {
 protected:
  RecordingMedia media;

  void SetUp() override {
    TeamsTest::SetUp();
    subsystem::provide<IMedia>(&media);
    modMain::ImagePlayDuration = 2;
    modMain::MediaPlaylistRunning = modMain::PicturePlaylistRunning = modMain::MediaPlaying = false;
  }
  void TearDown() override {
    frmCP_I_ShowPic::unload();
    modMain::MediaPlaylistRunning = modMain::PicturePlaylistRunning = modMain::MediaPlaying = false;
    TeamsTest::TearDown();
  }

  QString picture(const QString& name) {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString p = path(name);
    image.save(p);
    return p;
  }
  // A file named as a picture that holds none.
  QString notAPicture(const QString& name) {
    QFile f(path(name));
    f.open(QIODevice::WriteOnly);
    f.write("these are the notes of the match, no picture");
    return f.fileName();
  }
  // A file of no type the media window knows.
  QString unknown(const QString& name) {
    QFile f(path(name));
    f.open(QIODevice::WriteOnly);
    f.write("data");
    return f.fileName();
  }
  // Home starting players with these pictures, in this order.
  void players(const QStringList& pictures, const QString& horv = "H") {
    int n = 1;
    for (const QString& p : pictures)
      ASSERT_TRUE(db::execute(QStringLiteral("INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme,duty,imgpath) VALUES "
                                             "('%1','%2','Player %2','P','%3')")
                                  .arg(horv).arg(n++).arg(p)));
  }
  frmCP_I_ShowPic* open(bool home = true) {
    subsystem::get<ITeams>().StartPictureShow("0", {home ? "HOME TEAM LIST" : "VISITOR TEAM LIST"}, home ? 1 : 2);
    return frmCP_I_ShowPic::get();
  }
  // The end of the current item as the media window reports it, and the advance 100 ms later.
  void itemEnds() {
    PlaylistOwner* owner = PlaylistOwners::resolve("frmCP_I_ShowPic");
    ASSERT_NE(owner, nullptr);
    ASSERT_TRUE(modMain::PicturePlaylistRunning || modMain::MediaPlaylistRunning);
    owner->PlayNext();
    frmCP_I_ShowPic* f = frmCP_I_ShowPic::get();
    ASSERT_TRUE(f->TimerNext.isActive());
    f->TimerNext_Timer();
  }
  static void expectIdle(frmCP_I_ShowPic* f) {
    EXPECT_FALSE(modMain::PicturePlaylistRunning);
    EXPECT_FALSE(modMain::MediaPlaying);
    EXPECT_FALSE(f->TimerNext.isActive());
    EXPECT_FALSE(f->TimerCurrentPosition.isActive());
    EXPECT_EQ(f->zCmd[0]->Text(), "Start Playlist");
    EXPECT_TRUE(f->zCmd[1]->isEnabled());
    EXPECT_TRUE(f->fg->isEnabled());
  }
};

TEST_F(PictureShowTest, TheShowPlaysEveryPlayableRowInTurnAndBeginsAgainAfterTheLast) {
  // Row 1 missing, row 3 of no known type, row 5 a page: the show starts at row 2 and passes
  // over the others without stopping.
  const QString page = path("p.html");
  QFile(page).open(QIODevice::WriteOnly);
  players({path("gone.png"), picture("a.png"), unknown("x.qqq"), picture("b.jpg"), page});
  frmCP_I_ShowPic* f = open();
  ASSERT_EQ(f->fg->Rows(), 6);
  f->PlayListStart();
  EXPECT_TRUE(modMain::PicturePlaylistRunning);
  EXPECT_EQ(f->zCmd[0]->Text(), "End Playlist");
  EXPECT_FALSE(f->zCmd[1]->isEnabled());
  EXPECT_FALSE(f->fg->isEnabled());
  for (int i = 0; i < 4; ++i) itemEnds();
  EXPECT_EQ(media.played(), (QStringList{"PlayMedia frmCP_I_ShowPic a.png 15 2", "PlayMedia frmCP_I_ShowPic b.jpg 15 2",
                                         "PlayMedia frmCP_I_ShowPic p.html 15 3", "PlayMedia frmCP_I_ShowPic a.png 15 2",
                                         "PlayMedia frmCP_I_ShowPic b.jpg 15 2"}));
  f->zCmd_Click(0);  // End Playlist
  expectIdle(f);
  EXPECT_EQ(media.log.last(), "PlayListStop");
}

TEST_F(PictureShowTest, TheShowingTimeIsTheRowsTimeWithinTheProgramsLimits) {
  struct Case { int programSeconds; QString typed; QString kept; int played; };
  const Case cases[] = {{2, "15", "15", 15}, {20, "15", "20", 20}, {2, "1", "2", 2},
                        {2, "abc", "2", 2},  {2, "75", "60", 60},  {70, "30", "60", 70}};
  picture("a.png");
  players({path("a.png"), path("a.png")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString() + " with " + std::to_string(c.programSeconds));
    media.log.clear();
    frmCP_I_ShowPic* f = open();
    modMain::ImagePlayDuration = c.programSeconds;
    f->fg->setTextMatrix(1, frmCP_I_ShowPic::colDuration, "15");
    f->fg->setTextMatrix(2, frmCP_I_ShowPic::colDuration, c.typed);
    f->fg_AfterEdit(2, frmCP_I_ShowPic::colDuration);
    EXPECT_EQ(f->fg->TextMatrix(2, frmCP_I_ShowPic::colDuration), c.kept);
    EXPECT_EQ(f->fg->TextMatrix(1, frmCP_I_ShowPic::colDuration), "15");  // only row 1 passes its time on
    f->fg->setRow(1);
    f->cmdPlay_Click();
    ASSERT_EQ(media.played().size(), 1);
    EXPECT_EQ(media.played()[0], QStringLiteral("PlayMedia frmCP_I_ShowPic a.png %1 2").arg(std::max(15, c.programSeconds)));
    f->PlayMediaEnd();
    frmCP_I_ShowPic::unload();
  }
  // An edit of row 1 sets every row.
  frmCP_I_ShowPic* f = open();
  modMain::ImagePlayDuration = 2;
  f->fg->setTextMatrix(1, frmCP_I_ShowPic::colDuration, "33");
  f->fg_AfterEdit(1, frmCP_I_ShowPic::colDuration);
  EXPECT_EQ(f->fg->TextMatrix(2, frmCP_I_ShowPic::colDuration), "33");
}

// A side without pictures: Start does nothing but say so.
TEST_F(PictureShowTest, AListOfNothingPlayableDoesNotStartAndSaysSo) {
  players({unknown("x.qqq"), path("gone.png"), "", notAPicture("fake.png")});
  frmCP_I_ShowPic* f = open();
  EXPECT_FALSE(f->StartCheck());
  f->zCmd_Click(0);  // Start Playlist
  EXPECT_TRUE(media.played().isEmpty());
  expectIdle(f);
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_EQ(Notice::told()[0], "No picture of this list can be shown: the picture show does not start.");
  // Play on the unknown row puts nothing up and leaves the panel idle.
  f->fg->setRow(1);
  f->cmdPlay_Click();
  EXPECT_TRUE(media.played().isEmpty());
  expectIdle(f);
}

// The operator's list of the match day: pictures, a row without a path, a file named as a
// picture that holds none, a missing file and one of no known type, and more pictures than
// the grid shows at once, so that the grid scrolls to the playing row. Two rounds of the show
// play every picture in turn, pass over the others at once and keep the playing row current.
TEST_F(PictureShowTest, TheShowReachesEveryPictureOfALongListInTurn) {
  QStringList rows = {picture("1.png"), picture("2.png"), picture("3.png"), "",      notAPicture("5.png"),
                      picture("6.png"), path("7.png"),    unknown("8.qqq"), picture("9.png")};
  for (int r = 10; r <= 40; ++r) rows << picture(QStringLiteral("%1.png").arg(r));
  players(rows);
  frmCP_I_ShowPic* f = open();
  ASSERT_EQ(f->fg->Rows(), 41);
  QList<int> expected = {1, 2, 3, 6, 9};
  for (int r = 10; r <= 40; ++r) expected << r;
  expected += expected;

  // The rows whose number and name are marked as playing, and the current row.
  const auto marked = [f] {
    QStringList rows;
    for (int r = 1; r < f->fg->Rows(); ++r)
      if (f->fg->CellBackColor(r, frmCP_I_ShowPic::colNo) == Palette::TabGreen &&
          f->fg->CellBackColor(r, frmCP_I_ShowPic::colName) == Palette::TabGreen)
        rows << QString::number(r);
    return rows.join(',') + " current " + QString::number(f->fg->Row());
  };
  f->PlayListStart();
  QList<int> shown = {f->showPosition};
  QStringList unmarked;
  while (shown.size() < expected.size()) {
    const QString want = QStringLiteral("%1 current %1").arg(f->showPosition);
    if (marked() != want) unmarked << marked() + " playing " + QString::number(f->showPosition);
    ASSERT_NO_FATAL_FAILURE(itemEnds());
    shown << f->showPosition;
  }
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(unmarked.isEmpty()) << unmarked.join('/').toStdString();
  QStringList names;
  for (const QString& line : media.played()) names << line.section(' ', 2, 2);
  EXPECT_EQ(names.size(), expected.size());
  EXPECT_FALSE(names.contains("5.png"));
  EXPECT_TRUE(modMain::PicturePlaylistRunning);
  f->PlayListEnd();
  EXPECT_TRUE(marked().startsWith(" current"));
}

// The title is not covered by the role buttons on its strip, and the column heads stay
// readable while the show runs (the grid is disabled then).
TEST_F(PictureShowTest, TitleAndColumnHeadsStayReadable) {
  players({picture("a.png"), picture("b.png")});
  MDIMain::get()->resize(560, 440);  // the main window's size at a first start
  frmCP_I_ShowPic* f = open();
  // Where the title's text stands as drawn: its first and last columns of white pixels.
  const QImage title = f->lTitle->grab().toImage();
  int first = title.width(), last = -1;
  for (int x = 0; x < title.width(); ++x)
    for (int y = 0; y < title.height(); ++y)
      if (qGray(title.pixel(x, y)) > 200) {
        first = std::min(first, x);
        last = x;
      }
  ASSERT_GE(last, 0);
  EXPECT_GT(f->lTitle->mapTo(f, QPoint(first, 0)).x(), f->zPT[2]->geometry().right());
  EXPECT_LT(last, title.width() - 1);

  // White text on the dark head: count the bright pixels of a head cell as drawn.
  const auto brightPixels = [f](int col) {
    const QImage shot = f->fg->grab(f->fg->visualItemRect(f->fg->item(0, col))).toImage();
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) n += qGray(shot.pixel(x, y)) > 200;
    return n;
  };
  f->fg->setFocus();
  for (int col : {frmCP_I_ShowPic::colNo, frmCP_I_ShowPic::colName, frmCP_I_ShowPic::colImage}) {
    SCOPED_TRACE(col);
    EXPECT_GT(brightPixels(col), 10);
    f->PlayListStart();
    ASSERT_FALSE(f->fg->isEnabled());
    EXPECT_GT(brightPixels(col), 10);
    f->PlayListEnd();
  }
}

TEST_F(PictureShowTest, NoPictureFollowsTheEndOfTheShow) {
  players({picture("a.png"), picture("b.png")});
  frmCP_I_ShowPic* f = open();
  f->PlayListStart();
  ASSERT_EQ(media.played().size(), 1);
  // Ended between the item's end and the advance.
  PlaylistOwners::resolve("frmCP_I_ShowPic")->PlayNext();
  subsystem::get<ITeams>().PictureShowEnd();
  f->TimerNext_Timer();
  EXPECT_EQ(media.played().size(), 1);
  expectIdle(f);

  // Ended just after the advance (a tab button clicked meanwhile): the advance lets nothing run
  // in its middle, so it plays its picture whole, and the end that follows leaves the show idle.
  f->PlayListStart();
  ASSERT_EQ(media.played().size(), 2);
  PlaylistOwners::resolve("frmCP_I_ShowPic")->PlayNext();
  QTimer::singleShot(0, f, [] { subsystem::get<ITeams>().PictureShowEnd(); });
  f->TimerNext_Timer();
  EXPECT_EQ(media.played().size(), 3);
  QCoreApplication::processEvents();
  expectIdle(f);
}

TEST_F(PictureShowTest, TheAdvanceIsNotEnteredAgainWhileItRuns) {
  players({picture("a.png"), picture("b.png"), picture("c.png")});
  frmCP_I_ShowPic* f = open();
  f->PlayListStart();
  PlaylistOwners::resolve("frmCP_I_ShowPic")->PlayNext();
  // A second tick arrives while the first lets the message loop run.
  QTimer::singleShot(0, f, [f] { f->TimerNext_Timer(); });
  f->TimerNext_Timer();
  EXPECT_EQ(media.played(), (QStringList{"PlayMedia frmCP_I_ShowPic a.png 15 2", "PlayMedia frmCP_I_ShowPic b.png 15 2"}));
  EXPECT_EQ(f->showPosition, 2);
  // The tick that was put off runs here, in its own case, not in a later one.
  QCoreApplication::processEvents();
}

// The panel is closed while one of its handlers lets the event loop run (the program's end closes
// every panel, a message box's or a dialog's too): the handler ends there, and the panel opened
// again shows its list as it was.
TEST_F(PictureShowTest, ThePanelClosedWhileAHandlerWaitsEndsThatHandler) {
  // Answers every question once the panel has been closed under it.
  struct ClosingDialogs : Dialogs::Provider {
    int msgBox(const QString&, int, const QString&) override {
      frmCP_I_ShowPic::unload();
      return Dialogs::vbYes;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override {
      frmCP_I_ShowPic::unload();
      return picture("other.png");
    }
    QStringList openFiles(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    std::function<QString(const QString&)> picture;
  } closing;
  closing.picture = [this](const QString& name) { return picture(name); };
  const QString a = picture("a.png");
  players({a, picture("b.png")});

  struct Case {
    const char* what;
    std::function<void(frmCP_I_ShowPic*)> run;
    int mostPlayed;
  } cases[] = {
      // The advance lets nothing run in its middle: a close that comes meanwhile comes after it.
      {"the show's advance",
       [](frmCP_I_ShowPic* f) {
         f->PlayListStart();
         PlaylistOwners::resolve("frmCP_I_ShowPic")->PlayNext();
         QTimer::singleShot(0, [] { frmCP_I_ShowPic::unload(); });
         f->TimerNext_Timer();
         QCoreApplication::processEvents();
       },
       2},
      {"the question of the Delete key",
       [](frmCP_I_ShowPic* f) {
         f->fg->setCurrentCell(1, frmCP_I_ShowPic::colImage);
         f->fg_KeyDown(46);
       },
       1},
      {"the picture's open dialog",
       [](frmCP_I_ShowPic* f) {
         f->fg->setCurrentCell(1, frmCP_I_ShowPic::colImage);
         f->cmdBrowse_Click();
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    media.log.clear();
    Dialogs::setProvider(&closing);
    c.run(open());
    Dialogs::setProvider(&dialogs);
    EXPECT_FALSE(frmCP_I_ShowPic::isLoaded());
    EXPECT_LE(media.played().size(), c.mostPlayed);
    frmCP_I_ShowPic* again = open();
    EXPECT_EQ(again->fg->TextMatrix(1, frmCP_I_ShowPic::colImage), a);
    frmCP_I_ShowPic::unload();
    modMain::PicturePlaylistRunning = modMain::MediaPlaying = false;
  }
}

// A value cleared with the Delete key is the value the question named: a list filled again while
// the question was open keeps the new value in that cell.
TEST_F(PictureShowTest, TheDeleteKeyClearsOnlyTheValueItAskedAbout) {
  players({picture("a.png")});
  frmCP_I_ShowPic* f = open();
  struct RefillingDialogs : Dialogs::Provider {
    frmCP_I_ShowPic* f = nullptr;
    int msgBox(const QString&, int, const QString&) override {
      f->fg->setTextMatrix(1, frmCP_I_ShowPic::colImage, QStringLiteral("/pictures/new.png"));
      return Dialogs::vbYes;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QStringList openFiles(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
  } refilling;
  refilling.f = f;
  f->fg->setCurrentCell(1, frmCP_I_ShowPic::colImage);
  Dialogs::setProvider(&refilling);
  f->fg_KeyDown(46);
  Dialogs::setProvider(&dialogs);
  EXPECT_EQ(f->fg->TextMatrix(1, frmCP_I_ShowPic::colImage), "/pictures/new.png");
}

TEST_F(PictureShowTest, WhenEveryPictureIsGoneOnePassEndsTheShowAndSaysSo) {
  const QString a = picture("a.png"), b = picture("b.png");
  players({a, b});
  frmCP_I_ShowPic* f = open();
  f->PlayListStart();
  ASSERT_EQ(media.played().size(), 1);
  QFile::remove(a);
  QFile::remove(b);
  Notice::clearTold();
  itemEnds();
  EXPECT_EQ(media.played().size(), 1);
  expectIdle(f);
  EXPECT_EQ(media.log.filter("PlayListStop").size(), 1);
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(Notice::told()[0].contains("ended"));
}

TEST_F(PictureShowTest, EveryWayOfClosingThePanelEndsTheShow) {
  players({picture("a.png")});
  const std::pair<const char*, std::function<void(frmCP_I_ShowPic*)>> ways[] = {
      {"back arrow", [](frmCP_I_ShowPic* f) { f->ai_back->Click(); }},
      {"title", [](frmCP_I_ShowPic* f) { f->lTitle_Click(); }},
      {"Esc",
       [](frmCP_I_ShowPic* f) {
         QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QCoreApplication::sendEvent(f, &esc);
       }},
      {"EDIT", [](frmCP_I_ShowPic* f) { f->zCmd_Click(1); }},
  };
  for (const auto& [name, close] : ways) {
    SCOPED_TRACE(name);
    media.log.clear();
    frmCP_I_ShowPic* f = open();
    f->PlayListStart();
    ASSERT_TRUE(modMain::PicturePlaylistRunning);
    close(f);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmCP_I_ShowPic::isLoaded());
    EXPECT_FALSE(modMain::PicturePlaylistRunning);
    EXPECT_FALSE(modMain::MediaPlaying);
    EXPECT_TRUE(media.log.contains("PlayListStop"));
    frmCP_I_TeamList::unload();
  }
}

// Esc while a cell is being typed into closes the panel at once (the panel sees every key before
// its controls), on the picture show and on the list panels of the same frame.
TEST_F(PictureShowTest, EscWhileACellIsTypedIntoClosesThePanelAtOnce) {
  players({picture("a.png")});
  ASSERT_TRUE(db::execute("INSERT INTO TBL_TEAM (id,team) VALUES (1,'Lions')"));
  const std::pair<const char*, std::function<ListPanel*()>> panels[] = {
      {"picture show", [this] { return open(); }},
      {"sponsor list",
       [this] {
         subsystem::get<ITeams>().ShowSponsors();
         frmCP_I_Sponsors::get()->InsertMedia(picture("sponsor.png"));
         return frmCP_I_Sponsors::get();
       }},
      {"match player list", [] { return TeamsTest::open(true); }},
      {"team database",
       [] {
         subsystem::get<ITeams>().ShowTeamDatabase();
         return frmCP_I_Teams::get();
       }},
  };
  for (const auto& [name, openPanel] : panels) {
    SCOPED_TRACE(name);
    QPointer<ListPanel> panel = openPanel();
    ASSERT_TRUE(panel);
    QLineEdit* editor = gridEditing::typeIntoFirstEditableCell(panel->fg, "typed");
    ASSERT_NE(editor, nullptr);
    gridEditing::pressEsc(editor);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(panel.isNull()) << "one Esc closes it";
    if (panel) panel->fg->CommitEdit();
  }
  EXPECT_EQ(stored("horv='H'").size(), 1);
}

TEST_F(PictureShowTest, TheShowAndTheMediaPlaylistExcludeEachOther) {
  players({picture("a.png")}, "VB");
  frmCP_I_ShowPic* f = open(false);
  EXPECT_EQ(f->fg->Tag, "V");
  f->zPT_Click(1);
  EXPECT_EQ(f->fg->Tag, "VB");
  ASSERT_EQ(f->fg->Rows(), 2);
  modMain::MediaPlaylistRunning = true;
  f->PlayListStart();
  EXPECT_EQ(media.log, (QStringList{"MediaPlayer PlayListEnd", "PlayMedia frmCP_I_ShowPic a.png 15 2"}));
  EXPECT_FALSE(f->zPT[0]->isEnabled());
  EXPECT_EQ(f->zPT[1]->BackColor(), 4210752);  // the loaded section stays marked
  // The media playlist starting ends the show through the teams interface.
  subsystem::get<ITeams>().PictureShowEnd();
  expectIdle(f);
  EXPECT_TRUE(f->zPT[0]->isEnabled());
  EXPECT_EQ(f->zPT[1]->BackColor(), 4210752);
  EXPECT_EQ(f->zPT[0]->BackColor(), 8003944);
}

TEST_F(PictureShowTest, ASinglePictureEndingWhileTheMediaPlaylistRunsStartsNoShow) {
  players({picture("a.png"), picture("b.png")});
  frmCP_I_ShowPic* f = open();
  f->fg->setRow(1);
  f->cmdPlay_Click();
  ASSERT_EQ(media.played().size(), 1);
  EXPECT_FALSE(f->zCmd[1]->isEnabled());
  modMain::MediaPlaylistRunning = true;  // the media window then reports PlayNext
  itemEnds();
  EXPECT_EQ(media.played().size(), 1);
  modMain::MediaPlaylistRunning = false;
  expectIdle(f);
}

TEST_F(PictureShowTest, TheListShowsOneSectionWithItsPicturesMarked) {
  const QString a = picture("a.png"), clip = path("c.mp4");
  QFile(clip).open(QIODevice::WriteOnly);
  players({a, path("gone.png"), clip});
  players({a}, "HB");
  players({a}, "HA");
  players({a}, "HO");
  frmCP_I_ShowPic* f = open();
  FlexGrid* fg = f->fg;
  ASSERT_EQ(fg->Rows(), 4);
  EXPECT_EQ(fg->TextMatrix(0, frmCP_I_ShowPic::colImage), "Image For Show");
  EXPECT_EQ(fg->TextMatrix(1, frmCP_I_ShowPic::colDuration), "15");
  EXPECT_EQ(fg->CellBackColor(1, frmCP_I_ShowPic::colImage), 4210752);
  EXPECT_EQ(fg->CellForeColor(1, frmCP_I_ShowPic::colImage), 16777215);
  EXPECT_EQ(fg->CellBackColor(2, frmCP_I_ShowPic::colImage), 210);       // missing
  EXPECT_EQ(fg->CellForeColor(3, frmCP_I_ShowPic::colImage), 65535);     // not a picture
  // The in-cell buttons: Browse and Play over a present file, Browse alone over a missing one.
  fg->setRow(1);
  fg->setCol(frmCP_I_ShowPic::colImage);
  EXPECT_TRUE(f->cmdBrowse->isVisibleTo(f));
  EXPECT_TRUE(f->cmdPlay->isVisibleTo(f));
  fg->setRow(2);
  EXPECT_TRUE(f->cmdBrowse->isVisibleTo(f));
  EXPECT_FALSE(f->cmdPlay->isVisibleTo(f));
  fg->setCol(frmCP_I_ShowPic::colName);
  EXPECT_FALSE(f->cmdBrowse->isVisibleTo(f));

  // Browse puts the chosen file in the row; the database keeps its own.
  fg->setCol(frmCP_I_ShowPic::colImage);
  dialogs.answerOpenFile(a);
  f->cmdBrowse_Click();
  EXPECT_EQ(fg->TextMatrix(2, frmCP_I_ShowPic::colImage), a);
  // The dialog lists the pictures of the shipped types, whatever the letter case of their names.
  EXPECT_EQ(listedByFileDialog(dialogs.asked().last().filter, path("pics")), pictures())
      << dialogs.asked().last().filter.toStdString();
  EXPECT_EQ(stored("horv='H'").value(1).section('|', 4, 4), path("gone.png"));

  // Delete asks first and empties the cell only on Yes.
  fg->setCol(frmCP_I_ShowPic::colName);
  dialogs.answerMsgBox(Dialogs::vbNo);
  f->fg_KeyDown(46);
  EXPECT_EQ(fg->TextMatrix(2, frmCP_I_ShowPic::colName), "Player 2");
  EXPECT_EQ(dialogs.asked().last().prompt, "Player 2 [Please Confirm Delete] !");
  dialogs.answerMsgBox(Dialogs::vbYes);
  f->fg_KeyDown(46);
  EXPECT_EQ(fg->TextMatrix(2, frmCP_I_ShowPic::colName), "");

  // The role buttons load the other sections of the same side; the fourth is never listed.
  const std::pair<int, const char*> sections[] = {{1, "HB"}, {2, "HA"}, {0, "H"}};
  for (const auto& [button, code] : sections) {
    f->zPT_Click(button);
    EXPECT_EQ(fg->Tag, code);
    EXPECT_EQ(fg->Rows(), QString(code) == "H" ? 4 : 2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f->zPT[i]->BackColor(), i == button ? 4210752 : 8003944) << code;
  }
}

// The show on the real media window: the window's end of each picture reaches the panel by its
// owner name, and the end of the show takes the window down.
TEST_F(PictureShowTest, TheShowRunsOnTheMediaWindow) {
  media::init();
  modMain::BoardLeft = modMain::BoardTop = 0;
  modMain::BoardWidth = 320;
  modMain::BoardHeight = 180;
  const QString a = picture("a.png"), b = picture("b.png");
  players({a, b});
  frmCP_I_ShowPic* f = open();
  frmBoardMedia* w = frmBoardMedia::get();
  w->StartForm();
  f->PlayListStart();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->ai->Tag, a);
  EXPECT_TRUE(modMain::MediaPlaying);
  EXPECT_EQ(w->TimerSecond.interval(), 15000);
  for (const QString& next : {b, a}) {
    w->TimerSecond_Timer();  // the picture's time is up
    ASSERT_TRUE(f->TimerNext.isActive());
    f->TimerNext_Timer();
    EXPECT_EQ(w->ai->Tag, next);
  }
  // A tab button of the main window ends the show.
  MDIMain::get()->zCommand_Click(0);
  EXPECT_FALSE(modMain::PicturePlaylistRunning);
  EXPECT_FALSE(modMain::MediaPlaying);
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(w->TimerSecond.isActive());
  frmBoardMedia::unload();
}

// Down from the last row wholly in view: the next row is current, and the scroll that brings it
// into view leaves it so (only the operator's own scroll makes the first row in view current).
TEST_F(PictureShowTest, DownPastTheLastRowInViewKeepsTheNextRowCurrent) {
  QStringList rows;
  for (int r = 1; r <= 40; ++r) rows << picture(QStringLiteral("%1.png").arg(r));
  players(rows);
  frmCP_I_ShowPic* f = open();
  ASSERT_EQ(f->fg->Rows(), 41);
  f->resize(600, 420);
  FlexGrid* g = f->fg;
  g->setTopRow(1);
  const int foot = g->viewport()->height();
  int last = 1;
  while (last + 1 < g->Rows() && g->rowViewportPosition(last + 1) + g->rowHeight(last + 1) <= foot) ++last;
  ASSERT_LT(last + 1, g->Rows());
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                    QPoint(g->columnViewportPosition(frmCP_I_ShowPic::colName) + 5, g->rowViewportPosition(last) + 5));
  ASSERT_EQ(g->Row(), last);
  QTest::keyClick(g, Qt::Key_Down);
  ASSERT_TRUE(waitUntil([&] { return g->rowViewportPosition(last + 1) + g->rowHeight(last + 1) <= foot; }))
      << "it is brought into view";
  EXPECT_EQ(g->Row(), last + 1);
}

// The player's playlists: the list files of each profile, a running list on the output window,
// lists that cannot play, a profile change while a list runs, and the settings grid.
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <limits>
#include <sys/stat.h>

#include "PlayerFixture.h"
#include "foundation/Notice.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "support/WaitUntil.h"

namespace {

class PlaylistTest : public PlayerTest {};

TEST_F(PlaylistTest, ListFilesRoundTripAroundDamagedLinesAndTildes) {
  const QString pic = testclips::picture("pic.png", Qt::red);
  const QString page = testclips::page("page.html", "page");
  QDir().mkpath(testclips::folder().path() + "/a~b");
  const QString tilde = testclips::folder().path() + "/a~b/x~1.png";
  QFile::copy(pic, tilde);
  // A "~" inside a cell is stored as U+001A and read back as "~".
  const QString sub = QString(QChar(0x1A));
  QString tildeStored = tilde;
  tildeStored.replace("~", sub);
  const QString tildeLine = QStringLiteral("1~x%1.png~PNG image~5~~~~%2~~~\r\n").arg(sub + "1", tildeStored);
  struct Case {
    const char* what;
    QString file;
    QStringList names;      // column 1 after the load
    QList<bool> missing;    // number cell red
    QString saved;          // the file after the next save
    int damaged = 0;        // lines the operator is told could not be read
  };
  const QList<Case> cases = {
      {"rows are renumbered", line(4, pic, "PNG image", "5") + line(9, page, "HTML document", "9"), {"pic.png", "page.html"}, {false, false},
       line(1, pic, "PNG image", "5") + line(2, page, "HTML document", "9")},
      {"a damaged line keeps the rows after it", line(1, pic, "PNG image", "5") + "2~broken~\r\n" + line(3, page, "HTML document", "9"),
       {"pic.png", "broken", "page.html"}, {false, true, false},
       line(1, pic, "PNG image", "5") + "2~broken~" + QString(8, '~') + "\r\n" + line(3, page, "HTML document", "9"), 1},
      {"a path with ~ comes back whole", tildeLine, {"x~1.png"}, {false}, tildeLine},
      {"an empty file is an empty list", "", {}, {}, ""},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeList(0, 2, c.file);
    frmCPMediaPlayer* p = panel();
    Notice::clearTold();
    p->zCommand_Click(2);
    if (c.damaged) {
      // (Told once the tab click is done, not from inside it.)
      ASSERT_TRUE(waitUntil([&] { return Notice::told().size() == 1; }, 5000));
      EXPECT_EQ(Notice::told()[0], QStringLiteral("%1 line(s) of the list file %2 could not be read.")
                                               .arg(c.damaged).arg(modCore::PlaylistPath(2)));
    }
    ASSERT_EQ(p->fgAds->Rows() - 1, c.names.size());
    for (int r = 1; r < p->fgAds->Rows(); ++r) {
      EXPECT_EQ(p->fgAds->TextMatrix(r, 1), c.names[r - 1]);
      EXPECT_EQ(p->fgAds->CellBackColor(r, 0), c.missing[r - 1] ? 210 : 3157293);
    }
    ASSERT_TRUE(p->SavePlaylist(2));
    EXPECT_EQ(readList(0, 2), c.saved);
  }
  // The ~ path plays as itself.
  writeList(0, 2, tildeLine);
  panel()->zCommand_Click(2);
  EXPECT_EQ(panel()->fgAds->TextMatrix(1, 7), tilde);
  EXPECT_TRUE(panel()->RowPlayable(1));
  // A clip added with a ~ in its path is written so that it reads back the same.
  panel()->InsertMedia(tilde);
  panel()->SavePlaylist(2);
  panel()->zCommand_Click(2);
  EXPECT_EQ(panel()->fgAds->TextMatrix(2, 7), tilde);
}

TEST_F(PlaylistTest, ClipPictureAndPagePlayInOrderAndWrap) {
  const QString clip = testclips::clip(1);
  ASSERT_FALSE(clip.isEmpty());
  const QString pic = testclips::picture("pic.png", Qt::red);
  const QString page = testclips::page("page.html", "page");
  writeList(0, 0, line(1, clip, "MPEG-4 video", "") + line(2, pic, "PNG image", "5") + line(3, page, "HTML document", "7"));
  writeProfile(1, 0, 0, 320, 180);
  MDIMain* m = start();
  m->zCommand_Click(4);  // Hide Display: the window is on
  frmCPMediaPlayer* p = panel();
  p->zCmd_Click(0);
  EXPECT_TRUE(modMain::MediaPlaylistRunning);
  EXPECT_EQ(p->zCmd[0]->Text(), "End Playlist");
  EXPECT_TRUE(display()->isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown() == clip; }, 10000)) << "the clip comes with its first frame";
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown() == pic; }, 15000)) << "the video ends by itself";
  EXPECT_EQ(display()->TimerSecond.interval(), 5000);
  // The status tick writes the progress onto the settings button.
  // A tick shows the display's state in the row, the tick after it the progress.
  for (int tick = 0; tick < 2 && p->fgAds->TextMatrix(2, 4) != "Playing"; ++tick) p->TimerCurrentPosition_Timer();
  ASSERT_EQ(p->fgAds->TextMatrix(2, 4), "Playing");
  p->TimerCurrentPosition_Timer();
  EXPECT_EQ(m->zCommand[5]->Text(), "Image - Playing");
  p->TimerCurrentPosition_Timer();
  EXPECT_EQ(m->zCommand[5]->Text(), "Playing");
  m->zCommand_Click(5);
  EXPECT_FALSE(frmCPSettings::isLoaded()) << "the status caption opens nothing";
  display()->TimerSecond_Timer();
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown() == page; }, 20000)) << "the page comes with its document";
  EXPECT_EQ(display()->TimerSecond.interval(), 7000);
  display()->TimerSecond_Timer();
  EXPECT_EQ(p->PlayingRow, 1) << "wrapped";
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown() == clip; }, 10000));
  p->zCmd_Click(0);  // End Playlist
  EXPECT_FALSE(modMain::MediaPlaylistRunning);
  EXPECT_FALSE(modMain::MediaPlaying);
  EXPECT_EQ(m->zCommand[5]->Text(), "PLAYER SETTINGS");
  EXPECT_TRUE(display()->isVisible()) << "stopping a list leaves the display as the operator set it";
  // The list was written when its clips started.
  EXPECT_TRUE(readList(0, 0).contains("pic.png"));
}

TEST_F(PlaylistTest, SingleClipEndGivesTheSettingsButtonBack) {
  const QString pic = testclips::picture("one.png", Qt::green);
  writeList(0, 0, line(1, pic, "PNG image", "5"));
  MDIMain* m = start();
  frmCPMediaPlayer* p = panel();
  p->zCmdPlay_Click();
  EXPECT_TRUE(modMain::MediaPlaying);
  EXPECT_FALSE(display()->isVisible()) << "the display is off: the clip plays unseen";
  // And says so, in its row and on the settings button, tick after tick.
  p->TimerCurrentPosition_Timer();
  EXPECT_EQ(m->zCommand[5]->Text(), "Playing - Display Hidden");
  EXPECT_EQ(p->fgAds->TextMatrix(1, 4), "Playing - Display Hidden");
  p->TimerCurrentPosition_Timer();
  EXPECT_EQ(m->zCommand[5]->Text(), "Image - Playing - Display Hidden");
  EXPECT_EQ(p->fgAds->TextMatrix(1, 4), "Image - Playing - Display Hidden");
  m->zCommand_Click(4);  // Show Display
  p->TimerCurrentPosition_Timer();
  EXPECT_EQ(m->zCommand[5]->Text(), "Playing");
  EXPECT_EQ(p->fgAds->TextMatrix(1, 4), "Playing");
  display()->TimerSecond_Timer();
  EXPECT_FALSE(modMain::MediaPlaying);
  EXPECT_EQ(m->zCommand[5]->Text(), "PLAYER SETTINGS");
  m->zCommand_Click(5);
  EXPECT_TRUE(frmCPSettings::isLoaded());
}

TEST_F(PlaylistTest, AListOfMissingFilesEndsAfterOnePass) {
  QString text;
  for (int i = 1; i <= 300; ++i) text += line(i, testclips::folder().path() + QStringLiteral("/gone%1.png").arg(i), "PNG image", "5");
  writeList(0, 0, text);
  modINI::WriteINI(modCore::SettingsPath(), "SETTINGS", "PLAYLIST_MAX_FILE_COUNT", "300");
  MDIMain* m = start();
  frmCPMediaPlayer* p = panel();
  ASSERT_EQ(p->fgAds->Rows(), 301);
  p->zCmd_Click(0);
  EXPECT_FALSE(modMain::MediaPlaylistRunning);
  EXPECT_FALSE(modMain::MediaPlaying);
  EXPECT_EQ(p->zCmd[0]->Text(), "Start Playlist");
  EXPECT_EQ(p->fgAds->TextMatrix(1, 4), "Playlist ended: no file of it can be played");
  EXPECT_EQ(m->zCommand[5]->Text(), "PLAYER SETTINGS");
}

TEST_F(PlaylistTest, ProfileChangeWhileAListRunsSavesNothingUnderTheWrongList) {
  const QString a = testclips::picture("a.png", Qt::red), b = testclips::picture("b.png", Qt::blue);
  const QString listA = line(1, a, "PNG image", "5") + line(2, a, "PNG image", "5");
  const QString listB = line(1, b, "PNG image", "5");
  writeList(0, 3, listA);
  writeList(1, 0, listB);
  MDIMain* m = start();
  frmCPMediaPlayer* p = panel();
  p->zCommand_Click(3);
  p->zCmd_Click(0);
  ASSERT_TRUE(modMain::MediaPlaylistRunning);
  m->zCommand_Click(1);  // profile 2 while list 4 of profile 1 runs
  EXPECT_FALSE(modMain::MediaPlaylistRunning);
  EXPECT_FALSE(modMain::MediaPlaying);
  EXPECT_EQ(modMain::ActivePlaylist, 0);
  EXPECT_EQ(p->fgAds->TextMatrix(1, 1), "b.png");
  p->zCmdPlay_Click();
  display()->TimerSecond_Timer();
  EXPECT_EQ(readList(1, 0), listB);
  EXPECT_FALSE(QFile::exists(path("i_mp_playlist_1_3.txt")));
  EXPECT_EQ(readList(0, 3), listA);

  // The grid is written back to the file it was read from, whatever the shown number says.
  p->zCommand_Click(0);
  modMain::ActivePlaylist = 5;
  p->fgAds->setTextMatrix(1, 3, "9");
  p->SavePlaylist(5);
  EXPECT_FALSE(QFile::exists(path("i_mp_playlist_1_5.txt")));
  EXPECT_TRUE(readList(1, 0).contains("~9~"));
}

// A profile change makes the output window afresh with its switches off: the panel's switches
// read off too, rather than lit over a muted window.
TEST_F(PlaylistTest, AProfileChangeSetsTheSwitchesOffOnThePanelAsOnTheWindow) {
  MDIMain* m = start();
  frmCPMediaPlayer* p = panel();
  p->zCmdExt_Click(0);
  p->zCmdExt_Click(1);
  p->zCmdExt_Click(2);
  m->zCommand_Click(1);  // profile 2
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(p->zCmdExt[i]->Tag, "0") << i;
    EXPECT_EQ(p->zCmdExt[i]->BackColor(), 4210752) << i;
  }
  EXPECT_EQ(p->ai_vol[0]->Picture().toImage(), p->ai_vol[1]->Picture().toImage()) << "the sound-off icon";
  EXPECT_FALSE(display()->wmp->Loop());
}

TEST_F(PlaylistTest, ShowingTimesBeyondTheTimerAreHeldAtItsLimit) {
  const QString pic = testclips::picture("long.png", Qt::yellow);
  writeList(0, 0, line(1, pic, "PNG image", "99999999999"));
  start();
  panel()->zCmdPlay_Click();
  EXPECT_TRUE(display()->TimerSecond.isActive());
  EXPECT_EQ(display()->TimerSecond.interval(), std::numeric_limits<int>::max() / 1000 * 1000);
  display()->PlayMedia(QString(), pic, 3000000, 2);
  EXPECT_TRUE(display()->TimerSecond.isActive());
  EXPECT_EQ(display()->TimerSecond.interval(), std::numeric_limits<int>::max());
}

// On a first start Add Clip offers what the main program offers, and a chosen file of another
// type, or one that cannot be played (a FIFO among them), is told, not dropped.
TEST_F(PlaylistTest, AddClipOffersEveryPlayedTypeAndTellsWhatItDidNotAdd) {
  start();
  QFile whole(testclips::clip(1));
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QByteArray clip = whole.readAll();
  QStringList chosen{testclips::movingPicture("c.webp", {"red", "blue"})};
  for (const char* name : {"c.mkv", "c.webm", "c.m4v", "c.ts", "c.mpg"}) chosen << testclips::file(name, clip);
  const QString empty = testclips::file("empty.mp4", QByteArray());
  // A FIFO in a clip's place is never opened (that would wait for a writer), and is named.
  const QString fifo = testclips::folder().path() + "/player_pipe.mp4";
  ASSERT_TRUE(QFileInfo::exists(fifo) || ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
  chosen << testclips::file("notes.txt", "x") << empty << fifo;
  dialogs.answerOpenFiles(chosen);
  ASSERT_TRUE(playlistFiles::addClip(panel()));
  ASSERT_EQ(dialogs.asked().size(), 1);
  ASSERT_EQ(Notice::told().size(), 2);
  EXPECT_EQ(Notice::told()[1], "These files cannot be played and were not added:\r\n" + QDir::toNativeSeparators(empty) +
                                           "\r\n" + QDir::toNativeSeparators(fifo));
  chosen.removeLast();
  chosen.removeLast();
  for (const char* offered : {"*.webp", "*.mkv", "*.webm", "*.m4v", "*.ts", "*.mpg", "*.mp4", "*.gif", "*.htm"})
    EXPECT_TRUE(dialogs.asked()[0].filter.contains(offered)) << offered;
  EXPECT_EQ(panel()->fgAds->Rows() - 1, 6);
  EXPECT_EQ(readList(0, 0).count("\r\n"), 6);
  EXPECT_EQ(Notice::told()[0], "These files are not videos, pictures or web pages a playlist plays and were not added:\r\n" +
                                           QDir::toNativeSeparators(chosen.last()));
}

TEST_F(PlaylistTest, SettingsGridWritesConfirmedValuesAndRefusesWhatTheRectangleCannotTake) {
  writeProfile(2, 10, 20, 300, 200);
  MDIMain* m = start();
  m->zCommand_Click(1);
  m->zCommand_Click(5);
  frmCPSettings* s = frmCPSettings::get();
  EXPECT_EQ(s->lTitle[0]->text(), "Output Settins");
  for (int r = 0; r < 4; ++r) EXPECT_EQ(s->fgProp->TextMatrix(r, 0), QStringList({"Top", "Left", "Width", "Height"})[r]);
  EXPECT_EQ(s->fgProp->TextMatrix(2, 1), "300");
  struct Case {
    int row;
    QString typed, cell;  // the cell and the file afterwards
    int board;            // the rectangle's value afterwards
    bool refused;
  };
  const QList<Case> cases = {
      {0, "-100", "-100", -100, false}, {1, "12.5", "12.5", 12, false}, {1, " 13.5 ", "13.5", 14, false},
      {3, "240", "240", 240, false},
      // What the rectangle cannot take keeps the stored value and is told.
      {2, "-800", "300", 300, true},   {3, "0", "240", 240, true},      {3, "abc", "240", 240, true},
      {3, "24O", "240", 240, true},    {3, "", "240", 240, true},       {2, "40000", "300", 300, true},
      {0, "40000", "-100", -100, true}, {1, "left", "13.5", 14, true},
  };
  const char* keys[4] = {"Top", "Left", "Width", "Height"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    Notice::clearTold();
    display()->setProperty("before", true);
    s->fgProp->setTextMatrix(c.row, 1, c.typed);
    s->fgProp_AfterEdit(c.row, 1);
    EXPECT_EQ(s->fgProp->TextMatrix(c.row, 1), c.cell);
    EXPECT_EQ(modINI::ReadINI(modCore::ProfilePath(2), "BOARD", keys[c.row]), c.cell);
    const int values[4] = {modMain::BoardTop, modMain::BoardLeft, modMain::BoardWidth, modMain::BoardHeight};
    EXPECT_EQ(values[c.row], c.board);
    ASSERT_EQ(Notice::told().size(), c.refused ? 1 : 0);
    if (c.refused) EXPECT_TRUE(Notice::told()[0].startsWith(QString(keys[c.row]) + " must be a number")) << Notice::told()[0].toStdString();
    // A taken value rebuilds the output window at once; a refused one leaves it.
    EXPECT_EQ(display()->property("before").isValid(), c.refused);
  }
  // Each taken edit rebuilt the output window at the rectangle and showed it; the caption stays.
  EXPECT_TRUE(display()->isVisible());
  EXPECT_EQ(display()->geometry(), QRect(14, -100, 300, 240));
  EXPECT_EQ(m->zCommand[4]->Text(), "Show Display");
  EXPECT_FALSE(QFile::exists(modCore::ProfilePath(3)));
}

// The rectangle edited while a list plays: what plays goes on at the new rectangle (the clip to
// its end, the picture for its time), and the list goes on from it; no list waits for an end that
// never comes.
TEST_F(PlaylistTest, ARectangleEditedWhileAListPlaysMovesWhatPlays) {
  const QString clip = testclips::clip(1);
  ASSERT_FALSE(clip.isEmpty());
  const QString pic = testclips::picture("pic.png", Qt::red);
  writeList(0, 0, line(1, clip, "MPEG-4 video", "") + line(2, pic, "PNG image", "5"));
  writeProfile(1, 0, 0, 320, 180);
  MDIMain* m = start();
  m->zCommand_Click(4);  // the display on
  m->zCommand_Click(5);
  frmCPSettings* s = frmCPSettings::get();
  frmCPMediaPlayer* p = panel();
  p->zCmd_Click(0);
  ASSERT_TRUE(waitUntil([&] { return shown() == clip; }, 10000));
  frmBoardMedia* window = display();
  s->fgProp->setTextMatrix(2, 1, "400");
  s->fgProp_AfterEdit(2, 1);
  ASSERT_TRUE(frmBoardMedia::isLoaded());
  EXPECT_EQ(display(), window) << "the window that plays the clip stays";
  EXPECT_TRUE(display()->isVisible());
  EXPECT_EQ(display()->geometry(), QRect(0, 0, 400, 180));
  EXPECT_EQ(display()->MediaCurrent(), clip);
  EXPECT_GE(display()->wmp->geometry().width(), 400) << "the clip covers the wider window";
  ASSERT_TRUE(waitUntil([&] { return shown() == pic; }, 15000)) << "the clip ends by itself and the list goes on";
  s->fgProp->setTextMatrix(3, 1, "240");
  s->fgProp_AfterEdit(3, 1);
  EXPECT_EQ(display()->geometry(), QRect(0, 0, 400, 240));
  EXPECT_EQ(display()->ai->geometry(), QRect(0, 0, 400, 240));
  EXPECT_EQ(shown(), pic);
  display()->TimerSecond_Timer();
  EXPECT_EQ(p->PlayingRow, 1) << "the picture's end wraps the list";
  p->zCmd_Click(0);  // End Playlist
  EXPECT_FALSE(modMain::MediaPlaylistRunning);
  EXPECT_FALSE(modMain::MediaPlaying);
  // With nothing playing, an edit builds the window again, as before.
  s->fgProp->setTextMatrix(3, 1, "200");
  s->fgProp_AfterEdit(3, 1);
  EXPECT_EQ(display()->geometry(), QRect(0, 0, 400, 200));
}

// Keys typed into a cell are written when the edit is confirmed, not one by one; an edit left
// with Esc, or one that changes nothing, writes nothing and leaves the output window.
TEST_F(PlaylistTest, SettingsGridWritesNothingBeforeTheEditIsConfirmed) {
  writeProfile(1, 10, 20, 300, 200);
  MDIMain* m = start();
  m->zCommand_Click(5);
  frmCPSettings* s = frmCPSettings::get();
  const QString file = modCore::ProfilePath(1);
  const QByteArray stored = readBytes(QFileInfo(file).fileName());
  display()->setProperty("before", true);
  const auto rebuilt = [&] { return !display()->property("before").isValid(); };
  QLineEdit* editor = nullptr;
  const auto typeInto = [&](int row, const QString& keys) {
    s->fgProp->setRow(row);
    s->fgProp->setCol(1);
    s->fgProp->EditCell();
    editor = qobject_cast<QLineEdit*>(s->fgProp->indexWidget(s->fgProp->currentIndex()));
    if (!editor) return false;
    editor->selectAll();
    QTest::keyClicks(editor, keys);
    return true;
  };
  ASSERT_TRUE(typeInto(3, "480"));
  EXPECT_EQ(readBytes(QFileInfo(file).fileName()), stored) << "nothing written while typing";
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_FALSE(s->fgProp->Editing());
  EXPECT_EQ(s->fgProp->TextMatrix(3, 1), "200");
  EXPECT_EQ(readBytes(QFileInfo(file).fileName()), stored) << "nothing written by Esc";
  EXPECT_FALSE(rebuilt());
  ASSERT_TRUE(typeInto(3, "200"));
  QTest::keyClick(editor, Qt::Key_Return);  // the grid ends the edit from the event loop
  ASSERT_TRUE(waitUntil([&] { return !s->fgProp->Editing(); }));
  EXPECT_EQ(readBytes(QFileInfo(file).fileName()), stored) << "nothing written for the same value";
  EXPECT_FALSE(rebuilt());
  ASSERT_TRUE(typeInto(3, "480"));
  QTest::keyClick(editor, Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return !s->fgProp->Editing(); }));
  EXPECT_EQ(modINI::ReadINI(file, "BOARD", "Height"), "480");
  EXPECT_EQ(modMain::BoardHeight, 480);
  EXPECT_TRUE(rebuilt());
}

}  // namespace

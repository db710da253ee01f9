// The playlist engine of the media player panel: single rows, running lists that advance and
// wrap (videos through the real libmpv, pictures and pages through their item timer), stop,
// pause, and lists whose rows cannot be played.
#include "MediaFixture.h"
#include "foundation/FormInstance.h"
#include "foundation/LangCaption.h"
#include "foundation/LangSource.h"
#include "foundation/modDatabase.h"
#include "foundation/modMain.h"
#include "platform/database/Database.h"
#include "foundation/modSettings.h"
#include "platform/web/WebBrowser.h"
#include "support/WaitUntil.h"

#include <QScopeGuard>

namespace {

class PlaylistEngineTest : public MediaTest {
 protected:
  frmCPMediaPlayer* panel() { return frmCPMediaPlayer::get(); }
  frmBoardMedia* display() { return frmBoardMedia::get(); }
  // The row on the display: the picture's or page's tag, or the player's item.
  QString shown() {
    frmBoardMedia* w = display();
    if (w->ai->isVisibleTo(w)) return w->ai->Tag;
    if (w->pFrame->isVisibleTo(w)) return w->pFrameTag;
    if (w->wmp->isVisibleTo(w)) return w->MediaCurrent();
    return QString();
  }
  // The row's status as a tick of the status timer writes it for the row on the display. The
  // panel's own timer ticks meanwhile (a slow program's wait lets it in) and turns a playing row's
  // status to its position and back by turns, by what the tick before kept with the cell: the row
  // starts here from no status, its text and its kept state both, whichever ticks ran before.
  QString statusAfterATick(int row) {
    panel()->fgAds->setTextMatrix(row, 4, QString());
    panel()->fgAds->setCellData(row, 4, QVariant());
    panel()->TimerCurrentPosition_Timer();
    return panel()->fgAds->TextMatrix(row, 4);
  }
};

TEST_F(PlaylistEngineTest, RunningListPlaysVideoPictureAndPageInOrderAndWraps) {
  const QString clip = testclips::clip(1);
  const QString pic = testclips::picture("pic.png", Qt::red);
  const QString page = testclips::page("page.html", "page");
  writeList(0, line(1, clip, "MPEG-4 video", "") + line(2, pic, "PNG image", "5") + line(3, page, "HTML document", "20"));
  frmCPMediaPlayer* p = panel();
  p->zCmd_Click(0);  // Start Playlist
  EXPECT_TRUE(modMain::MediaPlaylistRunning);
  EXPECT_EQ(p->zCmd[0]->Text(), "End Playlist");
  EXPECT_TRUE(display()->isVisible());
  // A clip takes the display with its first frame.
  ASSERT_TRUE(waitUntil([&] { return shown() == clip; }, 10000));
  EXPECT_FALSE(p->zCmd[1]->Enabled());
  // The video ends by itself; the picture gets the larger of the default and its own time.
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown() == pic; }, 10000));
  EXPECT_EQ(p->PlayingRow, 2);
  EXPECT_EQ(display()->TimerSecond.interval(), 8000);
  display()->TimerSecond_Timer();
  // The page takes it once its document is there; until then the picture stays in view.
  EXPECT_EQ(shown(), pic);
  EXPECT_EQ(display()->TimerSecond.interval(), 20000);
  ASSERT_TRUE(waitUntil([&] { return shown() == page; }, 20000));
  // Status column and the tab caption follow the playing row.
  // A tick shows the display's state in the row, the tick after it the progress.
  for (int tick = 0; tick < 2 && p->fgAds->TextMatrix(3, 4) != "Playing"; ++tick) p->TimerCurrentPosition_Timer();
  ASSERT_EQ(p->fgAds->TextMatrix(3, 4), "Playing");
  p->TimerCurrentPosition_Timer();
  EXPECT_EQ(p->fgAds->TextMatrix(3, 4), "Web - Playing");
  EXPECT_EQ(main.tabText[1], "Web - Playing");
  display()->TimerSecond_Timer();
  EXPECT_EQ(p->PlayingRow, 1);  // wrapped
  ASSERT_TRUE(waitUntil([&] { return shown() == clip; }, 10000));
  // End Playlist stops and hides it all.
  p->zCmd_Click(0);
  EXPECT_FALSE(modMain::MediaPlaylistRunning);
  EXPECT_FALSE(modMain::MediaPlaying);
  EXPECT_FALSE(display()->isVisible());
  EXPECT_EQ(p->zCmd[0]->Text(), "Start Playlist");
  EXPECT_EQ(main.tabText[1], "MEDIA PLAYER");
  EXPECT_TRUE(p->zCmd[1]->Enabled());
}

TEST_F(PlaylistEngineTest, RunningListOfOneShortClipPlaysItAgainAndAgain) {
  // The list wraps onto its only row: each end starts the clip again from the end's handler, and
  // each start plays it to its end (nothing of the start before holds it back or cuts it short).
  const QString clip = testclips::clip(1);
  ASSERT_FALSE(clip.isEmpty());
  writeList(0, line(1, clip, "MPEG-4 video", ""));
  QList<QList<int>> plays;  // the player's reports, one list for each start
  QObject::connect(display()->wmp, &MediaPlayerControl::PlayStateChange, [&](int state) {
    if (state == 9) plays.append(QList<int>());
    if (plays.isEmpty()) return;
    plays.last() << state;
    if (state == 9 && plays.size() == 4) panel()->PlayListEnd();
  });
  panel()->PlayListStart();
  // (Three plays of a one-second clip took 14 to 27 s in the sanitized build beside a busy loop
  // per core.)
  ASSERT_TRUE(QTest::qWaitFor([&] { return plays.size() == 4 && !modMain::MediaPlaying; }, 120000))
      << plays.size() << " starts";
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(plays[i].contains(8)) << "play " << i + 1 << " did not reach its end";
  EXPECT_FALSE(modMain::MediaPlaylistRunning);
  EXPECT_EQ(plays.size(), 4);
}

// The row's status and the tab say what plays in the operator's language ("Web - Reproduciendo").
TEST_F(PlaylistEngineTest, StatusSpeaksTheOperatorsLanguage) {
  const LangSource::Lookup before = LangSource::lookup();
  const auto restore = qScopeGuard([before] { LangSource::install(before); });
  modDatabase::InstallLangSource();
  modMain::LangCode = "EN";
  ASSERT_TRUE(db::execute("UPDATE TBL_LANG SET DATA=ES"));
  const QString page = testclips::page("page.html", "page");
  writeList(0, line(1, page, "HTML document", "20"));
  frmCPMediaPlayer* p = panel();
  p->zCmd_Click(0);  // Start Playlist
  ASSERT_TRUE(waitUntil([&] { return shown() == page; }, 20000));
  // A tick writes the state, the next one the position before it.
  EXPECT_TRUE(waitUntil([&] {
    p->TimerCurrentPosition_Timer();
    return p->fgAds->TextMatrix(1, 4) == "Web - Reproduciendo";
  }, 5000)) << p->fgAds->TextMatrix(1, 4).toStdString();
  EXPECT_EQ(main.tabText[1], "Web - Reproduciendo");
  p->zCmd_Click(0);
}

// A row's type reads in the operator's language and follows a language saved later, while the list
// keeps the description as stored, which a row's kind is read from: "PNG image" and "MPEG-4 video"
// stood in English whatever the language.
TEST_F(PlaylistEngineTest, TypesReadInTheOperatorsLanguageAndTheListKeepsThemAsStored) {
  const LangSource::Lookup before = LangSource::lookup();
  const auto restore = qScopeGuard([before] { LangSource::install(before); });
  modDatabase::InstallLangSource();
  modMain::LangCode = "EN";
  ASSERT_TRUE(db::execute("UPDATE TBL_LANG SET DATA=DE"));
  const QString picture = testclips::picture("a.png", Qt::red), clip = testclips::clip(1);
  ASSERT_FALSE(clip.isEmpty());
  writeList(0, line(1, picture, "PNG image", "8"));
  frmCPMediaPlayer* p = panel();
  p->zCommand_Click(0);
  ASSERT_TRUE(p->InsertMedia(clip));  // Add Clip
  const int type = 2;
  EXPECT_EQ(p->fgAds->TextMatrix(1, type), "PNG-Bild");
  EXPECT_EQ(p->fgAds->TextMatrix(2, type), "MPEG-4-Video");
  EXPECT_EQ(p->RowKind(1), 2);
  EXPECT_EQ(p->RowKind(2), 1);
  ASSERT_TRUE(db::execute("UPDATE TBL_LANG SET DATA=ES"));
  LangCaption::RetranslateAll();
  EXPECT_EQ(p->fgAds->TextMatrix(1, type), "Imagen PNG");
  EXPECT_EQ(p->fgAds->TextMatrix(2, type), "Vídeo MPEG-4");
  ASSERT_TRUE(p->saveShownList());
  p->zCommand_Click(0);  // the list read back from its file
  const QString stored = readList(0);
  EXPECT_TRUE(stored.contains("PNG image")) << stored.toStdString();
  EXPECT_EQ(p->fgAds->TextMatrix(1, type), "Imagen PNG");
}

TEST_F(PlaylistEngineTest, NextRowFollowsThePlayingRowNotTheSelection) {
  QString text;
  for (int i = 1; i <= 6; ++i) text += line(i, testclips::picture(QStringLiteral("r%1.png").arg(i), Qt::red), "PNG image", "8");
  writeList(0, text);
  frmCPMediaPlayer* p = panel();
  p->PlayListStart();
  display()->TimerSecond_Timer();
  EXPECT_EQ(p->PlayingRow, 2);
  p->fgAds->setRow(5);
  display()->TimerSecond_Timer();
  EXPECT_EQ(p->PlayingRow, 3);
  EXPECT_TRUE(shown().endsWith("r3.png"));
}

TEST_F(PlaylistEngineTest, UnplayableRowsAreSkippedAndAListOfThemEnds) {
  const QString pic = testclips::picture("ok.png", Qt::red);
  const QString gone = testclips::folder().path() + "/gone.png";
  const QString odd = testclips::page("notes.txt", "x");  // a kind the program does not know
  writeList(0, line(1, pic, "PNG image", "8") + line(2, gone, "PNG image", "8") + line(3, odd, "plain text document", ""));
  frmCPMediaPlayer* p = panel();
  p->PlayListStart();
  EXPECT_EQ(shown(), pic);
  display()->TimerSecond_Timer();  // rows 2 and 3 are passed over, the list wraps to row 1
  EXPECT_EQ(p->PlayingRow, 1);
  EXPECT_EQ(shown(), pic);
  EXPECT_TRUE(modMain::MediaPlaylistRunning);
  p->PlayListEnd();

  // Every file missing: one pass, then the list ends and says so (no endless recursion).
  QString text;
  for (int i = 1; i <= 400; ++i) text += line(i, testclips::folder().path() + QStringLiteral("/gone%1.png").arg(i), "PNG image", "8");
  writeList(1, text);
  modMain::PlaylistMaxFileCount = 400;
  p->zCommand_Click(1);
  EXPECT_EQ(p->fgAds->Rows(), 401);
  p->zCmd_Click(0);
  EXPECT_FALSE(modMain::MediaPlaylistRunning);
  EXPECT_FALSE(modMain::MediaPlaying);
  EXPECT_EQ(p->zCmd[0]->Text(), "Start Playlist");
  EXPECT_EQ(p->fgAds->TextMatrix(1, 4), "Playlist ended: no file of it can be played");
  EXPECT_FALSE(display()->isVisible());
}

TEST_F(PlaylistEngineTest, EmptyListAndStopEndTheRunCleanly) {
  frmCPMediaPlayer* p = panel();
  p->PlayListStart();  // playlist 1 is empty
  EXPECT_FALSE(modMain::MediaPlaylistRunning);
  EXPECT_EQ(p->zCmd[0]->Text(), "Start Playlist");

  const QString clip = testclips::clip(2);
  writeList(0, line(1, clip, "MPEG-4 video", "") + line(2, testclips::picture("s.png", Qt::red), "PNG image", "8"));
  p->zCommand_Click(0);
  p->PlayListStart();
  ASSERT_TRUE(QTest::qWaitFor([&] { return display()->wmp->PlayState() == 3; }, 10000));
  p->zCmdControl_Click(1);  // STP
  EXPECT_FALSE(modMain::MediaPlaylistRunning);
  EXPECT_FALSE(modMain::MediaPlaying);
  EXPECT_EQ(p->zCmd[0]->Text(), "Start Playlist");
  EXPECT_FALSE(p->TimerCurrentPosition.isActive());
  // The stop's own end does not start the next row: once the player reported it, nothing
  // follows the clip.
  ASSERT_TRUE(waitUntil([&] { return display()->wmp->PlayState() == 1; }, 5000));
  EXPECT_EQ(p->PlayingRow, 1);
  EXPECT_FALSE(display()->ai->isVisibleTo(display()));
}

TEST_F(PlaylistEngineTest, SingleRowPauseResumeAndEnd) {
  const QString clip = testclips::clip(2);
  writeList(0, line(1, clip, "MPEG-4 video", ""));
  frmCPMediaPlayer* p = panel();
  p->fgAds->setRow(1);
  p->zCmdPlay_Click();
  EXPECT_TRUE(modMain::MediaPlaying);
  EXPECT_TRUE(p->TimerCurrentPosition.isActive());
  EXPECT_EQ(p->zCommand[0]->Color(), 16777215);
  EXPECT_EQ(p->zCommand[1]->Color(), 128);
  ASSERT_TRUE(QTest::qWaitFor([&] { return display()->wmp->PlayState() == 3; }, 10000));
  p->zCmdControl_Click(0);  // PA
  EXPECT_EQ(p->zCmdControl[0]->Tag, "1");
  EXPECT_EQ(p->pControlsTag, "1");
  ASSERT_TRUE(QTest::qWaitFor([&] { return display()->wmp->PlayState() == 2; }, 5000));
  p->zCmdControl_Click(0);
  EXPECT_EQ(p->zCmdControl[0]->Tag, "0");
  ASSERT_TRUE(QTest::qWaitFor([&] { return display()->wmp->PlayState() == 3; }, 5000));
  // A tab click is refused while the row plays.
  p->zCommand_Click(4);
  EXPECT_EQ(modMain::ActivePlaylist, 0);
  // The duration column shows the video's length while it plays.
  p->TimerCurrentPosition_Timer();
  EXPECT_EQ(p->fgAds->TextMatrix(1, 3), "00:02");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !modMain::MediaPlaying; }, 10000));
  EXPECT_TRUE(p->zCommandClearAll->isVisibleTo(p));
  EXPECT_TRUE(p->zCmd[0]->Enabled());
  EXPECT_FALSE(p->TimerCurrentPosition.isActive());
}

TEST_F(PlaylistEngineTest, RowsThatCannotBePlayedSayWhyAndTheListGoesOn) {
  const QString pic = testclips::picture("good.png", Qt::red);
  const QString text = testclips::file("text.png", "this is no picture");
  for (const auto& c : testclips::unplayableClips()) {
    SCOPED_TRACE(c.what);
    writeList(0, line(1, c.path, "MPEG-4 video", "") + line(2, text, "PNG image", "8") + line(3, pic, "PNG image", "8"));
    frmCPMediaPlayer* p = panel();
    p->zCommand_Click(0);
    p->PlayListStart();
    // (A clip that cannot be played takes seconds to fail in a sanitized program on a busy machine.)
    ASSERT_TRUE(waitUntil([&] { return shown() == pic; }, 30000));
    EXPECT_EQ(p->PlayingRow, 3);
    EXPECT_EQ(statusAfterATick(3), "Playing");
    EXPECT_EQ(p->fgAds->TextMatrix(1, 4), "cannot be played");
    EXPECT_EQ(p->fgAds->TextMatrix(2, 4), "cannot be played");
    // The run passes them over from now on: the picture follows itself.
    display()->TimerSecond_Timer();
    EXPECT_EQ(p->PlayingRow, 3);
    p->PlayListEnd();
    // Played on its own, the clip is tried again, ends at once and says why.
    p->fgAds->setRow(1);
    p->zCmdPlay_Click();
    ASSERT_TRUE(waitUntil([&] { return !modMain::MediaPlaying; }, 30000));
    EXPECT_EQ(p->fgAds->TextMatrix(1, 4), "cannot be played");
    EXPECT_TRUE(p->zCmd[0]->Enabled());
  }
  // A list of nothing but such rows ends after one pass and says so.
  writeList(1, line(1, testclips::unplayableClips()[0].path, "MPEG-4 video", "") + line(2, text, "PNG image", "8"));
  panel()->zCommand_Click(1);
  panel()->PlayListStart();
  ASSERT_TRUE(waitUntil([&] { return !modMain::MediaPlaylistRunning; }, 30000));
  EXPECT_EQ(panel()->fgAds->TextMatrix(1, 4), "Playlist ended: no file of it can be played");
}

// A picture of every type the Add Clip dialog offers plays in its turn (made by ffmpeg, not by
// the program's own reader).
TEST_F(PlaylistEngineTest, APictureOfEveryOfferedTypePlays) {
  modSettings::LoadSettings();  // the shipped file types
  const QString offered = modMain::FileTypeImage;
  playlistFiles::setProgramValues(320, 180, 8);
  modMain::FileTypeImage = offered;
  QStringList files;
  QString text;
  for (const QString& type : offered.split(',')) {
    files << testclips::pictureFile("row." + type.trimmed());
    ASSERT_FALSE(files.last().isEmpty()) << type.toStdString();
    text += line(int(files.size()), files.last(), type.toUpper() + " image", "8");
  }
  writeList(0, text);
  frmCPMediaPlayer* p = panel();
  p->zCommand_Click(0);
  p->PlayListStart();
  for (int row = 1; row <= files.size(); ++row) {
    SCOPED_TRACE(files[row - 1].toStdString());
    ASSERT_TRUE(waitUntil([&] { return shown() == files[row - 1]; }, 5000)) << shown().toStdString();
    EXPECT_FALSE(display()->ai->Picture().isNull());
    EXPECT_EQ(statusAfterATick(row), "Playing");
    display()->TimerSecond_Timer();
  }
  p->PlayListEnd();
}

// A clip that played and then failed is no clip that cannot be played: its row is not marked
// and a running list plays it again in its turn. A clip cut short plays until its data runs out
// (libmpv ends it as played); one whose sound finds no output plays its picture to the end and
// then ends with an error, as on a machine without a sound device.
TEST_F(PlaylistEngineTest, AClipThatFailsAfterItPlayedIsNotMarkedUnplayable) {
  const QString cut = testclips::clipCutPartWay(4);
  ASSERT_FALSE(cut.isEmpty());
  const struct {
    const char* what;
    QString clip;
    QByteArray output;  // the player's sound output
  } cases[] = {{"cut short", cut, "null"}, {"no sound output", testclips::clip(2), "nosuchoutput"}};
  struct PutTheOutputBack {
    ~PutTheOutputBack() { qunsetenv("KX_MPV_AO"); }
  } putBack;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    frmBoardMedia::unload();  // the next display makes its player with this output
    qputenv("KX_MPV_AO", c.output);
    writeList(0, line(1, c.clip, "MPEG-4 video", "") + line(2, testclips::picture("next.png", Qt::red), "PNG image", "8"));
    frmCPMediaPlayer* p = panel();
    p->zCommand_Click(0);
    p->PlayListStart();
    double reached = 0;  // seconds of the clip played
    ASSERT_TRUE(waitUntil([&] {
      if (p->PlayingRow == 1) reached = qMax(reached, display()->wmp->CurrentPosition());
      return p->PlayingRow == 2;
    }, 15000));
    EXPECT_GT(reached, 0.5);
    p->TimerCurrentPosition_Timer();
    EXPECT_NE(p->fgAds->TextMatrix(1, 4).toStdString(), "cannot be played");
    display()->TimerSecond_Timer();  // the picture's time is over: the list wraps to the clip
    EXPECT_TRUE(waitUntil([&] { return p->PlayingRow == 1; }, 5000));
    p->PlayListEnd();
  }
}

TEST_F(PlaylistEngineTest, ASingleItemsEndGivesTheTabItsCaptionAndTheRowItsPlayButton) {
  writeList(0, line(1, testclips::picture("one.png", Qt::red), "PNG image", "8"));
  frmCPMediaPlayer* p = panel();
  p->fgAds->setRow(1);
  p->zCmdPlay_Click();
  p->TimerCurrentPosition_Timer();
  p->TimerCurrentPosition_Timer();
  ASSERT_EQ(main.tabText[1], "Image - Playing");
  ASSERT_TRUE(p->zCmdControl[0]->isVisibleTo(p));
  display()->TimerSecond_Timer();  // the picture's time is over
  EXPECT_FALSE(modMain::MediaPlaying);
  EXPECT_EQ(main.tabText[1], "MEDIA PLAYER");
  EXPECT_TRUE(p->pControls->isVisibleTo(p));
  EXPECT_TRUE(p->zCmdPlay->isVisibleTo(p));
  for (auto* b : p->zCmdControl) EXPECT_FALSE(b->isVisibleTo(p));
}

TEST_F(PlaylistEngineTest, RowsNotOnTheDisplayHaveNoStatus) {
  const QString clip = testclips::clip(1);
  const QString pic = testclips::picture("after.png", Qt::red);
  writeList(0, line(1, clip, "MPEG-4 video", "") + line(2, pic, "PNG image", "8"));
  frmCPMediaPlayer* p = panel();
  // The clip ended and a picture followed.
  p->PlayListStart();
  ASSERT_TRUE(waitUntil([&] { return shown() == pic; }, 10000));
  // (The status timer runs as well: a row on the display reads "Playing" or its position and
  // "Playing", by turns.)
  p->TimerCurrentPosition_Timer();
  EXPECT_EQ(p->fgAds->TextMatrix(1, 4), "");
  EXPECT_TRUE(p->fgAds->TextMatrix(2, 4).endsWith("Playing"));
  EXPECT_NE(main.tabText[1], " - ");
  p->PlayListEnd();
  // The clip waits paused behind a picture played after it.
  p->fgAds->setRow(1);
  p->zCmdPlay_Click();
  // Until its first frame it is on its way, and says so.
  p->TimerCurrentPosition_Timer();
  EXPECT_EQ(p->fgAds->TextMatrix(1, 4), "Transitioning");
  ASSERT_TRUE(waitUntil([&] { return display()->wmp->PlayState() == 3 && !display()->Starting(); }, 10000));
  p->TimerCurrentPosition_Timer();
  EXPECT_TRUE(p->fgAds->TextMatrix(1, 4).endsWith("Playing"));
  p->fgAds->setRow(2);
  p->zCmdPlay_Click();
  ASSERT_TRUE(waitUntil([&] { return display()->wmp->PlayState() == 2; }, 5000));
  p->TimerCurrentPosition_Timer();
  p->TimerCurrentPosition_Timer();
  EXPECT_EQ(p->fgAds->TextMatrix(1, 4), "");
  EXPECT_TRUE(p->fgAds->TextMatrix(2, 4).endsWith("Playing"));
}

TEST_F(PlaylistEngineTest, AnEmptyListKeepsItsLookThroughStopsAndStarts) {
  frmCPMediaPlayer* p = panel();  // first start: no list files
  auto expectEmptyLook = [&] {
    for (int i : {0, 2, 3, 4, 5}) {
      EXPECT_FALSE(p->zCmd[i]->Enabled()) << i;
      EXPECT_EQ(p->zCmd[i]->BackColor(), 4210752) << i;
    }
    EXPECT_TRUE(p->zCmd[1]->Enabled());
  };
  expectEmptyLook();
  // What the board switching does at every MATCH tab: the stop of the media panel.
  subsystem::get<IMedia>().MediaStop4Back();
  expectEmptyLook();
  // The remote control starts an empty list.
  subsystem::get<IMedia>().PlayListStart(0);
  EXPECT_FALSE(modMain::MediaPlaylistRunning);
  expectEmptyLook();
  EXPECT_EQ(p->zCmd[0]->Text(), "Start Playlist");
}

TEST_F(PlaylistEngineTest, RemoteSelectSwitchesEvenWhilePlaying) {
  writeList(0, line(1, testclips::picture("a.png", Qt::red), "PNG image", "8"));
  writeList(2, line(1, testclips::picture("b.png", Qt::blue), "PNG image", "8"));
  subsystem::get<IMedia>().PlayListStart(0);
  EXPECT_TRUE(modMain::MediaPlaylistRunning);
  subsystem::get<IMedia>().PlayListSelect(2);
  EXPECT_FALSE(modMain::MediaPlaylistRunning);
  EXPECT_EQ(modMain::ActivePlaylist, 2);
  EXPECT_TRUE(panel()->fgAds->TextMatrix(1, 7).endsWith("b.png"));
  // The picture still shown ends as a single item.
  display()->TimerSecond_Timer();
  EXPECT_FALSE(modMain::MediaPlaying);
  // Board switching's way in: stop and hide.
  subsystem::get<IMedia>().MediaStop4Back();
  subsystem::get<IMedia>().StopAndHide();
  EXPECT_FALSE(display()->isVisible());
}

TEST_F(PlaylistEngineTest, TogglesReachTheDisplay) {
  frmCPMediaPlayer* p = panel();
  EXPECT_TRUE(display()->wmp->Mute());  // the panel's load mutes the window
  p->zCmdExt_Click(2);
  EXPECT_EQ(p->zCmdExt[2]->Tag, "1");
  EXPECT_EQ(p->zCmdExt[2]->BackColor(), 65280);
  EXPECT_FALSE(display()->wmp->Mute());
  EXPECT_EQ(p->ai_vol[0]->Picture().toImage(), p->ai_vol[2]->Picture().toImage());
  p->ai_vol_Click();
  EXPECT_TRUE(display()->wmp->Mute());
  EXPECT_EQ(p->ai_vol[0]->Picture().toImage(), p->ai_vol[1]->Picture().toImage());
  p->zCmdExt_Click(1);
  EXPECT_TRUE(display()->wmp->Loop());
  // The phone's volume goes through the switch: the panel shows what the window does, and the
  // operator's next click turns it off.
  subsystem::get<IMedia>().SetVolume(true);
  EXPECT_FALSE(display()->wmp->Mute());
  EXPECT_EQ(p->zCmdExt[2]->Tag, "1");
  EXPECT_EQ(p->ai_vol[0]->Picture().toImage(), p->ai_vol[2]->Picture().toImage());
  p->zCmdExt_Click(2);
  EXPECT_TRUE(display()->wmp->Mute());
}

// What the phone, the board switching or the end of the program does while a clip of a running
// list is on its way to the display: it arrives as an event of its own at the start of the second
// clip, which the first clip's end started from inside the player's report. It finds the start
// done, and nothing the start uses is taken away under it.
TEST_F(PlaylistEngineTest, WhatArrivesWhileAClipStartsFindsTheStartDone) {
  const QString clip = testclips::clip(1);
  ASSERT_FALSE(clip.isEmpty());
  const QString pic = testclips::picture("phone.png", Qt::green);
  struct Arrival {
    const char* what;
    std::function<void()> act;
    std::function<void()> check;
  };
  IMedia& media = subsystem::get<IMedia>();
  const QList<Arrival> table = {
      {"a board switch ends the list",
       [&] {
         // What the board switching does with the media window.
         if (modMain::MediaPlaylistRunning) media.PlayListEnd();
         media.MediaStop4Back();
         media.StopAndHide();
       },
       [&] {
         ASSERT_TRUE(waitUntil([&] { return display()->wmp->PlayState() == 1; }, 10000));
         EXPECT_FALSE(display()->isVisible()) << "the media window came back over the board";
         EXPECT_FALSE(modMain::MediaPlaylistRunning);
         EXPECT_FALSE(modMain::MediaPlaying);
       }},
      {"the phone starts another list",
       [&] {
         media.PlayListSelect(1);
         media.PlayListStart(0);
       },
       [&] {
         // (The clip's own start has come as far as it goes: loaded, held paused behind the picture.)
         ASSERT_TRUE(waitUntil([&] { return display()->wmp->PlayState() != 9; }, 10000));
         EXPECT_EQ(shown(), pic);
         EXPECT_TRUE(display()->isVisible());
         EXPECT_EQ(modMain::ActivePlaylist, 1);
         EXPECT_EQ(panel()->PlayingRow, 1);
       }},
      {"the program ends",
       [&] { forms::unloadAll(); },
       [&] {
         EXPECT_FALSE(frmBoardMedia::isLoaded());
         EXPECT_FALSE(frmCPMediaPlayer::isLoaded());
       }},
  };
  for (const Arrival& a : table) {
    SCOPED_TRACE(a.what);
    writeList(0, line(1, clip, "MPEG-4 video", "") + line(2, clip, "MPEG-4 video", ""));
    writeList(1, line(1, pic, "PNG image", "8"));
    frmCPMediaPlayer* p = panel();
    p->zCommand_Click(0);
    int starts = 0;
    bool arrived = false;
    QObject::connect(display()->wmp, &MediaPlayerControl::PlayStateChange, [&](int state) {
      if (state == 9 && ++starts == 2)
        QTimer::singleShot(0, [&] {
          a.act();
          arrived = true;
        });
    });
    p->PlayListStart();
    ASSERT_TRUE(waitUntil([&] { return arrived; }, 20000));
    a.check();
    frmCPMediaPlayer::unload();
    frmBoardMedia::unload();
    modMain::MediaPlaylistRunning = modMain::MediaPlaying = false;
  }
}

}  // namespace

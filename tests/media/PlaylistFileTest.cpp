// The playlists' list files: what a load shows and what the next save writes back.
#include <unistd.h>

#include <QFileInfo>
#include <QSemaphore>
#include <QTemporaryDir>
#include <atomic>
#include <limits>

#include "MediaFixture.h"
#include <QTimer>
#include "foundation/Notice.h"
#include "support/ScriptedDialogs.h"
#include "controls/frmGuard.h"
#include "foundation/Notice.h"
#include "foundation/interfaces/IMedia.h"
#include <sys/stat.h>
#include <QElapsedTimer>
#include "foundation/modSettings.h"
#include "media/PlaylistFile.h"
#include "support/CpuTime.h"
#include "support/WaitUntil.h"

namespace {

class PlaylistFileTest : public MediaTest {};

TEST_F(PlaylistFileTest, RoundTripKeepsRowsAroundDamageAndTheTypeOfMissingFiles) {
  const QString pic = testclips::picture("logo.png", Qt::red);
  const QString page = testclips::page("info.html", "info");
  const QString gone = testclips::folder().path() + "/gone.png";
  const QString later = testclips::folder().path() + "/later.xyz";  // kind known only from its type text
  QFile::remove(later);
  struct Case {
    const char* what;
    QString file;          // the list file as stored
    QStringList types;     // type column shown after the load
    QList<bool> missing;   // number cell red
    QString saved;         // the file after SavePlaylist
  };
  const QString l1 = line(7, pic, "PNG image", "8");
  const QString l2 = line(3, page, "HTML document", "10");
  const QString lGone = line(2, gone, "PNG image", "8");
  const QString damaged = "9~broken~PNG~\r\n";
  const QList<Case> cases = {
      {"plain rows, renumbered", l1 + l2, {"PNG image", "HTML document"}, {false, false}, line(1, pic, "PNG image", "8") + line(2, page, "HTML document", "10")},
      {"missing file keeps its stored type", l1 + lGone, {"PNG image", "File Not Found"}, {false, true},
       line(1, pic, "PNG image", "8") + line(2, gone, "PNG image", "8")},
      {"damaged line keeps the rows after it", l1 + damaged + l2, {"PNG image", "File Not Found", "HTML document"}, {false, true, false},
       line(1, pic, "PNG image", "8") + "2~broken~PNG~~~~~~~~\r\n" + line(3, page, "HTML document", "10")},
      {"empty lines are passed over", "\r\n" + l1 + "\r\n", {"PNG image"}, {false}, line(1, pic, "PNG image", "8")},
      {"empty list", "", {}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeList(2, c.file);
    frmCPMediaPlayer* p = frmCPMediaPlayer::get();
    p->zCommand_Click(2);
    ASSERT_EQ(p->fgAds->Rows() - 1, c.types.size());
    for (int r = 1; r < p->fgAds->Rows(); ++r) {
      EXPECT_EQ(p->fgAds->TextMatrix(r, 0), QString::number(r));
      EXPECT_EQ(p->fgAds->TextMatrix(r, 2), c.types[r - 1]);
      EXPECT_EQ(p->fgAds->CellBackColor(r, 0), c.missing[r - 1] ? 210 : 3157293);
    }
    EXPECT_EQ(p->zCmdFileCount[2]->Text(), c.types.isEmpty() ? QString() : QString::number(c.types.size()));
    ASSERT_TRUE(p->SavePlaylist(2));
    EXPECT_EQ(readList(2), c.saved);
    EXPECT_TRUE(readBytes("i_playlist_2.txt").startsWith("\xFF\xFE"));
  }
  // A row stored missing whose file is back plays by its stored type again.
  writeList(0, line(1, later, "MPEG-4 video", ""));
  frmCPMediaPlayer* p = frmCPMediaPlayer::get();
  p->zCommand_Click(0);
  EXPECT_EQ(p->fgAds->TextMatrix(1, 2), "File Not Found");
  EXPECT_EQ(p->RowKind(1), 1);
  p->SavePlaylist(0);
  QFile::copy(testclips::clip(2), later);
  p->zCommand_Click(0);
  EXPECT_EQ(p->fgAds->TextMatrix(1, 2), "MPEG-4 video");
  EXPECT_TRUE(p->RowPlayable(1));
  QFile::remove(later);
}

TEST_F(PlaylistFileTest, BadgesCountEveryListFileAtLoad) {
  const QString pic = testclips::picture("a.png", Qt::red);
  writeList(1, line(1, pic, "PNG image", "8") + line(2, pic, "PNG image", "8"));
  writeList(5, line(1, pic, "PNG image", "8"));
  writeList(6, "");
  frmCPMediaPlayer* p = frmCPMediaPlayer::get();
  const QStringList expected = {"", "2", "", "", "", "1", "", ""};
  for (int n = 0; n < 8; ++n) EXPECT_EQ(p->zCmdFileCount[n]->Text(), expected[n]) << n;
  EXPECT_EQ(p->fgAds->Rows(), 1);  // playlist 1 shown, empty
  EXPECT_FALSE(p->zCmd[0]->Enabled());
  EXPECT_TRUE(p->zCmd[1]->Enabled());
}

TEST_F(PlaylistFileTest, AddDeletePasteAndDeleteAllWriteTheLists) {
  const QString a = testclips::picture("a.png", Qt::red);
  const QString b = testclips::clip(2);
  frmCPMediaPlayer* p = frmCPMediaPlayer::get();
  dialogs.answerOpenFiles({a, b});
  ASSERT_TRUE(playlistFiles::addClip(p));
  ASSERT_EQ(p->fgAds->Rows(), 3);
  EXPECT_EQ(p->fgAds->TextMatrix(1, 3), "8");  // a picture gets the default showing time
  EXPECT_EQ(p->fgAds->TextMatrix(2, 3), "");   // a video none
  EXPECT_EQ(p->zCmdFileCount[0]->Text(), "2");
  EXPECT_EQ(PlaylistFile::Load(p->PlaylistPath(0)).size(), 2);
  EXPECT_TRUE(p->zCmd[0]->Enabled());
  EXPECT_FALSE(p->zCmd[5]->Enabled());

  // Delete Clip: the first click arms, a selection change disarms, two clicks delete.
  p->fgAds->setRow(1);
  p->zCmd_Click(2);
  EXPECT_EQ(p->zCmd[2]->Tag, "1");
  p->fgAds->setRow(2);
  EXPECT_EQ(p->zCmd[2]->Tag, "0");
  p->zCmd_Click(2);
  p->zCmd_Click(2);
  EXPECT_EQ(p->fgAds->Rows(), 2);
  EXPECT_EQ(PlaylistFile::Load(p->PlaylistPath(0)).size(), 1);

  // Copy here, paste into playlist 4.
  p->fgAds->setRow(1);
  p->zCmd_Click(4);
  EXPECT_TRUE(p->zCmd[5]->Enabled());
  p->zCommand_Click(3);
  EXPECT_TRUE(p->zCmd[5]->Enabled());  // an empty list still offers Paste
  p->zCmd_Click(5);
  EXPECT_EQ(p->fgAds->TextMatrix(1, 7), a);
  EXPECT_EQ(PlaylistFile::Load(p->PlaylistPath(3)).size(), 1);
  EXPECT_EQ(p->zCmdFileCount[3]->Text(), "1");
}

// With the settings as the program starts with them, Add Clip offers every type the player plays;
// a chosen file of another type (its name typed into the dialog) is not added, nor is one of a
// type it plays that cannot be played (an empty or truncated clip, a picture that is none), and
// each is said so, in both programs (the player shares this panel).
TEST_F(PlaylistFileTest, AddClipOffersWhatThePlayerPlaysAndTellsWhatItDidNotAdd) {
  modSettings::LoadSettings();
  frmCPMediaPlayer* p = frmCPMediaPlayer::get();
  const QString clip = testclips::clip(1);
  ASSERT_FALSE(clip.isEmpty());
  QFile whole(clip);
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QByteArray bytes = whole.readAll();
  QStringList chosen;
  // (A clip plays whatever ending its name has, from what it holds.)
  for (const char* name : {"c.mkv", "c.webm", "c.m4v", "c.ts", "c.mpg"}) chosen << testclips::file(name, bytes);
  chosen << testclips::movingPicture("moving.webp", {"red", "blue"});
  const int typeless = chosen.size();
  for (const char* name : {"notes.txt", "data.xyz"}) chosen << testclips::file(name, "x");
  chosen << testclips::folder().path() + "/gone.mp4";
  const int unplayable = chosen.size();
  for (const auto& c : testclips::unplayableClips()) chosen << c.path;
  chosen << testclips::file("nothing.png", "this is no picture");
  // A FIFO in a clip's place is never opened, and named.
  const QString fifo = testclips::folder().path() + "/pipe.mp4";
  ASSERT_TRUE(QFile::exists(fifo) || ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
  chosen << fifo;
  dialogs.answerOpenFiles(chosen);
  ASSERT_TRUE(playlistFiles::addClip(p));
  ASSERT_EQ(dialogs.asked().size(), 1);
  ASSERT_EQ(Notice::told().size(), 2);
  for (const char* offered : {"*.mp4", "*.mkv", "*.webm", "*.m4v", "*.ts", "*.mpg", "*.webp", "*.gif", "*.html"})
    EXPECT_TRUE(dialogs.asked()[0].filter.contains(offered)) << offered;
  QStringList added;
  for (int r = 1; r < p->fgAds->Rows(); ++r) added << p->fgAds->TextMatrix(r, 1) + ":" + QString::number(p->RowKind(r));
  EXPECT_EQ(added, (QStringList{"c.mkv:1", "c.webm:1", "c.m4v:1", "c.ts:1", "c.mpg:1", "moving.webp:2"}));
  EXPECT_EQ(PlaylistFile::Load(p->PlaylistPath(0)).size(), 6);
  const auto told = [&](int from, int to) {
    QStringList files;
    for (int i = from; i < to; ++i) files << QDir::toNativeSeparators(chosen[i]);
    return files.join("\r\n");
  };
  EXPECT_EQ(Notice::told()[0],
            "These files are not videos, pictures or web pages a playlist plays and were not added:\r\n" + told(typeless, unplayable));
  EXPECT_EQ(Notice::told()[1], "These files cannot be played and were not added:\r\n" + told(unplayable, chosen.size()));
  dialogs.expectAllAnswered();
}

TEST_F(PlaylistFileTest, AddClipStopsAtTheLimitStillWritesAndSaysSo) {
  modMain::PlaylistMaxFileCount = 10;
  QStringList files;
  for (int i = 0; i < 12; ++i) files << testclips::picture(QStringLiteral("p%1.png").arg(i), Qt::red);
  frmCPMediaPlayer* p = frmCPMediaPlayer::get();
  dialogs.answerOpenFiles(files);
  ASSERT_TRUE(playlistFiles::addClip(p));
  EXPECT_EQ(p->fgAds->Rows() - 1, 10);
  EXPECT_EQ(p->fgAds->TextMatrix(10, 1), "p9.png");
  EXPECT_EQ(PlaylistFile::Load(p->PlaylistPath(0)).size(), 10);
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_EQ(Notice::told()[0], "A playlist holds at most 10 clips: 2 of them not added.");
  // At the limit, Add Clip and Paste add nothing and say so, once while it is told.
  Notice::clearTold();
  dialogs.clearAsked();
  dialogs.answerOpenFiles({files[0]});
  ASSERT_TRUE(playlistFiles::addClip(p));
  p->fgAds->setRow(1);
  p->zCmd_Click(4);  // Copy
  p->zCmd_Click(5);  // Paste
  EXPECT_EQ(p->fgAds->Rows() - 1, 10);
  EXPECT_EQ(dialogs.asked().size(), 1);
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_EQ(Notice::told()[0], "A playlist holds at most 10 clips: 1 of them not added.");
  // Once that notice is gone, the next is told again.
  Notice::clearTold();
  p->zCmd_Click(5);  // Paste
  EXPECT_EQ(Notice::told(), QStringList{"A playlist holds at most 10 clips: 1 of them not added."});
  // Cancelled dialog: nothing happens, nothing is said.
  Notice::clearTold();
  dialogs.clearAsked();
  dialogs.answerOpenFiles({});
  ASSERT_TRUE(playlistFiles::addClip(p));
  EXPECT_EQ(p->fgAds->Rows() - 1, 10);
  EXPECT_EQ(dialogs.asked().size(), 1);
  EXPECT_TRUE(Notice::told().isEmpty());
  dialogs.expectAllAnswered();
}

// Files that are slow to check (a clip on a slow disk, a broken one the player takes long over):
// while Add Clip checks them the program goes on (the boards are filled from this thread, every
// 300 ms), its button is grey, a second Add Clip is refused, and the rows come in afterwards, in
// the order chosen. A list shown or started meanwhile gets nothing, and the operator is told; a
// panel that goes meanwhile is left alone.
// The checking threads share the list of chosen files: a long list checked four files at a
// time, each answer quick, reads it from every thread at once while the panel's own copy goes
// on being read. Every file gets its answer and the list comes in whole, in order.
TEST_F(PlaylistFileTest, ManyFilesCheckedAtOnceShareTheirListSafely) {
  modMain::PlaylistMaxFileCount = 500;
  PlaylistPanel::setPlayableCheck([](const QString& file, int) { return !file.isEmpty(); });
  struct Restore {
    ~Restore() { PlaylistPanel::setPlayableCheck({}); }
  } restore;
  QStringList files;
  for (int i = 0; i < 400; ++i) files << testclips::file(QStringLiteral("clip%1.mp4").arg(i), "checked by the stand-in");
  frmCPMediaPlayer* p = frmCPMediaPlayer::get();
  for (int round = 0; round < 10; ++round) {
    writeList(0, "");
    p->zCommand_Click(1);
    p->zCommand_Click(0);
    dialogs.clearAsked();
    dialogs.answerOpenFiles(files);
    ASSERT_TRUE(playlistFiles::addClip(p));
    ASSERT_EQ(p->fgAds->Rows() - 1, files.size());
    EXPECT_EQ(p->fgAds->TextMatrix(400, 1), "clip399.mp4");
  }
}

TEST_F(PlaylistFileTest, AddClipChecksItsFilesWhileTheProgramGoesOn) {
  // The stand-in for a slow file: each check waits until the test lets it go (at most 10 s).
  QSemaphore letGo;
  std::atomic_int checking{0};
  PlaylistPanel::setPlayableCheck([&](const QString&, int) {
    ++checking;
    letGo.tryAcquire(1, 10000);
    return true;
  });
  struct Restore {
    ~Restore() { PlaylistPanel::setPlayableCheck({}); }
  } restore;
  // The largest gap between two ticks of a 20 ms timer over the next `ticks` ticks.
  QTimer ticker;
  ticker.setInterval(20);
  QElapsedTimer clock;
  QList<qint64> at;
  QObject::connect(&ticker, &QTimer::timeout, [&] { at << clock.elapsed(); });
  const auto largestGap = [&](int ticks) {
    at.clear();
    clock.start();
    at << 0;
    ticker.start();
    const bool ticked = waitUntil([&] { return at.size() > ticks; }, 20000);
    ticker.stop();
    qint64 gap = ticked ? 0 : std::numeric_limits<qint64>::max();
    for (int i = 1; i < at.size(); ++i) gap = qMax(gap, at[i] - at[i - 1]);
    return gap;
  };
  const QString list0 = line(1, testclips::picture("a.png", Qt::red), "PNG image", "8");
  writeList(0, list0);
  writeList(1, "");
  frmCPMediaPlayer* p = frmCPMediaPlayer::get();
  p->zCommand_Click(0);
  QStringList chosen;
  for (const char* name : {"c1.mp4", "c2.mp4", "c3.mp4"}) chosen << testclips::file(name, "a clip that is slow to read");
  const qint64 usualGap = largestGap(10);

  dialogs.answerOpenFiles(chosen);
  p->zCmd_Click(1);
  ASSERT_TRUE(p->CheckingFiles());
  EXPECT_FALSE(p->zCmd[1]->Enabled());
  EXPECT_EQ(p->fgAds->Rows() - 1, 1);
  // The three files are checked at once, and the timer goes on ticking meanwhile.
  EXPECT_TRUE(waitUntil([&] { return checking == 3; }, 10000));
  const qint64 gapWhileChecking = largestGap(15);
  EXPECT_LT(gapWhileChecking, qMax<qint64>(500, 4 * usualGap)) << "usual gap " << usualGap << " ms";
  EXPECT_TRUE(p->CheckingFiles());
  p->zCmd_Click(1);  // refused: no second dialog
  EXPECT_EQ(dialogs.asked().size(), 1);
  EXPECT_TRUE(Notice::told().isEmpty());
  letGo.release(3);
  ASSERT_TRUE(waitUntil([&] { return !p->CheckingFiles(); }, 10000));
  QStringList names;
  for (int r = 1; r < p->fgAds->Rows(); ++r) names << p->fgAds->TextMatrix(r, 1);
  EXPECT_EQ(names, (QStringList{"a.png", "c1.mp4", "c2.mp4", "c3.mp4"}));
  EXPECT_EQ(PlaylistFile::Load(p->PlaylistPath(0)).size(), 4);
  EXPECT_TRUE(p->zCmd[1]->Enabled());

  // Another list shown while the files are checked, and a list started: neither gets the rows.
  const QString told = "A playlist was started or another one shown while this was open: nothing was changed.";
  writeList(0, list0);
  p->zCommand_Click(0);
  struct Meanwhile {
    const char* what;
    std::function<void()> act;
  };
  const QList<Meanwhile> meanwhile = {
      {"list 2 shown", [&] { p->zCommand_Click(1); }},
      {"list 1 started", [&] { p->PlayListStart(0); }},
  };
  for (const Meanwhile& m : meanwhile) {
    SCOPED_TRACE(m.what);
    p->zCommand_Click(0);
    Notice::clearTold();
    dialogs.answerOpenFiles({chosen[0]});
    checking = 0;
    p->zCmd_Click(1);
    ASSERT_TRUE(waitUntil([&] { return checking == 1; }, 10000));
    m.act();
    letGo.release(1);
    ASSERT_TRUE(waitUntil([&] { return !p->CheckingFiles(); }, 10000));
    ASSERT_EQ(Notice::told().size(), 1);
    EXPECT_EQ(Notice::told()[0], told);
    EXPECT_EQ(readList(0), list0);
    EXPECT_EQ(readList(1), "");
    if (modMain::MediaPlaylistRunning) p->PlayListEnd();
  }
  dialogs.expectAllAnswered();

  // The program ends while files are checked: the panel goes, and nothing of the check comes
  // after it.
  p->zCommand_Click(0);
  Notice::clearTold();
  dialogs.answerOpenFiles({chosen[0]});
  checking = 0;
  p->zCmd_Click(1);
  ASSERT_TRUE(waitUntil([&] { return checking == 1; }, 10000));
  letGo.release(1);
  frmCPMediaPlayer::unload();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_TRUE(Notice::told().isEmpty());
  EXPECT_EQ(readList(0), list0);
}

TEST_F(PlaylistFileTest, DamagedLinesAreToldOnceWithTheirFileAndCount) {
  const QString pic = testclips::picture("ok.png", Qt::red);
  writeList(0, line(1, pic, "PNG image", "8") + "2~broken~\r\n" + "3~\r\n" + line(4, pic, "PNG image", "8"));
  writeList(1, line(1, pic, "PNG image", "8"));
  // Loaded hidden (at the program's start): told when the panel is first shown.
  frmCPMediaPlayer* p = frmCPMediaPlayer::get();
  EXPECT_EQ(p->fgAds->Rows() - 1, 4);
  EXPECT_TRUE(Notice::told().isEmpty());
  p->show();
  ASSERT_TRUE(waitUntil([&] { return !Notice::told().isEmpty(); }, 5000));
  EXPECT_EQ(Notice::told()[0], "2 line(s) of the list file " + path("i_playlist_0.txt") + " could not be read.");
  // Selected again, the same file is not told again; once it changed, it is.
  p->zCommand_Click(1);
  p->zCommand_Click(0);
  EXPECT_EQ(Notice::told().size(), 1);
  writeList(0, "1~broken~\r\n");
  p->zCommand_Click(0);
  // (Told once the tab click is done, not from inside it.)
  EXPECT_EQ(Notice::told().size(), 1);
  ASSERT_TRUE(waitUntil([&] { return Notice::told().size() == 2; }, 5000));
  EXPECT_TRUE(Notice::told()[1].startsWith("1 line(s) of the list file "));
  dialogs.expectAllAnswered();
}

// A file in a playlist's place that holds no list (plain text in any 8-bit encoding, a link to a
// system file) is told and set aside at the panel's load, before a clip added to the empty list
// is written there; what a link pointed at keeps every byte.
TEST_F(PlaylistFileTest, AFileThatHoldsNoListIsSetAsideBeforeTheListIsWritten) {
  const QString pic = testclips::picture("a.png", Qt::red);
  QTemporaryDir outside;
  const QString system = outside.path() + "/system-file";
  const QByteArray ascii = "system-file-content\n";
  {
    QFile f(system);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(ascii) == ascii.size());
  }
  const struct {
    const char* name;
    QByteArray bytes;  // empty: a link to the system file
  } cases[] = {
      {"ASCII", ascii},
      {"UTF-8 without a mark", QString::fromUtf8("1~a.png~PNG image~8~~~~/x/a.png~~~\r\nMüller\r\n").toUtf8()},
      {"link to a system file", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString list = path("i_playlist_0.txt"), aside = list + ".not-a-list";
    QFile::remove(list);
    QFile::remove(aside);
    if (c.bytes.isEmpty()) ASSERT_TRUE(QFile::link(system, list));
    else writeBytes("i_playlist_0.txt", c.bytes);
    dialogs.clearAsked();
    Notice::clearTold();
    frmCPMediaPlayer* p = frmCPMediaPlayer::get();
    EXPECT_TRUE(dialogs.asked().isEmpty()) << "told without a box";
    ASSERT_EQ(Notice::told().size(), 1);
    EXPECT_TRUE(Notice::told()[0].contains(list + " holds no list")) << Notice::told()[0].toStdString();
    EXPECT_TRUE(Notice::told()[0].contains(aside)) << Notice::told()[0].toStdString();
    EXPECT_EQ(p->fgAds->Rows(), 1);
    EXPECT_EQ(QFileInfo(aside).isSymLink(), c.bytes.isEmpty());
    EXPECT_EQ(readBytes("i_playlist_0.txt.not-a-list"), c.bytes.isEmpty() ? ascii : c.bytes);

    dialogs.answerOpenFiles({pic});
    ASSERT_TRUE(playlistFiles::addClip(p));
    EXPECT_FALSE(QFileInfo(list).isSymLink());
    EXPECT_EQ(readList(0), line(1, pic, "PNG image", "8"));
    QFile f(system);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), ascii);
    frmCPMediaPlayer::unload();
  }
}

// Delete All removes every list file; the lists it could not remove (a folder the program may not
// write) are told and shown as they are stored. Runs as an ordinary user only.
TEST_F(PlaylistFileTest, PermissionListsThatDeleteAllCannotRemoveAreToldAndShown) {
  if (::geteuid() == 0) GTEST_SKIP() << "root removes files from any folder; this case runs as an ordinary user";
  const QString pic = testclips::picture("a.png", Qt::red);
  writeList(0, line(1, pic, "PNG image", "8") + line(2, pic, "PNG image", "8"));
  writeList(3, line(1, pic, "PNG image", "8"));
  frmCPMediaPlayer* p = frmCPMediaPlayer::get();
  ASSERT_TRUE(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner));
  p->DeleteAllPlaylists();
  QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ASSERT_EQ(Notice::told().size(), 1);
  const QString told = Notice::told()[0];
  EXPECT_TRUE(told.startsWith("The list could not be saved.")) << told.toStdString();
  EXPECT_TRUE(told.contains(path("i_playlist_0.txt")) && told.contains(path("i_playlist_3.txt"))) << told.toStdString();
  EXPECT_EQ(p->fgAds->Rows() - 1, 2);
  EXPECT_EQ(p->zCmdFileCount[0]->Text(), "2");
  EXPECT_EQ(p->zCmdFileCount[3]->Text(), "1");
}

TEST_F(PlaylistFileTest, DurationEditsAreClampedAndOnlyForPicturesAndPages) {
  writeList(0, line(1, testclips::picture("a.png", Qt::red), "PNG image", "") + line(2, testclips::clip(2), "MPEG-4 video", ""));
  frmCPMediaPlayer* p = frmCPMediaPlayer::get();
  // Selecting a picture row raises an empty showing time to the default.
  EXPECT_EQ(p->fgAds->TextMatrix(1, 3), "8");
  bool cancel = false;
  emit p->fgAds->BeforeEdit(2, 3, cancel);
  EXPECT_TRUE(cancel);
  cancel = false;
  emit p->fgAds->BeforeEdit(1, 1, cancel);
  EXPECT_TRUE(cancel);
  cancel = false;
  emit p->fgAds->BeforeEdit(1, 3, cancel);
  EXPECT_FALSE(cancel);
  const QList<QPair<QString, QString>> table = {{"75", "60"}, {"abc", "8"}, {"3", "8"}, {"12.5", "12.5"}, {"60", "60"}};
  for (const auto& [typed, kept] : table) {
    p->fgAds->setTextMatrix(1, 3, typed);
    emit p->fgAds->AfterEdit(1, 3);
    EXPECT_EQ(p->fgAds->TextMatrix(1, 3), kept) << typed.toStdString();
  }
}

// A list file far longer than a playlist holds (the phone starting it) loads its first rows at
// once, and the operator is told how many were left out; its badge counts what loads.
TEST_F(PlaylistFileTest, AListLongerThanAPlaylistHoldsLoadsItsFirstRowsAtOnce) {
  const QString pic = testclips::picture("long.png", Qt::red);
  const struct {
    int setting, rows, kept;
  } cases[] = {{50, 100000, 50}, {32767, 20000, PlaylistPanel::MostRows}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    modMain::PlaylistMaxFileCount = c.setting;
    QString text;
    text.reserve(c.rows * 120);
    for (int i = 1; i <= c.rows; ++i) text += line(i, pic, "PNG image", "8");
    writeList(2, text);
    frmCPMediaPlayer* p = frmCPMediaPlayer::get();
    p->show();
    Notice::clearTold();
    const CpuTimer held(CpuTimer::ThisThread);
    subsystem::get<IMedia>().PlayListSelect(2);
    const qint64 ms = held.elapsedMs();
    EXPECT_EQ(p->fgAds->Rows() - 1, c.kept);
    EXPECT_EQ(p->fgAds->TextMatrix(c.kept, 0), QString::number(c.kept));
    EXPECT_EQ(p->fgAds->TextMatrix(c.kept, 7), pic);
    EXPECT_EQ(p->zCmdFileCount[2]->Text(), QString::number(c.kept));
    // The work of the load, in processor time, which busy processes beside it stretch little
    // (half a second; the bound leaves room for the sanitizers' slower code, which took 3 s beside
    // busy processes on every core); every line taken in as a row took minutes.
    EXPECT_LT(ms, 10000);
    ASSERT_TRUE(waitUntil([&] { return Notice::told().size() == 1; }, 5000));
    EXPECT_EQ(Notice::told()[0],
              QStringLiteral("A playlist holds at most %1 clips: %2 rows of its list file were not loaded, and the next "
                             "save of the list leaves them out.\r\n%3")
                  .arg(c.kept)
                  .arg(c.rows - c.kept)
                  .arg(path("i_playlist_2.txt")));
    // The badges at the next load count what loads too.
    frmCPMediaPlayer::unload();
    EXPECT_EQ(frmCPMediaPlayer::get()->zCmdFileCount[2]->Text(), QString::number(c.kept));
    frmCPMediaPlayer::unload();
    dialogs.expectAllAnswered();
  }
}

// A row whose file is not there to play reads "File Not Found" in red, whether it is missing or
// something that is no file (a FIFO, a device, a folder) stands in its place, and a running list
// passes over it without handing it to the display.
TEST_F(PlaylistFileTest, ARowOfNoFileReadsFileNotFoundLikeAMissingOne) {
  QTemporaryDir dir;
  const QString fifo = dir.path() + "/fifo.mp4";
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  ASSERT_TRUE(QDir().mkpath(dir.path() + "/folder.png"));
  const QString pic = testclips::picture("there.png", Qt::red);
  const QStringList gone = {fifo, "/dev/zero", dir.path() + "/folder.png", dir.path() + "/missing.mp4"};
  QString text;
  for (int i = 0; i < gone.size(); ++i) text += line(i + 1, gone[i], i == 2 ? "PNG image" : "MPEG-4 video", "");
  writeList(0, text + line(5, pic, "PNG image", "8"));
  frmCPMediaPlayer* p = frmCPMediaPlayer::get();
  for (int r = 1; r <= gone.size(); ++r) {
    SCOPED_TRACE(gone[r - 1].toStdString());
    EXPECT_EQ(p->fgAds->TextMatrix(r, 2), "File Not Found");
    EXPECT_EQ(p->fgAds->CellBackColor(r, 0), 210);
    EXPECT_FALSE(p->RowPlayable(r));
  }
  EXPECT_EQ(p->fgAds->TextMatrix(5, 2), "PNG image");
  EXPECT_EQ(p->fgAds->CellBackColor(5, 0), 3157293);
  p->PlayListStart();
  EXPECT_EQ(p->PlayingRow, 5);
  EXPECT_EQ(frmBoardMedia::get()->ai->Tag, pic);
  EXPECT_EQ(frmBoardMedia::get()->MediaCurrent(), "");
  p->PlayListEnd();
}

// The phone acts while a question of the panel is open (the file dialog, a confirmation): it
// starts a list, or shows another one. The answer then changes nothing of a list it was not asked
// about, nor of a list that plays, and the operator is told.
TEST_F(PlaylistFileTest, WhatThePhoneDoesWhileAQuestionIsOpenIsNotUndone) {
  struct PhoneDuringTheDialog : ScriptedDialogs {
    std::function<void()> meanwhile;
    QStringList openFiles(QWidget* owner, const QString& title, const QString& filter, const QString& folder) override {
      if (meanwhile) std::exchange(meanwhile, nullptr)();
      return ScriptedDialogs::openFiles(owner, title, filter, folder);
    }
  } phone;
  Dialogs::setProvider(&phone);
  const QString a = testclips::picture("a.png", Qt::red), b = testclips::picture("b.png", Qt::blue);
  const QString list0 = line(1, a, "PNG image", "8") + line(2, a, "PNG image", "8"), list1 = line(1, b, "PNG image", "8");
  writeList(0, list0);
  writeList(1, list1);
  frmCPMediaPlayer* p = frmCPMediaPlayer::get();
  IMedia& media = subsystem::get<IMedia>();
  const QString told = "A playlist was started or another one shown while this was open: nothing was changed.";

  // Add Clip: list 2 starts while the files are chosen.
  phone.meanwhile = [&] {
    media.PlayListSelect(1);
    media.PlayListStart(0);
  };
  phone.answerOpenFiles({testclips::picture("c.png", Qt::green)});
  ASSERT_TRUE(playlistFiles::addClip(p));
  ASSERT_EQ(phone.asked().size(), 1);
  EXPECT_EQ(Notice::told(), QStringList{told});
  EXPECT_EQ(p->fgAds->Rows() - 1, 1);
  EXPECT_EQ(readList(0), list0);
  EXPECT_EQ(readList(1), list1);
  media.PlayListEnd();

  // Delete Playlist: list 1 is shown again while the question is open.
  phone.clearAsked();
  Notice::clearTold();
  QTimer::singleShot(0, [&] {
    media.PlayListSelect(0);
    frmGuard::get()->zCmdYes_Click();
  });
  p->zCmd_Click(3);
  EXPECT_EQ(p->fgAds->Rows() - 1, 2);
  EXPECT_EQ(readList(0), list0);
  EXPECT_EQ(readList(1), list1);
  EXPECT_TRUE(phone.asked().isEmpty());
  EXPECT_EQ(Notice::told(), QStringList{told});

  // Delete All Playlists: a list starts while the question is open.
  phone.clearAsked();
  Notice::clearTold();
  QTimer::singleShot(0, [&] {
    media.PlayListStart(0);
    frmGuard::get()->zCmdYes_Click();
  });
  p->zCommandClearAll_Click();
  EXPECT_TRUE(modMain::MediaPlaylistRunning);
  EXPECT_EQ(readList(0), list0);
  EXPECT_EQ(readList(1), list1);
  EXPECT_TRUE(phone.asked().isEmpty());
  EXPECT_EQ(Notice::told(), QStringList{told});
  media.PlayListEnd();
  phone.expectAllAnswered();
  Dialogs::setProvider(&dialogs);
}

// A list whose save failed is saved again before another list is shown, and its failure is told
// by a notice, which holds nothing: the tab shows the list the operator asked for at once, and the
// phone's list start right after it runs as any other.
TEST_F(PlaylistFileTest, ASaveFailureIsToldWithoutHoldingTheTabOrThePhone) {
  const QString a = testclips::picture("a.png", Qt::red), b = testclips::picture("b.png", Qt::blue);
  writeList(2, line(1, b, "PNG image", "8"));
  frmCPMediaPlayer* p = frmCPMediaPlayer::get();
  // The list's file cannot be written: a folder stands in its place.
  ASSERT_TRUE(QDir().mkpath(path("i_playlist_0.txt")));
  dialogs.answerOpenFiles({a});
  ASSERT_TRUE(playlistFiles::addClip(p));
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(Notice::told()[0].startsWith("The list could not be saved."));
  // Told again before the tab's load, which goes on at once.
  Notice::clearTold();
  dialogs.clearAsked();
  p->zCommand_Click(1);
  EXPECT_TRUE(dialogs.asked().isEmpty());
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(Notice::told()[0].startsWith("The list could not be saved."));
  EXPECT_EQ(modMain::ActivePlaylist, 1);
  IMedia& media = subsystem::get<IMedia>();
  media.PlayListSelect(2);
  media.PlayListStart(0);
  EXPECT_TRUE(modMain::MediaPlaylistRunning);
  EXPECT_EQ(modMain::ActivePlaylist, 2);
  ASSERT_EQ(p->fgAds->Rows() - 1, 1);
  EXPECT_EQ(p->fgAds->TextMatrix(1, 7), b);
  EXPECT_EQ(frmBoardMedia::get()->ai->Tag, b);
  media.PlayListEnd();
}

}  // namespace


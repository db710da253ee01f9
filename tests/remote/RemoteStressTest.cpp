// The whole program with several phones at once: random interleavings of the phone's commands
// (the board kinds, playlist starts with 1 s clips and a picture of 6000 x 6000 pixels, shows and
// hides, names and the clock, requests without the PIN or with a wrong one from other addresses)
// while the operator's message boxes come and go, the operator stops and plays media and switches
// to the chroma-key board, and busy processes load every core. Nothing crashes, nothing a request
// without the right PIN sent ever reaches the match, and every tap a phone was answered for
// counts once.
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "StressSupport.h"
#include "boards/windows/frmBoardGoal.h"
#include "foundation/MatchState.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "match/MDIMain.h"
#include "match/frmCPBoard.h"
#include "media/frmCPMediaPlayer.h"
#include "platform/Dialogs.h"
#include "platform/database/Database.h"
#include "remote/RemoteServer.h"
#include "support/PlaylistFiles.h"
#include "support/TestClips.h"
#include "support/WaitUntil.h"
#include "tour/ProgramFixture.h"

namespace {

const std::string kStressPin = "804179";

using namespace stress;

}  // namespace

class RemoteStressTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // Clips of a second, a picture of 6000 x 6000 pixels at the head of a list, both playlist
    // engines; the board small, the remote on a free port with the PIN.
    clip = testclips::clip(1, 160, 90);
    big = testclips::largePicture(QStringLiteral("big.png"), QStringLiteral("red"), 6000, 6000);
    small = testclips::picture(QStringLiteral("small.png"), Qt::blue);
    ASSERT_FALSE(clip.isEmpty());
    ASSERT_FALSE(big.isEmpty());
    using playlistFiles::line;
    const auto list = [this](const QString& file, const QString& rows) { writeBytes(file, playlistFiles::listBytes(rows)); };
    list("i_playlist_0.txt", line(1, big, "PNG image", "2") + line(2, clip, "MPEG-4 video", "") + line(3, small, "PNG image", "2"));
    list("i_playlist_1.txt", line(1, clip, "MPEG-4 video", "") + line(2, big, "PNG image", "2"));
    list("i_playlist_2.txt", line(1, clip, "MPEG-4 video", "") + line(2, clip, "MPEG-4 video", ""));
    list("i_addlist_0.txt", line(1, big, "PNG image", "2") + line(2, clip, "MPEG-4 video", ""));
    list("i_addlist_1.txt", line(1, clip, "MPEG-4 video", "") + line(2, small, "PNG image", "2"));
    ASSERT_NO_FATAL_FAILURE(smallBoardAndRemote(QString::fromStdString(kStressPin), "10"));
  }
  void TearDown() override {
    stop.all();
    for (Phone* p : phones()) p->join();
    if (watch.panel) MatchState::install(watch.panel);
    Dialogs::setProvider(&dialogs);
    remote::server().Reset();
    ProgramTest::TearDown();
  }
  std::vector<Phone*> phones() { return {&tapHome, &tapGuest, &director, &stranger, &guesser}; }
  // The phones whose scripts set the test's length; the others keep on until they are done.
  std::vector<Phone*> scripted() { return {&tapHome, &tapGuest, &director}; }

  // An operator's hand on the program, now and then, as long as no box is open.
  void operatorActs(std::mt19937& random) {
    if (reads.open > 0) return;
    switch (std::uniform_int_distribution<int>(0, 8)(random)) {
      case 0: Dialogs::msgBox(QStringLiteral("The referee asks for the clock."), Dialogs::vbOKOnly); break;
      case 1: frmCPMediaPlayer::get()->zCmdControl_Click(1); break;    // stop
      case 2: frmCPMediaPlayer::get()->zCmdPlay_Click(); break;        // play the chosen row
      case 3:  // the chroma-key board
        frmCPBoard::get()->zBoard_Click(2);
        break;
      case 4: frmBoardGoal::get().StartForm("H", "9", "Adams", "", "23'", false, "", "*", true, false); break;
      case 5: MDIMain::get()->zCommand_Click(0); break;                 // MATCH: overlays and media go
      case 6: {
        // The scoreboard's page cannot be written for a while: a board switch from a phone then
        // is refused, answered as not done and told by a notice.
        const QString page = path("kx_common/html/board_st.html");
        if (QFileInfo(page).isDir()) {
          QDir(page).removeRecursively();
        } else {
          QFile::remove(page);
          QDir().mkpath(page);
        }
        break;
      }
      default:
        // Time passes: the playlist-start lock opens again sooner than 5 s, so more starts meet.
        remote::server().Commands.Timer_Request_Timer();
        break;
    }
  }

  QString clip, big, small;
  Stop stop;
  Phone tapHome, tapGuest, director, stranger, guesser;
  MatchWatch watch;
  OperatorReads reads;
};

TEST_F(RemoteStressTest, PhonesOperatorAndMediaInterleavedForAFewHundredRounds) {
  const unsigned seed = qEnvironmentVariableIsSet("KX_STRESS_SEED") ? qgetenv("KX_STRESS_SEED").toUInt()
                                                                    : QRandomGenerator::global()->generate();
  std::cout << "seed " << seed << " (KX_STRESS_SEED repeats the run)" << std::endl;
  std::mt19937 random(seed);

  ASSERT_NO_FATAL_FAILURE(startIn("EN"));
  ASSERT_TRUE(remote::server().Listening());
  const quint16 port = remote::server().Sck.LocalPort();
  ASSERT_EQ(modMain::RemotePin, QString::fromStdString(kStressPin));
  remote::server().BusyWindowMs = 100;       // a phone's double tap still runs once
  remote::server().MaxPinFailures = 1 << 20;  // the guessers stay at the parser all along
  remote::server().MaxStrangerPinFailures = 1 << 20;

  watch.panel = &MatchState::current();
  watch.forbidden = {QStringLiteral("HACKED"), QStringLiteral("PWNED")};
  MatchState::install(&watch);
  Dialogs::setProvider(&reads);

  // The scripts: two phones that only tap a score up, the director's phone with every command,
  // a stranger without the PIN and a guesser with wrong ones.
  const std::string pin = "pin=" + kStressPin;
  for (int i = 0; i < 30; ++i) {
    tapHome.queries.push_back(pin + "&cmd=set_home_score_up" + (i % 5 == 0 ? "&web=yes" : ""));
    tapGuest.queries.push_back(pin + "&cmd=set_guest_score_up");
  }
  const std::vector<std::string> commands = {
      "cmd=click&value=st&web=yes", "cmd=click&value=sp&web=yes", "cmd=click&value=ad&web=yes",
      "cmd=start_playlist&value=1", "cmd=start_playlist&value=2", "cmd=start_playlist&value=3",
      "cmd=start_playlist_ad_screen&value=1", "cmd=start_playlist_ad_screen&value=2",
      "cmd=click&value=show_clock", "cmd=click&value=show_added", "cmd=set_chronometer&value=play",
      "cmd=set_chronometer&value=pause", "cmd=set_chronometer&value=stop", "cmd=set_chronometer&value=!!3",
      "cmd=set_home_team&value=Home_Side", "cmd=set_guest_team&value=Away+Side", "cmd=line_text_1&value=Derby+day",
      "cmd=match", "cmd=volume&value=1", "cmd=volume&value=0", "web=yes", "cmd=click&value=first_half",
      "cmd=set_home_team&value=\xff\xfe\xc0", "cmd=set_guest_team&value=%FF%FE"};
  for (int i = 0; i < 60; ++i) director.queries.push_back(pin + "&" + pick(random, commands));
  const std::vector<std::string> strangers = {
      "a&b&c&cmd=set_guest_team&value=HACKED", "cmd=set_home_score&value=77", "cmd=click&value=ad",
      "pin=&cmd=set_home_team&value=HACKED", "xpin=" + kStressPin + "&cmd=set_home_team&value=HACKED",
      "cmd=start_playlist&value=1&cmd=set_guest_team&value=HACKED"};
  const std::vector<std::string> guesses = {
      "pin=000000&x=1&y=2&cmd=set_home_team&value=PWNED", "pin=" + kStressPin + "0&cmd=set_guest_score&value=77",
      "pin=" + kStressPin + "&pin=1&cmd=set_home_team&value=PWNED", "pin=80417&cmd=click&value=sp",
      "pin=" + kStressPin + "%FF&cmd=set_guest_team&value=PWNED", "pin=%20" + kStressPin + "x&cmd=set_home_score&value=77"};
  for (int i = 0; i < 60; ++i) {
    stranger.queries.push_back(pick(random, strangers));
    guesser.queries.push_back(pick(random, guesses));
  }
  // The stranger and the guesser ask far more often than a phone taps: whenever a command lets
  // the event loop run, one of theirs is likely to come in.
  tapHome.address = "127.0.0.4";
  tapGuest.address = "127.0.0.5";
  director.address = "127.0.0.6";
  stranger.address = "127.0.0.7";
  guesser.address = "127.0.0.8";

  BusyProcesses busy;
  for (Phone* p : scripted()) p->start(port, stop, static_cast<unsigned>(random()), 250);
  for (Phone* p : {&stranger, &guesser}) p->start(port, stop, static_cast<unsigned>(random()), 60, true);
  QElapsedTimer run;
  run.start();

  // The operator's hand comes every few hundred milliseconds until the phones are done, within
  // the test's time.
  QTimer hand;
  hand.setSingleShot(true);
  QObject::connect(&hand, &QTimer::timeout, [&] {
    operatorActs(random);
    hand.start(std::uniform_int_distribution<int>(200, 700)(random));
  });
  hand.start(300);
  // The phones get through their scripts as fast as the program answers them: a sanitized build
  // beside a busy loop per core answers several times slower than a plain one. The program must
  // keep answering: no answer to any of them for twice the time a phone waits for one is a program
  // that stopped answering. The whole run stays within the time limit of its test entry.
  const int seconds = qEnvironmentVariableIsSet("KX_STRESS_SECONDS") ? qEnvironmentVariableIntValue("KX_STRESS_SECONDS") : 240;
  const qint64 stalledMs = 60000;
  const auto scriptsDone = [&] {
    for (Phone* p : scripted())
      if (!p->done) return false;
    return true;
  };
  int replies = 0;
  QElapsedTimer sinceReply;
  sinceReply.start();
  waitUntil([&] {
    int now = 0;
    for (Phone* p : scripted()) now += p->replies;
    if (now != replies) {
      replies = now;
      sinceReply.start();
    }
    return scriptsDone() || sinceReply.elapsed() > stalledMs;
  }, seconds * 1000);
  const bool finished = scriptsDone();
  const qint64 quietMs = sinceReply.elapsed();
  const qint64 ranMs = run.elapsed();
  hand.stop();
  stop.all();
  // Whatever still runs comes to an end (a phone waits for its last reply).
  for (Phone* p : phones()) {
    while (!p->done) QTest::qWait(10);
    p->join();
  }
  EXPECT_TRUE(finished) << "the phones were answered " << replies << " times in " << ranMs / 1000 << " s, the last "
                        << quietMs / 1000 << " s before the end (a stop after " << stalledMs / 1000
                        << " s without one, or at " << seconds << " s)";

  size_t rounds = 0;
  for (Phone* p : phones()) rounds += p->bodies.size();
  // A tap from the control page is answered with the page, which says so when it did not run.
  const int homeTaps = tapHome.answered("<html>!set_home_score_up</html>") +
                       static_cast<int>(std::count_if(tapHome.bodies.begin(), tapHome.bodies.end(), [](const std::string& b) {
                         return b.rfind("\r\n<!DOCTYPE html>", 0) == 0 && b.find("NOT RUN: ") == std::string::npos;
                       }));
  const int guestTaps = tapGuest.answered("<html>!set_guest_score_up</html>");
  std::cout << rounds << " requests in " << ranMs / 1000 << " s (" << director.bodies.size() << " of the director, "
            << stranger.bodies.size() + guesser.bodies.size() << " without the PIN); taps answered: home " << homeTaps
            << ", guest " << guestTaps << "; " << reads.told << " message boxes" << std::endl;
  EXPECT_GE(director.bodies.size() + tapHome.bodies.size() + tapGuest.bodies.size(), 120u);
  EXPECT_GT(homeTaps + guestTaps, 0);

  // Nothing a request without the right PIN sent reached the match, in the program or its file.
  EXPECT_TRUE(watch.seen.isEmpty()) << watch.seen.join(", ").toStdString();
  for (const std::string& b : stranger.bodies) EXPECT_TRUE(b.empty() || b.find("?PIN/SYNTAX ERROR") != std::string::npos) << b;
  for (const std::string& b : guesser.bodies) EXPECT_TRUE(b.empty() || b.find("?PIN/SYNTAX ERROR") != std::string::npos) << b;
  const QString saved = QString::fromUtf16(reinterpret_cast<const char16_t*>(readBytes("kx_open.ini").constData()),
                                           readBytes("kx_open.ini").size() / 2);
  EXPECT_FALSE(saved.contains("HACKED") || saved.contains("PWNED"));

  // Each tap a phone was answered for counts once, none that was not.
  EXPECT_EQ(MatchState::get(MatchState::HomeScore), QString::number(homeTaps));
  EXPECT_EQ(MatchState::get(MatchState::GuestScore), QString::number(guestTaps));
}

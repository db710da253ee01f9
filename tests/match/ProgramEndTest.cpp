// The real program, started as the operator starts it (offscreen), ended in the ways a program
// ends: a kill in the middle of a match, and the system's end signals while a start-up message
// waits for its OK. The match is driven and read back through the remote control on loopback.
#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <functional>
#include <QImage>
#include <csignal>
#include <memory>

#include "RunningProgram.h"
#include "foundation/Notice.h"
#include "foundation/Subsystem.h"
#include "foundation/modDatabase.h"
#include "foundation/modINI.h"
#include "foundation/modSettings.h"
#include "platform/FlatCheckBox.h"
#include "platform/FlatEdit.h"
#include "platform/database/Database.h"
#include "remote/Remote.h"
#include "remote/RemoteServer.h"
#include "remote/frmCP_S_Remote.h"
#include "support/FreePort.h"
#include "support/WaitUntil.h"

namespace {

using ProgramEndTest = RunningProgramTest;

TEST_F(ProgramEndTest, AKillInTheSecondHalfBringsScorePeriodAndRunningClockBack) {
  prepareRemote();
  start();
  // Each command from a phone of its own: none waits out another's double-tap window.
  ASSERT_TRUE(command("&cmd=set_home_score&value=1", "<html>!set_home_score</html>", "127.0.0.11"));
  ASSERT_TRUE(command("&cmd=set_guest_score&value=1", "<html>!set_guest_score</html>", "127.0.0.12"));
  ASSERT_TRUE(command("&cmd=click&value=second_half", "<html>!click</html>", "127.0.0.13"));
  ASSERT_TRUE(command("&cmd=set_chronometer&value=play", "<html>!set_chronometer</html>", "127.0.0.14"));
  ASSERT_TRUE(savedUntil([&] {
    return saved("Match Live") == "1" && saved("Home Score") == "1" && saved("Guest Score") == "1" &&
           saved("Period") == "1" && saved("Clock Running") == "1" && saved("Clock Ms").toLongLong() >= 2000;
  }));

  program.kill();  // SIGKILL: no handler, no unload, no save
  ASSERT_TRUE(program.waitForFinished(10000));
  const qint64 killedAt = saved("Clock Ms").toLongLong();
  const QString killedSave = saved("Clock Saved At");
  ASSERT_EQ(saved("Match Live"), "1");

  // Down for the seconds of the new start, as the referee's watch runs on.
  start();
  const QString page = controlPage(StartMs);  // a start may take a while on a busy machine
  ASSERT_FALSE(page.isEmpty());
  EXPECT_TRUE(page.contains("PAUSE")) << "the clock runs on";
  // The restored run's saves show its clock ahead of the last save by the whole time since that
  // save, the time the program was down included, in the second half.
  ASSERT_TRUE(savedUntil([&] { return saved("Clock Saved At") != killedSave && saved("Clock Ms").toLongLong() > 0; }));
  const qint64 sinceKilledSave = QDateTime::fromString(killedSave, Qt::ISODateWithMs)
                                     .msecsTo(QDateTime::fromString(saved("Clock Saved At"), Qt::ISODateWithMs));
  EXPECT_GT(sinceKilledSave, 2000) << "the program was down for a few seconds at least";
  EXPECT_NEAR(saved("Clock Ms").toLongLong() - killedAt, sinceKilledSave, 1000);
  EXPECT_EQ(saved("Period"), "1");
  EXPECT_EQ(saved("Home Score"), "1");
  EXPECT_EQ(saved("Guest Score"), "1");
  EXPECT_GE(saved("Clock").section(':', 0, 0).toInt(), 45) << saved("Clock").toStdString();

  // An orderly end (the system's end signal) clears the flag: the next run starts fresh.
  program.terminate();
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(saved("Match Live"), "");
  start();
  const QString fresh = controlPage(StartMs);
  ASSERT_FALSE(fresh.isEmpty());
  EXPECT_TRUE(fresh.contains(">PLAY<")) << "the clock stands";
  program.terminate();
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(saved("Home Score"), "0");
  EXPECT_EQ(saved("Period"), "0");
}

// A start-up message waits for its OK (here: the database is missing). Ctrl+C and SIGTERM end
// the program there as anywhere else, in order (the lock is given back), also when the program
// was started with those signals ignored.
TEST_F(ProgramEndTest, EndSignalsEndTheProgramWhileAStartUpMessageWaits) {
  for (const bool ignored : {false, true}) {
    for (const int number : {SIGTERM, SIGINT}) {
      SCOPED_TRACE(testing::Message() << "signal " << number << (ignored ? " ignored at start" : ""));
      QFile::remove(path("kx6.db"));
      start(ignored);
      // The lock is taken just before the database is looked for.
      ASSERT_TRUE(savedUntil([&] { return QFile::exists(path("kx6.lock")); }));
      QElapsedTimer t;
      t.start();
      while (program.state() != QProcess::NotRunning && t.elapsed() < 20000) {
        ::kill(static_cast<pid_t>(program.processId()), number);
        program.waitForFinished(200);
      }
      ASSERT_EQ(program.state(), QProcess::NotRunning) << "still running " << t.elapsed() << " ms after the signal";
      EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
      EXPECT_FALSE(QFile::exists(path("kx6.lock")));
    }
  }
}

// The system ends the program while the operator is told of a fault (a phone's board switch whose
// page cannot be written: the phone is answered that it was not done, the operator is told by a
// notice that holds nothing): the phone goes on being served, and the orderly end follows, the
// match saved as an orderly end saves it.
TEST_F(ProgramEndTest, AnEndSignalWhileAFaultIsToldEndsInOrder) {
  prepareRemote();
  start();
  ASSERT_TRUE(command("&cmd=set_home_score&value=3", "<html>!set_home_score</html>"));
  ASSERT_TRUE(savedUntil([&] { return saved("Home Score") == "3" && saved("Match Live") == "1"; }));
  const QString page = path("kx_common/html/board_st.html");
  QFile::remove(page);
  ASSERT_TRUE(QDir().mkpath(page));
  const QString switched = request("&cmd=click&value=sp");
  EXPECT_TRUE(switched.isEmpty() || switched.contains("<html>?click<br>?NOT DONE: The board")) << switched.toStdString();
  // The next command is served: nothing waits for the operator.
  ASSERT_TRUE(command("&cmd=set_home_score&value=4", "<html>!set_home_score</html>"));
  ASSERT_TRUE(savedUntil([&] { return saved("Home Score") == "4"; }));
  ASSERT_EQ(program.state(), QProcess::Running);
  program.terminate();
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_EQ(saved("Match Live"), "") << "the last save is the end's";
  EXPECT_EQ(saved("Home Score"), "4");
  EXPECT_FALSE(QFile::exists(path("kx6.lock")));
}

// Phones' commands in a burst, each from its own phone, and the system's end signal a moment
// later (at once, or some milliseconds on: a different moment each round). Every phone gets an
// answer, never a reset or nothing: a command answered as done is in the saved file after the
// end, the next start has it, and one that did not run is told that the program is ending.
TEST_F(ProgramEndTest, ABurstOfPhoneCommandsRightBeforeTheEndIsAnsweredAndWhatWasDoneIsKept) {
  prepareRemote();
  QRandomGenerator random(QRandomGenerator::global()->generate());
  const int delays[] = {0, 0, static_cast<int>(random.bounded(5, 25)), static_cast<int>(random.bounded(25, 80))};
  int round = 0;
  for (const int delayMs : delays) {
    ++round;
    SCOPED_TRACE(testing::Message() << "round " << round << ", the end " << delayMs << " ms after the burst");
    start();
    ASSERT_FALSE(controlPage(StartMs).isEmpty());
    // What each phone sends this round, and where the saved file keeps it.
    // The other board kind than the one the last end kept.
    const QString sp = saved("Display Type") == QLatin1String("3") ? QStringLiteral("st") : QStringLiteral("sp");
    const struct Command {
      QString query, key, value;
    } commands[] = {
        {"&cmd=set_home_score&value=" + QString::number(10 + round), "Home Score", QString::number(10 + round)},
        {"&cmd=set_guest_score&value=" + QString::number(20 + round), "Guest Score", QString::number(20 + round)},
        {"&cmd=click&value=" + sp, "Display Type", sp == QLatin1String("sp") ? "3" : "0"},
        {"&cmd=line_text_1&value=Round%20" + QString::number(round), "Extra1", "Round " + QString::number(round)},
        {"&cmd=set_home_team&value=Team%20" + QString::number(round), "Home", "Team " + QString::number(round)},
        {"&cmd=set_chronometer&value=12:3" + QString::number(round), "Clock", "12:3" + QString::number(round)},
    };
    std::vector<std::unique_ptr<QTcpSocket>> phones;
    for (int i = 0; i < int(std::size(commands)); ++i) {
      auto phone = std::make_unique<QTcpSocket>();
      ASSERT_TRUE(phone->bind(QHostAddress(QStringLiteral("127.0.7.%1").arg(i + 1))));
      phone->connectToHost(QHostAddress::LocalHost, port);
      ASSERT_TRUE(phone->waitForConnected(5000));
      phones.push_back(std::move(phone));
    }
    for (int i = 0; i < int(phones.size()); ++i) {
      phones[i]->write(("GET /api.html?pin=804179" + commands[i].query + "$ HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n").toUtf8());
      phones[i]->flush();
    }
    QElapsedTimer sent;
    sent.start();
    while (sent.elapsed() < delayMs) {
    }
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    std::vector<QByteArray> replies(phones.size());
    waitUntil(
        [&] {
          bool all = true;
          for (size_t i = 0; i < phones.size(); ++i) {
            phones[i]->waitForReadyRead(10);
            replies[i] += phones[i]->readAll();
            all = all && phones[i]->state() == QAbstractSocket::UnconnectedState;
          }
          return all;
        },
        30000);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    const QMap<QString, QString> saved = savedBoard();
    for (size_t i = 0; i < phones.size(); ++i) {
      const Command& c = commands[i];
      SCOPED_TRACE(c.query.toStdString());
      const QByteArray reply = replies[i];
      const QString cmd = c.query.section('=', 1, 1).section('&', 0, 0);
      const bool done = reply.endsWith("<html>!" + cmd.toUtf8() + "</html>");
      const bool toldEnding = reply.contains("NOT RUN: THE PROGRAM IS ENDING");
      EXPECT_TRUE(done || toldEnding) << "reply: " << reply.toStdString();
      if (done) EXPECT_EQ(modINI::FromIniText(saved.value(c.key), true), c.value) << c.key.toStdString();
      if (toldEnding) EXPECT_NE(modINI::FromIniText(saved.value(c.key), true), c.value) << c.key.toStdString();
    }
  }
}

// The operator switches the remote control on in its settings panel (the box "Disable Remote"
// cleared), with the PIN the panel shows as it comes (no PIN stored: the installation's built-in
// one), and the program is started again from its saved file: a phone logs on with the PIN the
// panel showed, and with no other.
TEST_F(ProgramEndTest, ThePinTheRemotePanelShowedLogsOnAfterARestart) {
  port = portForAProgram();
  ASSERT_NE(port, 0);
  ASSERT_TRUE(db::open(path("kx6.db")));
  ASSERT_TRUE(modDatabase::SetDBValue("TBL_SETTINGS", "DATA", "HANDLE='REMOTE_PORT'", QString::number(port)));
  ASSERT_TRUE(modDatabase::SetDBValue("TBL_SETTINGS", "DATA", "HANDLE='REMOTE_DEFAULT_PIN'", "615243"));
  ASSERT_TRUE(modINI::WriteINIValues(modINI::OpenIniPath(), "BOARD", {{"RemoteOnOff", "1"}, {"Password", ""}}));
  // The panel as the running program has it: its start read the settings, the remote is off.
  subsystem::forgetAll();
  remote::server().Reset();
  remote::init();
  modSettings::LoadSettings();
  frmCP_S_Remote* panel = frmCP_S_Remote::get();
  panel->ShowForm();
  const QString shown = panel->fe_PIN->text();
  EXPECT_EQ(shown, "615243");
  panel->CheckRemote->setValue(0);
  EXPECT_TRUE(remote::server().Listening());
  remote::server().Reset();
  frmCP_S_Remote::unload();
  subsystem::forgetAll();
  db::close();

  start();
  const auto logOn = [&](const QString& pin) {
    QTcpSocket phone;
    phone.connectToHost(QHostAddress::LocalHost, port);
    if (!phone.waitForConnected(2000)) return QByteArray();
    phone.write(("GET /api.html?pin=" + pin + "&web=yes$ HTTP/1.1\r\n\r\n").toUtf8());
    QByteArray reply;
    while (phone.waitForReadyRead(10000)) reply += phone.readAll();
    return reply;
  };
  QByteArray page;
  waitUntil([&] { return program.state() == QProcess::NotRunning || (page = logOn(shown)).contains("id=\"score_home\""); },
            StartMs);
  EXPECT_TRUE(page.contains("id=\"score_home\"")) << page.left(300).toStdString();
  const QByteArray other = logOn("804179");
  EXPECT_TRUE(other.contains("data-wrong-pin>")) << other.left(300).toStdString();
  EXPECT_FALSE(other.contains("id=\"score_home\""));
  endInOrder();
  EXPECT_EQ(saved("Password"), shown);
}


// One phone request to the program on port, from a loopback address (a phone) of its own; the
// whole reply, or "" when none came. atFirstByte runs the moment the reply's first bytes have come.
QByteArray phoneRequest(quint16 port, const QByteArray& target, const std::function<void()>& atFirstByte = {},
                        const QString& from = QStringLiteral("127.0.0.7")) {
  QTcpSocket phone;
  phone.bind(QHostAddress(from));
  phone.connectToHost(QHostAddress::LocalHost, port);
  if (!phone.waitForConnected(5000)) return {};
  phone.write("GET " + target + " HTTP/1.1\r\n\r\n");
  QByteArray reply;
  while (phone.waitForReadyRead(30000)) {
    const bool first = reply.isEmpty();
    reply += phone.readAll();
    if (first && atFirstByte) atFirstByte();
  }
  return reply;
}

// The stored PIN lost at a start, by a damaged settings line (one bit flipped in a character of
// the PIN: a control character, which the start sets aside with the line) and by a file cut
// short before the line: no phone is let in, with the stored PIN or the built-in one, each is told
// why, and so is the operator; and so again at the start after that (the file then has no PIN line).
TEST_F(ProgramEndTest, APinLostFromTheSettingsFileLetsNoPhoneInAtThatStartOrTheNext) {
  prepareRemote();
  keepOutput = true;
  const auto fileBytes = [this] { return readBytes("kx_open.ini"); };
  const QByteArray asStored = fileBytes();
  const QByteArray pinLine = QByteArray("P\0a\0s\0s\0w\0o\0r\0d\0=\0", 18);
  ASSERT_TRUE(asStored.contains(pinLine + QByteArray("8\0000\0004\0001\0007\0009\0", 12)));
  // The first digit's byte with bit 5 cleared: "8" (0x38) becomes 0x18.
  QByteArray flipped = asStored;
  flipped[flipped.indexOf(pinLine) + pinLine.size()] = char(0x38 ^ 0x20);
  // Cut short right before the PIN's line.
  const QByteArray cut = asStored.left(asStored.indexOf(pinLine));
  ASSERT_TRUE(cut.contains(QByteArray("R\0e\0m\0o\0t\0e\0O\0n\0O\0f\0f\0=\0000\0", 26)));

  const struct {
    const char* what;
    QByteArray file;  // written before the start; empty: the file as the start before left it
  } starts[] = {{"a damaged PIN line", flipped}, {"the start after it", {}}, {"a file cut short before the PIN", cut}};
  for (const auto& s : starts) {
    SCOPED_TRACE(s.what);
    if (!s.file.isEmpty()) writeBytes("kx_open.ini", s.file);
    start();
    // The log-on page says it, once the server is up.
    QByteArray logOn;
    ASSERT_TRUE(waitUntil([&] {
      return program.state() == QProcess::NotRunning || (logOn = phoneRequest(port, "/logon.html")).contains("<!DOCTYPE html>");
    }, StartMs)) << output().toStdString();
    EXPECT_TRUE(logOn.contains("data-notice>The remote control lets no phone in: no PIN is set on the scoreboard PC."))
        << logOn.left(600).toStdString();
    for (const QByteArray pin : {QByteArray("804179"), QByteArray("")}) {
      EXPECT_EQ(phoneRequest(port, "/api.html?pin=" + pin + "&cmd=set_home_score&value=3$"),
                "HTTP/1.0 200 OK\r\nServer: kexora6\r\nContent-Type: text/html\r\n\r\n"
                "<html>?REFUSED: NO PIN IS SET ON THE SCOREBOARD PC</html>") << pin.constData();
      const QByteArray page = phoneRequest(port, "/api.html?pin=" + pin + "&web=yes$");
      EXPECT_TRUE(page.contains("data-notice>The remote control lets no phone in")) << page.left(600).toStdString();
      EXPECT_FALSE(page.contains("id=\"score_home\""));
    }
    // The operator is told, by a notice that waits on nobody.
    EXPECT_TRUE(waitUntil([&] {
      const QString out = output();
      return out.contains(QLatin1String("Notice:")) &&
             (out.contains(QLatin1String("lets no phone in until a PIN is saved")) || out.contains(QLatin1String("PIN could not be read")));
    }, 10000)) << output().toStdString();
    endInOrder();
    EXPECT_EQ(saved("Home Score"), "0");
    EXPECT_EQ(saved("Password"), "");
    EXPECT_EQ(saved("RemoteOnOff"), "0");
  }
}

// Every kind of phone command that changes what the match keeps is on disk when its reply comes:
// the program is stopped (SIGSTOP, which leaves the files as a kill would) the moment the reply
// arrives, and the settings file holds the change. After the last reply the program is killed,
// and the next start shows every change.
TEST_F(ProgramEndTest, WhatThePhoneIsToldRanIsOnDiskWhenTheReplyComes) {
  prepareRemote();
  ASSERT_TRUE(modINI::WriteINIValues(modINI::OpenIniPath(), "BOARD", {{"Home Scorer", "12' Adams"}}));
  // An ad playlist of one picture for the ad screen's start.
  QImage picture(64, 36, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  ASSERT_TRUE(picture.save(path("ad.png")));
  const QString list = QStringLiteral("1~ad.png~PNG image~30~~~~%1~~~\r\n").arg(path("ad.png"));
  writeBytes("i_addlist_0.txt", QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(list.utf16()), list.size() * 2));
  start();
  ASSERT_FALSE(controlPage(StartMs).isEmpty());
  const auto ad = [this](const char* key) { return modINI::ReadINI(modINI::OpenIniPath(), "BOARD_AD", key); };

  const QString showClock = saved("Show Clock");
  const struct {
    const char* query;
    std::function<bool()> kept;  // read while the program stands still
  } commands[] = {
      {"cmd=set_home_score&value=5", [&] { return saved("Home Score") == "5"; }},
      {"cmd=set_guest_score_up", [&] { return saved("Guest Score") == "1"; }},
      {"cmd=set_home_team&value=North", [&] { return saved("Home") == "North"; }},
      {"cmd=set_guest_team&value=South", [&] { return saved("Guest") == "South"; }},
      {"cmd=line_text_1&value=Next", [&] { return saved("Extra1") == "Next"; }},
      {"cmd=line_text_2&value=Cup", [&] { return saved("Extra2") == "Cup"; }},
      {"cmd=set_chronometer&value=12:34", [&] { return saved("Clock") == "12:34"; }},
      {"cmd=set_chronometer&value=!!3", [&] { return saved("Added Time") == "+3"; }},
      {"cmd=click&value=second_half", [&] { return saved("Period") == "1"; }},
      {"cmd=click&value=show_clock", [&] { return saved("Show Clock") != showClock; }},
      {"cmd=set_chronometer&value=play", [&] { return saved("Clock Running") == "1"; }},
      {"cmd=click&value=playpause", [&] { return saved("Clock Running") == "0"; }},
      {"cmd=clear_events_history", [&] { return saved("Home Scorer").isEmpty(); }},
      {"cmd=click&value=sp", [&] { return saved("Display Type") == "3"; }},
      {"cmd=start_playlist_ad_screen&value=1", [&] { return saved("Display Type") == "1" && ad("Playlist Running") == "0"; }},
  };
  const pid_t pid = static_cast<pid_t>(program.processId());
  int phone = 10;  // each command from a phone of its own, so none waits out another's busy window
  for (const auto& c : commands) {
    SCOPED_TRACE(c.query);
    bool kept = false;
    const QByteArray reply = phoneRequest(port, "/api.html?pin=804179&" + QByteArray(c.query) + "$", [&] {
      ::kill(pid, SIGSTOP);
      kept = c.kept();
      ::kill(pid, SIGCONT);
    }, QStringLiteral("127.0.0.%1").arg(++phone));
    EXPECT_TRUE(reply.contains("<html>!")) << reply.constData();
    EXPECT_TRUE(kept) << "not on disk when the reply came";
  }
  // Killed after the last reply: the next start shows it all.
  killHard();
  start();
  const QString page = controlPage(StartMs);
  ASSERT_FALSE(page.isEmpty());
  EXPECT_TRUE(page.contains("id=\"score_home\">5<")) << page.toStdString();
  EXPECT_TRUE(page.contains("id=\"score_guest\">1<"));
  EXPECT_TRUE(page.contains(">North</a>"));
  EXPECT_TRUE(page.contains(">Next</a>"));
  EXPECT_EQ(saved("Display Type"), "1");
  EXPECT_EQ(saved("Period"), "1");
  endInOrder();
}

}  // namespace

#pragma once
#include <QElapsedTimer>
#include <QJsonValue>
#include <QMap>
#include <QProcess>
#include <functional>

#include "support/ProgramFolderFixture.h"

// The real program, started as the operator starts it (offscreen) in the test's program folder,
// as a child process that the test can kill or end with a signal. The test drives the match and
// reads it back from outside: through the remote control on loopback (its commands and its
// control page), the panel's save in kx_open.ini, and, with DevTools, the board pages.
class RunningProgramTest : public ProgramFolderTest {
 protected:
  void TearDown() override;

  // The remote control on a free port of its own, with the PIN the requests carry; with
  // devTools the web engine's DevTools port too, on another free port.
  void prepareRemote(bool devTools = false);
  void start(bool signalsIgnored = false);
  // SIGKILL: no handler, no unload, no save.
  void killHard();
  // The system's end signal: the orderly end.
  void endInOrder();

  // One request; the reply, or "" when none came (the server answers one request per 500 ms of
  // a phone). From the test's own phone, or from the loopback address from: a phone of its own,
  // which waits out no other phone's 500 ms.
  QString request(const QString& query, const QString& from = {});
  // The test's own phone is this many phones (loopback addresses) taking turns, so a request
  // waits out only the 500 ms of the phone whose turn it is: for cases where which phone sends
  // is no part of what they check (wrong PINs, for one, are counted per address).
  int ownPhones = 1;
  // A command, asked again until the program answers it (or the deadline passes).
  bool command(const QString& query, const QString& answered, const QString& from = {});
  // The remote control page, with the scores, the clock and the play button as the program has
  // them; "" when none came within timeoutMs, or the program ended. A program just started is
  // waited for StartMs: the wait ends as soon as it answers or ends, so only a start that hangs
  // waits it out (the sanitized program beside a busy loop per core took over a minute to come
  // back after a kill).
  static constexpr int StartMs = 120000;
  QString controlPage(int timeoutMs = 10000);

  // A key of [BOARD] as the program last saved it, and the whole section.
  QString saved(const char* key) const;
  QMap<QString, QString> savedBoard() const;
  bool savedUntil(const std::function<bool()>& condition);

  // The value of a script expression in the board page whose address contains page.
  QJsonValue board(const QString& page, const QString& expression) const;

  QProcess program;
  // Started on the X display of the test (the X11 cases: its windows read back from the X server)
  // rather than offscreen.
  bool onDisplay = false;
  // The program's output kept for output() rather than passed on to the test's own.
  bool keepOutput = false;
  // Run as the user nobody when the tests run as root (the cases of files the program may read
  // but not write); HOME then points at home.
  bool asNobody = false;
  // The splash's fixed two seconds skipped at each start (KX_SPLASH_MS=0): for cases that start
  // the program again and again and whose checks the length of a start does not reach. A program
  // on the X display always waits them (what the stadium sees while it starts).
  bool quickSplash = false;
  QString home;
  // What the program wrote to its output so far (keepOutput).
  QString output();
  quint16 port = 0;
  quint16 devToolsPort = 0;

 private:
  // When each of the own phones was last answered, and whose turn is next.
  QList<QElapsedTimer> lastAnswers_;
  int turn_ = 0;
  QByteArray output_;
};

#pragma once
#include <QString>
#include <QStringList>
#include <QTimer>

#include "remote/RemoteProtocol.h"

namespace remote {

// The command interpreter of the remote control: takes the query of an /api.html request,
// checks the PIN, runs the commands it names and returns the whole reply (header and body).
class CommandInterface {
 public:
  CommandInterface();

  struct Outcome {
    bool pinRefused = false;  // the PIN test failed: no command ran (a wrong PIN or a syntax error)
    bool wrongPin = false;    // the query guessed the PIN and missed (see WrongPinGiven)
    bool ran = false;         // a command did what it names (its change was saved before the reply)
    QString note;             // what the control page says on top of the state (a text cut, a refusal)
    // A command chose a board kind (click st, sp or ad; start_playlist_ad_screen away from
    // another kind): the reply waits for what became of it (BoardChoiceReply).
    QString boardCommand;
  };

  // Every call keeps its own parameters: a command that lets the event loop run may see
  // another query parsed meanwhile, which never touches this one's.
  QString ParseGet(const QString& query, Outcome* outcome = nullptr);
  // Every reply below is whole: where a page's template cannot be read, the short reply is sent
  // with a line that says so, never nothing.
  // The whole reply to a request with the right PIN that ran nothing: the control page with the
  // reason on it for the phone's page (web=yes), else "<html>?NOT RUN: ...</html>".
  static QString NotRunReply(const QString& query, NotRun why);
  // The whole reply to a request that gives the PIN its phone logged on with before the operator
  // changed it: the log-on page saying so for the phone's page (web=yes), else the PIN error page.
  static QString PinChangedReply(const QString& query);
  // The log-on page saying that wrong PINs keep the phone out for seconds more.
  static QString HeldReply(int seconds);
  // The log-on page (notice on it; while no PIN is in force, that it lets no phone in); plain is
  // sent in its place when its template cannot be read.
  static QString LogOnReply(const QString& plain = QString(), bool wrongPin = false, const QString& notice = QString());
  // The reply to a request while no PIN is in force (none stored): the log-on page saying so for
  // the phone's page, else "?REFUSED: NO PIN IS SET ON THE SCOREBOARD PC". Counts as no guess.
  static QString LockedReply(const QString& query);
  // The control page filled with the live match state and the note on top; plain when its
  // template cannot be read.
  static QString ControlPage(const QString& plain, const QString& note);
  // Saves the match (the changes a command made) before its reply goes out: the reply as it is
  // once saved, else with "?NOT SAVED: <why>" added (and why added to note).
  static QString SavedBeforeAnswer(const QString& reply, QString* note);
  // The reply to a query whose command boardCommand chose a board kind, once what became of the
  // choice is known (and the kind it left is saved): reply (what ParseGet gave) when its board
  // came on the stadium screen, the control page made afresh for the phone's page;
  // "?<command><br>?NOT DONE: <why>" when it did not (on the phone's page, the control page with
  // that at its top); and when the phone has waited long enough (stillLoading), that the board is
  // still on its way.
  static QString BoardChoiceReply(const QString& query, const QString& boardCommand, const QString& reply,
                                  const QString& notShownWhy, bool stillLoading = false);

  // The position of the last parameter named exactly "value"; -1 when there is none.
  static int GetValIndex(const QStringList& names);

  // The playlist-start lock: set for 5 seconds by an accepted playlist start.
  QTimer Timer_Request;
  QString Timer_Request_Tag = QStringLiteral("0");
  void Timer_Request_Timer();
  bool locked() const;

  // One query's parameters (names and values, decoded and trimmed), in query order.
  struct Parameters {
    QStringList names, values;
    bool malformed = false;  // a name or value held a malformed escape
    QString value(int index) const { return index >= 0 && index < values.size() ? values[index] : QString(); }
  };
  static Parameters Split(const QString& query);

 private:
  enum class Step { Continue, Stop };
  Step runCommand(const Parameters& query, const QString& cmd, QString& reply, Outcome& out);
  static bool startPlaylistIndex(const Parameters& query, int* index);
};

// A parameter's name or value as the query gives it: blanks (U+0020) at either end removed,
// every other character kept.
QString TrimBlanks(const QString& text);

// The control-page template filled with the live match state; note (a reason a request ran
// nothing) stands at its top.
QString ReHTML(const QString& page, const QString& note = QString());

// True when the query carries the right PIN (the one parameter named exactly "pin").
bool PinAccepted(const QString& query);
// The PIN the query gives: the value of its one parameter named exactly "pin", decoded; false
// when it gives none, more than one or a malformed one.
bool PinGiven(const QString& query, QString* pin);

// True when the query is a wrong guess at the PIN: it is not empty and not every parameter named
// exactly "pin" in it (one at least, anywhere in the query) reads as the right PIN. A query that
// carries the right PIN is never one, whatever else is wrong with it (a malformed escape, the
// PIN given twice, more parameters than are read): it gets its syntax error, no more.
bool WrongPinGiven(const QString& query);

// The PIN the server compares: RemotePin, the PIN in force (the stored one:
// modSettings::RemotePinInForce). An empty one lets no phone in: each is told that no PIN is set.
QString EffectivePin();

}  // namespace remote

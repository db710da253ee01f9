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
    bool answered = true;     // false: no reply (a template missing)
    QString note;             // what the control page says on top of the state (a text that was cut)
    // A command chose a board kind (click st, sp or ad; start_playlist_ad_screen away from
    // another kind): the reply waits for what became of it (BoardChoiceReply).
    QString boardCommand;
  };

  // Every call keeps its own parameters: a command that lets the event loop run may see
  // another query parsed meanwhile, which never touches this one's.
  QString ParseGet(const QString& query, Outcome* outcome = nullptr);
  // The whole reply to a request with the right PIN that ran nothing: the control page with the
  // reason on it for the phone's page (web=yes), else "<html>?NOT RUN: ...</html>". Empty when
  // the control page's template is missing.
  static QString NotRunReply(const QString& query, NotRun why);
  // The whole reply to a request that gives the PIN its phone logged on with before the operator
  // changed it: the log-on page saying so for the phone's page (web=yes), else the PIN error page.
  static QString PinChangedReply(const QString& query);
  // The log-on page saying that wrong PINs keep the phone out for seconds more; empty when its
  // template is missing.
  static QString HeldReply(int seconds);
  // The reply to a query whose command boardCommand chose a board kind, once what became of the
  // choice is known: reply (what ParseGet gave) when its board came on the stadium screen, the
  // control page made afresh for the phone's page; "?<command><br>?NOT DONE: <why>" when it did
  // not (on the phone's page, the control page with that at its top); and when the phone has
  // waited long enough (stillLoading), that the board is still on its way. Empty when the control
  // page's template is missing.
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
  enum class Step { Continue, ReturnNow };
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

// The PIN the server compares: RemotePin, the PIN in force (the stored one, else the built-in
// setting REMOTE_DEFAULT_PIN, shipped as 804179: modSettings::RemotePinInForce). An empty one
// lets nothing through, and the server does not listen without one.
QString EffectivePin();

}  // namespace remote

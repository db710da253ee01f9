#include "remote/CommandInterface.h"

#include <QRegularExpression>
#include <cmath>

#include "foundation/LangSource.h"
#include "foundation/MatchState.h"
#include "foundation/modFiles.h"
#include "foundation/interfaces/IAdScreen.h"
#include "foundation/interfaces/IMainWindow.h"
#include "foundation/interfaces/IMatchPanel.h"
#include "foundation/interfaces/IMedia.h"
#include "foundation/modDatabase.h"
#include "foundation/modMain.h"
#include "foundation/modText.h"
#include "foundation/UnicodeFile.h"
#include "foundation/vb.h"
#include "platform/ProgramFolder.h"
#include "platform/TextLimits.h"
#include "platform/net/UrlDecode.h"
#include "remote/PhonePage.h"
#include "remote/RemoteProtocol.h"

namespace remote {

namespace {

constexpr int kMaxParameters = 101;

QString answer(const QString& cmd) { return ReplyHeader() + QStringLiteral("<html>!") + cmd + QStringLiteral("</html>"); }
// A text longer than its field keeps is cut to it (MatchState::MaxLength); the reply says so.
QString answerCut(const QString& cmd, int max) {
  return ReplyHeader() + QStringLiteral("<html>!") + cmd + QStringLiteral("<br>?CUT TO %1 CHARACTERS</html>").arg(max);
}
QString answerOf(const QString& cmd, MatchState::Field f, const QString& text, QString& note) {
  if (text.size() <= MatchState::MaxLength(f)) return answer(cmd);
  // The phone's page says it too, on top of the page it gets back.
  note = modDatabase::LangTextOr("Msg_Phone_Text_Cut", QStringLiteral("The text was cut to $ characters."))
             .replace(QLatin1Char('$'), QString::number(MatchState::MaxLength(f)));
  return answerCut(cmd, MatchState::MaxLength(f));
}
QString answerTooManyMarks(const QString& cmd) {
  return ReplyHeader() + QStringLiteral("<html>?") + cmd +
         QStringLiteral("<br>?NOT SET: AT MOST %1 SHOOT-OUT MARKS A SIDE</html>").arg(MatchState::MostPenaltyMarks);
}
// The commands that leave an earlier command's answer as the reply: alone in a query they are
// answered, never left to the usage page, which says nothing ran.
void answerUnlessAnswered(QString& reply, const QString& cmd) {
  if (reply == ReplyHeader() + UsagePage()) reply = answer(cmd);
}

QString missingValue(const QString& cmd) {
  return ReplyHeader() + QStringLiteral("<html>value required ? ") + cmd + QStringLiteral("</html>");
}

// A command that did not do what it names: "?" and the command, then "?" and why (NOT SET or NOT
// RUN and the reason, in the reply's words); the phone's page says why in the operator's language.
struct Refusal {
  QString plain;  // e.g. "NOT SET: THE VALUE IS NO NUMBER"
  QString note;   // the same for the phone's page
};
QString refused(const QString& cmd, const Refusal& why, QString& note) {
  note = why.note;
  return ReplyHeader() + QStringLiteral("<html>?") + HtmlEscape(cmd) + QStringLiteral("<br>?") + HtmlEscape(why.plain) +
         QStringLiteral("</html>");
}

// Why a text was not taken into the match: the kind of the character that broke the rule, and its code.
Refusal textRefusal(const QString& v) {
  char32_t c = 0;
  const UnicodeFile::FieldFault fault = UnicodeFile::FieldTextFault(v, &c);
  const QString code = QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
  const auto fill = [&](const char* key, const char* english) {
    return modDatabase::LangTextOr(key, QString::fromLatin1(english)).replace(QLatin1Char('@'), code);
  };
  switch (fault) {
    case UnicodeFile::FieldFault::Control:
      return {QStringLiteral("NOT SET: THE TEXT HOLDS A CONTROL CHARACTER (%1)").arg(code),
              fill("Msg_Phone_Text_Control", "The text was not taken: it holds a control character (@).")};
    case UnicodeFile::FieldFault::Format:
      return {QStringLiteral("NOT SET: THE TEXT HOLDS AN INVISIBLE CHARACTER THAT REORDERS OR HIDES TEXT (%1)").arg(code),
              fill("Msg_Phone_Text_Format",
                   "The text was not taken: it holds an invisible character that reorders or hides the text around it (@).")};
    default:
      return {QStringLiteral("NOT SET: THE TEXT HOLDS A CODE THAT IS NO CHARACTER (%1)").arg(code),
              fill("Msg_Phone_Text_No_Character", "The text was not taken: it holds a code that is no character (@).")};
  }
}

Refusal notANumber() {
  return {QStringLiteral("NOT SET: THE VALUE IS NO NUMBER"),
          modDatabase::LangTextOr("Msg_Phone_Not_A_Number", QStringLiteral("Not set: the value is no number."))};
}

Refusal notAClock() {
  return {QStringLiteral("NOT SET: A CLOCK IS MINUTES:SECONDS"),
          modDatabase::LangTextOr("Msg_Phone_Not_A_Clock", QStringLiteral("Not set: a clock is written as minutes:seconds, such as 45:00."))};
}

Refusal noPlaylist(const QString& v) {
  return {QStringLiteral("NOT RUN: NO PLAYLIST %1 (1 TO 8)").arg(v),
          modDatabase::LangTextOr("Msg_Phone_No_Playlist", QStringLiteral("Not run: there is no playlist @ (1 to 8)."))
              .replace(QLatin1Char('@'), v)};
}

Refusal playlistLocked() {
  return {QStringLiteral("NOT RUN: A PLAYLIST WAS STARTED LESS THAN 5 SECONDS AGO"),
          modDatabase::LangTextOr("Msg_Phone_Playlist_Locked",
                                  QStringLiteral("Not run: a playlist was started less than 5 seconds ago. Try again in a moment."))};
}

Refusal clockRunning() {
  return {QStringLiteral("NOT RUN: THE PERIOD CHANGES ONLY WHILE THE CLOCK STANDS"),
          modDatabase::LangTextOr("Msg_Phone_Clock_Running", QStringLiteral("Not run: the period changes only while the clock stands."))};
}

// The number of a value rounded half to even and held to 0..99.
int scoreOf(double number) {
  if (!std::isfinite(number)) return 0;
  const double r = vb::RoundHalfEven(number);
  return static_cast<int>(std::clamp(r, 0.0, 99.0));
}

QString lineBreaks(QString v) { return v.replace(QLatin1Char('_'), kCrLf); }

// A value the match can hold, by the rule of every text typed or sent into the program: no
// control character but line breaks and tabs, and nothing the settings reader refuses (a
// private-use or unassigned code, half a surrogate pair), which would cost the whole settings
// file at the next start.
bool holdable(const QString& v) { return UnicodeFile::IsFieldText(v); }

// A score value starts with a number; one without a number is no score and leaves the score as it is.
bool startsWithNumber(const QString& v) {
  static const QRegularExpression number(QStringLiteral("^[+-]?\\.?\\d"));
  return number.match(v).hasMatch();
}

// A clock value is the clock the panel runs, on one line; added time is text the match can hold.
bool chronometerValue(const QString& v) {
  int minutes = 0, seconds = 0;
  return holdable(v) && (!v.contains(QLatin1Char(':')) || modText::ParseClock(v, &minutes, &seconds));
}

IMatchPanel& panel() { return subsystem::get<IMatchPanel>(); }

// The short reply, saying that the page asked for could not be made.
QString withMissingPage(QString plain, const QString& name) {
  const qsizetype end = plain.lastIndexOf(QLatin1String("</html>"));
  const QString said = QStringLiteral("<br>?NO PAGE: kx_common/remote/") + name + QStringLiteral(" CANNOT BE READ");
  return end < 0 ? plain : plain.insert(end, said);
}

QString lockedNotice() {
  return modDatabase::LangTextOr("Msg_Phone_No_PIN",
                                 QStringLiteral("The remote control lets no phone in: no PIN is set on the scoreboard PC. Ask its "
                                                "operator to save one in the remote settings."));
}

bool readTemplate(const QString& name, QString* text) {
  const QString path = platform::programPath(QStringLiteral("kx_common/remote/") + name);
  bool ok = false;
  *text = modFiles::ReadTextFile(path, &ok);
  return ok;
}

// One parameter of a query: its name and value (the piece after a second "=" dropped), each
// decoded with its blanks at either end removed; false when either holds a malformed escape.
bool decodeParameter(const QString& part, QString* name, QString* value) {
  const QStringList pieces = part.split(QLatin1Char('='));
  bool ok = platform::UrlDecode(pieces.value(0), name);
  if (pieces.size() > 1 && !platform::UrlDecode(pieces.value(1), value)) ok = false;
  *name = TrimBlanks(*name);
  *value = TrimBlanks(*value);
  return ok;
}

// The PIN: the value of the one parameter named exactly "pin", equal to the stored PIN.
bool pinMatches(const CommandInterface::Parameters& query) {
  int pinCount = 0;
  QString pinGiven;
  for (int i = 0; i < query.names.size(); ++i) {
    if (query.names[i] != QLatin1String("pin")) continue;
    ++pinCount;
    pinGiven = query.values[i];
  }
  return !query.malformed && pinCount == 1 && ConstantTimeEquals(pinGiven, EffectivePin());
}

// "web=yes": the phone's page asks for the control page as the reply.
bool asksForPage(const CommandInterface::Parameters& query) {
  for (int i = 0; i < query.names.size(); ++i)
    if (query.names[i] == QLatin1String("web") && query.values[i] == QLatin1String("yes")) return true;
  return false;
}

}  // namespace

QString TrimBlanks(const QString& text) {
  qsizetype from = 0, to = text.size();
  while (from < to && text[from] == QLatin1Char(' ')) ++from;
  while (to > from && text[to - 1] == QLatin1Char(' ')) --to;
  return text.mid(from, to - from);
}

// Split first, then decode each name and value, so that an escaped "&", "=" or "$" inside a
// value stays part of that value.
CommandInterface::Parameters CommandInterface::Split(const QString& query) {
  Parameters out;
  const QStringList parts = query.split(QLatin1Char('&'));
  for (const QString& part : parts) {
    if (out.names.size() >= kMaxParameters) break;
    QString name, value;
    if (!decodeParameter(part, &name, &value)) out.malformed = true;
    out.names << name;
    out.values << value;
  }
  return out;
}

bool PinAccepted(const QString& query) { return pinMatches(CommandInterface::Split(query)); }

bool PinGiven(const QString& query, QString* pin) {
  const CommandInterface::Parameters params = CommandInterface::Split(query);
  if (params.malformed || params.names.count(QStringLiteral("pin")) != 1) return false;
  *pin = params.values[params.names.indexOf(QStringLiteral("pin"))];
  return true;
}

bool WrongPinGiven(const QString& query) {
  if (query.isEmpty()) return false;  // a bare address is no guess
  int given = 0;
  for (const QString& part : query.split(QLatin1Char('&'))) {
    QString name, value;
    const bool ok = decodeParameter(part, &name, &value);
    if (name != QLatin1String("pin")) continue;
    ++given;
    if (!ok || !ConstantTimeEquals(value, EffectivePin())) return true;
  }
  return given == 0;
}

QString EffectivePin() { return modMain::RemotePin; }

CommandInterface::CommandInterface() {
  Timer_Request.setInterval(5000);
  Timer_Request.setSingleShot(true);
  QObject::connect(&Timer_Request, &QTimer::timeout, [this] { Timer_Request_Timer(); });
}

void CommandInterface::Timer_Request_Timer() {
  Timer_Request_Tag = QStringLiteral("0");
  Timer_Request.stop();
}

bool CommandInterface::locked() const { return vb::Val(Timer_Request_Tag) > 0; }

int CommandInterface::GetValIndex(const QStringList& names) {
  for (int i = static_cast<int>(std::min<qsizetype>(names.size(), kMaxParameters)) - 1; i >= 0; --i)
    if (names[i] == QLatin1String("value")) return i;
  return -1;
}

QString CommandInterface::ParseGet(const QString& query, Outcome* outcome) {
  Outcome local;
  Outcome& out = outcome ? *outcome : local;
  out = Outcome{};
  // The query's own parameters: nothing a later query parses while a command of this one lets
  // the event loop run reaches them.
  const Parameters params = Split(query);
  const bool pinOk = pinMatches(params);
  const bool web = asksForPage(params);

  QString reply = ReplyHeader() + UsagePage();
  if (!pinOk) {
    out.pinRefused = true;
    out.wrongPin = WrongPinGiven(query);
    reply = ReplyHeader() + PinErrorPage();
  } else {
    // The commands change the match and the boards, never the operator's panel, tab or keyboard.
    const std::shared_ptr<void> operatorView = subsystem::get<IMainWindow>().KeepOperatorView();
    for (int i = 0; i < params.names.size(); ++i) {
      if (params.names[i] != QLatin1String("cmd")) continue;
      if (runCommand(params, params.values[i], reply, out) == Step::Stop) break;
    }
  }
  // What ran is on disk before the phone is told (a board kind once its board has come).
  if (out.ran && out.boardCommand.isEmpty()) reply = SavedBeforeAnswer(reply, &out.note);

  if (web) {
    // The texts go in first: the control page's values (names the phone typed) are never read as texts.
    reply = pinOk ? ControlPage(reply, out.note) : LogOnReply(reply, out.wrongPin);
  }
  return reply;
}

QString CommandInterface::SavedBeforeAnswer(const QString& reply, QString* note) {
  QString failure;
  if (subsystem::get<IMatchPanel>().SaveNow(&failure)) return reply;
  // Done, but a kill now would lose it: the phone is told, as the operator is by the panel.
  const QString why = modDatabase::LangTextOr("Msg_Phone_Not_Saved",
                                              QStringLiteral("Done, but not saved on the scoreboard PC: @"))
                          .replace(QLatin1Char('@'), failure);
  if (note) *note = note->isEmpty() ? why : *note + QLatin1Char(' ') + why;
  QString out = reply;
  const qsizetype end = out.lastIndexOf(QLatin1String("</html>"));
  return end < 0 ? out : out.insert(end, QStringLiteral("<br>?NOT SAVED: ") + HtmlEscape(failure));
}

QString CommandInterface::ControlPage(const QString& plain, const QString& note) {
  QString page;
  // Without its template the phone still learns what became of its command, in the short reply.
  if (!readTemplate(QStringLiteral("rcpanel.html"), &page))
    return withMissingPage(plain.isEmpty() ? ReplyHeader() + UsagePage() : plain, QStringLiteral("rcpanel.html"));
  return ReplyHeader() + kCrLf + ReHTML(PhonePage::Localise(page), note);
}

QString CommandInterface::LogOnReply(const QString& plain, bool wrongPin, const QString& notice) {
  QString page;
  if (!readTemplate(QStringLiteral("logon.html"), &page))
    return withMissingPage(plain.isEmpty() ? ReplyHeader() + QStringLiteral("<html>") + HtmlEscape(notice) + QStringLiteral("</html>")
                                           : plain,
                           QStringLiteral("logon.html"));
  // No PIN in force: the log-on page says so from the start.
  const QString said = notice.isEmpty() && EffectivePin().isEmpty() ? lockedNotice() : notice;
  return ReplyHeader() + kCrLf + PhonePage::Localise(page, wrongPin, said);
}

QString CommandInterface::LockedReply(const QString& query) {
  if (asksForPage(Split(query))) return LogOnReply(QString(), false, lockedNotice());
  return ReplyHeader() + QStringLiteral("<html>?REFUSED: NO PIN IS SET ON THE SCOREBOARD PC</html>");
}

QString CommandInterface::NotRunReply(const QString& query, NotRun why) {
  const QString plain = ReplyHeader() + QStringLiteral("<html>?") + NotRunText(why) + QStringLiteral("</html>");
  if (!asksForPage(Split(query))) return plain;
  return ControlPage(plain, modDatabase::LangTextOr(NotRunKey(why), NotRunText(why)));
}

QString CommandInterface::PinChangedReply(const QString& query) {
  const QString plain = ReplyHeader() + PinErrorPage();
  if (!asksForPage(Split(query))) return plain;
  return LogOnReply(plain, false,
                    modDatabase::LangTextOr("Msg_Phone_PIN_Changed",
                                            QStringLiteral("The PIN has been changed on the scoreboard PC. Enter the new PIN.")));
}

QString CommandInterface::HeldReply(int seconds) {
  const QString notice = modDatabase::LangTextOr("Msg_Phone_Held", QStringLiteral("Too many wrong PINs. Try again in $ s."))
                             .replace(QLatin1Char('$'), QString::number(seconds));
  return LogOnReply(QString(), false, notice);
}

bool CommandInterface::startPlaylistIndex(const Parameters& query, int* index) {
  const int at = GetValIndex(query.names);
  if (at < 0) {
    *index = 0;
    return true;
  }
  const double n = vb::RoundHalfEven(vb::Val(query.value(at)));
  if (!std::isfinite(n) || n < 1 || n > 8) return false;
  *index = static_cast<int>(n) - 1;
  return true;
}

QString CommandInterface::BoardChoiceReply(const QString& query, const QString& boardCommand, const QString& reply,
                                           const QString& notShownWhy, bool stillLoading) {
  const Parameters params = Split(query);
  const bool shown = notShownWhy.isEmpty() && !stillLoading;
  // The kind the choice left (the new one, or the one kept) is on disk before the phone is told.
  QString note = shown ? QString()
                 : stillLoading
                     ? modDatabase::LangTextOr("Msg_Phone_Board_Loading", QStringLiteral("NOT DONE YET: THE BOARD IS STILL LOADING"))
                     : LangSource::fill(modDatabase::LangTextOr("Msg_Phone_Not_Done", QStringLiteral("NOT DONE: @")), notShownWhy);
  const QString plain = SavedBeforeAnswer(
      shown ? reply
            : ReplyHeader() + QStringLiteral("<html>?") + HtmlEscape(boardCommand) + QStringLiteral("<br>?") +
                  (stillLoading ? QStringLiteral("NOT DONE YET: THE BOARD IS STILL LOADING")
                                : QStringLiteral("NOT DONE: ") + HtmlEscape(notShownWhy)) +
                  QStringLiteral("</html>"),
      &note);
  if (!asksForPage(params)) return plain;
  // The phone's page shows the state the choice left.
  return ControlPage(plain, note);
}

CommandInterface::Step CommandInterface::runCommand(const Parameters& query, const QString& cmd, QString& reply,
                                                    Outcome& out) {
  const int at = GetValIndex(query.names);
  const QString v = query.value(at);
  // set_chronometer, click and volume count a value only after the first parameter.
  const bool laterValue = at >= 1;

  if (cmd == QLatin1String("set_home_team") || cmd == QLatin1String("set_guest_team") ||
      cmd == QLatin1String("line_text_1") || cmd == QLatin1String("line_text_2")) {
    if (at < 0) {
      reply = missingValue(cmd);
      return Step::Continue;
    }
    // A value the match cannot hold is refused with the reason: every field stays as it was.
    if (!holdable(v)) {
      reply = refused(cmd, textRefusal(v), out.note);
      return Step::Continue;
    }
    const bool team = cmd.startsWith(QLatin1String("set_"));
    if (team) panel().MatchTabEffects();
    const MatchState::Field f = cmd == QLatin1String("set_home_team")    ? MatchState::HomeName
                                : cmd == QLatin1String("set_guest_team") ? MatchState::GuestName
                                : cmd == QLatin1String("line_text_1")    ? MatchState::Line1
                                                                         : MatchState::Line2;
    const QString text = lineBreaks(v);
    // A name with more shoot-out marks than the board shows whole is refused, and the phone told.
    if (team && MatchState::PenaltyMarks(text) > MatchState::MostPenaltyMarks) {
      reply = answerTooManyMarks(cmd);
      out.note = modDatabase::LangTextOr("Msg_Too_Many_Marks",
                                         QStringLiteral("A side takes at most @ shoot-out marks: the board shows no more."))
                     .replace(QLatin1Char('@'), QString::number(MatchState::MostPenaltyMarks));
      return Step::Continue;
    }
    MatchState::set(f, text);
    reply = answerOf(cmd, f, text, out.note);
  } else if (cmd == QLatin1String("set_home_score") || cmd == QLatin1String("set_guest_score")) {
    if (at < 0) {
      reply = missingValue(cmd);
      return Step::Continue;
    }
    if (!startsWithNumber(v)) {
      reply = refused(cmd, notANumber(), out.note);
      return Step::Continue;
    }
    panel().MatchTabEffects();
    const MatchState::Field f = cmd == QLatin1String("set_home_score") ? MatchState::HomeScore : MatchState::GuestScore;
    MatchState::set(f, QString::number(scoreOf(vb::Val(v))));
    reply = answer(cmd);
  } else if (cmd == QLatin1String("set_home_score_up") || cmd == QLatin1String("set_home_score_down") ||
             cmd == QLatin1String("set_guest_score_up") || cmd == QLatin1String("set_guest_score_down")) {
    panel().MatchTabEffects();
    const MatchState::Field f = cmd.startsWith(QLatin1String("set_home")) ? MatchState::HomeScore : MatchState::GuestScore;
    const double now = vb::Val(MatchState::get(f));
    MatchState::set(f, QString::number(scoreOf(now + (cmd.endsWith(QLatin1String("_up")) ? 1 : -1))));
    reply = answer(cmd);
  } else if (cmd == QLatin1String("set_chronometer")) {
    if (!laterValue) {
      reply = missingValue(cmd);
      return Step::Continue;
    }
    if (v == QLatin1String("play") || v == QLatin1String("pause") || v == QLatin1String("stop")) {
      panel().MatchTabEffects();
      panel().PlayPauseStop(v);
    } else {
      if (!chronometerValue(v)) {
        reply = refused(cmd, holdable(v) ? notAClock() : textRefusal(v), out.note);
        return Step::Continue;
      }
      if (v.contains(QLatin1Char(':'))) MatchState::set(MatchState::Clock, v);
      if (v.contains(QLatin1Char('!'))) {
        QString added = v;
        added.replace(QLatin1String("!!"), QLatin1String("+")).remove(QLatin1Char('!'));
        MatchState::set(MatchState::AddedTime, added);
        reply = answerOf(cmd, MatchState::AddedTime, added, out.note);
        out.ran = true;
        return Step::Continue;
      }
    }
    reply = answer(cmd);
  } else if (cmd == QLatin1String("click")) {
    if (!laterValue) {
      reply = missingValue(cmd);
      return Step::Continue;
    }
    static const QHash<QString, int> codes{
        {QStringLiteral("show_clock"), 10}, {QStringLiteral("show_added"), 11}, {QStringLiteral("st"), 0},
        {QStringLiteral("sp"), 3},          {QStringLiteral("ad"), 1},          {QStringLiteral("first_half"), 20},
        {QStringLiteral("second_half"), 21}, {QStringLiteral("extra_1"), 22},   {QStringLiteral("extra_2"), 23},
        {QStringLiteral("playpause"), 30},  {QStringLiteral("stop"), 31}};
    const auto it = codes.find(v);
    // The period buttons stand still while the clock runs (the phone's page offers them only while
    // it stands, and may be older than the start of the clock).
    if (it != codes.end() && it.value() >= 20 && it.value() <= 23 && modMain::ChronoRunning != 0) {
      reply = refused(cmd, clockRunning(), out.note);
      return Step::Continue;
    }
    if (it != codes.end()) panel().BoardClick(it.value());
    // A board kind: the phone is told once its board is on the screen, or why it is not.
    if (it != codes.end() && (it.value() == 0 || it.value() == 1 || it.value() == 3)) out.boardCommand = cmd;
    reply = answer(cmd);
  } else if (cmd == QLatin1String("match")) {
    panel().MatchTabEffects();
    answerUnlessAnswered(reply, cmd);
  } else if (cmd == QLatin1String("volume")) {
    if (laterValue) {
      const bool on = vb::Val(v) >= 1;
      subsystem::get<IMedia>().SetVolume(on);
      subsystem::get<IAdScreen>().SetVolume(on);
    }
    reply = answer(cmd);
  } else if (cmd == QLatin1String("start_playlist") || cmd == QLatin1String("start_playlist_ad_screen")) {
    int index = 0;
    // A playlist number outside 1..8 is refused and leaves the lock as it was.
    if (!startPlaylistIndex(query, &index)) {
      reply = refused(cmd, noPlaylist(TextLimits::cut(query.value(GetValIndex(query.names)), 12)), out.note);
      return Step::Continue;
    }
    if (!Timer_Request.isActive()) Timer_Request.start();
    // A start within 5 s of the last one runs nothing, and nothing after it in the query.
    if (locked()) {
      reply = refused(cmd, playlistLocked(), out.note);
      return Step::Stop;
    }
    Timer_Request_Tag = QStringLiteral("1");
    // The operator's panel stays where it is: the lists start without their panel in front.
    if (cmd == QLatin1String("start_playlist")) {
      subsystem::get<IMedia>().PlayListSelect(index);
      subsystem::get<IMedia>().PlayListStart(0);
    } else {
      if (modMain::DisplayType != 1) {
        panel().BoardClick(1);
        out.boardCommand = cmd;
      }
      subsystem::get<IAdScreen>().PlayListSelect(index);
      subsystem::get<IAdScreen>().PlayListStart(0);
    }
    reply = answer(cmd);
  } else if (cmd == QLatin1String("clear_events_history")) {
    panel().ClearEventHistory();
    answerUnlessAnswered(reply, cmd);
  } else {
    // A name that is no command runs nothing.
    return Step::Continue;
  }
  out.ran = true;
  return Step::Continue;
}

// ---- the control page ----

QString ReHTML(const QString& page, const QString& note) {
  IMatchPanel& p = panel();
  const auto field = [](MatchState::Field f) { return HtmlEscape(MatchState::get(f)); };
  const auto fieldLine = [](MatchState::Field f) {
    return HtmlEscape(MatchState::get(f).replace(QLatin1String("\r\n"), QLatin1String("_")));
  };
  const auto link = [](const QString& query, const QString& cls, const QString& caption, const QString& extra = QString()) {
    return QStringLiteral("<a href='#' class='") + cls + QStringLiteral("'") + extra +
           QStringLiteral(" onClick='javascript:location.href=\"api.html?pin=\" + getPIN() + \"") + query +
           QStringLiteral("&web=yes$\"'>") + caption + QStringLiteral("</a>");
  };
  const auto cmdLink = [&](const QString& cmd, const QString& cls, const QString& caption, const QString& extra = QString()) {
    return link(QStringLiteral("&cmd=") + cmd, cls, caption, extra);
  };
  const auto plain = [](const QString& cls, const QString& caption, const QString& extra = QString()) {
    return QStringLiteral("<a href='#' class='") + cls + QStringLiteral("'") + extra + QStringLiteral(">") + caption +
           QStringLiteral("</a>");
  };
  // Each field link carries the length its field keeps, which the page's edit box takes.
  const auto fieldLink = [](int id, const QString& cls, const QString& text, MatchState::Field kept) {
    const QString get = QStringLiteral("get_") + QString::number(id);
    return QStringLiteral("<a id='") + get + QStringLiteral("' href='#container' class='") + cls +
           QStringLiteral("' data-max='") + QString::number(MatchState::MaxLength(kept)) +
           QStringLiteral("' onClick='javascript:setLaunch(\"") + get + QStringLiteral("\");'>") + text +
           QStringLiteral("</a>");
  };
  const auto boardTab = [&](int button, int kind, const QString& value, const QString& caption) {
    if (p.BoardButtonVisible(button)) return cmdLink(QStringLiteral("click&value=") + value, QStringLiteral("tab on"), caption);
    return plain(modMain::DisplayType == kind ? QStringLiteral("tab active") : QStringLiteral("tab off"), caption);
  };
  const bool running = modMain::ChronoRunning == 1;
  const bool ad = modMain::DisplayType == 1;
  const auto text = [](const char* key, const char* english) { return PhonePage::Caption(key, QString::fromLatin1(english)); };
  const auto period = [&](const QString& value, const QString& caption, const QString& extra = QString()) {
    if (running) return plain(QStringLiteral("tab off"), caption, extra);
    return cmdLink(QStringLiteral("click&value=") + value, QStringLiteral("tab"), caption, extra);
  };

  // The PIN itself never goes into the page: the page takes it from its own address.
  const QList<QPair<QString, QString>> fragments{
      {QStringLiteral("@PIN"),
       QStringLiteral("<input type='text' id='PIN' name='PIN' style='display:none;' value='' autocomplete='off'>")},
      {QStringLiteral("@MATCH"), cmdLink(QStringLiteral("match"), QStringLiteral("tab"), text("MATCH", "MATCH"))},
      {QStringLiteral("@ST_VIEW"), boardTab(0, 0, QStringLiteral("st"), text("St", "St"))},
      {QStringLiteral("@SP_VIEW"), boardTab(3, 3, QStringLiteral("sp"), text("Sp", "Sp"))},
      {QStringLiteral("@AD_VIEW"), boardTab(1, 1, QStringLiteral("ad"), text("Ad", "Ad"))},
      {QStringLiteral("@HOME"), fieldLink(1, QStringLiteral("dw tab black"), fieldLine(MatchState::HomeName), MatchState::HomeName)},
      {QStringLiteral("@GUEST"), fieldLink(2, QStringLiteral("dw tab black"), fieldLine(MatchState::GuestName), MatchState::GuestName)},
      {QStringLiteral("@LINE_1"), fieldLink(3, QStringLiteral("dw tab black"), fieldLine(MatchState::Line1), MatchState::Line1)},
      {QStringLiteral("@LINE_2"), fieldLink(4, QStringLiteral("dw tab black"), fieldLine(MatchState::Line2), MatchState::Line2)},
      {QStringLiteral("@SET_TIME"),
       running ? QStringLiteral("<a id='get_5' href='#' class='chrono disable' onClick='javascript:location.href=\"api.html?pin=\" + getPIN() + \"&web=yes$\"'>") +
                     field(MatchState::Clock) + QStringLiteral("</a>")
               : fieldLink(5, QStringLiteral("chrono black"), field(MatchState::Clock), MatchState::Clock)},
      {QStringLiteral("@SET_ADD"), fieldLink(6, QStringLiteral("chrono black"), field(MatchState::AddedTime), MatchState::AddedTime)},
      {QStringLiteral("@SHOW_ADD"), cmdLink(QStringLiteral("click&value=show_added"), QStringLiteral("chrono black on"), text("Show Added", "Show Added"))},
      {QStringLiteral("@STOP"), cmdLink(QStringLiteral("click&value=stop"), QStringLiteral("tab red"), text("Phone STOP", "STOP"),
                                        QStringLiteral(" style='margin-right:10vw;'"))},
      {QStringLiteral("@PLAY"), p.PlayButtonTag() == QLatin1String("PAUSE")
                                    ? cmdLink(QStringLiteral("click&value=playpause"), QStringLiteral("tab blue"), text("PAUSE", "PAUSE"))
                                    : cmdLink(QStringLiteral("click&value=playpause"), QStringLiteral("tab"), text("Phone PLAY", "PLAY"))},
      {QStringLiteral("@START_PLAYLIST"), ad ? plain(QStringLiteral("tab dw off"), text("Start Playlist", "Start Playlist"))
                                             : cmdLink(QStringLiteral("start_playlist"), QStringLiteral("tab dw"), text("Start Playlist", "Start Playlist"))},
      {QStringLiteral("@AD_START_PLAYLIST"),
       ad ? cmdLink(QStringLiteral("start_playlist_ad_screen"), QStringLiteral("tab dw"), text("Start Ad Playlist", "Start Ad Playlist"))
          : plain(QStringLiteral("tab dw off"), text("Start Ad Playlist", "Start Ad Playlist"))},
      {QStringLiteral("@FH"), period(QStringLiteral("first_half"), text("FIRST HALF", "FIRST HALF"))},
      {QStringLiteral("@SH"), period(QStringLiteral("second_half"), text("SECOND HALF", "SECOND HALF"))},
      {QStringLiteral("@E1"), period(QStringLiteral("extra_1"), text("EXTRA-1", "EXTRA-1"))},
      {QStringLiteral("@E2"), period(QStringLiteral("extra_2"), QStringLiteral("2"), QStringLiteral(" style='width:5vw'"))},
      {QStringLiteral("@SCORE_HOME"), field(MatchState::HomeScore)},
      {QStringLiteral("@SCORE_GUEST"), field(MatchState::GuestScore)},
      {QStringLiteral("@NOTE"), HtmlEscape(note)},
  };

  // One pass over the template, longest name first at each "@", so that an inserted value is
  // never read again as a placeholder and a shorter name never eats a longer one.
  QList<QPair<QString, QString>> byLength = fragments;
  std::stable_sort(byLength.begin(), byLength.end(),
                   [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  QString out;
  out.reserve(page.size() * 2);
  qsizetype i = 0;
  while (i < page.size()) {
    const qsizetype at = page.indexOf(QLatin1Char('@'), i);
    if (at < 0) {
      out += QStringView(page).mid(i);
      break;
    }
    out += QStringView(page).mid(i, at - i);
    bool replaced = false;
    for (const auto& [name, text] : byLength) {
      if (QStringView(page).mid(at).startsWith(name)) {
        out += text;
        i = at + name.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) {
      out += QLatin1Char('@');
      i = at + 1;
    }
  }
  return out;
}

}  // namespace remote

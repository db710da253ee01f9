// The command interface over real HTTP: query -> effect -> reply.
#include <QDeadlineTimer>
#include <QScopeGuard>
#include <functional>

#include "RemoteFixture.h"
#include "foundation/MatchState.h"
#include "foundation/modDatabase.h"
#include "foundation/modMain.h"
#include "platform/TextLimits.h"
#include "platform/database/Database.h"
#include "remote/CommandInterface.h"
#include "remote/RemoteProtocol.h"
#include "remote/RemoteServer.h"
#include "remote/frmCP_S_Remote.h"

namespace {
QByteArray answer(const char* cmd) { return QByteArray("<html>!") + cmd + "</html>"; }
QByteArray missing(const char* cmd) { return QByteArray("<html>value required ? ") + cmd + "</html>"; }
const QByteArray kUsage =
    "<html><br>?Undefined</br><br><b>Usage Example :</b></br><br>http://127.0.0.1:1907/api.html?pin=YOUR_PIN&cmd=set_home_score&value=1$"
    "</br><br>Please use $ char at the end of your command</br></html>";
const QByteArray kPinError =
    "<html><br>?PIN/SYNTAX ERROR</br><br><b>Usage Example :</b></br><br>http://127.0.0.1:1907/api.html?pin=YOUR_PIN&cmd=set_home_score&value=1$"
    "</br><br>Please use $ char at the end of your command</br></html>";
}  // namespace

TEST_F(RemoteTest, EveryCommandOfTheTable) {
  using MatchState::Field;
  struct Case {
    const char* query;                    // after "api.html?pin=804179"
    QByteArray body;                      // the reply after the header
    QStringList calls;                    // what the panels were asked
    std::vector<std::pair<Field, QString>> fields;  // fields afterwards
  } cases[] = {
      {"&cmd=set_home_team&value=MAN_CITY", answer("set_home_team"), {"Match effects"}, {{MatchState::HomeName, "MAN\r\nCITY"}}},
      {"&cmd=set_guest_team&value=Aston+Villa%2B", answer("set_guest_team"), {"Match effects"}, {{MatchState::GuestName, "Aston Villa+"}}},
      {"&cmd=set_home_score&value=7.6", answer("set_home_score"), {"Match effects"}, {{MatchState::HomeScore, "8"}}},
      {"&cmd=set_home_score&value=2.5", answer("set_home_score"), {"Match effects"}, {{MatchState::HomeScore, "2"}}},
      {"&cmd=set_home_score&value=-3", answer("set_home_score"), {"Match effects"}, {{MatchState::HomeScore, "0"}}},
      {"&cmd=set_guest_score&value=250", answer("set_guest_score"), {"Match effects"}, {{MatchState::GuestScore, "99"}}},
      {"&cmd=set_guest_score&value=40000", answer("set_guest_score"), {"Match effects"}, {{MatchState::GuestScore, "99"}}},
      {"&cmd=set_home_score", missing("set_home_score"), {}, {{MatchState::HomeScore, "0"}}},
      {"&cmd=set_home_score_up", answer("set_home_score_up"), {"Match effects"}, {{MatchState::HomeScore, "1"}}},
      {"&cmd=set_home_score_down", answer("set_home_score_down"), {"Match effects"}, {{MatchState::HomeScore, "0"}}},
      {"&cmd=set_guest_score_up", answer("set_guest_score_up"), {"Match effects"}, {{MatchState::GuestScore, "1"}}},
      {"&cmd=set_guest_score_down", answer("set_guest_score_down"), {"Match effects"}, {{MatchState::GuestScore, "0"}}},
      {"&cmd=set_chronometer&value=play", answer("set_chronometer"), {"Match effects", "PlayPauseStop play"}, {}},
      {"&cmd=set_chronometer&value=pause", answer("set_chronometer"), {"Match effects", "PlayPauseStop pause"}, {}},
      {"&cmd=set_chronometer&value=stop", answer("set_chronometer"), {"Match effects", "PlayPauseStop stop"}, {}},
      {"&cmd=set_chronometer&value=12:34", answer("set_chronometer"), {}, {{MatchState::Clock, "12:34"}}},
      {"&cmd=set_chronometer&value=!!7", answer("set_chronometer"), {}, {{MatchState::AddedTime, "+7"}}},
      {"&cmd=set_chronometer&value=!5", answer("set_chronometer"), {}, {{MatchState::AddedTime, "5"}}},
      {"&cmd=set_chronometer&value=soon", answer("set_chronometer"), {}, {{MatchState::Clock, "00:00"}}},
      {"&cmd=set_chronometer", missing("set_chronometer"), {}, {}},
      {"&cmd=line_text_1&value=%5BD%5D_x", answer("line_text_1"), {}, {{MatchState::Line1, "[D]\r\nx"}}},
      {"&cmd=line_text_2&value=ETIHAD", answer("line_text_2"), {}, {{MatchState::Line2, "ETIHAD"}}},
      {"&cmd=click&value=st", answer("click"), {"BoardClick 0"}, {}},
      {"&cmd=click&value=ad", answer("click"), {"BoardClick 1"}, {}},
      {"&cmd=click&value=sp", answer("click"), {"BoardClick 3"}, {}},
      {"&cmd=click&value=show_clock", answer("click"), {"BoardClick 10"}, {}},
      {"&cmd=click&value=show_added", answer("click"), {"BoardClick 11"}, {}},
      {"&cmd=click&value=first_half", answer("click"), {"BoardClick 20"}, {}},
      {"&cmd=click&value=second_half", answer("click"), {"BoardClick 21"}, {}},
      {"&cmd=click&value=extra_1", answer("click"), {"BoardClick 22"}, {}},
      {"&cmd=click&value=extra_2", answer("click"), {"BoardClick 23"}, {}},
      {"&cmd=click&value=playpause", answer("click"), {"BoardClick 30"}, {}},
      {"&cmd=click&value=stop", answer("click"), {"BoardClick 31"}, {}},
      {"&cmd=click&value=nothing", answer("click"), {}, {}},
      {"&cmd=click", missing("click"), {}, {}},
      {"&cmd=match", answer("match"), {"Match effects"}, {}},
      {"&cmd=volume&value=1", answer("volume"), {"Media.SetVolume 1", "Ad.SetVolume 1"}, {}},
      {"&cmd=volume&value=0", answer("volume"), {"Media.SetVolume 0", "Ad.SetVolume 0"}, {}},
      {"&cmd=volume", answer("volume"), {}, {}},
      {"&cmd=clear_events_history", answer("clear_events_history"), {"ClearEventHistory"}, {}},
      {"&cmd=Set_home_score&value=3", kUsage, {}, {{MatchState::HomeScore, "0"}}},
      {"&CMD=set_home_score&value=3", kUsage, {}, {{MatchState::HomeScore, "0"}}},
      {"&cmd=set_home_score&value=4&cmd=match", answer("set_home_score"), {"Match effects", "Match effects"}, {{MatchState::HomeScore, "4"}}},
      {"", kUsage, {}, {}},
  };
  for (const Case& c : cases) {
    MatchState::fallback() = MatchState::Record();
    panel.calls.clear();
    const Exchange e = get(QByteArray("/api.html?pin=804179") + c.query + "$ HTTP/1.1");
    SCOPED_TRACE(c.query);
    EXPECT_TRUE(e.closedByServer);
    EXPECT_EQ(body(e.reply), c.body);
    EXPECT_EQ(panel.calls, c.calls);
    for (const auto& [f, v] : c.fields) EXPECT_EQ(MatchState::get(f), v) << f;
  }
}

// A text longer than its field keeps (what a board can show of it) is cut to it, and the reply
// says so; a text that fits gets the plain answer.
TEST_F(RemoteTest, TextsLongerThanTheirFieldsAreCutAndTheReplySaysSo) {
  const struct { QByteArray cmd; QByteArray value; MatchState::Field field; QString kept; } cases[] = {
      {"set_home_team", QByteArray(400, 'A'), MatchState::HomeName, QString(TextLimits::TeamName, 'A')},
      {"set_guest_team", QByteArray(TextLimits::TeamName, 'G'), MatchState::GuestName, QString(TextLimits::TeamName, 'G')},
      {"line_text_1", QByteArray(3000, 'L'), MatchState::Line1, QString(TextLimits::FreeLine, 'L')},
      {"line_text_2", QByteArray(3000, 'M'), MatchState::Line2, QString(TextLimits::FreeLine, 'M')},
      {"set_chronometer", "!!" + QByteArray(30, '7'), MatchState::AddedTime, "+" + QString(TextLimits::AddedTime - 1, '7')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cmd.toStdString());
    MatchState::fallback() = MatchState::Record();
    const Exchange e = get("/api.html?pin=804179&cmd=" + c.cmd + "&value=" + c.value + "$ HTTP/1.1");
    EXPECT_EQ(MatchState::get(c.field), c.kept);
    const bool cut = c.kept.size() < c.value.size() - (c.cmd == "set_chronometer" ? 1 : 0);
    EXPECT_EQ(body(e.reply), cut ? "<html>!" + c.cmd + "<br>?CUT TO " + QByteArray::number(MatchState::MaxLength(c.field)) +
                                       " CHARACTERS</html>"
                                 : answer(c.cmd.constData()));
    // The phone's page gets the control page back with the same word on top of it.
    const QByteArray page = body(get("/api.html?pin=804179&cmd=" + c.cmd + "&value=" + c.value + "&web=yes$ HTTP/1.1").reply);
    ASSERT_TRUE(page.contains("id=\"score_home\"")) << page.left(300).toStdString();
    const QByteArray note = "<div class=\"note\" id=\"note\">The text was cut to " +
                            QByteArray::number(MatchState::MaxLength(c.field)) + " characters.</div>";
    EXPECT_EQ(page.contains(note), cut) << page.left(2000).toStdString();
  }
}

// A name with more shoot-out marks than the board shows whole (15 a side) is refused and the
// phone told; the name the match holds stays. Fifteen are taken.
TEST_F(RemoteTest, ANameWithMoreThanFifteenShootOutMarksIsRefused) {
  const auto marks = [](int n, const char* mark) {
    QByteArray v = "Rovers";
    for (int i = 0; i < n; ++i) v += QByteArray("+") + mark;
    return v;
  };
  MatchState::fallback() = MatchState::Record();
  Exchange e = get("/api.html?pin=804179&cmd=set_guest_team&value=" + marks(15, "%5BO%5D") + "$ HTTP/1.1");
  EXPECT_EQ(body(e.reply), answer("set_guest_team"));
  const QString fifteen = MatchState::get(MatchState::GuestName);
  EXPECT_EQ(MatchState::PenaltyMarks(fifteen), 15) << fifteen.toStdString();
  for (const char* mark : {"%5BX%5D", "%5Bo%5D", "%5B0%5D"}) {
    SCOPED_TRACE(mark);
    e = get("/api.html?pin=804179&cmd=set_guest_team&value=" + marks(16, mark) + "$ HTTP/1.1");
    EXPECT_EQ(body(e.reply).toStdString(), "<html>?set_guest_team<br>?NOT SET: AT MOST 15 SHOOT-OUT MARKS A SIDE</html>");
    EXPECT_EQ(MatchState::get(MatchState::GuestName).toStdString(), fifteen.toStdString());
    // The phone's page is told on the control page it gets back.
    const QByteArray page = body(get("/api.html?pin=804179&cmd=set_guest_team&value=" + marks(16, mark) + "&web=yes$").reply);
    EXPECT_TRUE(page.contains("id=\"note\">A side takes at most 15 shoot-out marks: the board shows no more.</div>"))
        << page.left(300).toStdString();
  }
}

// A value the match cannot hold is refused whole, and the phone is told why: nothing on the
// panels moves and every field keeps what it showed. The match is saved as text, line by line,
// and read back by the rule that refuses a file holding control characters or codes no text uses
// (the private-use planes as the private-use area of the first), so one such character from the
// network would cost the whole settings file at the next start; a clock is the clock the panel
// runs, on one line.
TEST_F(RemoteTest, ValuesTheMatchCannotHoldAreRefused) {
  const QByteArray control = "NOT SET: THE TEXT HOLDS A CONTROL CHARACTER (U+", format =
      "NOT SET: THE TEXT HOLDS AN INVISIBLE CHARACTER THAT REORDERS OR HIDES TEXT (U+",
      noCharacter = "NOT SET: THE TEXT HOLDS A CODE THAT IS NO CHARACTER (U+", clock = "NOT SET: A CLOCK IS MINUTES:SECONDS",
      number = "NOT SET: THE VALUE IS NO NUMBER";
  const struct {
    const char* query;
    QByteArray why;  // after "?<command><br>?"
  } refused[] = {
      {"&cmd=set_home_team&value=A%01B", control + "0001)"},  // control characters
      {"&cmd=set_guest_team&value=%1B%5B2J", control + "001B)"},
      {"&cmd=line_text_1&value=x%00y", control + "0000)"},
      {"&cmd=line_text_2&value=x%7Fy", control + "007F)"},
      {"&cmd=set_home_team&value=Gate%1AA", control + "001A)"},  // SUB, which no board shows either
      {"&cmd=set_guest_team&value=%1A", control + "001A)"},
      {"&cmd=line_text_1&value=x%1A", control + "001A)"},
      {"&cmd=line_text_2&value=%1Ay", control + "001A)"},
      {"&cmd=set_chronometer&value=!!5%1A", control + "001A)"},
      {"&cmd=set_home_team&value=x%C2%85y", control + "0085)"},  // NEL
      {"&cmd=set_guest_team&value=X%EE%80%80Y", noCharacter + "E000)"},  // private use, first plane
      {"&cmd=set_guest_team&value=X%F3%B0%80%80Y", noCharacter + "F0000)"},  // and its own planes
      {"&cmd=line_text_1&value=%F4%8F%BF%BD", noCharacter + "10FFFD)"},
      {"&cmd=set_home_team&value=Home%E2%80%AE0-3", format + "202E)"},  // a right-to-left override
      {"&cmd=set_guest_team&value=%E2%81%A7Ann%E2%81%A9", format + "2067)"},  // an isolate
      {"&cmd=line_text_1&value=%EF%BB%BFLine", format + "FEFF)"},
      {"&cmd=line_text_2&value=a%EF%BF%B9b%EF%BF%BBc", format + "FFF9)"},  // an annotation that hides text
      {"&cmd=set_chronometer&value=1:00%0D%0APassword%3D1111", clock},  // a line of its own in the saved match
      {"&cmd=set_chronometer&value=ab:cd", clock},
      {"&cmd=set_chronometer&value=12:75", clock},
      {"&cmd=set_chronometer&value=12:34:56", clock},
      {"&cmd=set_chronometer&value=%3Cb%3E1:00", clock},
      {"&cmd=set_chronometer&value=45:00!!3", clock},  // a clock that carries more
      {"&cmd=set_chronometer&value=!!%01", control + "0001)"},
      {"&cmd=set_home_score&value=abc", number},  // no number: the score is kept
      {"&cmd=set_guest_score&value=", number},
      {"&cmd=set_home_score&value=nan", number},
  };
  const auto state = [] {
    QStringList out;
    for (int f = 0; f < MatchState::FieldCount; ++f) out << MatchState::get(static_cast<MatchState::Field>(f));
    return out.join(QLatin1Char('|')).toStdString();
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.query);
    MatchState::fallback() = MatchState::Record();
    MatchState::set(MatchState::HomeName, QStringLiteral("Home"));
    MatchState::set(MatchState::GuestName, QStringLiteral("Guest"));
    MatchState::set(MatchState::HomeScore, QStringLiteral("2"));
    MatchState::set(MatchState::GuestScore, QStringLiteral("1"));
    MatchState::set(MatchState::Clock, QStringLiteral("12:34"));
    MatchState::set(MatchState::AddedTime, QStringLiteral("+3"));
    const std::string before = state();
    panel.calls.clear();
    const QByteArray command = QString::fromLatin1(r.query).section('&', 1, 1).section('=', 1).toLatin1();
    EXPECT_EQ(body(get(QByteArray("/api.html?pin=804179") + r.query + "$ HTTP/1.1").reply),
              "<html>?" + command + "<br>?" + r.why + "</html>");
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(panel.calls.isEmpty()) << panel.calls.join(", ").toStdString();
  }
  // The phone's page says why at its top, in the operator's language.
  modMain::LangCode = "EN";
  ASSERT_TRUE(db::execute(QStringLiteral("UPDATE TBL_LANG SET DATA=DE")));
  const struct {
    const char* value;
    const char* key;
    const char* code;
  } told[] = {{"Home%E2%80%AE0-3", "Msg_Phone_Text_Format", "U+202E"},
              {"x%00y", "Msg_Phone_Text_Control", "U+0000"},
              {"%E2%81%A7Ann", "Msg_Phone_Text_Format", "U+2067"},
              {"X%F3%B0%80%80", "Msg_Phone_Text_No_Character", "U+F0000"}};
  for (const auto& t : told) {
    SCOPED_TRACE(t.value);
    const QByteArray page = body(get(QByteArray("/api.html?pin=804179&cmd=set_home_team&value=") + t.value + "&web=yes$").reply);
    QString note = modDatabase::LangText(QString::fromLatin1(t.key));
    ASSERT_TRUE(note.contains(QLatin1Char('@')) && note.startsWith(QLatin1String("Der Text"))) << note.toStdString();
    note.replace(QLatin1Char('@'), QLatin1String(t.code));
    EXPECT_TRUE(page.contains("id=\"note\">" + remote::HtmlEscape(note).toUtf8() + "</div>")) << page.toStdString();
    EXPECT_EQ(MatchState::get(MatchState::HomeName), QStringLiteral("Home"));
  }
  ASSERT_TRUE(db::execute(QStringLiteral("UPDATE TBL_LANG SET DATA=EN")));
  // What a phone sends is taken as before: clocks of up to four digits of minutes, added time,
  // names with line breaks, letters of any script and emoji.
  EXPECT_EQ(body(get("/api.html?pin=804179&cmd=set_chronometer&value=105:07$").reply), answer("set_chronometer"));
  EXPECT_EQ(MatchState::get(MatchState::Clock), QStringLiteral("105:07"));
  EXPECT_EQ(body(get("/api.html?pin=804179&cmd=set_chronometer&value=!!4$").reply), answer("set_chronometer"));
  EXPECT_EQ(MatchState::get(MatchState::AddedTime), QStringLiteral("+4"));
  EXPECT_EQ(body(get("/api.html?pin=804179&cmd=set_home_team&value=%C3%87AYKUR_%E6%9D%B1%E4%BA%AC%F0%9F%98%80%09$").reply),
            answer("set_home_team"));
  EXPECT_EQ(MatchState::get(MatchState::HomeName), QString::fromUtf8("\xc3\x87" "AYKUR\r\n\xe6\x9d\xb1\xe4\xba\xac\xf0\x9f\x98\x80\t"));
  // The joiners inside emoji and Persian names, and a mark of direction, are kept.
  EXPECT_EQ(body(get("/api.html?pin=804179&cmd=set_guest_team&value=%F0%9F%91%A8%E2%80%8D%F0%9F%91%A7%D9%85%DB%8C%E2%80%8C%D8%AE%E2%80%8F$").reply),
            answer("set_guest_team"));
  EXPECT_EQ(MatchState::get(MatchState::GuestName), QString::fromUtf16(u"\U0001F468\u200D\U0001F467\u0645\u06CC\u200C\u062E\u200F"));
  // A lone LF or CR and a "¨" are characters of the line, kept as sent.
  EXPECT_EQ(body(get("/api.html?pin=804179&cmd=line_text_1&value=Aa%0ABb%0DCc%C2%A8$").reply), answer("line_text_1"));
  EXPECT_EQ(MatchState::get(MatchState::Line1), QString::fromUtf8("Aa\nBb\rCc\xc2\xa8"));
}

// A name or value loses the blanks at its ends and nothing else: a tab, a no-break space,
// U+3000 and a word joiner stay where the phone put them, as they stay when pasted into the panel.
TEST_F(RemoteTest, OnlyBlanksAreTrimmedFromANameOrValue) {
  const struct {
    const char* sent;  // the value, as the query carries it
    const char16_t* kept;  // the home name afterwards
  } cases[] = {
      {"++Ann%20%20", u"Ann"},
      {"%09Ann%09", u"\tAnn\t"},
      {"%C2%A0Ann%C2%A0", u"\u00A0Ann\u00A0"},
      {"%E3%80%80Ann%E3%80%80", u"\u3000Ann\u3000"},
      {"A%E2%81%A0nn", u"A\u2060nn"},
      {"%E2%81%A0Ann", u"\u2060Ann"},
      {"%20%09A%E3%80%80B%E2%81%A0C%C2%A0+", u"\tA\u3000B\u2060C\u00A0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent);
    EXPECT_EQ(body(get(QByteArray("/api.html?pin=804179&cmd=set_home_team&value=") + c.sent + "$").reply),
              answer("set_home_team"));
    EXPECT_EQ(MatchState::get(MatchState::HomeName), QStringView(c.kept).toString());
  }
  // Names likewise: blanks around them go, a tab stays and makes another name.
  EXPECT_EQ(body(get("/api.html?+pin+=804179&%20cmd%20=set_guest_team&value=Bo$").reply), answer("set_guest_team"));
  EXPECT_EQ(MatchState::get(MatchState::GuestName), QStringLiteral("Bo"));
  EXPECT_EQ(body(get("/api.html?pin=804179&%09cmd=set_guest_team&value=Cy$").reply), kUsage);
  EXPECT_EQ(MatchState::get(MatchState::GuestName), QStringLiteral("Bo"));
}

// Bytes that are no UTF-8 are refused whether they come raw or escaped: the reply is the syntax
// error, the match keeps what it had, and the log shows the bytes as escapes. UTF-8 is taken
// raw as it is escaped.
TEST_F(RemoteTest, BytesThatAreNoUtf8AreRefusedRawOrEscaped) {
  const struct {
    QByteArray value;
    bool taken;
  } cases[] = {
      {"\xff\xfe\xc0", false},
      {"%FF%FE%C0", false},
      {"Ann\xc3", false},          // a sequence cut short
      {"\xed\xa0\x80", false},     // half of a surrogate pair
      {"\xc0\xae", false},         // an overlong form
      {"\xc3\x87" "ay", true},
      {"%C3%87ay", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.toPercentEncoding().constData());
    MatchState::set(MatchState::HomeName, QStringLiteral("Home"));
    frmCP_S_Remote::get()->txt_log->clear();
    const QByteArray reply = body(get("/api.html?pin=804179&cmd=set_home_team&value=" + c.value + "$ HTTP/1.1").reply);
    if (c.taken) {
      EXPECT_EQ(reply, answer("set_home_team"));
      EXPECT_EQ(MatchState::get(MatchState::HomeName), QString::fromUtf8("\xc3\x87" "ay"));
    } else {
      EXPECT_EQ(reply, kPinError);
      EXPECT_EQ(MatchState::get(MatchState::HomeName), QStringLiteral("Home"));
      EXPECT_FALSE(log().contains(QChar(0xFFFD))) << log().toStdString();
    }
  }
  EXPECT_EQ(body(get("/api.html?pin=804179&cmd=set_home_team&value=\xff\xfe\xc0$").reply), kPinError);
  EXPECT_TRUE(log().contains(QStringLiteral("value=%FF%FE%C0"))) << log().toStdString();
}

TEST_F(RemoteTest, ValueAsFirstParameterCountsOnlyForPlaylists) {
  EXPECT_EQ(body(get("/api.html?value=st&pin=804179&cmd=click$").reply), missing("click"));
  EXPECT_TRUE(panel.calls.isEmpty());
  EXPECT_EQ(body(get("/api.html?value=2&pin=804179&cmd=start_playlist$").reply), answer("start_playlist"));
  EXPECT_EQ(panel.calls, QStringList({"Media.PlayListSelect 1", "Media.PlayListStart 0"}));
}

TEST_F(RemoteTest, PlaylistStartsShareAFiveSecondLock) {
  // A start leaves the operator's panel where it is: no tab is clicked.
  EXPECT_EQ(body(get("/api.html?pin=804179&cmd=start_playlist$").reply), answer("start_playlist"));
  EXPECT_EQ(panel.calls, QStringList({"Media.PlayListSelect 0", "Media.PlayListStart 0"}));
  auto& commands = remote::server().Commands;
  EXPECT_TRUE(commands.locked());
  EXPECT_TRUE(commands.Timer_Request.isActive());
  EXPECT_EQ(commands.Timer_Request.interval(), 5000);
  // (Each request below waits for its answer: on a busy machine the four of them may take more
  // than the lock's 5 s, and its own timer would end it between two. The lock is held here until
  // the case's own tick ends it, and the timer has its 5 s back when the case ends.)
  commands.Timer_Request.start(3600 * 1000);
  const auto fiveSeconds = qScopeGuard([&commands] { commands.Timer_Request.setInterval(5000); });

  // Locked: nothing happens, the phone is told why, and nothing after the start in its query runs.
  const QByteArray locked = "NOT RUN: A PLAYLIST WAS STARTED LESS THAN 5 SECONDS AGO";
  panel.calls.clear();
  EXPECT_EQ(body(get("/api.html?pin=804179&cmd=start_playlist_ad_screen&value=3$").reply),
            "<html>?start_playlist_ad_screen<br>?" + locked + "</html>");
  EXPECT_EQ(body(get("/api.html?pin=804179&cmd=set_home_score&value=2&cmd=start_playlist&cmd=set_guest_score&value=2$").reply),
            "<html>?start_playlist<br>?" + locked + "</html>");
  EXPECT_EQ(MatchState::get(MatchState::GuestScore), QStringLiteral("0"));
  // The phone's page: the control page, the reason at its top.
  const QByteArray page = body(get("/api.html?pin=804179&cmd=start_playlist&web=yes$").reply);
  EXPECT_TRUE(page.contains("id=\"note\">Not run: a playlist was started less than 5 seconds ago. Try again in a moment.</div>"))
      << page.toStdString();
  EXPECT_EQ(panel.calls, QStringList({"Match effects"}));

  // The tick ends the lock; the ad screen's start switches the board kind first, and says it ran.
  commands.Timer_Request_Timer();
  panel.calls.clear();
  EXPECT_EQ(body(get("/api.html?pin=804179&cmd=start_playlist_ad_screen&value=3$").reply), answer("start_playlist_ad_screen"));
  EXPECT_EQ(panel.calls, QStringList({"BoardClick 1", "Ad.PlayListSelect 2", "Ad.PlayListStart 0"}));
  // With the ad screen on air already, a start that ran says so too.
  commands.Timer_Request_Timer();
  modMain::DisplayType = 1;
  panel.calls.clear();
  EXPECT_EQ(body(get("/api.html?pin=804179&cmd=start_playlist_ad_screen&value=1$").reply), answer("start_playlist_ad_screen"));
  EXPECT_EQ(panel.calls, QStringList({"Ad.PlayListSelect 0", "Ad.PlayListStart 0"}));
}

TEST_F(RemoteTest, PlaylistNumbersOutsideOneToEightAreRefused) {
  for (const char* v : {"0", "9", "-1", "40000", "x"}) {
    panel.calls.clear();
    const QByteArray q = QByteArray("/api.html?pin=804179&cmd=volume&value=") + v + "&cmd=start_playlist$";
    SCOPED_TRACE(v);
    // Told why; the lock stays free.
    EXPECT_EQ(body(get(q).reply), QByteArray("<html>?start_playlist<br>?NOT RUN: NO PLAYLIST ") + v + " (1 TO 8)</html>");
    EXPECT_FALSE(panel.calls.contains("Media.PlayListStart 0"));
    EXPECT_FALSE(remote::server().Commands.locked());
  }
  EXPECT_EQ(body(get("/api.html?pin=804179&cmd=start_playlist&value=8$").reply), answer("start_playlist"));
  EXPECT_TRUE(panel.calls.contains("Media.PlayListSelect 7"));
}

TEST_F(RemoteTest, WebYesGivesTheControlPageOrTheLogOnPage) {
  // A wrong PIN brings the log-on page back saying so.
  modMain::LangCode = "EN";
  const QByteArray logon = body(get("/api.html?pin=111111&web=yes$").reply);
  ASSERT_TRUE(logon.startsWith("\r\n<!DOCTYPE html>"));
  EXPECT_TRUE(logon.contains("id=\"go\">LOG ON</button>"));
  EXPECT_TRUE(logon.contains("data-wrong-pin>Wrong PIN. Try again.</p>")) << logon.toStdString();
  MatchState::set(MatchState::HomeName, QStringLiteral("Home"));
  const QByteArray page = body(get("/api.html?pin=804179&cmd=set_home_score&value=3&web=yes$").reply);
  ASSERT_TRUE(page.startsWith("\r\n<!DOCTYPE html>"));
  EXPECT_TRUE(page.contains("id=\"score_home\">3</div>"));
  EXPECT_FALSE(page.contains("804179"));  // the PIN is not written into the page
  EXPECT_FALSE(page.contains("@SCORE"));
}

// A page template that cannot be read: the phone still learns what became of its command, in
// the short reply with a line that says the page is missing.
TEST_F(RemoteTest, AMissingPageTemplateStillTellsWhatRan) {
  QFile::remove(path("kx_common/remote/rcpanel.html"));
  const Exchange e = get("/api.html?pin=804179&cmd=set_home_score&value=3&web=yes$");
  EXPECT_TRUE(e.closedByServer);
  EXPECT_EQ(body(e.reply), QByteArray("<html>!set_home_score<br>?NO PAGE: kx_common/remote/rcpanel.html CANNOT BE READ</html>"));
  EXPECT_EQ(MatchState::get(MatchState::HomeScore), QStringLiteral("3"));
  QFile::remove(path("kx_common/remote/logon.html"));
  EXPECT_EQ(body(get("/logon.html").reply), QByteArray("<html><br>?NO PAGE: kx_common/remote/logon.html CANNOT BE READ</html>"));
}

TEST(CommandInterface, GetValIndexAndGetBetween) {
  EXPECT_EQ(remote::CommandInterface::GetValIndex({"pin", "value", "cmd", "value"}), 3);
  EXPECT_EQ(remote::CommandInterface::GetValIndex({"pin", "Value"}), -1);
  int pos = 1;
  EXPECT_EQ(remote::GetBetween("GET /api.html?x$ HTTP", "GET", "$", pos), QString(" /api.html?x"));
  EXPECT_EQ(pos, 4);
  pos = 1;
  EXPECT_EQ(remote::GetBetween("POST /", "GET", "$", pos), QString());
  EXPECT_EQ(pos, 0);
  pos = 1;
  EXPECT_EQ(remote::GetBetween("GET$", "GET", "$", pos), QString());
}

TEST_F(RemoteTest, ControlPageFragmentsFollowTheMatchState) {
  const QString tpl = QStringLiteral("@PIN|@HOME|@SET_TIME|@FH|@E2|@PLAY|@START_PLAYLIST|@AD_START_PLAYLIST|@ST_VIEW|@AD_VIEW|@SHOW_ADD|@SH|@SCORE_HOME|@X");
  MatchState::set(MatchState::HomeName, QStringLiteral("A<b>'x'\r\n&@SCORE_HOME"));
  MatchState::set(MatchState::HomeScore, QStringLiteral("4"));
  MatchState::set(MatchState::Clock, QStringLiteral("12:00"));
  panel.visible[0] = true;
  panel.visible[1] = false;
  modMain::DisplayType = 1;
  QString page = remote::ReHTML(tpl);
  const QStringList parts = page.split(QLatin1Char('|'));
  ASSERT_EQ(parts.size(), 14);
  // The PIN is not written into the page; values are escaped and never read again as placeholders.
  EXPECT_EQ(parts[0], QStringLiteral("<input type='text' id='PIN' name='PIN' style='display:none;' value='' autocomplete='off'>"));
  // A field's link carries the length the field keeps, which the page's edit box takes.
  EXPECT_EQ(parts[1], QStringLiteral("<a id='get_1' href='#container' class='dw tab black' data-max='300' onClick='javascript:setLaunch(\"get_1\");'>"
                                     "A&lt;b&gt;&#39;x&#39;_&amp;@SCORE_HOME</a>"));
  EXPECT_EQ(parts[2], QStringLiteral("<a id='get_5' href='#container' class='chrono black' data-max='12' onClick='javascript:setLaunch(\"get_5\");'>12:00</a>"));
  EXPECT_EQ(parts[3], QStringLiteral("<a href='#' class='tab' onClick='javascript:location.href=\"api.html?pin=\" + getPIN() + \"&cmd=click&value=first_half&web=yes$\"'>FIRST HALF</a>"));
  EXPECT_EQ(parts[4], QStringLiteral("<a href='#' class='tab' style='width:5vw' onClick='javascript:location.href=\"api.html?pin=\" + getPIN() + \"&cmd=click&value=extra_2&web=yes$\"'>2</a>"));
  EXPECT_EQ(parts[5], QStringLiteral("<a href='#' class='tab' onClick='javascript:location.href=\"api.html?pin=\" + getPIN() + \"&cmd=click&value=playpause&web=yes$\"'>PLAY</a>"));
  EXPECT_EQ(parts[6], QStringLiteral("<a href='#' class='tab dw off'>Start Playlist</a>"));
  EXPECT_TRUE(parts[7].contains(QStringLiteral("&cmd=start_playlist_ad_screen&web=yes$")));
  EXPECT_TRUE(parts[8].contains(QStringLiteral("class='tab on'")) && parts[8].contains(QStringLiteral("value=st&")));
  EXPECT_EQ(parts[9], QStringLiteral("<a href='#' class='tab active'>Ad</a>"));
  EXPECT_TRUE(parts[10].endsWith(QStringLiteral(">Show Added</a>")));
  EXPECT_TRUE(parts[11].endsWith(QStringLiteral(">SECOND HALF</a>")));
  EXPECT_EQ(parts[12], QStringLiteral("4"));
  EXPECT_EQ(parts[13], QStringLiteral("@X"));

  // While the chronometer runs: the clock only reloads, the periods are off, PAUSE is shown.
  modMain::ChronoRunning = 1;
  panel.playTag = QStringLiteral("PAUSE");
  modMain::DisplayType = 0;
  panel.visible[0] = false;
  page = remote::ReHTML(tpl);
  const QStringList running = page.split(QLatin1Char('|'));
  EXPECT_EQ(running[2], QStringLiteral("<a id='get_5' href='#' class='chrono disable' onClick='javascript:location.href=\"api.html?pin=\" + getPIN() + \"&web=yes$\"'>12:00</a>"));
  EXPECT_EQ(running[3], QStringLiteral("<a href='#' class='tab off'>FIRST HALF</a>"));
  EXPECT_EQ(running[4], QStringLiteral("<a href='#' class='tab off' style='width:5vw'>2</a>"));
  EXPECT_TRUE(running[5].startsWith(QStringLiteral("<a href='#' class='tab blue'")) && running[5].endsWith(QStringLiteral(">PAUSE</a>")));
  EXPECT_TRUE(running[6].contains(QStringLiteral("&cmd=start_playlist&web=yes$")));
  EXPECT_EQ(running[7], QStringLiteral("<a href='#' class='tab dw off'>Start Ad Playlist</a>"));
  EXPECT_EQ(running[8], QStringLiteral("<a href='#' class='tab active'>St</a>"));
  EXPECT_EQ(running[9], QStringLiteral("<a href='#' class='tab off'>Ad</a>"));
  // A template without placeholders comes back unchanged.
  EXPECT_EQ(remote::ReHTML(QStringLiteral("<p>a@b</p>")), QStringLiteral("<p>a@b</p>"));
}

// The phone pages speak the operator's language, all twelve: every text from the language table,
// the page's lang attribute naming the language, and a wrong PIN said in it; the log-on page
// asked for by its address says nothing of a PIN.
TEST_F(RemoteTest, PhonePagesSpeakTheOperatorsLanguage) {
  modMain::LangCode = "EN";
  const auto text = [](const QString& lang, const char* key) -> QByteArray {
    db::Recordset rs;
    EXPECT_TRUE(rs.open("SELECT " + lang + " AS T FROM TBL_LANG WHERE HANDLE=" + db::sqlText(key)));
    return rs.eof() ? QByteArray() : remote::HtmlEscape(rs.text("T")).toUtf8();
  };
  const struct { const char* lang; const char* code; } languages[] = {
      {"EN", "en"}, {"ES", "es"}, {"PT", "pt"}, {"IT", "it"}, {"DE", "de"}, {"FR", "fr"},
      {"TR", "tr"}, {"SA", "ar\" dir=\"rtl"}, {"RU", "ru"}, {"BE", "nl"}, {"CN", "zh"}, {"HU", "hu"},
  };
  for (const auto& l : languages) {
    SCOPED_TRACE(l.lang);
    ASSERT_TRUE(db::execute(QString("UPDATE TBL_LANG SET DATA=") + l.lang));
    const QByteArray html = QByteArray("<html lang=\"") + l.code + "\">";
    // Each language's wrong PIN from an address of its own: a few wrong PINs shut an address out.
    const QString from = QString("127.0.0.%1").arg(10 + int(&l - languages));
    const QByteArray asked = body(get("/logon.html").reply), wrong = body(get("/api.html?pin=111111&web=yes$", 3000, from).reply),
                     control = body(get("/api.html?pin=804179&web=yes$").reply);
    for (const QByteArray* served : {&asked, &wrong, &control}) {
      EXPECT_TRUE(served->contains(html)) << served->left(200).toStdString();
      EXPECT_FALSE(served->contains("[[")) << "a text left unfilled";
      EXPECT_TRUE(served->contains(text(l.lang, "REMOTE CONTROL")));
    }
    EXPECT_TRUE(asked.contains(">" + text(l.lang, "LOG ON") + "</button>"));
    EXPECT_TRUE(asked.contains("data-wrong-pin hidden>"));
    EXPECT_TRUE(wrong.contains("data-wrong-pin>" + text(l.lang, "Msg_Phone_Wrong_PIN") + "</p>"));
    EXPECT_TRUE(control.contains(">" + text(l.lang, "LOG OUT") + "</a>"));
    EXPECT_TRUE(control.contains(">" + text(l.lang, "Phone PLAY") + "</a>"));
    EXPECT_TRUE(control.contains(">" + text(l.lang, "Home team") + "</span>"));
    // A request the server did not run says why on the control page, in the language too.
    const QByteArray notRun =
        remote::CommandInterface::NotRunReply(QStringLiteral("pin=804179&cmd=set_home_score_up&web=yes"), remote::NotRun::MessageOpen).toUtf8();
    EXPECT_TRUE(notRun.contains(html));
    EXPECT_FALSE(notRun.contains("[[")) << "a text left unfilled";
    EXPECT_TRUE(notRun.contains(text(l.lang, "Msg_Phone_Not_Run_Message_Open")));
  }
}

// A phone's board switch is answered with what became of it: the reply waits until the board is on
// the stadium screen or refused, other phones are served meanwhile, and a board that takes too long
// is answered as still on its way.
namespace {

QByteArray boardApiRequest(const QByteArray& query) { return "GET /api.html?pin=804179&" + query + "$ HTTP/1.1\r\n\r\n"; }

}  // namespace

TEST_F(RemoteTest, ABoardSwitchIsAnsweredOnceItsBoardCameOrWasRefused) {
  std::function<void(const QString&)> decide;
  panel.whenChosen = [&](std::function<void(const QString&)> done) { decide = std::move(done); };

  // Came: "!click", only once the board is on the screen; another phone is served meanwhile.
  PendingReply sp(QStringLiteral("127.0.0.2"), port(), boardApiRequest("cmd=click&value=sp"));
  ASSERT_TRUE(waitFor([&] { return bool(decide); }));
  EXPECT_TRUE(panel.calls.contains("BoardClick 3"));
  PendingReply score(QStringLiteral("127.0.0.3"), port(), boardApiRequest("cmd=set_home_score&value=2"));
  ASSERT_TRUE(waitFor([&] { return score.done(); }));
  EXPECT_EQ(body(score.reply), QByteArray("<html>!set_home_score</html>"));
  EXPECT_FALSE(sp.done());
  std::exchange(decide, nullptr)(QString());
  ASSERT_TRUE(waitFor([&] { return sp.done(); }));
  EXPECT_EQ(body(sp.reply), QByteArray("<html>!click</html>"));

  // Refused: not done, with why; on the phone's page, at its top.
  waitNotBusy();
  PendingReply ad(QStringLiteral("127.0.0.2"), port(), boardApiRequest("cmd=click&value=ad"));
  ASSERT_TRUE(waitFor([&] { return bool(decide); }));
  std::exchange(decide, nullptr)(QStringLiteral("The board \"Ad screen\" could not be shown <now>."));
  ASSERT_TRUE(waitFor([&] { return ad.done(); }));
  EXPECT_EQ(body(ad.reply),
            QByteArray("<html>?click<br>?NOT DONE: The board &quot;Ad screen&quot; could not be shown &lt;now&gt;.</html>"));
  waitNotBusy();
  PendingReply page(QStringLiteral("127.0.0.2"), port(), boardApiRequest("cmd=click&value=st&web=yes"));
  ASSERT_TRUE(waitFor([&] { return bool(decide); }));
  std::exchange(decide, nullptr)(QStringLiteral("The database is in use by another program."));
  ASSERT_TRUE(waitFor([&] { return page.done(); }));
  EXPECT_TRUE(page.reply.contains("NOT DONE: The database is in use by another program.")) << page.reply.left(300).constData();
  EXPECT_TRUE(page.reply.contains("<!DOCTYPE html>")) << page.reply.left(300).constData();

  // The ad playlist's start that switches to the ad screen is answered the same way.
  waitNotBusy();
  modMain::DisplayType = 0;
  PendingReply list(QStringLiteral("127.0.0.2"), port(), boardApiRequest("cmd=start_playlist_ad_screen&value=1"));
  ASSERT_TRUE(waitFor([&] { return bool(decide); }));
  std::exchange(decide, nullptr)(QStringLiteral("refused"));
  ASSERT_TRUE(waitFor([&] { return list.done(); }));
  EXPECT_EQ(body(list.reply), QByteArray("<html>?start_playlist_ad_screen<br>?NOT DONE: refused</html>"));

  // Nothing else waits: a click that chooses no board kind is answered at once.
  waitNotBusy();
  const Exchange clock = get("/api.html?pin=804179&cmd=click&value=show_clock$");
  EXPECT_EQ(body(clock.reply), QByteArray("<html>!click</html>"));
  EXPECT_FALSE(bool(decide));
}

TEST_F(RemoteTest, ABoardThatTakesTooLongIsAnsweredAsStillOnItsWay) {
  std::function<void(const QString&)> decide;
  panel.whenChosen = [&](std::function<void(const QString&)> done) { decide = std::move(done); };
  remote::server().IdleTimeoutMs = 300;
  remote::server().BoardAnswerMs = 1200;
  PendingReply sp(QStringLiteral("127.0.0.2"), port(), boardApiRequest("cmd=click&value=sp"));
  ASSERT_TRUE(waitFor([&] { return bool(decide); }));
  // Past the idle time-out it is still open, waiting for its board.
  QDeadlineTimer idle(600);
  waitFor([&] { return idle.hasExpired(); });
  EXPECT_FALSE(sp.done());
  ASSERT_TRUE(waitFor([&] { return sp.done(); }, 5000));
  EXPECT_EQ(body(sp.reply), QByteArray("<html>?click<br>?NOT DONE YET: THE BOARD IS STILL LOADING</html>"));
  // The board that comes later answers nobody twice.
  std::exchange(decide, nullptr)(QString());
  EXPECT_TRUE(log().contains("BOARD STILL LOADING"));
  EXPECT_FALSE(log().contains("BOARD SHOWN")) << log().toStdString();
}

// Every state an operator can reach comes back after a kill exactly as the crowd saw it: the
// real program, a change, kill -9 after the save that follows it, a new start; then every field
// of the match panel (as its next save writes them), the remote control page and every text of
// the board page (its DOM, through DevTools) are compared with what they held before the kill.
// Rows follow one another in one program folder, each from the state the row before left, so a
// group of rows shares its starts; a group ends with an orderly end, after which the next start
// keeps what the README says a close keeps and starts the live match afresh.
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "RunningProgram.h"
#include "foundation/modINI.h"
#include "support/WaitUntil.h"

namespace {

// Every text of a board page: the inner HTML of each text and picture slot (names, scores,
// clocks, lines, histories, marks, logos, red cards; a container of other slots is theirs) and
// whether each table cell is shown.
const char* const kPageTexts = R"((() => {
  const out = {};
  const slots = '[id^="text_"],[name^="text_"],[id^="container_"],[name^="container_"]';
  for (const e of document.querySelectorAll(slots))
    if (!e.querySelector(slots)) out[e.id || e.getAttribute('name')] = e.innerHTML;
  for (const e of document.querySelectorAll('[id^="td_"]')) out[e.id + ' display'] = e.style.display;
  return out;
})())";

// What moves on by itself in a state: a running clock (in the shoot-out the time of day) and what
// the added-time box shows of it or of the time of day; the keys of a save that a running clock
// moves.
QStringList movingSlots(const QMap<QString, QString>& saved) {
  const bool running = saved.value("Clock Running") == "1";
  const bool timeOfDay = saved.value("Show Clock") == "1", added = saved.value("Show Added") == "1";
  QStringList moving;
  if (running) moving << "text_chronometer";
  // The box shows the time of day, or with both switches the added-time clock.
  if (timeOfDay && (!added || running)) moving << "text_injury_time";
  return moving;
}
QStringList movingKeys(const QMap<QString, QString>& saved) {
  QStringList keys = {"Clock Saved At"};
  if (saved.value("Clock Running") == "1") keys << "Clock" << "Clock Ms" << "Added Clock";
  return keys;
}

// What a close keeps for the next start; everything else of the live match starts afresh.
const QStringList kKeptByAClose = {"Home", "Guest", "Extra1", "Extra2", "Home Logo", "Guest Logo", "Board Logo",
                                   "Home Scorer", "Guest Scorer", "Display Type", "Sponsor Type"};
const QList<QPair<QString, QString>> kFreshLiveMatch = {
    {"Home Score", "0"}, {"Guest Score", "0"},       {"Period", "0"},          {"Clock", "00:00"},
    {"Clock Running", "0"}, {"Added Clock", ""},     {"Added Time", "+3"},     {"Show Clock", "0"},
    {"Show Added", "0"}, {"Home Logo Mode", "0"},    {"Guest Logo Mode", "0"}, {"Board Logo Mode", "0"},
    {"Home Red Cards", "0"}, {"Guest Red Cards", "0"},
    {"Shoot-out Home", ""}, {"Shoot-out Guest", ""},
};

// Minutes and seconds of a clock text as seconds; -1 for anything else.
int clockSeconds(const QString& text) {
  static const QRegularExpression clock(QStringLiteral("^(\\d+):(\\d\\d)$"));
  const auto m = clock.match(text);
  return m.hasMatch() ? m.captured(1).toInt() * 60 + m.captured(2).toInt() : -1;
}

struct Row {
  const char* what;
  // Remote commands from the state the row before left; "?key" waits until the program has saved
  // that key with a value past "00:00" (the running clock is saved every few seconds), "?key=value"
  // until it has saved that value (a new board kind is saved once its page has loaded).
  QStringList steps;
  // What the save after the row's last change holds; the last change is one that is saved at
  // once, so this save comes within a second of it. A row that changes the board kind waits for
  // the kind's save before its last change: that save waits for the kind's page.
  QList<QPair<QString, QString>> savedAs;
  const char* page;  // the board page of the row's board kind
};

struct Group {
  const char* what;
  // The texts of [BOARD] as a run killed before left them, or nothing for a fresh program folder.
  QList<QPair<QString, QString>> leftByAKill;
  QList<Row> rows;
};

// What the operator and the crowd see at one moment.
struct Seen {
  QMap<QString, QString> saved;
  QJsonObject page;
  QString control;
};

class MatchRestoreTable : public RunningProgramTest {
 protected:
  QJsonObject pageTexts(const char* page) const { return board(page, kPageTexts).toObject(); }

  // The control page without the clock, which a running clock moves.
  QString controlWithoutClock() {
    static const QRegularExpression clock(QStringLiteral("(id='get_5'[^>]*>)[^<]*<"));
    return controlPage().replace(clock, QStringLiteral("\\1<"));
  }

  // The page once it has shown the same texts for four board ticks (300 ms each). (Two reads one
  // tick apart were not enough: on a busy machine the tick after the save came later than that,
  // and the page still showed the state before the row's last change.)
  QJsonObject settledPage(const char* page, const QStringList& moving) {
    QJsonObject settled;
    QElapsedTimer unchanged;
    waitUntil([&] {
      const QJsonObject now = without(pageTexts(page), moving);
      if (now.isEmpty() || now != settled || !unchanged.isValid()) {
        settled = now;
        unchanged.start();
        return false;
      }
      return unchanged.elapsed() >= 1200;
    }, 30000);
    return pageTexts(page);
  }

  static QJsonObject without(QJsonObject page, const QStringList& names) {
    for (const QString& name : names) page.remove(name);
    return page;
  }
  // A save as its lines, so that a failure shows which key differs.
  static std::string listed(const QMap<QString, QString>& saved) {
    QString lines;
    for (auto it = saved.cbegin(); it != saved.cend(); ++it) lines += it.key() + '=' + it.value() + '\n';
    return lines.toStdString();
  }
  static QMap<QString, QString> without(QMap<QString, QString> saved, const QStringList& keys) {
    for (const QString& key : keys) saved.remove(key);
    return saved;
  }

  // The save of the program as it now runs, without changing the match: the time of day, shown
  // or not (showClock), is switched over and back, and each switch is saved at once.
  QMap<QString, QString> savedNow(const QString& showClock) {
    const QString other = showClock == "1" ? "0" : "1";
    for (const QString& shown : {other, showClock}) {
      EXPECT_TRUE(command("&cmd=click&value=show_clock", "<html>!click</html>"));
      EXPECT_TRUE(savedUntil([&] { return saved("Show Clock") == shown; }));
    }
    return savedBoard();
  }

  void runRow(const Row& row) {
    SCOPED_TRACE(row.what);
    QDateTime answered;
    for (const QString& step : row.steps) {
      if (step.startsWith('?')) {
        const QString key = step.mid(1).section('=', 0, 0);
        const std::optional<QString> value =
            step.contains('=') ? std::optional(step.section('=', 1)) : std::nullopt;
        ASSERT_TRUE(savedUntil([&] {
          const QString v = saved(key.toLatin1().constData());
          return value ? v == *value : !v.isEmpty() && v != "00:00";
        })) << step.toStdString();
        continue;
      }
      ASSERT_TRUE(command(step, "<html>!" + step.section('&', 1, 1).section('=', 1) + "</html>")) << step.toStdString();
      answered = QDateTime::currentDateTimeUtc();
    }
    // The save that follows the last change, at once.
    const auto savedAsRow = [&] {
      const modINI::IniSection board(modINI::OpenIniPath(), "BOARD");
      for (const auto& [key, value] : row.savedAs)
        if (board.text(key) != value) return false;
      return true;
    };
    ASSERT_TRUE(savedUntil(savedAsRow)) << "the save of the change";
    // (At once, not with the save put off by three seconds that typing gets; a sanitized program
    // on a busy machine took 1.07 s between its answer and the save that followed it.)
    EXPECT_LE(answered.msecsTo(QDateTime::fromString(saved("Clock Saved At"), Qt::ISODateWithMs)), 2000)
        << "saved at once after the change, not put off";

    Seen before;
    before.saved = savedBoard();
    const QStringList moving = movingSlots(before.saved), movingSaved = movingKeys(before.saved);
    before.page = settledPage(row.page, moving);
    ASSERT_FALSE(before.page.isEmpty()) << row.page << " shows no texts";
    before.control = controlWithoutClock();
    // (A running clock is saved again every few seconds meanwhile: the file is read once more at
    // the kill's moment, to see that the kill itself leaves it as it was.)
    const QMap<QString, QString> atTheKill = savedBoard();
    const QDateTime killedAt = QDateTime::currentDateTimeUtc();
    killHard();
    const QMap<QString, QString> afterTheKill = savedBoard();
    // (Or a whole save of the clock that came between that reading and the kill.)
    const bool savedBetween = afterTheKill.value("Clock Saved At") != atTheKill.value("Clock Saved At") &&
                              QDateTime::fromString(afterTheKill.value("Clock Saved At"), Qt::ISODateWithMs) <= killedAt;
    if (savedBetween) ASSERT_EQ(listed(without(afterTheKill, movingSaved)), listed(without(atTheKill, movingSaved))) << "nothing after the kill";
    else ASSERT_EQ(listed(afterTheKill), listed(atTheKill)) << "nothing after the kill";

    start();
    ASSERT_FALSE(controlPage(StartMs).isEmpty());
    // The board shows what it showed, once its page is loaded and filled.
    Seen after;
    waitUntil([&] { return after.page = pageTexts(row.page), without(after.page, moving) == without(before.page, moving); },
              30000);
    EXPECT_EQ(QJsonDocument(without(after.page, moving)).toJson().toStdString(),
              QJsonDocument(without(before.page, moving)).toJson().toStdString());
    after.control = controlWithoutClock();
    EXPECT_EQ(after.control.toStdString(), before.control.toStdString());
    after.saved = savedNow(before.saved.value("Show Clock"));
    EXPECT_EQ(listed(without(after.saved, movingSaved)), listed(without(before.saved, movingSaved)));
    // What moves went on: a clock by the time the program was down, to the second; the time of
    // day is the time of day.
    static const QRegularExpression timeOfDay(QStringLiteral("^\\d\\d:\\d\\d$"));
    for (const QString& slot : moving) {
      const QString was = before.page.value(slot).toString(), is = after.page.value(slot).toString();
      SCOPED_TRACE(slot.toStdString() + ": " + was.toStdString() + " -> " + is.toStdString());
      if (slot == "text_chronometer" && before.saved.value("Period") != "4") {
        const qint64 down = killedAt.msecsTo(QDateTime::currentDateTimeUtc());
        EXPECT_GE(clockSeconds(is), clockSeconds(was)) << "the clock went on";
        EXPECT_LE(clockSeconds(is), clockSeconds(was) + down / 1000 + 2) << "and not further";
      } else if (!was.isEmpty()) {
        EXPECT_TRUE(timeOfDay.match(is).hasMatch() || clockSeconds(is) >= 0);
      }
    }
  }

  // A close, a new start: what a close keeps is there, the live match starts afresh.
  void endInOrderAndStartAgain(const char* page) {
    SCOPED_TRACE("after an orderly end");
    const QMap<QString, QString> before = savedBoard();
    endInOrder();
    EXPECT_EQ(saved("Match Live"), "");
    start();
    ASSERT_FALSE(controlPage(StartMs).isEmpty());
    const QMap<QString, QString> after = savedNow("0");
    for (const QString& key : kKeptByAClose) EXPECT_EQ(after.value(key), before.value(key)) << key.toStdString();
    for (const auto& [key, value] : kFreshLiveMatch) EXPECT_EQ(after.value(key), value) << key.toStdString();
    const modINI::IniSection board(modINI::OpenIniPath(), "BOARD");
    // Short names start empty; the chroma-key board fills them from the names.
    for (const char* side : {"Home", "Guest"}) {
      const QString shortName = after.value("Display Type") == "2" ? board.text(side).replace("\r\n", " ").left(3) : QString();
      EXPECT_EQ(board.text(QString(side) + " Short Name"), shortName) << side;
    }
    QJsonObject shown;
    waitUntil([&] { return shown = pageTexts(page), shown.value("text_chronometer") == "00:00"; }, 30000);
    EXPECT_EQ(shown.value("text_team_home_score"), "0");
    EXPECT_EQ(shown.value("text_team_home").toString().isEmpty(), board.text("Home").isEmpty());
    endInOrder();
  }

  void runGroup(const Group& group) {
    SCOPED_TRACE(group.what);
    if (!group.leftByAKill.isEmpty()) {
      QList<QPair<QString, QString>> values = {{modINI::ExactTextsKey, "1"}};
      for (const auto& [key, text] : group.leftByAKill) values.append({key, modINI::IniText(text)});
      ASSERT_TRUE(modINI::WriteINIValues(modINI::OpenIniPath(), "BOARD", values));
    }
    start();
    ASSERT_FALSE(controlPage(StartMs).isEmpty());
    for (const Row& row : group.rows) {
      runRow(row);
      if (HasFatalFailure()) return;
    }
    endInOrderAndStartAgain(group.rows.last().page);
  }
};

// The groups of rows: a match from kick-off to extra time, the shoot-out, the chroma-key board.
std::vector<Group> groups(const QString& logo, const QString& boardLogo) {
  return {
      {"a match on the standard board, from kick-off to extra time",
       {},
       {
           {"before kick-off, texts with every character the files treat specially",
            {"&cmd=set_home_team&value=North%C2%A8bridge_FC%5Cn",          // "¨", a line break, a backslash
             "&cmd=set_guest_team&value=%20River%0Aside%0D%09Utd%20",        // blanks at the ends, lone LF and CR, tab
             "&cmd=line_text_1&value=%20%20Gate%20A%C2%A8B%20open%3Dx%3By",  // "=", ";"
             "&cmd=line_text_2&value=%5BBOARD%5D_%3Cb%3E%26amp%3B%3C%2Fb%3E%20%5Cs%5C%5C",
             "&cmd=set_chronometer&value=!!5",
             "&cmd=set_home_score&value=1"},
            {{"Home Score", "1"}},
            "board_st.html"},
           {"first half, the clock running, the added time shown",
            {"&cmd=click&value=show_added", "&cmd=set_chronometer&value=play"},
            {{"Clock Running", "1"}, {"Show Added", "1"}},
            "board_st.html"},
           {"first half, paused in added time, the added clock and the time of day shown",
            {"&cmd=set_chronometer&value=pause", "&cmd=set_chronometer&value=45:00", "&cmd=click&value=show_clock",
             "&cmd=set_chronometer&value=play", "?Added Clock", "&cmd=set_chronometer&value=pause"},
            {{"Clock Running", "0"}, {"Clock", "45:00"}, {"Show Clock", "1"}},
            "board_st.html"},
           {"second half, the clock stopped, a goal",
            {"&cmd=set_chronometer&value=stop", "&cmd=click&value=second_half", "&cmd=set_guest_score&value=1"},
            {{"Period", "1"}, {"Clock", "45:00"}, {"Guest Score", "1"}},
            "board_st.html"},
           {"extra time 1 on the board with the sponsor strip, running, the time of day shown",
            {"&cmd=click&value=show_added", "&cmd=click&value=sp", "?Display Type=3", "&cmd=click&value=extra_1",
             "&cmd=set_chronometer&value=play"},
            {{"Period", "2"}, {"Display Type", "3"}, {"Clock Running", "1"}},
            "board_st.html"},
           {"extra time 2 on the ad screen, paused",
            {"&cmd=set_chronometer&value=pause", "&cmd=click&value=extra_2", "&cmd=set_chronometer&value=play",
             "&cmd=click&value=ad", "?Display Type=1", "&cmd=set_chronometer&value=pause"},
            {{"Period", "3"}, {"Display Type", "1"}, {"Clock Running", "0"}},
            "board_ad"},
       }},
      {"the shoot-out on the standard board",
       {{"Match Live", "1"},
        {"Display Type", "0"},
        {"Period", "4"},
        {"Home", "North\r\nbridge"},
        {"Guest", QString::fromUtf8("River¨side")},
        {"Home Scorer", "[@] 12'\r\n[!] 30'"},
        {"Guest Scorer", "[#] 44'"},
        {"Shoot-out Home", " [O] [X] [O]"},
        {"Shoot-out Guest", " [X] [O] [X]"},
        {"Home Score", "2"},
        {"Guest Score", "1"},
        {"Clock", ""},
        {"Clock Running", "0"},
        {"Show Added", "1"},
        {"Added Time", "+2"},
        {"Home Logo", logo},
        {"Board Logo", boardLogo},
        {"Home Logo Mode", "1"},
        {"Board Logo Mode", "0"},
        {"Home Red Cards", "1"}},
       {
           {"the shoot-out with marks on both sides",
            {"&cmd=set_guest_score&value=2"},
            {{"Guest Score", "2"}, {"Period", "4"}, {"Shoot-out Guest", " [X] [O] [X]"}},
            "board_st.html"},
           {"the shoot-out with its clock started from the phone",
            {"&cmd=set_chronometer&value=play"},
            {{"Clock Running", "1"}, {"Period", "4"}},
            "board_st.html"},
           {"the shoot-out left for the second half",
            {"&cmd=set_chronometer&value=pause", "&cmd=click&value=second_half"},
            {{"Period", "1"}, {"Shoot-out Home", ""}},
            "board_st.html"},
       }},
      {"the chroma-key board",
       {{"Match Live", "1"},
        {"Display Type", "2"},
        {"Period", "2"},
        {"Home", "Northbridge"},
        {"Guest", "Riverside"},
        {"Home Short Name", "NOR"},
        {"Guest Short Name", " R\\V "},
        {"Home Scorer", "[@] 12'\r\n[@*] 97'"},
        {"Home Logo", logo},
        {"Guest Logo Mode", "2"},
        {"Home Score", "1"},
        {"Guest Score", "1"},
        {"Clock", "97:13"},
        {"Clock Ms", "5833250"},
        {"Clock Running", "0"},
        {"Show Clock", "1"},
        {"Show Added", "1"},
        {"Guest Red Cards", "2"}},
       {
           {"the chroma-key board, extra time 1 paused",
            {"&cmd=set_home_score&value=2"},
            {{"Home Score", "2"}, {"Display Type", "2"}},
            "board_ck.html"},
           {"the chroma-key board, extra time 1 running",
            {"&cmd=set_chronometer&value=play"},
            {{"Clock Running", "1"}},
            "board_ck.html"},
       }},
  };
}

// Each group in a program folder of its own, so that the groups run side by side.
class MatchRestoreTableTest : public MatchRestoreTable {
 protected:
  void run(std::size_t group) {
    // (What a restart brings back is checked, not how long it takes: the clock's check counts
    // the time the program was down, however long.)
    quickSplash = true;
    ownPhones = 4;
    prepareRemote(true);
    runGroup(groups(path("kx_common/html/img/b.png"), path("kx_common/html/img/rc.png")).at(group));
  }
};

TEST_F(MatchRestoreTableTest, AMatchFromKickOffToExtraTimeComesBackAfterEveryKill) { run(0); }
TEST_F(MatchRestoreTableTest, TheShootOutComesBackWithItsMarksAfterEveryKill) { run(1); }
TEST_F(MatchRestoreTableTest, TheChromaKeyBoardComesBackAfterEveryKill) { run(2); }

}  // namespace

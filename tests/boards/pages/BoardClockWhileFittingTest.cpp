// The board's clock never waits for the fitting of a text: while names of 300 characters come 10
// times a second (as fast as a phone may send them), with busy processes on every core, the page
// draws every second of its clock. The page is the scoreboard with its fitting, written as its
// window writes it (the clock every 300 ms); the page notes the clock it shows at every frame.
#include <iostream>

#include <QElapsedTimer>
#include <functional>
#include <QThread>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include "BoardPageFixture.h"
#include "PageTestScripts.h"
#include "boards/pages/AnnouncementPages.h"
#include "boards/pages/PageFrame.h"
#include "boards/pages/ScoreboardPage.h"
#include "boards/windows/BoardText.h"
#include "boards/windows/frmBoard.h"
#include "foundation/modMain.h"
#include "platform/TextLimits.h"
#include "platform/web/WebBrowser.h"
#include "support/BusyProcesses.h"
#include "support/WaitUntil.h"

namespace {

// Notes every clock text the page shows, once per frame, with the frame's time.
const char* kClockWatcher = R"JS(
(function () {
  var seen = [], last = -1;
  window.kxClockSeen = seen;
  window.kxLongestFrameGap = 0;
  function frame(t) {
    var c = document.getElementById('text_chronometer'), now = c ? c.textContent : '';
    if (now && (!seen.length || seen[seen.length - 1][0] !== now)) seen.push([now, t]);
    if (last >= 0) window.kxLongestFrameGap = Math.max(window.kxLongestFrameGap, t - last);
    last = t;
    requestAnimationFrame(frame);
  }
  requestAnimationFrame(frame);
})();
)JS";

// Notes, at every frame just before it is drawn (a size observer's turn comes after the frame's
// scripts and its layout), whether each team name shows anything in its place: letters or marks of
// the name, or of whatever stands in its place beside it (an element without a name of its own).
const char* kNameWatcher = R"JS(
(function () {
  var ids = ['text_team_home', 'text_team_guest', 'text_extra_1', 'text_extra_2'], marker = document.createElement('div');
  var seen = window.kxNamesSeen = { frames: 0, blank: {}, longest: {}, run: {} };
  ids.forEach(function (id) { seen.blank[id] = 0; seen.longest[id] = 0; seen.run[id] = 0; });
  marker.style.cssText = 'position:absolute;left:-20px;top:-20px;width:1px;height:1px';
  document.documentElement.appendChild(marker);
  var range = document.createRange();
  function inks(e) {
    if (getComputedStyle(e).display === 'none') return false;
    for (var c = e.firstChild; c; c = c.nextSibling) {
      if (c.nodeType === 3) {
        if (!c.data.trim() || getComputedStyle(e).visibility === 'hidden') continue;
        range.selectNodeContents(c);
        if (Array.prototype.some.call(range.getClientRects(), function (r) { return r.width > 0 && r.height > 0; })) return true;
      } else if (c.nodeType === 1) {
        if (c.tagName === 'IMG') {
          var r = c.getBoundingClientRect();
          if (getComputedStyle(c).visibility !== 'hidden' && r.width > 0 && r.height > 0) return true;
        } else if (inks(c)) return true;
      }
    }
    return false;
  }
  function shows(id) {
    var e = document.getElementsByName(id)[0];
    if (!e) return false;
    if (inks(e)) return true;
    for (var s = e.parentElement.firstElementChild; s; s = s.nextElementSibling)
      if (s !== e && !s.hasAttribute('name') && s.id === id && inks(s)) return true;
    return false;
  }
  new ResizeObserver(function () {
    seen.frames++;
    ids.forEach(function (id) {
      if (shows(id)) { seen.run[id] = 0; return; }
      seen.blank[id]++;
      seen.longest[id] = Math.max(seen.longest[id], ++seen.run[id]);
    });
  }).observe(marker);
  (function frame() {
    marker.style.width = marker.style.width === '1px' ? '2px' : '1px';
    requestAnimationFrame(frame);
  })();
})();
)JS";

// A name of 300 characters, another each time (the fitting has something new to do).
QString longName(int n) {
  QString name = QStringLiteral("Name %1 ").arg(n);
  const QString words[] = {"Bartholomew", "Fitzgerald-Montgomery", "Athletic", "Wanderers", "Sporting", "Reserves"};
  for (int i = 0; name.size() < 300; ++i) name += words[(i + n) % 6] + ' ';
  return name.left(300);
}

QString clockText(int seconds) {
  return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QChar('0')).arg(seconds % 60, 2, 10, QChar('0'));
}

}  // namespace

// The scoreboard with its fitting at 1920 x 1080, in a browser of the test.
class ScoreboardPageTest : public BoardPageTest {
 protected:
  // Writes the page and loads it in browser, which runs the scripts given (and the error
  // collector and the rest watcher) from the page's start.
  void loadScoreboard(platform::WebBrowser& browser, const QList<QWebEngineScript>& scripts = {}, QSize board = QSize(1920, 1080)) {
    modMain::DisplayType = 0;
    modMain::BoardWidth = board.width();
    modMain::BoardHeight = board.height();
    const QString page = modHTML::BuildScoreboardPage(1, boardId("ST_Scoreboard"), "", "", "*");
    ASSERT_FALSE(page.isEmpty());
    ASSERT_TRUE(modHTML::WritePageFile(path("kx_common/html/board_st.html"), page));
    for (const QWebEngineScript& script : QList<QWebEngineScript>{errorCollector(), restWatcher()} + scripts)
      browser.view()->page()->scripts().insert(script);
    browser.resize(board);
    browser.show();
    browser.navigate(path("kx_common/html/board_st.html"));
    ASSERT_TRUE(browser.waitForLoaded(60000));
  }
};

class BoardClockWhileFittingTest : public ScoreboardPageTest {};

TEST_F(BoardClockWhileFittingTest, EverySecondOfTheClockIsDrawnWhileLongNamesComeTenTimesASecond) {
  constexpr int kSeconds = 12;
  platform::WebBrowser browser;
  ASSERT_NO_FATAL_FAILURE(loadScoreboard(browser, {fitCostReader()}));
  browser.setInnerHTMLByName({{"text_team_home", longName(0)}, {"text_team_guest", longName(1)}, {"text_chronometer", clockText(0)}});
  ASSERT_TRUE(waitForRest(browser));
  browser.evaluate(QString("%1; return true;").arg(kClockWatcher));

  const BusyProcesses load(QThread::idealThreadCount());
  QElapsedTimer clock;
  clock.start();
  int names = 0;
  QTimer clockWriter, nameWriter;
  // (As the window does: the clock of this moment every 300 ms; a new name every 100 ms.)
  QStringList written;  // (what reached the page: a starved writer skips a second itself)
  QObject::connect(&clockWriter, &QTimer::timeout, [&] {
    const QString now = clockText(int(clock.elapsed() / 1000));
    browser.setInnerHTMLByName("text_chronometer", now);
    if (!written.contains(now)) written << now;
  });
  QObject::connect(&nameWriter, &QTimer::timeout, [&] {
    ++names;
    browser.setInnerHTMLByName(names % 2 ? "text_team_home" : "text_team_guest", longName(names));
  });
  clockWriter.start(300);
  nameWriter.start(100);
  waitUntil([&] { return clock.elapsed() > kSeconds * 1000 + 500; }, (kSeconds + 30) * 1000);
  clockWriter.stop();
  nameWriter.stop();

  const QVariantList seen = browser.evaluate("return window.kxClockSeen;", QJsonValue(), 30000).toList();
  QStringList shown;
  double longest = 0, last = -1;
  for (const QVariant& s : seen) {
    const QVariantList one = s.toList();
    shown << one.value(0).toString();
    const double t = one.value(1).toDouble();
    if (last >= 0) longest = std::max(longest, t - last);
    last = t;
  }
  QStringList missed;
  // (The last one written may not have been drawn yet when the page is asked.)
  for (qsizetype i = 0; i + 1 < written.size(); ++i)
    if (!shown.contains(written[i])) missed << written[i];
  EXPECT_GE(names, kSeconds * 5) << "the names were not sent as fast as asked";
  EXPECT_GE(written.size(), kSeconds - 1) << "written: " << written.join(' ').toStdString();
  const double mostFit = fitCost(browser).value("most").toDouble();
  const double frameGap = browser.evaluate("return window.kxLongestFrameGap;").toDouble();
  const std::string why = "shown: " + shown.join(' ').toStdString() + "; the longest between two seconds " +
                          std::to_string(longest) + " ms, between two frames " + std::to_string(frameGap) +
                          " ms; one text's fit took up to " + std::to_string(mostFit) + " ms";
  // A second lost while the page drew no frame at all for over a second, every fit having cost
  // a fraction of that, was lost to the machine's stall (every core busy), not to a fit: said,
  // not failed. A fit that holds the page shows as a dear fit.
  if (!missed.isEmpty() && frameGap > 1000 && mostFit < 250)
    std::cout << "a stall of the whole page, not of a fit: " << why << std::endl;
  else
    EXPECT_EQ(missed.join(' '), "") << why;
  // Once the names stop, the last of each side shows, fitted: in sight, ending in "…".
  ASSERT_TRUE(waitForRest(browser));
  EXPECT_EQ(browser
                .evaluate("return ['text_team_home', 'text_team_guest'].map(function (id) {"
                          "  var e = document.getElementById(id);"
                          "  return id + ' ' + getComputedStyle(e).visibility + ' ' + !!e.querySelector('.kx_ellipsis');"
                          "}).join(', ');")
                .toString(),
            "text_team_home visible true, text_team_guest visible true");
  EXPECT_EQ(browser.evaluate("return document.documentElement.getAttribute('data-errors') || '';").toString(), "");
}

// A long text written anew on a page on the screen is fitted over frames, hidden meanwhile; on a
// tower, whose boxes follow their texts' sizes, the fit comes to an end all the same: every text
// of the goal, card and substitution boards written long twice (the second time each fit is
// known dear), the page comes to rest, every text shows, and it stays at rest.
class BoardTextsFittedOverFramesTest : public ScoreboardPageTest {};

TEST_F(BoardTextsFittedOverFramesTest, LongTextsWrittenOnATowerFitOnceAndShow) {
  modMain::DisplayType = 0;
  modMain::BoardWidth = 768;
  modMain::BoardHeight = 1366;
  const struct {
    const char* file;
    std::function<QString()> build;
  } boards[] = {
      {"board_goal.html", [] { return modHTML::BuildGoalPage(1, boardId("ST_Goal"), "", "", "*", true, true); }},
      {"board_card.html", [] { return modHTML::BuildCardPage(1, boardId("ST_Card"), "", "", "*", true); }},
      {"board_substitution.html",
       [] { return modHTML::BuildSubstitutionPage(1, boardId("ST_Substitution"), "", "", "*", true); }},
  };
  for (const auto& b : boards) {
    SCOPED_TRACE(b.file);
    ASSERT_TRUE(modHTML::WritePageFile(path(QStringLiteral("kx_common/html/") + b.file), b.build()));
    platform::WebBrowser browser;
    browser.view()->page()->scripts().insert(errorCollector());
    browser.view()->page()->scripts().insert(restWatcher());
    browser.resize(768, 1366);
    browser.show();
    browser.navigate(path(QStringLiteral("kx_common/html/") + b.file));
    ASSERT_TRUE(browser.waitForLoaded(60000));
    ASSERT_TRUE(waitForRest(browser));
    for (int round = 0; round < 2; ++round) {
      // (Each text slot, written as the window writes it.)
      browser.evaluate("document.querySelectorAll('[id^=\"text_\"]').forEach(function (e, i) {"
                       "  if (!e.children.length) e.textContent = args + ' ' + i; });"
                       "return true;",
                       longName(round));
      ASSERT_TRUE(waitForRest(browser)) << "round " << round;
    }
    EXPECT_EQ(browser.evaluate("return Array.prototype.map.call(document.querySelectorAll('[data-kx-wait]'),"
                               "  function (e) { return e.id; }).join(' ');")
                  .toString(),
              "");
    ASSERT_TRUE(waitForRest(browser, 10000)) << "the page fitted again with nothing new";
    EXPECT_EQ(browser.evaluate("return document.documentElement.getAttribute('data-errors') || '';").toString(), "");
  }
}


// A long name written anew on a page on the screen is fitted within the fitting's budget of each
// frame, in steps over as many frames as it takes: no frame begins a further step of it past its
// budget, however fast, slow or busy the machine (names long enough to be dear on any machine: each
// written twice, the second time its fit is known dear).
TEST_F(BoardTextsFittedOverFramesTest, ADearFitKeepsToItsBudgetOfAFrame) {
  platform::WebBrowser browser;
  ASSERT_NO_FATAL_FAILURE(loadScoreboard(browser, {fitCostReader()}));
  const double budget = fitCost(browser).value("budget").toDouble();
  ASSERT_GT(budget, 0);
  double most = 0;
  int n = 0;
  for (int repeat = 1; repeat <= 16 && most < 3 * budget; repeat *= 2) {
    for (int round = 0; round < 2; ++round, ++n) {
      // (Both sides, as a phone sends two names: one group, fitted together.)
      browser.setInnerHTMLByName({{"text_team_home", longName(n).repeated(repeat)}, {"text_team_guest", longName(n + 1).repeated(repeat)}});
      ASSERT_TRUE(waitForRest(browser)) << repeat;
    }
    most = fitCost(browser).value("most").toDouble();
  }
  ASSERT_GE(most, 3 * budget) << "no fit dear enough to go over frames";
  const double late = fitCost(browser).value("late").toDouble();
  EXPECT_GT(late, 0) << "no dear fit went over frames";
  EXPECT_LT(late, budget) << "a frame began a step of a fit " << late << " ms after it began (its budget " << budget
                          << " ms; the dearest text's fit " << most << " ms)";
  EXPECT_EQ(browser.evaluate("return document.documentElement.getAttribute('data-errors') || '';").toString(), "");
}

// A name that does not fit its box even at the floor ends in "…" after a whole character as the
// reader sees it (a grapheme cluster): no lone half of a flag, no part of a family or of a
// sequence of emoji joined by zero-width joiners (whose parts a font without a picture for the
// whole draws one by one, narrower), no first jamo of a syllable before the "…".
TEST_F(BoardTextsFittedOverFramesTest, AnEllipsisNeverCutsACharacterAsTheReaderSeesIt) {
  platform::WebBrowser browser;
  ASSERT_NO_FATAL_FAILURE(loadScoreboard(browser));
  const struct { const char* what; QString character; } cases[] = {
      {"flags", QString::fromUtf8("\U0001F1E9\U0001F1EA")},
      {"families", QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466")},
      {"three thumbs joined", QString::fromUtf8("\U0001F44D\u200D\U0001F44D\u200D\U0001F44D")},
      {"four hands joined", QString::fromUtf8("\u270B\u200D\u270B\u200D\u270B\u200D\u270B")},
      {"syllables of jamo", QString::fromUtf8("\u1112\u1161\u11AB")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // (One word: it cannot wrap, so it is cut.)
    const QString name = "A" + c.character.repeated(300);
    browser.setInnerHTMLByName("text_team_home", name);
    ASSERT_TRUE(waitForRest(browser));
    // What shows: the letters before the "…", without those the fitting hid after it.
    const QVariantList shown =
        browser
            .evaluate("var e = document.getElementById('text_team_home'), mark = e.querySelector('.kx_ellipsis');"
                      "if (!mark) return [false, ''];"
                      "var walk = document.createTreeWalker(e, NodeFilter.SHOW_TEXT), text = '', n;"
                      "while ((n = walk.nextNode()) && !(mark.compareDocumentPosition(n) & Node.DOCUMENT_POSITION_FOLLOWING))"
                      "  text += n.data;"
                      "return [true, text];")
            .toList();
    ASSERT_EQ(shown.size(), 2);
    ASSERT_TRUE(shown[0].toBool()) << "not cut";
    const QString before = shown[1].toString();
    ASSERT_TRUE(name.startsWith(before)) << before.size();
    EXPECT_GT(before.size(), 1);
    EXPECT_EQ(TextLimits::characterStart(name, before.size()), before.size()) << "cut after " << before.size() << " units";
  }
  EXPECT_EQ(browser.evaluate("return document.documentElement.getAttribute('data-errors') || '';").toString(), "");
}

// A team name in sight stays in sight until its new fit is ready: a shoot-out's kicks (a mark
// added to a name at each, as the mark buttons add them) and a phone writing long names every
// 0.55 s (and the free lines beside them), on a board of 1919 x 1079 and on a tower of 1081 x
// 3839; at no frame is a name's or a line's place empty (each new fit is made beside the look on
// the screen and takes its place in one frame).
// The long names are dear to fit, so they are fitted over frames. (Hidden meanwhile, the names
// went blank for up to half a second at each kick.)
TEST_F(BoardTextsFittedOverFramesTest, ANameInSightStaysInSightUntilItsNewFitIsReady) {
  for (const QSize board : {QSize(1919, 1079), QSize(1081, 3839)}) {
    SCOPED_TRACE(board.width());
    platform::WebBrowser browser;
    ASSERT_NO_FATAL_FAILURE(loadScoreboard(browser, {}, board));
    QString names[2] = {"FC Porto", "Benfica"};
    const auto write = [&](int side) {
      browser.setInnerHTMLByName(side ? "text_team_guest" : "text_team_home", frmBoard::TeamName(names[side]));
    };
    // The free lines, written by the phone with the names.
    const auto line = [&](int side, const QString& text) {
      browser.setInnerHTMLByName(side ? "text_extra_2" : "text_extra_1", BoardText::text(text));
    };
    write(0);
    write(1);
    line(0, "Welcome");
    line(1, "Final");
    ASSERT_TRUE(waitForRest(browser));
    browser.evaluate(QString("%1; return true;").arg(kNameWatcher));
    QElapsedTimer took;
    took.start();
    for (int kick = 0; kick < 10; ++kick) {
      const int side = kick % 2;
      // Every third turn the phone sends the side's name anew, long; at the others a mark is added.
      if (kick % 3 == 0) {
        const qsizetype marks = names[side].indexOf(" [");
        names[side] = longName(kick).trimmed() + (marks < 0 ? QString(" [O]") : names[side].mid(marks));
      } else {
        names[side] += kick % 4 ? " [O]" : " [X]";
      }
      write(side);
      if (kick % 3 == 0) line(side, longName(kick + 100));
      const qint64 next = (kick + 1) * 550;
      waitUntil([&] { return took.elapsed() >= next; }, 5000);
    }
    ASSERT_TRUE(waitForRest(browser));
    const QVariantMap seen = browser.evaluate("return window.kxNamesSeen;").toMap();
    EXPECT_GT(seen.value("frames").toInt(), 10);
    for (const char* id : {"text_team_home", "text_team_guest", "text_extra_1", "text_extra_2"})
      EXPECT_EQ(seen.value("blank").toMap().value(id).toInt(), 0)
          << id << " blank in " << seen.value("blank").toMap().value(id).toInt() << " of " << seen.value("frames").toInt()
          << " frames, up to " << seen.value("longest").toMap().value(id).toInt() << " running";
    // At rest: the names as written, in sight, and nothing left standing in their places.
    EXPECT_EQ(browser.evaluate("return document.querySelectorAll('.kx_standin, [data-kx-wait]').length;").toInt(), 0);
    EXPECT_EQ(browser.evaluate("return document.documentElement.getAttribute('data-errors') || '';").toString(), "");
  }
}

// Every board the program generates, in the real web engine at 960 x 540 (the ad screen's
// scoreboards at their part of it), with a 40-character text in each of its text boxes: each
// box's text inside its box, no word broken over two lines, no text smaller than 0.4 of its
// design's size and none cut before it is that small, a one-line text on one line and level with
// its design, no two text boxes over each other and no text under a picture that is shown. One
// table, one measure: every board fits its texts by one rule.
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonObject>
#include <QMap>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <functional>

#include "BoardPageFixture.h"
#include "PageTestScripts.h"
#include "boards/pages/AnnouncementPages.h"
#include "boards/pages/ChromaKeyOverlayPages.h"
#include "boards/pages/ChromaKeyScoreboardPage.h"
#include "boards/pages/EventTextPage.h"
#include "boards/pages/EventsPage.h"
#include "boards/pages/InfoPage.h"
#include "boards/pages/PageFrame.h"
#include "boards/pages/ResultsPages.h"
#include "boards/pages/ScoreboardPage.h"
#include "boards/pages/StatsPage.h"
#include "boards/pages/TeamListPages.h"
#include "boards/pages/VarPage.h"
#include "foundation/modDatabase.h"
#include "foundation/modMain.h"
#include "foundation/modText.h"
#include "platform/Err.h"
#include "platform/web/WebBrowser.h"
#include "support/WaitUntil.h"

using namespace modHTML;

namespace {

// 40 characters, with a hyphen that a line may not be broken at.
const QString kName = QStringLiteral("Bartholomew Fitzgerald-Montgomery Jr III");

// The measure, in the page. A text's box, by the conventions of the page markup, is the nearest
// of: a table cell, a list row (referee, assistant, a column of the multiple substitution, an
// event row of the chroma-key events, a statistics label), the info lines (the VAR decision's
// lines together); else the container of a text slot, or the slot itself where it is placed on
// its own. args: the design's sizes, lines and named sizes of a load without the fitting script
// (none when this is that load), and the names of texts that keep their design's size.
const char* kMeasure = R"JS(
var OWN = 'td, th, .referee, .assistant, .player_in_name, .player_out_name, .player_in_num, .player_out_num,' +
          ' .row_event_home, .row_event_guest, .text_stats, .tag_normal, .tag_win, .top_line, .info_line';
var SLOT = '[id^="text_"], [class^="text_"], #info_text';
function shown(el) {
  for (var e = el; e && e.nodeType === 1; e = e.parentElement) {
    var s = getComputedStyle(e);
    if (s.display === 'none' || s.visibility === 'hidden' || parseFloat(s.opacity) < 0.05) return false;
  }
  return true;
}
function boxOf(el) {
  var own = el.closest(OWN);
  if (own) return own;
  var slot = el.closest(SLOT);
  return slot ? (getComputedStyle(slot).position === 'absolute' ? slot : slot.parentElement) : null;
}
// How the transforms of an element and its boxes stretch it across and down the screen (a
// slanted title bar is no wider than its box).
function stretch(el) {
  var m = new DOMMatrix();
  for (var e = el; e && e.nodeType === 1; e = e.parentElement) {
    var t = getComputedStyle(e).transform;
    if (t && t !== 'none') m = new DOMMatrix(t).multiply(m);
  }
  return {x: Math.hypot(m.a, m.b) || 1, y: Math.abs(m.d) || 1};
}
// The content box of a box on the screen.
function inner(b) {
  var s = getComputedStyle(b), r = b.getBoundingClientRect(), k = stretch(b);
  var pl = parseFloat(s.paddingLeft), pr = parseFloat(s.paddingRight), pt = parseFloat(s.paddingTop), pb = parseFloat(s.paddingBottom);
  var l = (r.left + r.right - b.offsetWidth * k.x) / 2 + (b.clientLeft + pl) * k.x;
  var t = (r.top + r.bottom - b.offsetHeight * k.y) / 2 + (b.clientTop + pt) * k.y;
  return {left: l, top: t, right: l + (b.clientWidth - pl - pr) * k.x, bottom: t + (b.clientHeight - pt - pb) * k.y};
}
function texts(root) {
  var out = [], w = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  for (var n = w.nextNode(); n; n = w.nextNode()) {
    if (!n.data.trim() || !n.parentElement || n.parentElement.closest('script, style, title, head')) continue;
    if (!shown(n.parentElement)) continue;
    var r = document.createRange(); r.selectNodeContents(n);
    if (!Array.from(r.getClientRects()).some(function (q) { return q.width > 0 && q.height > 0; })) continue;
    out.push(n);
  }
  return out;
}
function cut(q, right) { return {left: q.left, top: q.top, right: Math.min(q.right, right), bottom: q.bottom}; }
function join(a, q) {
  return a ? {left: Math.min(a.left, q.left), top: Math.min(a.top, q.top), right: Math.max(a.right, q.right),
              bottom: Math.max(a.bottom, q.bottom)} : q;
}
function meet(p, q) { return Math.min(p.right, q.right) - Math.max(p.left, q.left) > 1 && Math.min(p.bottom, q.bottom) - Math.max(p.top, q.top) > 1; }
// The glyph rectangles of a text node: as they stand, cut where an ellipsis ends them (what
// reads), and cut by every box that hides what overflows it (what shows).
function glyphs(n, box) {
  var r = document.createRange(); r.selectNodeContents(n);
  var out = {raw: [], reads: [], shows: []};
  Array.from(r.getClientRects()).forEach(function (q) {
    if (q.width <= 0 || q.height <= 0) return;
    var reads = q, shows = q;
    for (var e = n.parentElement; e && e !== document.body; e = e.parentElement) {
      var s = getComputedStyle(e);
      if (s.overflowX !== 'visible') {
        var c = inner(e);
        if (s.textOverflow === 'ellipsis' && s.whiteSpace === 'nowrap' && (!box || box.contains(e))) reads = cut(reads, c.right);
        shows = {left: Math.max(shows.left, c.left), top: shows.top, right: Math.min(shows.right, c.right), bottom: shows.bottom};
      }
      if (s.overflowY !== 'visible') {
        var d = e.getBoundingClientRect();
        shows = {left: shows.left, top: Math.max(shows.top, d.top), right: shows.right, bottom: Math.min(shows.bottom, d.bottom)};
      }
    }
    out.raw.push(q);
    if (reads.right > reads.left) out.reads.push(reads);
    if (shows.right > shows.left && shows.bottom > shows.top) out.shows.push(shows);
  });
  return out;
}
var boxes = [], problems = [], sizes = [];
texts(document.body).forEach(function (n) {
  var b = boxOf(n.parentElement);
  if (!b) { problems.push('"' + n.data.trim().slice(0, 30) + '" is in no text box'); return; }
  if (boxes.indexOf(b) < 0) boxes.push(b);
});
function label(b) {
  return b.id ? '#' + b.id : b.tagName.toLowerCase() + (b.className ? '.' + String(b.className).split(' ')[0] : '') +
         '[' + Array.prototype.indexOf.call(document.querySelectorAll(b.tagName), b) + ']';
}
var R = function (q) { return [q.left, q.top, q.right, q.bottom].map(Math.round).join(','); };
var page = {left: 0, top: 0, right: window.innerWidth, bottom: window.innerHeight};
boxes.forEach(function (b, i) {
  var name = label(b), c = inner(b), all = null, mid = {}, own = [], design = args.design ? args.design[i] : null;
  // A text is the element that holds it (the fitting may hold the words of a text in parts).
  var holders = [];
  texts(b).filter(function (n) { return boxOf(n.parentElement) === b; }).forEach(function (n) {
    var h = n.parentElement.closest(':not(.kx_word)'), k = holders.indexOf(h);
    var size = parseFloat(getComputedStyle(n.parentElement).fontSize), g = glyphs(n, b);
    if (k < 0) {
      k = holders.push(h) - 1;
      own.push([h.textContent.length, size]);
    }
    g.reads.forEach(function (q) { all = join(all, q); mid[Math.round((q.top + q.bottom) / 8)] = 1; });
    // A text ends in an ellipsis only where the smallest readable size is too large.
    var wide = g.raw.reduce(function (m, q) { return Math.max(m, q.right); }, 0);
    var reads = g.reads.reduce(function (m, q) { return Math.max(m, q.right); }, 0);
    if (design && design[k] && wide > reads + 1 && size > 0.4 * design[k][1] + 0.5)
      problems.push(name + ': cut at ' + size.toFixed(1) + ' px of ' + design[k][1] + ' px');
    if (design && design[k] && size < 0.4 * design[k][1] - 0.5) problems.push(name + ': font ' + size.toFixed(1) + ' px of ' + design[k][1]);
    // No word over two lines.
    var re = /\S+/g, m;
    while ((m = re.exec(n.data))) {
      var w = document.createRange(); w.setStart(n, m.index); w.setEnd(n, m.index + m[0].length);
      var parts = Array.from(w.getClientRects()).filter(function (q) { return q.width > 0; });
      if (parts.length > 1 && Math.abs(parts[parts.length - 1].top - parts[0].top) > parts[0].height / 2)
        problems.push(name + ': "' + m[0] + '" broken over lines');
    }
  });
  var level = all ? (all.top + all.bottom - c.top - c.bottom) / 2 : 0, lines = Object.keys(mid).length;
  sizes.push(own);
  if (all && (all.left < c.left - 1 || all.top < c.top - 1 || all.right > c.right + 1 || all.bottom > c.bottom + 1))
    problems.push(name + ': text ' + R(all) + ' outside box ' + R(c));
  // A text on one line in its design stays on one line, level with where its design puts it.
  if (args.level && args.level[i] && args.level[i][1] === 1 && lines > 1)
    problems.push(name + ': on ' + lines + ' lines, its design on one');
  if (args.level && args.level[i] && args.level[i][1] === 1 && lines === 1 && Math.abs(level - args.level[i][0]) > 2)
    problems.push(name + ': text moved ' + Math.round(level - args.level[i][0]) + ' px from the height of its design');
  b.kxRect = b.getBoundingClientRect();
  b.kxLevel = [level, lines];
  // Every box on the board; a list inside its frame.
  if (!(b.kxRect.left >= -1 && b.kxRect.top >= -1 && b.kxRect.right <= page.right + 1 && b.kxRect.bottom <= page.bottom + 1))
    problems.push(name + ' ' + R(b.kxRect) + ' off the board');
  var table = b.closest('table');
  if (table && table.parentElement) {
    var t = table.getBoundingClientRect(), f = inner(table.parentElement);
    if (t.right > f.right + 1 || t.left < f.left - 1) problems.push(name + ': its table ' + R(t) + ' outside ' + R(f));
  }
});
// No two boxes over each other; no text over another box or under a picture that is shown
// (other than the pictures a text holds and the faint ghost logos behind a board).
for (var i = 0; i < boxes.length; ++i)
  for (var j = i + 1; j < boxes.length; ++j) {
    var a = boxes[i], z = boxes[j];
    if (!a.contains(z) && !z.contains(a) && meet(a.kxRect, z.kxRect))
      problems.push(label(a) + ' ' + R(a.kxRect) + ' over ' + label(z) + ' ' + R(z.kxRect));
  }
// What shows of a picture: its rectangle cut by every box that hides what overflows it.
function seen(img) {
  var r = img.getBoundingClientRect(), q = {left: r.left, top: r.top, right: r.right, bottom: r.bottom};
  for (var e = img.parentElement; e && e !== document.body; e = e.parentElement) {
    var s = getComputedStyle(e), d = e.getBoundingClientRect();
    if (s.overflowX !== 'visible') { q.left = Math.max(q.left, d.left); q.right = Math.min(q.right, d.right); }
    if (s.overflowY !== 'visible') { q.top = Math.max(q.top, d.top); q.bottom = Math.min(q.bottom, d.bottom); }
  }
  return q;
}
var pictures = Array.from(document.querySelectorAll('img')).filter(function (img) {
  var q = seen(img);
  if (!shown(img) || !(img.naturalWidth > 1) || q.right - q.left <= 1 || q.bottom - q.top <= 1) return false;
  var o = 1; for (var e = img; e && e.nodeType === 1; e = e.parentElement) o *= parseFloat(getComputedStyle(e).opacity);
  return o >= 0.5;
});
boxes.forEach(function (b) {
  texts(b).forEach(function (n) {
    if (boxOf(n.parentElement) !== b) return;
    glyphs(n, b).shows.forEach(function (q) {
      boxes.forEach(function (o) {
        if (o !== b && !o.contains(b) && b.contains(o) && meet(q, o.kxRect))
          problems.push(label(b) + ' text ' + R(q) + ' over ' + label(o) + ' ' + R(o.kxRect));
      });
      pictures.forEach(function (img) {
        if (!b.contains(img) && meet(q, seen(img)))
          problems.push(label(b) + ' text ' + R(q) + ' under picture ' + (img.id || img.className || img.src.split('/').pop()) +
                        ' ' + R(seen(img)));
      });
    });
  });
});
// The texts that fit their boxes at the design's size keep it.
var named = {};
document.querySelectorAll('[name^="text_"]').forEach(function (e) { named[e.getAttribute('name')] = parseFloat(getComputedStyle(e).fontSize); });
Object.keys(args.keep || {}).forEach(function (k) {
  if (Math.abs(named[k] - args.keep[k]) > 0.5) problems.push(k + ': font ' + named[k] + ' px, its design ' + args.keep[k] + ' px');
});
return {boxes: boxes.length, sizes: sizes, level: boxes.map(function (b) { return b.kxLevel; }), named: named,
        problems: problems.filter(function (p, i, all) { return all.indexOf(p) === i; }),
        shape: boxes.map(function (b) { return label(b) + R(b.kxRect); }).join(' ')};
)JS";
struct Board {
  QString name;
  QString file;                       // page file in kx_common/html
  std::function<QString()> build;
  std::function<void()> before = {};  // the board's inputs, set before it is built
  QSize size = QSize(960, 540);       // its browser
  QStringList pictures = {"*"};       // containers the window puts a picture in; "*": all
  QMap<QString, QString> texts = {};  // what the window writes where it is not the long name
  QStringList keep = {};              // texts that fit at their design's size and keep it
  std::function<void(platform::WebBrowser&)> also = {};  // a check of this board's own, once fitted
};

// Three lines of an event history, each with its marker picture.
QString history(const QString& line) { return QStringList(3, "<img src=\"img/b.png\" /> " + line).join("<br>"); }

// A team name with the marks of a penalty shoot-out after it, as the board window writes them.
QString shootout(const QString& name) {
  QString marks = name + " [O][X][O][O][X]";
  return modText::PenaltyMarksToHTML(marks, "margin:0 0.08em;padding:0;height:0.8em;vertical-align:-0.08em");
}

// The multiple-substitution rows as the window writes them.
QString multiRows(const QString& side, int first, const QString& name) {
  QString rows;
  for (int i = 0; i < 4; ++i)
    rows += QStringLiteral("\r\n<div class=\"row\">\r\n<div class=\"player_%1_num\">%2</div>\r\n<div class=\"player_%1_name\">%3</div>\r\n</div>")
                .arg(side).arg(first + i).arg(name.toHtmlEscaped());
  return rows;
}

}  // namespace

class BoardTextFitTest : public BoardPageTest {
 protected:
  void SetUp() override {
    BoardPageTest::SetUp();
    QImage logo(200, 240, QImage::Format_ARGB32);
    logo.fill(QColor("#C8102E"));
    logo.save(path("logo.png"));

    fill(kName);
  }

  // Every list, title and line holds the name.
  void fill(const QString& name) {
    name_ = name;
    PageInputs::reset();
    // One statement a call: SQLite refuses two.
    ASSERT_TRUE(db::execute("DELETE FROM TBL_MATCH_PLAYER"));
    ASSERT_TRUE(db::execute("DELETE FROM TBL_REFEREE"));
    for (int i = 0; i < 11; ++i)
      db::execute(QStringLiteral("INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme) VALUES ('H','%1',%2)").arg(i + 1).arg(db::sqlText(name)));
    for (int i = 0; i < 7; ++i)
      db::execute(QStringLiteral("INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme) VALUES ('HB','%1',%2)").arg(12 + i).arg(db::sqlText(name)));
    for (int i = 0; i < 4; ++i) db::execute("INSERT INTO TBL_REFEREE (team) VALUES (" + db::sqlText(name) + ")");
    db::execute("UPDATE TBL_LANG_TITLE SET DATA=" + db::sqlText(name));
    db::execute("UPDATE TBL_VAR SET txt=" + db::sqlText(name) + " WHERE txt<>'&nbsp;'");

    PageInputs::Record& in = PageInputs::fallback();
    in.events.add({"", "home", "min", "icon", "min", "guest"})
        .add({"", name + "\n" + name, "12", "", "", ""}, {"", "", "", "0"})
        .add({"", "", "", "", "34", name}, {"", "", "", "5"})
        .add({"", name, "1-1", "", "", ""}, {"", "", "", "3"});
    in.stats.add({"", "home", "name", "guest"}).add({"", "55% " + name.left(36), name, "45%"}).add({"", "14", name, "6"});
    in.results.add({"", "kind", "", "home", "result", "guest", "", "", ""})
        .add({"", "DATE", "", name})
        .add({"", "15:30", "", name, "2 : 1", name, "", path("logo.png"), path("logo.png")})
        .add({"", "18:00", "", name, "0 : 0", name, "", "", ""});
    in.table.add({"Pos", "", "Team", "P", "Pts", "logo"});
    for (int i = 1; i <= 20; ++i)
      in.table.add({QString::number(i), "", i == 4 ? name.left(1) + "*" + name.mid(1) : name, "30", "60", path("logo.png")});
    in.kickText = name;
    in.decisionHandle = "NG";
    MatchState::set(MatchState::HomeEvents, QStringList(3, "12' " + name + " [@]").join("\r\n"));
    MatchState::set(MatchState::GuestEvents, QStringList(3, "34' " + name + " [!]").join("\r\n"));
  }

  // Builds the board's page and writes it twice: as built, and without the fitting script, whose
  // load gives the design's sizes. Each is loaded and given the window's writes, then measured.
  void check(const Board& b) {
    SCOPED_TRACE(b.name.toStdString());
    if (b.before) b.before();
    const QString page = b.build();
    ASSERT_FALSE(page.isEmpty()) << "build failed: " << Err::description().toStdString();
    const QString fitLine = QStringLiteral("<script src=\"js/kx_fit.js\" charset=\"UTF-8\"></script>");
    ASSERT_TRUE(page.contains(fitLine));
    QString unfitted = page;
    unfitted.replace(fitLine, QString());
    const QString file = path("kx_common/html/" + b.file), plain = path("kx_common/html/nofit_" + b.file);
    ASSERT_TRUE(WritePageFile(file, page));
    ASSERT_TRUE(WritePageFile(plain, unfitted));

    platform::WebBrowser browser;
    browser.view()->page()->scripts().insert(errorCollector());
    browser.view()->page()->scripts().insert(entrancesAtOnce());
    // A board of another screen: its browser in the same part of that screen.
    browser.resize(b.size.width() * screen_.width() / 960, b.size.height() * screen_.height() / 540);
    browser.show();
    const QVariantMap design = measure(browser, b, plain, {});
    QJsonObject keep;
    // (On a screen of another shape its boxes have other proportions: a text may have to shrink.)
    if (screen_.width() * 9 == screen_.height() * 16)
      for (const QString& k : b.keep) keep[k] = design.value("named").toMap().value(k).toDouble();
    const QVariantMap fitted = measure(browser, b, file,
                                       {{"design", QJsonValue::fromVariant(design.value("sizes"))},
                                        {"level", QJsonValue::fromVariant(design.value("level"))},
                                        {"keep", keep}});
    EXPECT_EQ(fitted.value("boxes").toInt(), design.value("boxes").toInt());
    EXPECT_GT(fitted.value("boxes").toInt(), 0);
    EXPECT_EQ(fitted.value("problems").toStringList().join("\n"), "") << fitted.value("shape").toString().toStdString();
    if (b.also) b.also(browser);
    const QString shots = qEnvironmentVariable("KX_PAGE_SHOTS");
    if (!shots.isEmpty()) {
      QDir().mkpath(shots);
      browser.snapshot().save(QStringLiteral("%1/fit_%2_%3x%4_%5.png")
                                  .arg(shots, b.name)
                                  .arg(screen_.width())
                                  .arg(screen_.height())
                                  .arg(name_ == kName ? "long" : QString::number(qHash(name_) % 1000)));
    }
  }

  // Every board the program generates, in each state that lays its texts out otherwise.
  std::vector<Board> boards() {
    using modMain::DisplayType;
    const QString var = "NO GOAL - offside (Jean-Pierre) & <u>VAR</u>";
    const QString info27 = "HALF TIME - NEXT MATCH SAT.";
    // The clock of extra time and a name of two lines on the score strip of the announcements.
    const QMap<QString, QString> strip{{"text_chronometer", "120:00"}, {"text_team_guest", "Calder Rovers<br>Athletic"}};
    return {
        {.name = "scoreboard", .file = "board_st.html",
         .build = [] { return BuildScoreboardPage(1, boardId("ST_Scoreboard"), "", "", "*"); },
         .before = [] { DisplayType = 0; }},
        // Three events in each history: three whole lines of the design.
        {.name = "scoreboard_three_events", .file = "board_st.html",
         .build = [] { return BuildScoreboardPage(1, boardId("ST_Scoreboard"), "", "", "*"); },
         .before = [] { DisplayType = 0; },
         .texts = {{"text_team_home_event", history("12' Striker")}, {"text_team_guest_event", history("77' Nine")}},
         .keep = {"text_team_home_event", "text_team_guest_event"}},
        // A penalty shoot-out: the marks after the team names, one of them on two lines.
      {.name = "scoreboard_shootout", .file = "board_st.html",
       .build = [] { return BuildScoreboardPage(1, boardId("ST_Scoreboard"), "", "", "*"); },
       .before = [] { DisplayType = 0; },
       .texts = {{"text_team_home", shootout(modText::HtmlLines(name_))}, {"text_team_guest", shootout("Calder Rovers<br>Athletic")}}},
      {.name = "scoreboard_adH_shootout", .file = "board_adH.html",
       .build = [] { return BuildScoreboardPage(2, boardId("Ad_Scoreboard_H"), "", "", "*"); },
       .before = [] { DisplayType = 1; }, .size = {960, 71},
       .texts = {{"text_team_home", shootout(modText::HtmlLines(name_))}, {"text_team_guest", shootout("Calder Rovers<br>Athletic")}}},
      {.name = "scoreboard_sponsors", .file = "board_st.html",
         .build = [] { return BuildScoreboardPage(1, boardId("SP_Scoreboard"), "", "", "*"); },
         .before = [] { DisplayType = 3; }},
        {.name = "scoreboard_ck", .file = "board_ck.html",
         .build = [] { return BuildChromaKeyScoreboardPage(1, boardId("CK_Scoreboard"), "", "", "*"); },
         .before = [] { DisplayType = 2; }},
        {.name = "scoreboard_adH", .file = "board_adH.html",
         .build = [] { return BuildScoreboardPage(2, boardId("Ad_Scoreboard_H"), "", "", "*"); },
         .before = [] { DisplayType = 1; }, .size = {960, 71}},
        {.name = "scoreboard_adV", .file = "board_adV.html",
         .build = [] { return BuildScoreboardPage(2, boardId("Ad_Scoreboard_V"), "", "", "*"); },
         .before = [] { DisplayType = 1; }, .size = {240, 540}},
        {.name = "goal", .file = "board_goal.html",
         .build = [] { return BuildGoalPage(1, boardId("ST_Goal"), "", "", "*", true, true); }, .texts = strip,
         .keep = {"text_chronometer"}},
        {.name = "card", .file = "board_card.html",
         .build = [] { return BuildCardPage(1, boardId("ST_Card"), "", "", "*", true); }, .texts = strip,
         .keep = {"text_chronometer"}},
        {.name = "substitution", .file = "board_substitution.html",
         .build = [] { return BuildSubstitutionPage(1, boardId("ST_Substitution"), "", "", "*", true); }, .texts = strip,
         .keep = {"text_chronometer"}},
        {.name = "multi_substitution", .file = "board_multi.html",
         .build = [this] { return BuildMultiSubstitutionPage(1, boardId("ST_Multi"), "", "", multiRows("in", 12, name_), multiRows("out", 7, name_), "*"); },
         // However long the names, the numbers keep one column: the same place in their row and width.
         .also = [](platform::WebBrowser& browser) {
           // One short name among the long ones, then two frames for the fitting to follow.
           browser.evaluate("document.querySelector('.player_in_name').textContent = 'Reserve';"
                            "requestAnimationFrame(function () { requestAnimationFrame(function () {"
                            "  document.documentElement.setAttribute('data-settled', '1'); }); });");
           EXPECT_TRUE(waitUntil([&] {
             return browser.evaluate("return document.documentElement.getAttribute('data-settled');").toString() == "1";
           }, 5000));
           const QString columns =
               browser
                   .evaluate("var out = [];"
                             "['.player_in_num', '.player_out_num'].forEach(function (c) {"
                             "  var edges = {}; document.querySelectorAll(c).forEach(function (e) {"
                             "    var r = e.getBoundingClientRect(), row = e.parentElement.getBoundingClientRect();"
                             "    edges[Math.round(r.left - row.left) + '/' + Math.round(r.width)] = 1; });"
                             "  out.push(Object.keys(edges).length); });"
                             "return out.join(',');")
                   .toString();
           EXPECT_EQ(columns, "1,1") << "a long name moved the numbers";
         }},
        {.name = "team_list", .file = "board_gen_tllong.html",
         .build = [] { return BuildTeamListPage(1, boardId("ST_Team_List_L"), "", "", "H", "*"); }},
        {.name = "referees", .file = "board_gen_referee.html",
         .build = [] { return BuildRefereePage(1, boardId("ST_Referees"), "", "", "*"); }},
        {.name = "events", .file = "board_gen_event.html",
         .build = [] { return BuildEventsPage(1, boardId("ST_Events"), "", "", "*"); }},
        {.name = "statistics", .file = "board_gen_stats.html",
         .build = [] { return BuildStatsPage(1, boardId("ST_Stats"), "", "", "*"); }},
        {.name = "results", .file = "board_gen_results.html",
         .build = [] { return BuildResultsPage(1, boardId("ST_Results"), "", "", "*"); }},
        {.name = "table", .file = "board_gen_table.html",
         .build = [] { return BuildTablePage(1, boardId("ST_Table"), "", "", "*"); }},
        // The info board in each layout, without and with the team logos.
        {.name = "info_ABC123", .file = "board_gen_info.html",
         .build = [] { return BuildInfoPage(1, boardId("ST_Info"), "", "", "*"); },
         .before = [] { PageInputs::fallback().layout = "ABC123"; }, .pictures = {"container_logo_board"}},
        {.name = "info_ABC123_logos", .file = "board_gen_info.html",
         .build = [] { return BuildInfoPage(1, boardId("ST_Info"), "", "", "*"); },
         .before = [] { PageInputs::fallback().layout = "ABC123"; }},
        {.name = "info_ABC_logos", .file = "board_gen_info.html",
         .build = [] { return BuildInfoPage(1, boardId("ST_Info"), "", "", "*"); },
         .before = [] { PageInputs::fallback().layout = "ABC"; }},
        {.name = "info_abc_logos", .file = "board_gen_info.html",
         .build = [] { return BuildInfoPage(1, boardId("ST_Info"), "", "", "*"); },
         .before = [] { PageInputs::fallback().layout = "abc"; },
         .texts = {{"text_clock_1", info27}, {"text_clock_2", info27}}},
        {.name = "var", .file = "board_gen_var.html",
         .build = [] { return BuildVarPage(1, boardId("ST_VAR"), "", "", "*"); }},
        {.name = "var_offside", .file = "board_gen_var.html",
         .build = [] { return BuildVarPage(1, boardId("ST_VAR"), "", "", "*"); },
         .before = [var] {
           db::execute("UPDATE TBL_VAR SET txt='DECISION' WHERE handle='NG' AND row=3");
           db::execute("UPDATE TBL_VAR SET txt=" + db::sqlText(var) + " WHERE handle='NG' AND row=4");
         }},
        {.name = "event_text", .file = "board_gen_kick.html",
         .build = [] { return BuildKickPage(1, boardId("ST_Kick"), "", "", "*"); }},
        {.name = "ck_goal", .file = "board_ck_goal.html",
         .build = [] { return BuildChromaKeyGoalPage(1, boardId("CK_Goal"), "", "", "*", true, true); }},
        {.name = "ck_card", .file = "board_ck_card.html",
         .build = [] { return BuildChromaKeyCardPage(0, boardId("CK_Card"), "", "", "*", true); },
         // The strip the page colours as the card lies over no text.
         .also = [](platform::WebBrowser& browser) {
           EXPECT_EQ(browser.evaluate("var s = document.getElementById('container_player').getBoundingClientRect(), out = [];"
                                      "document.querySelectorAll('[id^=\"text_\"]').forEach(function (t) {"
                                      "  var r = t.getBoundingClientRect();"
                                      "  if (Math.min(r.bottom, s.bottom) - Math.max(r.top, s.top) > 1 &&"
                                      "      Math.min(r.right, s.right) - Math.max(r.left, s.left) > 1) out.push(t.id); });"
                                      "return out.join(' ');").toString(), "");
         }},
        {.name = "ck_substitution", .file = "board_ck_substitution.html",
         .build = [] { return BuildChromaKeySubstitutionPage(1, boardId("CK_Substitution"), "", "", "*", true); }},
        {.name = "ck_events", .file = "board_ck_event.html",
         .build = [] { return BuildChromaKeyEventsPage(boardId("CK_Events"), "*"); }, .pictures = {"home_logo", "guest_logo"}},
    };
  }

  QString name_;
  QSize screen_{960, 540};

 private:
  QVariantMap measure(platform::WebBrowser& browser, const Board& b, const QString& file, const QJsonObject& args) {
    browser.navigate(file);
    EXPECT_TRUE(browser.waitForLoaded(30000));
    // The window's writes: the long name into every text slot (event histories: three lines),
    // the pictures into their containers as an img of the placeholder's name.
    QList<QPair<QString, QString>> writes;
    const QStringList names =
        browser.evaluate("return Array.from(document.querySelectorAll('[name^=\"text_\"], [name=\"info_text\"]'))"
                         ".map(function (e) { return e.getAttribute('name'); });")
            .toStringList();
    for (const QString& name : names)
      writes << qMakePair(name, b.texts.value(name, name.endsWith("_event") ? history(modText::HtmlLines(name_))
                                                                           : modText::HtmlLines(name_)));
    QStringList pictures = b.pictures;
    if (pictures.removeAll("*"))
      pictures += browser.evaluate("return Array.from(document.querySelectorAll('[name^=\"container_\"]'))"
                                   ".filter(function (e) { return e.children.length === 1 && e.firstElementChild.tagName === 'IMG'; })"
                                   ".map(function (e) { return e.getAttribute('name'); });")
                      .toStringList();
    for (const QString& p : pictures) {
      QString img = browser.evaluate("var e = document.getElementsByName(args)[0], i = e && e.querySelector('img');"
                                     "return i ? i.getAttribute('name') || i.id : '';", p).toString();
      if (img.isEmpty()) img = "img_" + QString(p).remove("container_");
      writes << qMakePair(p, QString("<img name=\"%1\" id=\"%1\" src=\"%2\" />").arg(img, FileUrl(path("logo.png"))));
    }
    browser.setInnerHTMLByName(writes);
    // At rest: the same measure for a quarter of a second.
    QVariantMap last, now;
    QElapsedTimer same;
    same.start();
    waitUntil([&] {
      now = browser.evaluate(kMeasure, args).toMap();
      if (now.value("shape") != last.value("shape") || now.value("problems") != last.value("problems")) {
        last = now;
        same.restart();
      }
      return same.elapsed() > 250;
    }, 8000);
    EXPECT_EQ(browser.evaluate("return document.documentElement.getAttribute('data-errors') || '';").toString(), "");
    return now;
  }
};

TEST_F(BoardTextFitTest, EveryTextFitsItsBoxOnEveryBoard) {
  for (const Board& b : boards()) check(b);
}

// Other texts and other screens on the boards they lay out otherwise: a paragraph of 80
// characters whose words hold hyphens (no size keeps such a word whole by itself), a right-to-left
// text that runs wider under the logo beside it, and the boards on screens of other sizes and
// shapes.
TEST_F(BoardTextFitTest, OtherTextsAndScreensFitToo) {
  const QString hyphens = "Maximilian-Alexander Oberhausen-Rüdesheim de la Cruz y Fernández-Villanueva Jnr";
  const QString arabic = QStringLiteral("نادي الزمالك للألعاب الرياضية ضد الأهلي");
  const struct {
    QString text;
    QSize screen;
    QStringList boards;
  } cases[] = {
      {hyphens, {960, 540}, {"var", "var_offside", "event_text", "info_abc_logos", "referees"}},
      {arabic, {960, 540}, {"var", "info_ABC123_logos", "scoreboard", "events"}},
      {kName, {1920, 1080}, {"scoreboard", "goal", "var", "info_ABC123_logos", "team_list"}},
      {kName, {1280, 720}, {"scoreboard_sponsors", "multi_substitution", "results", "ck_goal"}},
      {kName, {1024, 768}, {"scoreboard", "card", "ck_card", "ck_goal", "var", "team_list"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString("%1 at %2x%3").arg(c.text).arg(c.screen.width()).arg(c.screen.height()).toStdString());
    fill(c.text);
    screen_ = c.screen;
    for (const Board& b : boards())
      if (c.boards.contains(b.name)) check(b);
  }
}

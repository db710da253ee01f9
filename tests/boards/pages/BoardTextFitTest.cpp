// The one table of the fitting: every board the program generates, in the real web engine, at the
// screen sizes of the stadium (1920 x 1080, 1280 x 720, 1024 x 768), with a 40-character name in
// each of its name boxes, names in every script (capitals longer than their letters, right to
// left, mixed, Chinese), and every list at the most rows a match gives it. Each text inside its
// box and in sight, no word broken over two lines, none below the floor the crowd can read (a
// 36th of the board's height) nor below 0.4 of its design, none cut while it is larger than that
// or while its box has the height for another line, a one-line text on one line and level with
// its design where it keeps its size, the texts of one list and the two sides of a board at one
// size, every row of a list on the board, no two text boxes over each other and no text under a
// picture that is shown.
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QHash>
#include <QMap>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <QRandomGenerator>
#include <cmath>
#include <functional>
#include <iostream>

#include "BoardPageFixture.h"
#include "PageTestScripts.h"
#include "adscreen/frmBoardAd.h"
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
#include "boards/windows/BoardText.h"
#include "boards/windows/frmBoard.h"
#include "boards/windows/frmBoardHTML.h"
#include "foundation/Notice.h"
#include "foundation/modDatabase.h"
#include "foundation/modMain.h"
#include "foundation/modText.h"
#include "match/MDIMain.h"
#include "match/MatchSubsystem.h"
#include "match/frmCPBoard.h"
#include "platform/Err.h"
#include "platform/web/WebBrowser.h"
#include "support/FakeSubsystems.h"
#include "support/WaitUntil.h"

using namespace modHTML;

namespace {

// 40 characters, with a hyphen that a line may not be broken at.
const QString kName = QStringLiteral("Bartholomew Fitzgerald-Montgomery Jr III");

// The measure, in the page. A text's box, by the conventions of the page markup, is the nearest
// of: a table cell, a list row (referee, assistant, a column of the multiple substitution, an
// event row of the chroma-key events, a statistics label), the info lines (the VAR decision's
// lines together); else the container of a text slot, or the slot itself where it is placed on
// its own. args: the design's sizes and levels of a load without the fitting script, by box
// (none when this is that load), the names of texts that keep their design's size, the part of
// the board hidden at its top, whether every row of the lists must show, a minute that must
// stay beside its name.
const char* kMeasure = R"JS(
var OWN = 'td, th, .referee, .assistant, .player_in_name, .player_out_name, .player_in_num, .player_out_num,' +
          ' .row_event_home, .row_event_guest, .text_stats, .tag_normal, .tag_win, .top_line .multi_row, .top_line, .info_line';
var SLOT = '[id^="text_"], [class^="text_"], #info_text';
var ROWS = 'tr, .referee, .assistant, .row, .row_stats, .row_event_home, .row_event_guest';
// The board: the page, or the smallest board of the shape a page in a part of it names (the ad
// screen's scoreboard). The floor: a 36th of its smaller side; and no text below 0.4 of its
// design (which follows the board's height), counted by the board's width where that is smaller.
var board = (function () {
  var m = document.querySelector('meta[name="kx-board"]'), s = m && /^(\d+)x(\d+)$/.exec(m.getAttribute('content'));
  return s ? {w: Math.max(innerWidth, innerHeight * s[1] / s[2]), h: Math.max(innerHeight, innerWidth * s[2] / s[1])}
           : {w: innerWidth, h: innerHeight};
})();
var floor = Math.min(board.w, board.h) / 36, part = 0.4 * Math.min(1, board.w / board.h);
var sight = {left: 0, top: innerHeight * (args.hiddenTop || 0), right: innerWidth, bottom: innerHeight * (1 - (args.hiddenBottom || 0))};
// What the measure finds of the page as it stands, kept while nothing of it changes: the
// measure's own changes are put back at once (a span around a text while its rectangles are
// read), and the one that is not (letters made larger to see whether they still fit) forgets
// it. A rectangle read again would cost the page a new layout each time.
var known = {shown: new Map(), drawn: new Map(), glyphs: new Map(), words: new Map(), inner: new Map(), seen: new Map(),
             label: new Map(), texts: new Map()};
function forget() { Object.keys(known).forEach(function (k) { known[k].clear(); }); }
function kept(kind, key, make) {
  var m = known[kind];
  if (!m.has(key)) m.set(key, make());
  return m.get(key);
}
// (A copy of what is kept, where a caller may change what it is given: a text's glyphs it marks cut.)
function keptCopy(kind, key, make) { return Object.assign({}, kept(kind, key, make)); }
// What a measure that puts spans round texts finds of each of many texts at once: every text
// given its spans first (split), then all read (read), then all put back (join). The page is laid
// out once for them all: one text at a time, it was laid out again for each.
function keptAll(kind, nodes, split, read, join) {
  var todo = nodes.filter(function (n, i) { return !known[kind].has(n) && nodes.indexOf(n) === i; });
  var made = todo.map(split);
  todo.forEach(function (n, i) { known[kind].set(n, read(made[i])); });
  made.forEach(join);
}
function shown(el) {
  return kept('shown', el, function () {
    for (var e = el; e && e.nodeType === 1; e = e.parentElement) {
      var s = getComputedStyle(e);
      if (s.display === 'none' || s.visibility === 'hidden' || parseFloat(s.opacity) < 0.05) return false;
    }
    return true;
  });
}
// A text's element: the fitting may hold parts of a text in spans of its own (kx_...).
function holderOf(n) { return n.parentElement.closest(':not([class^="kx_"])'); }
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
function inner(b) { return keptCopy('inner', b, function () { return innerNow(b); }); }
function innerNow(b) {
  var s = getComputedStyle(b), r = b.getBoundingClientRect(), k = stretch(b);
  var pl = parseFloat(s.paddingLeft), pr = parseFloat(s.paddingRight), pt = parseFloat(s.paddingTop), pb = parseFloat(s.paddingBottom);
  var bl = parseFloat(s.borderLeftWidth), br = parseFloat(s.borderRightWidth);
  // (To the fraction of a pixel where nothing transforms the box.)
  var plain = true;
  for (var e = b; e && e.nodeType === 1; e = e.parentElement) if (getComputedStyle(e).transform !== 'none') plain = false;
  if (plain) return {left: r.left + bl + pl, top: r.top + b.clientTop + pt, right: r.right - br - pr, bottom: r.top + b.clientTop + b.clientHeight - pb};
  var l = (r.left + r.right - b.offsetWidth * k.x) / 2 + (b.clientLeft + pl) * k.x;
  var t = (r.top + r.bottom - b.offsetHeight * k.y) / 2 + (b.clientTop + pt) * k.y;
  return {left: l, top: t, right: l + (b.clientWidth - pl - pr) * k.x, bottom: t + (b.clientHeight - pt - pb) * k.y};
}
// The same to the fraction of a pixel also down the screen: its borders and its height as laid
// out, where clientTop, clientHeight and offsetHeight are whole pixels (a border of 0.8vh put
// the bottom of a box's content half a pixel too high, and the last line of a decision that
// the fitting holds within a pixel of it stood "outside").
function exactInner(b) {
  var s = getComputedStyle(b), r = b.getBoundingClientRect(), k = stretch(b), c = inner(b);
  var pt = parseFloat(s.paddingTop), pb = parseFloat(s.paddingBottom);
  var bt = parseFloat(s.borderTopWidth), bb = parseFloat(s.borderBottomWidth);
  var h = parseFloat(s.height) + (s.boxSizing === 'border-box' ? 0 : pt + pb + bt + bb);
  if (!(h >= 0)) return c;
  var t = (r.top + r.bottom - h * k.y) / 2 + (bt + pt) * k.y;
  return {left: c.left, top: t, right: c.right, bottom: t + (h - bt - bb - pt - pb) * k.y};
}
// The rectangles the letters of text nodes are drawn in: the boxes of an inline element that
// holds them (a range gives the letters before their capitals, which may be fewer).
function drawn(n) { drawnAll([n]); return known.drawn.get(n); }
function drawnAll(nodes) {
  // (Whether each has an inline element of its own, asked before any span goes in.)
  var own = nodes.map(function (n) {
    var p = n.parentElement;
    return known.drawn.has(n) || (getComputedStyle(p).display === 'inline' && p.childNodes.length === 1);
  });
  keptAll('drawn', nodes, function (n) {
    if (own[nodes.indexOf(n)]) return {n: n, holder: n.parentElement};
    var span = document.createElement('span');
    n.replaceWith(span);
    span.appendChild(n);
    return {n: n, holder: span, lent: true};
  }, function (m) { return Array.from(m.holder.getClientRects()); },
  function (m) { if (m.lent) m.holder.replaceWith(m.n); });
}
// Each word of text nodes with the rectangles it is drawn in (each node is cut into a span per
// word while it is measured, and put back).
function words(n) { wordsAll([n]); return known.words.get(n); }
function wordsAll(nodes) {
  keptAll('words', nodes, function (n) {
    var made = [], spans = [];
    // (A line may break between two Chinese or Japanese characters of a longer text: each is a
    // word; but a name of a few of them, "李明", is one.)
    var pieces = [];
    n.data.split(/(\s+)/).forEach(function (p, i) {
      if (i % 2) return pieces.push(p);
      var cjk = /[\u3040-\u9FFF\uF900-\uFAFF]{5}/.test(p) ? p.split(/(?=[\u3040-\u9FFF\uF900-\uFAFF])|(?<=[\u3040-\u9FFF\uF900-\uFAFF])/) : [p];
      cjk.forEach(function (q, j) { if (j) pieces.push(''); pieces.push(q); });
    });
    pieces.forEach(function (p, i) {
      if (!p) return;
      var node = i % 2 ? document.createTextNode(p) : document.createElement('span');
      if (!(i % 2)) { node.textContent = p; spans.push(node); }
      made.push(node);
    });
    if (!made.length) return {n: n, made: made, spans: spans};
    var parent = n.parentNode;
    made.forEach(function (m) { parent.insertBefore(m, n); });
    parent.removeChild(n);
    return {n: n, made: made, spans: spans, parent: parent};
  }, function (m) {
    return m.spans.map(function (s) { return [s.textContent, Array.from(s.getClientRects())]; });
  }, function (m) {
    if (!m.made.length) return;
    m.parent.insertBefore(m.n, m.made[0]);
    m.made.forEach(function (x) { m.parent.removeChild(x); });
  });
}
function texts(root) { return kept('texts', root, function () { return textsNow(root); }).slice(); }
function textsNow(root) {
  var out = [], w = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  for (var n = w.nextNode(); n; n = w.nextNode()) {
    if (!n.data.trim() || !n.parentElement || n.parentElement.closest('script, style, title, head')) continue;
    if (!shown(n.parentElement)) continue;
    out.push(n);
  }
  drawnAll(out);
  return out.filter(function (n) { return drawn(n).some(function (q) { return q.width > 0 && q.height > 0; }); });
}
function join(a, q) {
  return a ? {left: Math.min(a.left, q.left), top: Math.min(a.top, q.top), right: Math.max(a.right, q.right),
              bottom: Math.max(a.bottom, q.bottom)} : q;
}
function meet(p, q) { return Math.min(p.right, q.right) - Math.max(p.left, q.left) > 1 && Math.min(p.bottom, q.bottom) - Math.max(p.top, q.top) > 1; }
// The glyph rectangles of a text node as laid out, and what shows of them: cut by every box
// that hides what overflows it (an ellipsis, the last line a box holds). A cut is marked where
// the browser draws its "…" in sight: at the end of a line of one line, whose start shows.
// (A copy: a caller may mark it cut.)
function glyphs(n) { return keptCopy('glyphs', n, function () { return glyphsNow(n); }); }
function glyphsNow(n) {
  var out = {raw: [], shows: [], cut: false, marked: true};
  drawn(n).forEach(function (q) {
    if (q.width <= 0 || q.height <= 0) return;
    var shows = {left: q.left, top: q.top, right: q.right, bottom: q.bottom}, ellipsis = false, rtl = false;
    for (var e = n.parentElement; e && e !== document.body; e = e.parentElement) {
      var s = getComputedStyle(e);
      if (s.overflowX !== 'visible') {
        var c = inner(e);
        // An ellipsis ends the text where its box ends: the browser draws it for a line wider by
        // a part of a pixel (the boxes of some letters stand out a little by themselves).
        var edge = s.textOverflow === 'ellipsis' ? c : e.getBoundingClientRect();
        if (s.textOverflow === 'ellipsis' && s.whiteSpace === 'nowrap' &&
            (s.direction === 'rtl' ? q.left < c.left - 0.5 : q.right > c.right + 0.5)) {
          ellipsis = true;
          rtl = s.direction === 'rtl';
        }
        shows.left = Math.max(shows.left, edge.left);
        shows.right = Math.min(shows.right, edge.right);
      }
      if (s.overflowY !== 'visible') {
        var d = e.getBoundingClientRect();
        shows.top = Math.max(shows.top, d.top);
        shows.bottom = Math.min(shows.bottom, d.bottom);
      }
    }
    out.raw.push(q);
    if (shows.right - shows.left > 0.5 && shows.bottom - shows.top > 0.5) out.shows.push(shows);
    if (ellipsis || shows.right < q.right - 1 || shows.left > q.left + 1 || shows.bottom < q.bottom - 1 || shows.top > q.top + 1) {
      out.cut = true;
      // (A line box a pixel or two lower than its box, below its letters, hides none of them.)
      var tolerance = Math.max(1, (q.bottom - q.top) / 10), start = rtl ? shows.right >= q.right - 1 : shows.left <= q.left + 1;
      var across = shows.right < q.right - 1 || shows.left > q.left + 1;
      var down = shows.bottom < q.bottom - tolerance || shows.top > q.top + tolerance;
      if (!(ellipsis ? start && !down : !across && !down)) out.marked = false;
      out.why = '"' + n.data.trim().slice(0, 12) + '" ' + R(q) + ' shows ' + R(shows) + (ellipsis ? ' and "…"' : '');
    }
  });
  return out;
}
// A text that is a number: digits with the signs of times, scores, minutes and percentages.
var NUMBER = /^[\s\d:'\u2019+\-\u2013.,%\/]*\d[\s\d:'\u2019+\-\u2013.,%\/]*$/;
// A step of size: a text made smaller is within one of the largest size that fits.
var GROW = 1.05;
// The row that says how many rows of a list are left out ("… +6").
var SIGN = /^\s*\u2026\s*\+\s*(\d+)\s*$/;
// The row of a list a text stands in (the chroma-key bug's table is one scoreboard, no list).
function listRow(e) {
  var row = e.closest(ROWS);
  return row && !row.closest('#table_board') ? row : null;
}
function signOf(e) {
  var row = e.closest(ROWS);
  return row && SIGN.test(row.textContent) ? row : null;
}
// (Counted without the rows that say so, which a load without the fitting has not.)
function label(b) { return kept('label', b, function () { return labelNow(b); }); }
function labelNow(b) {
  var same = Array.prototype.filter.call(document.querySelectorAll(b.tagName), function (e) { return !signOf(e); });
  return (signOf(b) ? 'sign:' : '') +
         (b.id ? '#' + b.id : b.tagName.toLowerCase() + (b.className ? '.' + String(b.className).split(' ')[0] : '') +
          '[' + same.indexOf(b) + ']');
}
// How many letters of a text that shows are hidden (what the fitting cut off).
function hiddenLetters(h) {
  var w = document.createTreeWalker(h, NodeFilter.SHOW_TEXT), count = 0;
  for (var n = w.nextNode(); n; n = w.nextNode()) if (!shown(n.parentElement)) count += n.data.trim().length;
  return count;
}
// Whether the last letters of a text that show are a "…" inside its box (c; x its content to the
// part of a pixel down the screen, as a text's letters are judged).
function endsInEllipsis(h, c, x) {
  var last = null;
  texts(h).forEach(function (n) { last = n; });
  if (!last || !/\u2026$/.test(last.data.trim())) return false;
  var r = document.createRange(), at = last.data.lastIndexOf('\u2026');
  r.setStart(last, at);
  r.setEnd(last, at + 1);
  var q = r.getBoundingClientRect(), v = {top: q.top, bottom: q.bottom};
  // (Down the screen by what shows of it, as its letters are judged: the box of a "…" as high as its
  // font's ascent and descent stands over a line as high as its box, which hides none of it.)
  for (var e = last.parentElement; e && e !== document.body; e = e.parentElement) {
    if (getComputedStyle(e).overflowY === 'visible') continue;
    var d = e.getBoundingClientRect();
    v.top = Math.max(v.top, d.top);
    v.bottom = Math.min(v.bottom, d.bottom);
  }
  var tolerance = Math.max(1, (q.bottom - q.top) / 10);
  return q.width > 0 && q.left >= c.left - 1 && q.right <= c.right + 1 && v.top <= q.top + tolerance &&
         v.bottom >= q.bottom - tolerance && v.top >= Math.min(c.top, x.top) - 1 && v.bottom <= Math.max(c.bottom, x.bottom) + 1 &&
         v.top >= sight.top - 1 && v.bottom <= sight.bottom + 1;
}
// Whether a text reads right to left: by its first strong letter, as the browser takes a text
// marked dir="auto".
function readsRtl(text) {
  var probe = document.createElement('bdi');
  probe.dir = 'auto';
  probe.textContent = text;
  document.body.appendChild(probe);
  var rtl = getComputedStyle(probe).direction === 'rtl';
  probe.remove();
  return rtl;
}
// Where a text that reads right to left ends in a "…" of the fitting's own, whether it stands at
// its end, on the left of its line: left of every letter beside it (of the name it ends, where a
// name keeps its own direction among a minute and marks).
function endsOnItsLeft(h) {
  var marks = Array.from(h.querySelectorAll('.kx_ellipsis')).filter(function (m) { return shown(m); });
  return marks.every(function (m) {
    var own = m.parentElement.closest('[dir]');
    var text = own && h.contains(own) ? own : h;
    if (!readsRtl(text.textContent)) return true;
    var q = m.getBoundingClientRect(), r = document.createRange(), w = document.createTreeWalker(text, NodeFilter.SHOW_TEXT);
    for (var n = w.nextNode(); n; n = w.nextNode()) {
      if (m.contains(n) || !shown(n.parentElement)) continue;
      for (var j = 0; j < n.data.length; ++j) {
        if (/\s/.test(n.data[j])) continue;
        r.setStart(n, j);
        r.setEnd(n, j + 1);
        var g = r.getBoundingClientRect();
        if (g.width > 0 && Math.abs((g.top + g.bottom) - (q.top + q.bottom)) < q.height && g.left < q.left) return false;
      }
    }
    return true;
  });
}
// The texts that keep one size: one list (a class, the cells of one column), the two sides.
function role(h) {
  var name = h.id || (h.tagName + '.' + (h.className || ':' + (h.cellIndex >= 0 ? h.cellIndex : '')));
  return name.replace(/(^|_)(home|guest|in|out|normal|win)(?=_|$)/g, '$1*');
}
// How wide the widest of some pieces of text is at a size, as a text draws them.
function textWidth(h, pieces, size) {
  var probe = document.createElement('span'), s = getComputedStyle(h), most = 0;
  probe.style.cssText = 'position:absolute;visibility:hidden;white-space:nowrap;font-family:' + s.fontFamily +
                        ';font-weight:' + s.fontWeight + ';font-style:' + s.fontStyle + ';letter-spacing:' +
                        (parseFloat(s.letterSpacing) * size / parseFloat(s.fontSize) || 0) + 'px;text-transform:' +
                        s.textTransform + ';font-size:' + size + 'px';
  document.body.appendChild(probe);
  pieces.forEach(function (w) {
    probe.textContent = w;
    most = Math.max(most, probe.getBoundingClientRect().width);
  });
  probe.remove();
  return most;
}
// How wide the widest word of a text is at a size, as the text draws it (or the widest part of a
// word between its hyphens, dashes or slashes).
function widestWord(h, text, size, parts) {
  return textWidth(h, text.split(parts ? /\s+|(?<=[\-\u2010-\u2015\/])/ : /\s+/), size);
}
// Whether the first letter of a text shows: a text is cut at its own end, in its own direction
// (the ellipsis of a box that hides what overflows it stands at the end of its line).
function firstLetterShows(h) {
  var w = document.createTreeWalker(h, NodeFilter.SHOW_TEXT), first = null;
  for (var n = w.nextNode(); n && !first; n = w.nextNode()) if (n.data.trim()) first = n;
  if (!first || !shown(first.parentElement)) return !first;
  var at = first.data.search(/\S/), range = document.createRange();
  range.setStart(first, at);
  range.setEnd(first, at + 1);
  var q = range.getBoundingClientRect();
  for (var e = first.parentElement; e && e !== document.body; e = e.parentElement) {
    var s = getComputedStyle(e);
    if (s.overflowX === 'visible') continue;
    var c = inner(e), left = c.left, right = c.right;
    if (s.textOverflow === 'ellipsis' && s.whiteSpace === 'nowrap' && e.scrollWidth > e.clientWidth + 0.5) {
      var mark = textWidth(e, ['\u2026'], parseFloat(s.fontSize));
      if (s.direction === 'rtl') left += mark; else right -= mark;
    }
    // (Its middle: a slanted box's edge may pass over a corner of the letter.)
    if ((q.left + q.right) / 2 < left || (q.left + q.right) / 2 > right) return false;
  }
  return true;
}
// How high the browser draws the letters of e's font at a size: its ascent and descent, each in
// whole pixels.
function lettersHigh(e, size) {
  var c = getComputedStyle(e), probe = document.createElement('span');
  probe.style.cssText = 'position:absolute;visibility:hidden;white-space:nowrap;line-height:normal';
  probe.style.fontFamily = c.fontFamily;
  probe.style.fontWeight = c.fontWeight;
  probe.style.fontStyle = c.fontStyle;
  probe.style.fontSize = size + 'px';
  probe.textContent = 'Hg';
  document.documentElement.appendChild(probe);
  var high = probe.getBoundingClientRect().height;
  probe.remove();
  return high;
}
// What shows of a picture: its rectangle cut by every box that hides what overflows it.
function seen(img) { return keptCopy('seen', img, function () { return seenNow(img); }); }
function seenNow(img) {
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
// The widest a max-width lets a box be, in pixels (one given by min() or calc() is measured: the
// browser reports it as written); 0 for none.
function widestOf(value) {
  if (!value || value === 'none') return 0;
  if (/^[\d.]+px$/.test(value)) return parseFloat(value);
  var probe = document.createElement('div');
  probe.style.cssText = 'position:absolute;visibility:hidden;left:0;top:0;height:1px;width:100000px';
  probe.style.maxWidth = value;
  document.body.appendChild(probe);
  var w = probe.getBoundingClientRect().width;
  probe.remove();
  return w;
}
var R = function (q) { return [q.left, q.top, q.right, q.bottom].map(Math.round).join(','); };
var boxes = [], problems = [], sizes = {}, levels = {}, scales = {}, anyCut = false;
if (scrollX || scrollY) problems.push('the page stands scrolled by ' + Math.round(scrollX) + ',' + Math.round(scrollY));
texts(document.body).forEach(function (n) {
  var b = boxOf(holderOf(n));
  if (!b) { problems.push('"' + n.data.trim().slice(0, 30) + '" is in no text box'); return; }
  if (boxes.indexOf(b) < 0) boxes.push(b);
});
boxes.forEach(function (b) {
  var name = label(b), c = inner(b), all = null, mid = [], own = [], holders = [], cut = false, cuts = [];
  var design = args.design ? args.design[name] : null, level = args.level ? args.level[name] : null;
  var k = stretch(b);
  // A box keeps to the widest its design gives it (a table cell too, which the browser lets its
  // text widen past its max-width; a max-width of 0 lets a cell take what its table leaves).
  var bs = getComputedStyle(b), most = widestOf(bs.maxWidth);
  if (most > 0) {
    var widest = most * k.x;
    if (bs.boxSizing !== 'border-box') widest += (parseFloat(bs.paddingLeft) + parseFloat(bs.paddingRight) +
                                                  parseFloat(bs.borderLeftWidth) + parseFloat(bs.borderRightWidth)) * k.x;
    var wide = b.getBoundingClientRect().width;
    if (wide > widest + 1) problems.push(name + ': ' + Math.round(wide) + ' px wide, its design at most ' + Math.round(widest) + ' px');
  }
  var mine = texts(b).filter(function (n) { return boxOf(holderOf(n)) === b; });
  if (args.design) wordsAll(mine);
  mine.forEach(function (n) {
    var h = holderOf(n), i = holders.indexOf(h);
    var size = parseFloat(getComputedStyle(h).fontSize), g = glyphs(n);
    // Letters of the text hidden after its last that shows: it must end in "…".
    if (hiddenLetters(h) > 0) {
      g.cut = true;
      g.marked = endsInEllipsis(h, c, exactInner(b));
      g.why = g.why || '"' + h.textContent.trim().slice(0, 12) + '" ends ' + (g.marked ? 'in "…"' : 'without "…"');
    }
    if (g.cut && !g.marked) problems.push(name + ': cut with no "…" in sight (' + g.why + ')');
    if (g.cut && !endsOnItsLeft(h)) problems.push(name + ': reads right to left, its "…" on its right ("' + h.textContent.trim().slice(0, 12) + '")');
    if (i < 0) {
      i = holders.push(h) - 1;
      own.push([h.textContent.length, size]);
    }
    g.shows.forEach(function (q) { all = join(all, q); mid.push([(q.top + q.bottom) / 2, q.bottom - q.top]); });
    // (The design's own measure asks only its sizes and levels.)
    if (!args.design) { cut = cut || g.cut; return; }
    var at = design && design[i] ? design[i][1] : null;
    // (A number goes below the floor where its box cannot hold it there: it is never cut.)
    var number = NUMBER.test(h.textContent), squeezed = number && textWidth(h, [h.textContent.trim()], floor) * k.x > c.right - c.left;
    if (size < floor - 0.5 && !squeezed) problems.push(name + ': font ' + size.toFixed(1) + ' px below the floor ' + floor.toFixed(1) + ' px');
    if (at && size < part * at - 0.5 && !squeezed) problems.push(name + ': font ' + size.toFixed(1) + ' px of ' + at + ' px');
    var key = role(h);
    // (One side cut even at its smallest size is cut there, not at the other side's size.)
    if (at && !(h.id && args.keep && h.id in args.keep) && (key.indexOf('*') >= 0 || listRow(h)) && !(g.cut && !listRow(h)))
      (scales[key] = scales[key] || []).push([size / at, name]);
    if (args.atMost && at && size > args.atMost * at + 0.5)
      problems.push(name + ': ' + size.toFixed(1) + ' px, more than ' + args.atMost + ' of its design');
    if (g.cut && args.atMost) problems.push(name + ': cut, though it fits at its smallest size (' + g.why + ')');
    // A number (a minute, a score, a time, a position, a percentage, a shirt number) is never cut.
    if (g.cut && number) problems.push(name + ': the number "' + h.textContent.trim() + '" cut (' + g.why + ')');
    if (g.cut && !firstLetterShows(h)) problems.push(name + ': cut at its start ("' + h.textContent.trim().slice(0, 12) + '")');
    // Nor cut through a number: the letters that show do not end inside one ("…27" of 1927).
    if (hiddenLetters(h) > 0) {
      var shows = '', rest = '';
      texts(h).forEach(function (t) { shows += t.data; });
      var walk = document.createTreeWalker(h, NodeFilter.SHOW_TEXT);
      for (var t = walk.nextNode(); t; t = walk.nextNode()) if (!shown(t.parentElement)) { rest = t.data; break; }
      if (/\d$/.test(shows.replace(/[\s\u2026]+$/, '')) && /^\d/.test(rest) && !/\s$/.test(shows.replace(/\u2026+$/, '')))
        problems.push(name + ': cut through a number ("' + shows.trim().slice(-12) + '" before "' + rest.slice(0, 6) + '")');
      // Nor cut to its "…" alone where its box has the room for its first letter beside it.
      // (Its first letter, or its first number whole: "…27" is no year.)
      var letter = (h.textContent.match(/\d+|[^\s\u2026]/u) || [''])[0];
      if (letter && !shows.replace(/[\s\u2026]/g, '') && textWidth(h, [letter + '\u2026'], size) * k.x <= c.right - c.left)
        problems.push(name + ': cut to its "…" alone');
    }
    if (g.cut) {
      cut = anyCut = true;
      // A text ends in "…" only where its smallest readable size is too large, and then at that
      // size (in a list, at the size of the others where even its smallest is too large).
      var smallest = at ? Math.min(at, Math.max(part * at, floor)) : size;
      var held = listRow(h) && textWidth(h, [h.textContent.trim()], smallest) * k.x > c.right - c.left;
      if (size > smallest + 0.5 && !held)
        problems.push(name + ': cut at ' + size.toFixed(1) + ' px, its smallest ' + smallest.toFixed(1) + ' px (' + g.why + ')');
      cuts.push([h, size, g.why, smallest]);
    }
    // No word over two lines (but at its hyphen, where it is wider than its box at its smallest size).
    words(n).forEach(function (w) {
      var parts = w[1].filter(function (q) { return q.width > 0; });
      if (!(parts.length > 1 && Math.abs(parts[parts.length - 1].top - parts[0].top) > parts[0].height / 2)) return;
      var least = at ? Math.min(at, Math.max(part * at, floor)) : size;
      if (/[\-\u2010-\u2015\/]/.test(w[0]) && widestWord(h, w[0], least) * k.x > c.right - c.left) return;
      problems.push(name + ': "' + w[0] + '" broken over lines');
    });
  });
  sizes[name] = own;
  // (Its lines: the middles of its letters' boxes, apart by half a line or more.)
  var lines = mid.sort(function (p, q) { return p[0] - q[0]; }).reduce(function (n, m, i) {
    return n + (i === 0 || m[0] - mid[i - 1][0] > Math.max(m[1], mid[i - 1][1]) / 2 ? 1 : 0);
  }, 0);
  var covered = pictures.some(function (img) { return !b.contains(img) && meet(b.getBoundingClientRect(), seen(img)); });
  // Nor while its box has the height for another line at the floor (unless a word of it is wider
  // than the box; an event row and a name with a shoot-out's marks keep to their line, where
  // the name gives way to the minute and the marks beside it; nor does a text with a picture in
  // its box, which another line would run into).
  cuts.forEach(function (x) {
    // (Nor a line of its own in a table cell, which keeps to its line.)
    if (covered || (x[0].closest('td, th') && x[0] !== x[0].closest('td, th') && x[0].matches('div, p'))) return;
    if (x[0].closest('[id$="_event"], .row_event_home, .row_event_guest') || (x[0].closest(SLOT) || x[0]).querySelector('img')) return;
    // (Lines as far apart as the fitting set them, where that is more than 1.2 times their size:
    // it spaces wrapped lines by its font's ascent and descent in whole pixels, 14 px at 11.4.)
    var spaced = parseFloat(getComputedStyle(x[0]).lineHeight), step = Math.max(1.2, spaced > 0 ? spaced / x[1] : 0);
    var free = (c.bottom - c.top) / k.y - lines * x[1] * step;
    if (free >= x[3] * step && widestWord(x[0], x[0].textContent, x[3], true) * k.x <= c.right - c.left)
      problems.push(name + ': cut with the room of another line in its box (' + x[2] + ')');
  });
  // (Its level: the middle of its line. Pictures on its line taller than its letters (a shoot-out's
  // marks sized by the board's width) make the line: its box centres them with the letters, which
  // stand where the marks' size puts them, and a fit that makes the letters smaller makes the
  // marks smaller with them.)
  var line = all;
  if (all) b.querySelectorAll('img').forEach(function (img) {
    var q = seen(img);
    if (shown(img) && q.right - q.left > 0.5 && q.bottom - q.top > 0.5 && Math.min(q.bottom, all.bottom) - Math.max(q.top, all.top) > 0)
      line = join(line, q);
  });
  var centre = line ? (line.top + line.bottom - c.top - c.bottom) / 2 : 0;
  // (Whether the text is whole on one line of its box.)
  var whole = !all || (!cut && all.left >= c.left - 1 && all.right <= c.right + 1);
  // (Marks of a shoot-out on lines of their own below its letters make a text of several lines: a
  // design whose marks wrap below the name gives that name no line of its own to keep level with.)
  var below = all && Array.prototype.some.call(b.querySelectorAll('img'), function (img) {
    var q = img.getBoundingClientRect();
    return shown(img) && q.height > 0 && (q.top + q.bottom) / 2 > all.bottom;
  });
  levels[name] = [centre, lines + (below ? 1 : 0), whole];
  if (!args.design) return;
  // (Its edges measured both ways, whole pixels and exact: a rounding is no text out of its box.)
  var x = exactInner(b);
  if (all && (all.left < c.left - 1 || all.top < Math.min(c.top, x.top) - 1 || all.right > c.right + 1 ||
              all.bottom > Math.max(c.bottom, x.bottom) + 1))
    problems.push(name + ': text ' + R(all) + ' outside box ' + R(c));
  if (all && (all.top < sight.top - 1 || all.bottom > sight.bottom + 1 || all.left < -1 || all.right > sight.right + 1))
    problems.push(name + ': text ' + R(all) + ' out of sight');
  // A text on one line in its design stays on it, level with where its design puts it, unless
  // it had to be made smaller and its box has the room for more lines.
  // A text of several lines that was made smaller takes the largest size that fits: it leaves no
  // room for more lines in its box (texts that keep one size with others aside).
  var main = holders[0], mainSize = own.length ? own[0][1] : 0;
  if (all && main && !cut && lines > 1 && design && design[0] && mainSize < design[0][1] - 0.5 &&
      role(main).indexOf('*') < 0 && !main.closest(ROWS) && getComputedStyle(main).whiteSpace === 'normal') {
    // (Free room for two lines of its largest kind.)
    var lh = holders.reduce(function (m, h, i) { return Math.max(m, parseFloat(getComputedStyle(h).lineHeight) || own[i][1] * 1.2); }, 0);
    // (Unless a word of one of its lines would be wider than the box, less the text's own
    // padding, at a larger size.)
    var roomy = holders.every(function (h, i) {
      var hs = getComputedStyle(h), pad = hs.display === 'inline' ? 0 : parseFloat(hs.paddingLeft) + parseFloat(hs.paddingRight);
      var room = Math.min(c.right - c.left, h === b ? Infinity : inner(h.parentElement).right - inner(h.parentElement).left);
      return widestWord(h, h.textContent, own[i][1] * 1.1) * k.x <= room - pad * k.x;
    });
    if ((c.bottom - c.top) - (all.bottom - all.top) > 2 * lh * k.y && roomy)
      problems.push(name + ': made ' + (mainSize / design[0][1]).toFixed(2) + ' of its design with room for more lines in its box');
  }
  // And a text made smaller by itself is at the largest size that fits, within a step: 5 % larger
  // (its letters, lines and marks) it no longer fits its box.
  if (all && main && !cut && design && design[0] && mainSize * GROW < design[0][1] && role(main).indexOf('*') < 0 &&
      !main.closest(ROWS) && !NUMBER.test(b.textContent) && !b.querySelector('img') && !covered) {
    var fitted = null;
    for (var e = main; e && b.contains(e); e = e.parentElement) if (e.hasAttribute('data-kx-fit')) fitted = e;
    if (fitted && fitted.style.fontSize) {
      var grown = [];
      [fitted].concat(Array.from(fitted.querySelectorAll('*'))).forEach(function (e) {
        // (Lines as close as their letters, as the fitting spaces wrapped lines, stay so: the
        // letters' box in whole pixels, not a twentieth more of its rounded height.)
        var size = parseFloat(e.style.fontSize), close = /px$/.test(e.style.fontSize) && /px$/.test(e.style.lineHeight) &&
            Math.abs(parseFloat(e.style.lineHeight) - lettersHigh(e, size)) < 0.5;
        ['fontSize', 'lineHeight'].forEach(function (p) {
          if (!/px$/.test(e.style[p])) return;
          grown.push([e, p, e.style[p]]);
          e.style[p] = (p === 'lineHeight' && close ? lettersHigh(e, size * GROW) : parseFloat(e.style[p]) * GROW) + 'px';
        });
      });
      var larger = null, fs = getComputedStyle(fitted);
      forget();
      texts(fitted).forEach(function (n) { drawn(n).forEach(function (q) { if (q.width > 0 && q.height > 0) larger = join(larger, q); }); });
      // (A block of its own in its box takes the height of its lines, which may be more than
      // that of their letters: its lines must fit too, as the fitting measures them.)
      var block = fitted !== b && fs.display !== 'inline' ? fitted.getBoundingClientRect().height -
          (parseFloat(fs.borderTopWidth) + parseFloat(fs.paddingTop) + parseFloat(fs.borderBottomWidth) + parseFloat(fs.paddingBottom)) * k.y : 0;
      grown.forEach(function (g) { g[0].style[g[1]] = g[2]; });
      forget();
      // (Its room: its box less its own margin, border and padding, across, and down where it is
      // a block.)
      var room = {left: c.left, top: c.top, right: c.right, bottom: c.bottom};
      if (fitted !== b) {
        var edge = function (side) { return parseFloat(fs['margin' + side]) + parseFloat(fs['border' + side + 'Width']) + parseFloat(fs['padding' + side]); };
        room.left += edge('Left') * k.x;
        room.right -= edge('Right') * k.x;
        if (fs.display !== 'inline') { room.top += edge('Top') * k.y; room.bottom -= edge('Bottom') * k.y; }
      }
      // (Inside it within the half pixel the fitting itself allows: the pixel the check of a text
      // outside its box gives a rounding would let letters larger by a step hang a pixel over it.)
      if (larger && larger.left >= room.left - 0.5 && larger.top >= room.top - 0.5 && larger.right <= room.right + 0.5 &&
          larger.bottom <= room.bottom + 0.5 && block <= room.bottom - room.top + 0.5)
        problems.push(name + ': made ' + (mainSize / design[0][1]).toFixed(2) + ' of its design, and fits ' + GROW + ' times as large');
    }
  }
  // (A picture over the box leaves the text less room than its design had; the rows of a list
  // that had to shrink together stand where their list puts them.)
  var shrunk = b.closest(ROWS) && design && own.some(function (o, i) { return design[i] && o[1] < design[i][1] - 0.5; });
  // (A text of lines of its own, a cell's two names, is no text of one line.)
  if (level && level[1] === 1 && level[2] && lines > 1 && !covered && !b.querySelector('br, div, p'))
    problems.push(name + ': on ' + lines + ' lines, whole on one in its design');
  // (Marks of a shoot-out on a line of their own below the name lift it.)
  var apart = Array.prototype.some.call(b.querySelectorAll('img'), function (img) {
    var q = img.getBoundingClientRect();
    return all && shown(img) && q.height > 0 && (q.top + q.bottom) / 2 > all.bottom;
  });
  if (level && level[1] === 1 && lines === 1 && !cut && !shrunk && !apart && Math.abs(centre - level[0]) > 2)
    problems.push(name + ': text moved ' + Math.round(centre - level[0]) + ' px from the height of its design');
  b.kxRect = b.getBoundingClientRect();
  if (!(b.kxRect.left >= -1 && b.kxRect.top >= -1 && b.kxRect.right <= innerWidth + 1 && b.kxRect.bottom <= innerHeight + 1))
    problems.push(name + ' ' + R(b.kxRect) + ' off the board');
  var table = b.closest('table');
  if (table && table.parentElement) {
    var t = table.getBoundingClientRect(), f = inner(table.parentElement);
    if (t.right > f.right + 1 || t.left < f.left - 1) problems.push(name + ': its table ' + R(t) + ' outside ' + R(f));
  }
});
// The texts named by the window, and their sizes.
function namedSizes() {
  var named = {};
  document.querySelectorAll('[name^="text_"]').forEach(function (e) { named[e.getAttribute('name')] = parseFloat(getComputedStyle(e).fontSize); });
  return named;
}
if (!args.design) return {boxes: boxes.length, sizes: sizes, level: levels, named: namedSizes(), problems: [], shape: ''};
// One list, one size: the texts of a list and the two sides of a board.
Object.keys(scales).forEach(function (key) {
  var s = scales[key], lo = Math.min.apply(null, s.map(function (x) { return x[0]; })),
      hi = Math.max.apply(null, s.map(function (x) { return x[0]; }));
  if (hi - lo > 0.02) problems.push(key + ': sizes ' + lo.toFixed(2) + '..' + hi.toFixed(2) + ' of the design in one list');
});
// Every row of a list on the board and in sight (all of them, where the list is not longer
// than its board holds).
// (A row with nothing in it, a grid's unused row or a bar of colour, is no row of a list.)
var rows = Array.from(document.querySelectorAll(ROWS)).filter(function (r) {
  return !r.closest('#table_board') && (!!r.textContent.trim() || !!r.querySelector('img'));
});
var hidden = rows.filter(function (r) { return !shown(r) || SIGN.test(r.textContent); });
rows.filter(shown).forEach(function (r) {
  var q = r.getBoundingClientRect();
  if (q.top < sight.top - 1 || q.bottom > sight.bottom + 1 || q.left < -1 || q.right > sight.right + 1)
    problems.push(label(r) + ' ' + R(q) + ': a row out of sight');
});
if (args.allRows && hidden.length) problems.push(hidden.length + ' of ' + rows.length + ' rows not shown');
// A list longer than its board holds shows its first rows (an event history its last, the newest),
// whole, and where the others would be, one row that says how many it leaves out ("… +6"); the
// page reports how many rows it shows of how many. (A title over rows is no row of the list.)
function frameOf(r) { return r.tagName === 'TR' ? r.closest('table').parentElement : r.parentElement; }
function isData(r) { return !(r.tagName === 'TR' && !r.querySelector('td') && r.querySelector('th')); }
var frames = [], shownRows = 0, listRows = 0, leaving = 0;
rows.forEach(function (r) { if (frames.indexOf(frameOf(r)) < 0) frames.push(frameOf(r)); });
frames.forEach(function (f) {
  var own = rows.filter(function (r) { return frameOf(r) === f; });
  // The row that says so stands in the place of one of the rows left out: its own texts do not show.
  var signs = own.filter(function (r) { return shown(r) && SIGN.test(r.textContent); });
  var out = own.filter(function (r) { return !shown(r) || signs.indexOf(r) >= 0; });
  var kept = own.filter(function (r) { return out.indexOf(r) < 0; });
  var name = label(kept[0] || f);
  if (!out.length) return;
  var newest = own[0].matches('#table_events tr, .row_event_home, .row_event_guest');
  var gone = newest ? own.slice(0, out.length) : own.slice(own.length - out.length);
  if (gone.some(function (r) { return out.indexOf(r) < 0; }))
    problems.push(name + ': rows shown ' + (newest ? 'before' : 'after') + ' rows left out');
  var count = out.filter(isData).length;
  if (signs.length !== 1) {
    problems.push(name + ': ' + out.length + ' rows left out, ' + signs.length + ' rows say so');
  } else {
    if (+SIGN.exec(signs[0].textContent)[1] !== count)
      problems.push(name + ': "' + signs[0].textContent.trim() + '" for ' + count + ' rows left out');
    // (In their place: between the rows shown and those left out.)
    if (gone[newest ? gone.length - 1 : 0] !== signs[0])
      problems.push(name + ': the row that says rows are left out is not in their place');
  }
  ++leaving;
  shownRows += kept.filter(isData).length;
  listRows += own.filter(isData).length;
});
var report = document.documentElement.getAttribute('data-kx-report') || '';
if (args.design && report !== (leaving ? shownRows + '/' + listRows : ''))
  problems.push('the page reports "' + report + '" for ' + shownRows + ' of ' + listRows + ' rows');
if (args.leavesOut && !leaving) problems.push('every row shows: no list leaves rows out');
// Every mark of a penalty shoot-out is seen: whole, in sight and at least half the floor high.
document.querySelectorAll('img').forEach(function (img) {
  var slot = img.parentElement.closest(SLOT);
  if (!slot || !shown(slot) || !/(success|fail)\.png$/.test(img.src)) return;
  var r = img.getBoundingClientRect(), q = seen(img), name = label(boxOf(slot) || slot);
  if (!shown(img)) problems.push(name + ': a mark hidden');
  else if (q.left > r.left + 1 || q.right < r.right - 1 || q.top > r.top + 1 || q.bottom < r.bottom - 1 ||
           r.left < sight.left - 1 || r.right > sight.right + 1 || r.top < sight.top - 1 || r.bottom > sight.bottom + 1)
    problems.push(name + ': a mark ' + R(r) + ' shows ' + R(q));
  else if (r.height < floor / 2 - 0.5) problems.push(name + ': a mark ' + r.height.toFixed(1) + ' px high');
  // (Nor over a picture beside its text: the red cards under a name.)
  pictures.forEach(function (p) {
    if (!slot.contains(p) && !p.closest(SLOT) && meet(r, seen(p))) problems.push(name + ': a mark ' + R(r) + ' over picture ' + R(seen(p)));
  });
});
// A minute beside a name stays beside it, whatever the name's script.
if (args.minute) boxes.forEach(function (b) {
  texts(b).forEach(function (n) {
    var at = n.data.indexOf(args.minute);
    if (at < 0) return;
    var r = document.createRange(); r.setStart(n, at); r.setEnd(n, at + args.minute.length);
    var m = r.getBoundingClientRect(), left = false, right = false;
    texts(b).forEach(function (o) {
      drawn(o).forEach(function (q) {
        if (!/\p{L}/u.test(o.data) || Math.abs((q.top + q.bottom) - (m.top + m.bottom)) > m.height) return;
        if (q.right <= m.left + 1) left = true;
        if (q.left >= m.right - 1) right = true;
      });
    });
    if (left && right) problems.push(label(b) + ': "' + args.minute + '" inside the name');
  });
});
// In an event history of several lines, a minute stands on a line with letters of its name, and a
// mark on a line with its minute or its name: none alone on a line.
document.querySelectorAll('[id$="_event"]').forEach(function (h) {
  if (!shown(h) || !h.querySelector('img')) return;
  var words = [];
  texts(h).forEach(function (n) {
    for (var w, re = /\S+/g; (w = re.exec(n.data));) {
      var r = document.createRange(); r.setStart(n, w.index); r.setEnd(n, w.index + w[0].length);
      var q = r.getBoundingClientRect();
      if (q.width > 0 && shown(n.parentElement)) words.push({text: w[0], q: q, letters: /\p{L}/u.test(w[0])});
    }
  });
  var level = function (a, b) { return Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > Math.min(a.height, b.height) / 2; };
  words.forEach(function (m) {
    if (/^\d+(\+\d+)?'?$/.test(m.text) && !words.some(function (o) { return o.letters && level(o.q, m.q); }))
      problems.push(label(h) + ': the minute "' + m.text + '" on a line without its name');
  });
  h.querySelectorAll('img').forEach(function (img) {
    var q = img.getBoundingClientRect();
    if (shown(img) && q.height > 0 && !words.some(function (o) { return level(o.q, q); }))
      problems.push(label(h) + ': a mark alone on a line');
  });
});
// Two numbers never touch: the letters of two numbers on one line (a score beside the clock) keep
// a gap between them of a 25th of the smaller one's size, and at least a pixel and a half.
var numbers = [];
boxes.forEach(function (b) {
  texts(b).forEach(function (n) {
    var h = holderOf(n), at = null;
    if (boxOf(h) !== b || !NUMBER.test(h.textContent)) return;
    glyphs(n).shows.forEach(function (q) { at = join(at, q); });
    if (at) numbers.push({b: b, at: at, size: parseFloat(getComputedStyle(h).fontSize), text: h.textContent.trim()});
  });
});
numbers.forEach(function (p, i) {
  numbers.slice(i + 1).forEach(function (q) {
    if (p.b === q.b) return;
    var down = Math.min(p.at.bottom, q.at.bottom) - Math.max(p.at.top, q.at.top);
    var gap = Math.max(p.at.left, q.at.left) - Math.min(p.at.right, q.at.right);
    if (down > Math.min(p.at.bottom - p.at.top, q.at.bottom - q.at.top) / 2 && gap < Math.max(1.5, Math.min(p.size, q.size) / 25))
      problems.push('"' + p.text + '" ' + R(p.at) + ' and "' + q.text + '" ' + R(q.at) + ' touch');
  });
});
// No two boxes over each other; no text over another box or under a picture that is shown
// (other than the pictures a text holds and the faint ghost logos behind a board).
for (var i = 0; i < boxes.length; ++i)
  for (var j = i + 1; j < boxes.length; ++j) {
    var a = boxes[i], z = boxes[j];
    if (!a.contains(z) && !z.contains(a) && meet(a.kxRect, z.kxRect))
      problems.push(label(a) + ' ' + R(a.kxRect) + ' over ' + label(z) + ' ' + R(z.kxRect));
  }
boxes.forEach(function (b) {
  texts(b).forEach(function (n) {
    if (boxOf(holderOf(n)) !== b) return;
    glyphs(n).shows.forEach(function (q) {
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
var named = namedSizes();
Object.keys(args.keep || {}).forEach(function (k) {
  if (Math.abs(named[k] - args.keep[k]) > 0.5) problems.push(k + ': font ' + named[k] + ' px, its design ' + args.keep[k] + ' px');
});
// A team name given with its short name shows the short one rather than end in "…" (and the name
// itself where it fits: args.fits, the short names of those).
var shortShown = 0;
document.querySelectorAll('[data-kx-short]').forEach(function (t) {
  if (!shown(t)) return;
  // (Its letters, those cut off included.)
  var brief = t.getAttribute('data-kx-short'), isShort = t.textContent.replace(/\u2026/g, '').trim() === brief.trim();
  var cut = hiddenLetters(t) > 0 || texts(t).some(function (n) { return glyphs(n).cut; });
  if (isShort) ++shortShown;
  if (!isShort && cut) problems.push(label(boxOf(t)) + ': the name cut, though its short name "' + brief + '" was given');
  if (isShort && (args.fits || []).indexOf(brief) >= 0) problems.push(label(boxOf(t)) + ': "' + brief + '" for a name that fits');
});
if (args.shortShown && !shortShown) problems.push('no box shows a short name');
if (args.someCut && !anyCut) problems.push('no text ends in "…"');
return {boxes: boxes.length, sizes: sizes, level: levels, named: named,
        problems: problems.filter(function (p, i, all) { return all.indexOf(p) === i; }),
        shape: boxes.map(function (b) { return label(b) + R(b.kxRect); }).join(' ') + ' rows ' + rows.filter(shown).length};
)JS";
struct Board {
  QString name;
  QString file;                       // page file in kx_common/html
  std::function<QString()> build;
  std::function<void()> before = {};  // the board's inputs, set before it is built
  QSize size = QSize(960, 540);       // its browser, on a board of 960 x 540
  QStringList pictures = {"*"};       // containers the window puts a picture in; "*": all
  QMap<QString, QString> texts = {};  // what the window writes where it is not the name or a number
  QStringList keep = {};              // texts that fit at their design's size and keep it
  double hiddenTop = 0;               // the part of the board's height its window hides at the top
  double hiddenBottom = 0;            // and at its foot
  std::function<void(platform::WebBrowser&)> also = {};  // a check of this board's own, once fitted
};

// One text of a board at a screen size, for the cases that look at that text.
struct TextOnBoard {
  QString board, text;
  QSize screen;
};

// How many rows each list has: a few, or the most a match gives it (a squad of 23, six
// officials, the events of a busy match, ten statistics, a matchday of nine, a league of twenty, five players
// changed at once, eight events of one side).
struct Lists {
  int starting, substitutes, referees, events, stats, matches, clubs, pairs, history;
};
const Lists kFew{11, 7, 4, 3, 2, 2, 20, 4, 3};
const Lists kMost{11, 12, 6, 14, 10, 9, 20, 5, 8};
// And a few more than any board shows at a readable size.
const Lists kBeyond{11, 20, 14, 24, 16, 16, 30, 16, 16};

// Lines of an event history as the match panel keeps them: the name, the minute and the mark,
// the minute and the mark first on the guest side.
QString historyLines(int lines, const QString& name, bool home) {
  QStringList out;
  for (int i = 0; i < lines; ++i) out << (home ? name + " 23 [@]" : "[!] 34 " + name);
  return out.join("\r\n");
}

// An event history as the board window writes it onto the scoreboard.
QString history(const QString& text) {
  QString html = modText::HtmlLines(text);
  return modText::EventMarkersToHTML(html);
}

// A team name with the marks of a penalty shoot-out after it (kicks of them, scored and missed
// in turn), as the board window writes them: the standard scoreboard's marks, or those of the ad
// screen's strip (frmBoardAd::PenaltyStyle of the horizontal layout).
const QString kAdMarks = "margin:0;padding:0;margin-top:0;height:2vw";
QString shootout(const QString& name, int kicks = 5, const QString& style = frmBoard::penaltyStyle(0)) {
  QString marks = name + " ";
  for (int i = 0; i < kicks; ++i) marks += i % 3 == 2 ? "[X]" : "[O]";
  return modText::PenaltyMarksToHTML(marks, style);
}

// A penalty shoot-out as the operator plays it on the match panel: PEN, then (where given) a name
// typed into the home field, then the mark buttons, kicks a side, scored, scored, missed in turn;
// with `crash`, the program killed and started again, the panel loading the match from the file the
// kill left.
struct Shootout {
  int home = 5, guest = 5;
  QString typed = {};
  bool crash = false;
  QString phone = {};  // then the home name as a phone sends it ("_" a line break), where given
  bool chromaKey = false;  // then the chroma-key board chosen, with the home short name typed before
  QString shortName = {};
};

// A board window's page as the panel's board windows see it while the panel is driven: a stand-in
// that keeps nothing (the table writes the fields itself, through the windows' own conversions).
class NoDocument : public BoardDocument {
 public:
  void setInnerHTML(const QString&, const QString&) override {}
};

// The multiple-substitution rows as the window writes them.
QString multiRows(const QString& side, int first, int count, const QString& name) {
  QString rows;
  for (int i = 0; i < count; ++i)
    rows += QStringLiteral("\r\n<div class=\"row\">\r\n<div class=\"player_%1_num\">%2</div>\r\n<div class=\"player_%1_name\">%3</div>\r\n</div>")
                .arg(side).arg(first + i).arg(name.toHtmlEscaped());
  return rows;
}

// What a case asks beside the rules of every board.
struct Expect {
  bool allRows = false;  // every row of the lists shows
  bool leavesOut = false;  // a list leaves rows out
  bool shortShown = false;  // a box shows the short name of a team
  QString minute;        // a minute that stays beside its name
  double atMost = 0;     // every text shows whole at no more than this part of its design's size
  bool someCut = false;  // a text ends in "…" (what the case looks at)
  QString only;          // the problems the case looks at: those that say this (every one where empty)
};

// What the window writes into a text slot that holds a number or a time; the widest a match
// gives them where it is asked (a match restored at 99:99, 99 goals a side, 15 minutes added).
QString numberFor(const QString& slot, bool widest = false) {
  if (slot.endsWith("_score")) return widest ? "99" : "2";
  if (slot == "text_chronometer") return widest ? "99:99" : "120:00";
  if (slot == "text_injury_time") return widest ? "+15" : "+5";
  if (slot.endsWith("_num")) return "10";
  if (slot == "text_goal_min") return "90+4'";
  return QString();
}

// The shapes of the boards a stadium may have, each side from 320 px to 8K (7680): the width
// against the height from `low` to `high`, the smaller side at most `largest`.
struct Shape {
  const char* name;
  double low, high;
  int largest;
};
const Shape kShapes[] = {
    {"tower", 1 / 12.0, 1 / 1.5, 7680},   // an LED tower, a pylon
    {"ribbon", 3, 12, 7680},              // a strip along a stand
    {"square", 0.75, 1.34, 4320},
    {"triple-wide", 4.5, 6, 7680},        // three screens of 16:9 side by side
    {"tiny", 0.5, 2, 480},                // a small screen of any shape
};
constexpr int kSizesPerShape = 12;  // sizes of each shape a run checks
constexpr int kParts = 4;           // the cases a run's sizes are dealt to

// The seed of this run's sizes: one drawn afresh, or KX_FIT_SEED in its place (printed, so a
// failure repeats in the same part). KX_FIT_SEED may name several, "7,8,9": a sweep of seeds deals
// all their sizes to the parts. (The sizes earlier seeds found boards at fault at are fixed cases
// of their own, AtSizesWhereDrawnRunsFoundFaults, rather than whole seeds run again.)
const std::vector<quint32>& fitSeeds() {
  static const std::vector<quint32> seeds = [] {
    std::vector<quint32> all;
    for (const QString& given : qEnvironmentVariable("KX_FIT_SEED").split(',', Qt::SkipEmptyParts)) {
      bool ok = false;
      const quint32 seed = given.trimmed().toUInt(&ok);
      if (ok) all.push_back(seed);
    }
    if (all.empty()) all.push_back(QRandomGenerator::system()->generate() % 1000000);
    std::cout << "[ sizes   ] KX_FIT_SEED=";
    for (size_t i = 0; i < all.size(); ++i) std::cout << (i ? "," : "") << all[i];
    std::cout << std::endl;
    return all;
  }();
  return seeds;
}

// The size of a shape's i-th board of a seed: its ratio and its smaller side each drawn evenly on
// a log scale, within what keeps both sides from 320 to 7680 px.
QSize drawnSize(quint32 seed, const Shape& shape, int i) {
  QRandomGenerator g(seed * 131 + quint32(&shape - kShapes) * 17 + quint32(i));
  const auto between = [&g](double a, double b) { return std::exp(std::log(a) + g.generateDouble() * (std::log(b) - std::log(a))); };
  const double ratio = between(shape.low, shape.high), longer = std::max(ratio, 1 / ratio);
  const double side = between(320, std::min<double>(shape.largest, 7680 / longer));
  const int small = qRound(side), large = qRound(side * longer);
  return ratio >= 1 ? QSize(large, small) : QSize(small, large);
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

  // Every list, title and line holds the name; the lists have as many rows as asked.
  void fill(const QString& name, const Lists& rows = kFew) {
    name_ = name;
    rows_ = rows;
    PageInputs::reset();
    // One statement a call: SQLite refuses two. (One transaction for them all: each on its own
    // waited for the disk twice, a second or more for the lot on a busy disk.)
    ASSERT_TRUE(db::execute("BEGIN"));
    ASSERT_TRUE(db::execute("DELETE FROM TBL_MATCH_PLAYER"));
    ASSERT_TRUE(db::execute("DELETE FROM TBL_REFEREE"));
    for (int i = 0; i < rows.starting; ++i)
      db::execute(QStringLiteral("INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme) VALUES ('H','%1',%2)").arg(i + 1).arg(db::sqlText(name)));
    for (int i = 0; i < rows.substitutes; ++i)
      db::execute(QStringLiteral("INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme) VALUES ('HB','%1',%2)").arg(12 + i).arg(db::sqlText(name)));
    for (int i = 0; i < rows.referees; ++i) db::execute("INSERT INTO TBL_REFEREE (team) VALUES (" + db::sqlText(name) + ")");
    db::execute("UPDATE TBL_LANG_TITLE SET DATA=" + db::sqlText(name));
    db::execute("UPDATE TBL_VAR SET txt=" + db::sqlText(name) + " WHERE txt<>'&nbsp;'");
    ASSERT_TRUE(db::execute("COMMIT"));

    PageInputs::Record& in = PageInputs::fallback();
    in.events.add({"", "home", "min", "icon", "min", "guest"});
    for (int i = 0; i < rows.events; ++i) {
      if (i % 3 == 0) in.events.add({"", name + "\n" + name, QString::number(12 + i), "", "", ""}, {"", "", "", "0"});
      if (i % 3 == 1) in.events.add({"", "", "", "", QString::number(30 + i), name}, {"", "", "", "5"});
      if (i % 3 == 2) in.events.add({"", name, "1-1", "", "", ""}, {"", "", "", "3"});
    }
    in.stats.add({"", "home", "name", "guest"});
    for (int i = 0; i < rows.stats; ++i)
      in.stats.add(i % 3 == 0 ? QStringList{"", "112.4 km", name, "109.8 km"}
                   : i % 3 == 1 ? QStringList{"", "14", name, "6"} : QStringList{"", "55%", name, "45%"});
    in.results.add({"", "kind", "", "home", "result", "guest", "", "", ""}).add({"", "DATE", "", name});
    for (int i = 0; i < rows.matches; ++i)
      in.results.add(i % 2 ? QStringList{"", "18:00", "", name, "0 : 0", name, "", "", ""}
                           : QStringList{"", "15:30", "", name, "2 : 1", name, "", path("logo.png"), path("logo.png")});
    in.table.add({"Pos", "", "Team", "P", "Pts", "logo"});
    for (int i = 1; i <= rows.clubs; ++i)
      in.table.add({QString::number(i), "", i == 4 ? name.left(1) + "*" + name.mid(1) : name, "30", "60", path("logo.png")});
    in.kickText = name;
    in.decisionHandle = "NG";
    MatchState::set(MatchState::HomeEvents, historyLines(rows.history, name, true));
    MatchState::set(MatchState::GuestEvents, historyLines(rows.history, name, false));
  }

  // The two name fields as the match panel's own buttons leave them (see Shootout).
  // (Played once a process for each shoot-out: every case starts the panel from the same state,
  // and it leaves the same names.)
  QStringList namesByThePanel(const Shootout& play) {
    static QHash<QString, QStringList> played;
    const QString key = QStringList{QString::number(play.home), QString::number(play.guest), play.typed, play.crash ? "crash" : "",
                                    play.phone, play.chromaKey ? "ck" : "", play.shortName}.join(QChar(0));
    if (!played.contains(key)) played.insert(key, playOnThePanel(play));
    return played.value(key);
  }
  QStringList playOnThePanel(const Shootout& play) {
    const int display = modMain::DisplayType;
    NoDocument doc;
    FakeSubsystems fakes;
    fakes.install();
    match::init();
    BoardWindow::setDocumentOverride(&doc);
    modMain::ChronoRunning = 0;
    frmCPBoard* p = frmCPBoard::get();
    p->zCommand_Click(4);
    if (!play.typed.isEmpty()) MatchState::set(MatchState::HomeName, play.typed);
    for (int i = 0; i < std::max(play.home, play.guest); ++i) {
      const bool missed = i % 3 == 2;
      if (i < play.home) p->ai_penalty_Click(missed ? 1 : 0);
      if (i < play.guest) p->ai_penalty_Click(missed ? 3 : 2);
    }
    if (!play.phone.isEmpty()) MatchState::set(MatchState::HomeName, QString(play.phone).replace('_', "\r\n"));
    if (play.crash) {
      p->TimerSave_Timer();
      const QByteArray leftByAKill = readBytes("kx_open.ini");
      frmCPBoard::unload();
      writeBytes("kx_open.ini", leftByAKill);
      modMain::CurrentPeriod = 0;
      p = frmCPBoard::get();
      p->TellRestored();
      Notice::closeAll();
    }
    // (The chroma-key board shows the short names: an empty one takes the first letters of its name
    // as the board is chosen.)
    if (play.chromaKey) {
      MatchState::set(MatchState::HomeShortName, play.shortName);
      p->zBoard_Click(2);
    }
    const QStringList names = !play.chromaKey
                                  ? QStringList{MatchState::get(MatchState::HomeName), MatchState::get(MatchState::GuestName)}
                                  : QStringList{MatchState::get(MatchState::HomeShortName), MatchState::get(MatchState::GuestShortName)};
    frmCPBoard::unload();
    MDIMain::unload();
    frmBoard::unload();
    frmBoardHTML::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    BoardWindow::setDocumentOverride(nullptr);
    subsystem::forgetAll();
    MatchState::install(nullptr);
    modMain::DisplayType = display;
    modMain::ChronoRunning = 0;
    modMain::CurrentPeriod = 0;
    return names;
  }

  // The shoot-out's names as a board kind's window writes them (its own conversion of the fields),
  // with the red cards of each side where given.
  QMap<QString, QString> shootoutTexts(const Board& b, const Shootout& play, int homeCards = 0, int guestCards = 0) {
    return shootoutTexts(b, namesByThePanel(play), homeCards, guestCards);
  }
  QMap<QString, QString> shootoutTexts(const Board& b, const QStringList& names, int homeCards, int guestCards) {
    if (b.before) b.before();
    if (b.file == "board_ck.html")
      return {{"text_team_home", BoardText::blankLines(names[0])}, {"text_team_guest", BoardText::blankLines(names[1])},
              {"container_card_home", BoardText::redCards(homeCards)}, {"container_card_guest", BoardText::redCards(guestCards)}};
    const bool ad = b.file.startsWith("board_ad");
    modMain::AdLayoutVH = b.file == "board_adH.html" ? 1 : 0;
    QMap<QString, QString> texts{{"text_team_home", ad ? frmBoardAd::TeamName(names[0]) : frmBoard::TeamName(names[0])},
                                 {"text_team_guest", ad ? frmBoardAd::TeamName(names[1]) : frmBoard::TeamName(names[1])}};
    if (homeCards || guestCards) {
      texts["container_card_home"] = BoardText::redCards(homeCards);
      texts["container_card_guest"] = BoardText::redCards(guestCards);
    }
    return texts;
  }

  // Whether this process takes the table's next check. The table is dealt check by check over
  // the entries that run it (KX_FIT_SHARDS of them, this one KX_FIT_SHARD): each runs every case,
  // in the same order, and takes every KX_FIT_SHARDS-th check of the whole table, so the entries
  // take even shares whatever the cases hold and however many checks are added to one of them.
  // Without them, every check. (A check is a board loaded and measured: check(), or a case's own
  // step that loads a page, which asks this itself.) A new case or row needs nothing more: its
  // boards go through check(), what a board needs set before it is built goes in its `before`
  // (run in every entry), and a step of its own that loads a page asks this just before the
  // load, after setting what the page needs, and asserts nothing of a page it did not load.
  static bool dealtHere() {
    static const int shards = qMax(1, qEnvironmentVariableIntValue("KX_FIT_SHARDS"));
    static const int shard = qEnvironmentVariableIntValue("KX_FIT_SHARD");
    static int next = 0;
    return next++ % shards == shard;
  }

  // Builds the board's page and loads it without the fitting script, gives it the window's
  // writes and measures it at rest (the design's sizes); then the fitting is added to the same
  // page, and once it has fitted, the page is measured again. (Not where another entry takes the
  // check: dealtHere.)
  void check(const Board& b, const Expect& expect = {}) {
    // (What a board sets before it is built is set in every entry, taken here or not: each check
    // sees what it would see were the whole table one entry's, whichever entry takes it.)
    if (b.before) b.before();
    if (!dealtHere()) return;
    SCOPED_TRACE(QString("%1 at %2x%3").arg(b.name).arg(screen_.width()).arg(screen_.height()).toStdString());
    // (The ad screen's page takes the board's shape from the board's rectangle.)
    modMain::BoardWidth = screen_.width();
    modMain::BoardHeight = screen_.height();
    const QString page = b.build();
    ASSERT_FALSE(page.isEmpty()) << "build failed: " << Err::description().toStdString();
    const QString fitLine = QStringLiteral("<script src=\"js/kx_fit.js\" charset=\"UTF-8\"></script>");
    ASSERT_TRUE(page.contains(fitLine));
    QString unfitted = page;
    unfitted.replace(fitLine, QString());
    const QString plain = path("kx_common/html/nofit_" + b.file);
    ASSERT_TRUE(WritePageFile(plain, unfitted));

    platform::WebBrowser& browser = this->browser();
    // A board of another screen: its browser in the same part of that screen.
    browser.resize(b.size.width() * screen_.width() / 960, b.size.height() * screen_.height() / 540);
    browser.navigate(plain);
    ASSERT_TRUE(browser.waitForLoaded(60000));
    write(browser, b);
    const QVariantMap design = measure(browser, {});
    browser.evaluate("document.documentElement.setAttribute('data-kx-fit-now', ''); return true;");
    QJsonObject keep;
    // (On a screen of another shape its boxes have other proportions: a text may have to shrink.)
    if (screen_.width() * 9 == screen_.height() * 16)
      for (const QString& k : b.keep) keep[k] = design.value("named").toMap().value(k).toDouble();
    const QVariantMap fitted = measure(browser, {{"design", QJsonValue::fromVariant(design.value("sizes"))},
                                                 {"level", QJsonValue::fromVariant(design.value("level"))},
                                                 {"keep", keep},
                                                 {"hiddenTop", b.hiddenTop},
                                                 {"hiddenBottom", b.hiddenBottom},
                                                 {"allRows", expect.allRows},
                                                 {"leavesOut", expect.leavesOut},
                                                 {"shortShown", expect.shortShown},
                                                 {"fits", QJsonArray::fromStringList(fits_)},
                                                 {"minute", expect.minute},
                                                 {"atMost", expect.atMost},
                                                 {"someCut", expect.someCut}});
    EXPECT_GT(fitted.value("boxes").toInt(), 0);
    QStringList problems = fitted.value("problems").toStringList();
    if (!expect.only.isEmpty()) problems = problems.filter(expect.only);
    EXPECT_EQ(problems.join("\n"), "") << fitted.value("shape").toString().toStdString();
    if (b.also) b.also(browser);
    const QString shots = qEnvironmentVariable("KX_PAGE_SHOTS");
    if (!shots.isEmpty()) {
      QDir().mkpath(shots);
      browser.snapshot().save(QStringLiteral("%1/fit_%2_%3x%4_%5.png")
                                  .arg(shots, b.name)
                                  .arg(screen_.width())
                                  .arg(screen_.height())
                                  .arg(shotName_.isEmpty() ? QString::number(qHash(name_) % 1000) : shotName_));
    }
  }

  // Each page of the table once on a screen (boards that differ only by what is written in them
  // share theirs), loaded at its part of the screen and handed to step; not where another entry
  // takes the check (dealtHere). prefix: the page files' own.
  void eachPageOnce(const QSize& screen, const QString& prefix, const std::function<void(platform::WebBrowser&)>& step) {
    screen_ = screen;
    modMain::BoardWidth = screen_.width();
    modMain::BoardHeight = screen_.height();
    QStringList pages;
    for (const Board& b : boards()) {
      SCOPED_TRACE(b.name.toStdString());
      if (b.before) b.before();
      const QString page = b.build();
      ASSERT_FALSE(page.isEmpty()) << "build failed: " << Err::description().toStdString();
      if (pages.contains(page)) continue;
      pages << page;
      if (!dealtHere()) continue;
      const QString file = path("kx_common/html/" + prefix + b.file);
      ASSERT_TRUE(WritePageFile(file, page));
      platform::WebBrowser& browser = this->browser();
      browser.resize(b.size.width() * screen_.width() / 960, b.size.height() * screen_.height() / 540);
      browser.navigate(file);
      ASSERT_TRUE(browser.waitForLoaded(60000));
      step(browser);
    }
  }

  // The named boards, or every board, for each name on a screen.
  void checkAll(const QSize& screen, const QStringList& names = {}, const Expect& expect = {}) {
    screen_ = screen;
    for (const Board& b : boards()) {
      if (names.isEmpty() || names.contains(b.name)) check(b, expect);
    }
  }

  // Every board at sizes drawn from the whole range, one part of a run (see the cases).
  void checkDrawn(int part) {
    fill(kName, kMost);
    widest_ = true;
    shotName_ = "drawn";
    const std::vector<Board> all = boards();
    // (A run's sizes are dealt by seed and place: each part takes every kParts-th of them.)
    const int places = int(fitSeeds().size()) * kSizesPerShape;
    int checked = 0;
    for (int n = part; n < places; n += kParts) {
      const quint32 seed = fitSeeds()[n / kSizesPerShape];
      const int i = n % kSizesPerShape;
      for (const Shape& shape : kShapes) {
        screen_ = drawnSize(seed, shape, i);
        SCOPED_TRACE(QString("%1 %2x%3, KX_FIT_SEED=%4").arg(shape.name).arg(screen_.width()).arg(screen_.height()).arg(seed).toStdString());
        // (Each board kind at one size of each shape: the sizes take turns among the boards.)
        const int turn = (i + int(&shape - kShapes)) % kSizesPerShape;
        for (size_t b = turn; b < all.size(); b += kSizesPerShape, ++checked) check(all[b]);
      }
    }
    // (A part dealt no size would pass by checking nothing.)
    EXPECT_GE(checked, kSizesPerShape / kParts * int(std::size(kShapes)) * 2) << "the part checked " << checked << " boards";
    // The shoot-out as the panel plays it, at one size of each shape of the part, taking turns
    // among the boards that show marks and what a match puts beside them.
    const std::vector<Board> shootouts = panelShootouts();
    int turn = part;
    for (int n = part; n < places; n += kParts)
      for (const Shape& shape : kShapes) {
        screen_ = drawnSize(fitSeeds()[n / kSizesPerShape], shape, n % kSizesPerShape);
        SCOPED_TRACE(QString("%1 %2x%3, KX_FIT_SEED=%4").arg(shape.name).arg(screen_.width()).arg(screen_.height())
                         .arg(fitSeeds()[n / kSizesPerShape]).toStdString());
        check(shootouts[turn++ % shootouts.size()]);
      }
  }

  // The boards that show a shoot-out's marks, each with a shoot-out as the panel plays it: fifteen
  // marks a side alone, with two red cards a side on the ad screen; and a one-word name wider than
  // most boxes typed back into the home field before its fifteen marks.
  std::vector<Board> panelShootouts() {
    const QStringList alone = namesByThePanel({15, 15});
    const QStringList named = namesByThePanel({15, 15, "Wolfeschlegelsteinhausenbergerdorff"});
    std::vector<Board> out;
    for (const QStringList& names : {alone, named})
      for (const QString& kind : {"scoreboard", "scoreboard_adH", "scoreboard_sponsors", "scoreboard_adV"})
        for (Board b : boards())
          if (b.name == kind) {
            const int cards = kind.startsWith("scoreboard_ad") && names == alone ? 2 : 0;
            b.texts = shootoutTexts(b, names, cards, cards);
            b.name += names == alone ? "_marks" : "_word_marks";
            out.push_back(b);
          }
    return out;
  }

  // Every board the program generates, in each state that lays its texts out otherwise.
  std::vector<Board> boards() {
    using modMain::DisplayType;
    const QString var = "NO GOAL - offside (Jean-Pierre) & <u>VAR</u>";
    const QString info27 = "HALF TIME - NEXT MATCH SAT.";
    // A name of two lines on the score strip of the announcements.
    const QMap<QString, QString> strip{{"text_team_guest", "Calder Rovers<br>Athletic"}};
    return {
        {.name = "scoreboard", .file = "board_st.html",
         .build = [] { return BuildScoreboardPage(1, boardId("ST_Scoreboard"), "", "", "*"); },
         .before = [] { DisplayType = 0; }},
        // Three short events in each history: three whole lines of the design.
        {.name = "scoreboard_three_events", .file = "board_st.html",
         .build = [] { return BuildScoreboardPage(1, boardId("ST_Scoreboard"), "", "", "*"); },
         .before = [] { DisplayType = 0; },
         .texts = {{"text_team_home_event", history(historyLines(3, "Striker", true))},
                   {"text_team_guest_event", history(historyLines(3, "Nine", false))}},
         .keep = {"text_team_home_event", "text_team_guest_event"}},
        // A penalty shoot-out: the marks after the team names, one of them on two lines.
        {.name = "scoreboard_shootout", .file = "board_st.html",
         .build = [] { return BuildScoreboardPage(1, boardId("ST_Scoreboard"), "", "", "*"); },
         .before = [] { DisplayType = 0; },
         .texts = {{"text_team_home", shootout(modText::HtmlLines(name_))}, {"text_team_guest", shootout("Calder Rovers<br>Athletic")}}},
        {.name = "scoreboard_adH_shootout", .file = "board_adH.html",
         .build = [] { return BuildScoreboardPage(2, boardId("Ad_Scoreboard_H"), "", "", "*"); },
         .before = [] { DisplayType = 1; }, .size = {960, 71},
         .texts = {{"text_team_home", shootout(modText::HtmlLines(name_), 5, kAdMarks)},
                   {"text_team_guest", shootout("Calder Rovers<br>Athletic", 5, kAdMarks)}}},
        // A shoot-out in sudden death: fifteen kicks a side, every one of them seen.
        {.name = "scoreboard_sudden_death", .file = "board_st.html",
         .build = [] { return BuildScoreboardPage(1, boardId("ST_Scoreboard"), "", "", "*"); },
         .before = [] { DisplayType = 0; },
         .texts = {{"text_team_home", shootout(modText::HtmlLines(name_), 15)},
                   {"text_team_guest", shootout("Calder Rovers<br>Athletic", 15)}}},
        {.name = "scoreboard_adH_sudden_death", .file = "board_adH.html",
         .build = [] { return BuildScoreboardPage(2, boardId("Ad_Scoreboard_H"), "", "", "*"); },
         .before = [] { DisplayType = 1; }, .size = {960, 71},
         .texts = {{"text_team_home", shootout(modText::HtmlLines(name_), 15, kAdMarks)},
                   {"text_team_guest", shootout("Calder Rovers<br>Athletic", 15, kAdMarks)}}},
        // Red cards under the names of the ad screen's strip: the names keep their width.
        {.name = "scoreboard_adH_cards", .file = "board_adH.html",
         .build = [] { return BuildScoreboardPage(2, boardId("Ad_Scoreboard_H"), "", "", "*"); },
         .before = [] { DisplayType = 1; }, .size = {960, 71},
         .texts = {{"container_card_home", BoardText::redCards(2)}, {"container_card_guest", BoardText::redCards(1)}},
         .also = [](platform::WebBrowser& browser) {
           // (The room a name keeps clear of, and the widest it may be, leave it most of its box.)
           EXPECT_EQ(browser.evaluate("var out = [];"
                                      "['text_team_home', 'text_team_guest'].forEach(function (id) {"
                                      "  var t = document.getElementById(id), box = t.parentElement, w = box.getBoundingClientRect().width;"
                                      "  var clear = (parseFloat(box.style.paddingLeft) || 0) + (parseFloat(box.style.paddingRight) || 0);"
                                      "  var widest = parseFloat(t.style.maxWidth) || w;"
                                      "  if (clear > w / 2 || widest < w / 2) out.push(id + ' ' + Math.round(Math.min(w - clear, widest)) + ' of ' + Math.round(w) + ' px'); });"
                                      "return out.join(', ');").toString(), "");
         }},
        {.name = "scoreboard_sponsors", .file = "board_st.html",
         .build = [] { return BuildScoreboardPage(1, boardId("SP_Scoreboard"), "", "", "*"); },
         .before = [] { DisplayType = 3; }},
        // With red cards under both names, the most a side gets on one: cards sized by the board's
        // height widened the names' cells past their design on towers.
        {.name = "scoreboard_ck", .file = "board_ck.html",
         .build = [] { return BuildChromaKeyScoreboardPage(1, boardId("CK_Scoreboard"), "", "", "*"); },
         .before = [] { DisplayType = 2; },
         .texts = {{"container_card_home", BoardText::redCards(2)}, {"container_card_guest", BoardText::redCards(4)}},
         // (Its window shows the top fifth of the page, above the chroma-key overlays.)
         .hiddenBottom = 0.8},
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
         .build = [this] {
           return BuildMultiSubstitutionPage(1, boardId("ST_Multi"), "", "", multiRows("in", 12, rows_.pairs, name_),
                                             multiRows("out", 7, rows_.pairs, name_), "*");
         },
         // However long the names, the numbers keep one column: the same place in their row and width
         // (in the rows that show).
         .also = [](platform::WebBrowser& browser) {
           // One short name among the long ones, fitted.
           browser.evaluate("document.querySelector('.player_in_name').textContent = 'Reserve'; return true;");
           EXPECT_TRUE(waitForRest(browser));
           const QString columns =
               browser
                   .evaluate("var out = [];"
                             "['.player_in_num', '.player_out_num'].forEach(function (c) {"
                             "  var edges = {}; document.querySelectorAll(c).forEach(function (e) {"
                             "    if (!e.offsetParent) return;"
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
        // The chroma-key overlays: their window shows the lower four fifths of the page, under
        // the chroma-key scoreboard.
        {.name = "ck_goal", .file = "board_ck_goal.html",
         .build = [] { return BuildChromaKeyGoalPage(1, boardId("CK_Goal"), "", "", "*", true, true); }, .hiddenTop = 0.2},
        {.name = "ck_card", .file = "board_ck_card.html",
         .build = [] { return BuildChromaKeyCardPage(0, boardId("CK_Card"), "", "", "*", true); }, .hiddenTop = 0.2,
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
         .build = [] { return BuildChromaKeySubstitutionPage(1, boardId("CK_Substitution"), "", "", "*", true); },
         .hiddenTop = 0.2},
        {.name = "ck_events", .file = "board_ck_event.html",
         .build = [] { return BuildChromaKeyEventsPage(boardId("CK_Events"), "*"); }, .pictures = {"home_logo", "guest_logo"},
         .hiddenTop = 0.2},
    };
  }

  // One browser for every case of the table: its web engine starts once.
  static platform::WebBrowser& browser() {
    if (!browser_) {
      browser_ = std::make_unique<platform::WebBrowser>();
      browser_->view()->page()->scripts().insert(errorCollector());
      browser_->view()->page()->scripts().insert(entrancesAtOnce());
      browser_->view()->page()->scripts().insert(restWatcher());
      // (The measures read where the page lays its texts out, never its picture, which is not
      // drawn unless it is kept.)
      if (qEnvironmentVariableIsEmpty("KX_PAGE_SHOTS")) browser_->view()->page()->scripts().insert(paintsNothing());
      browser_->view()->page()->scripts().insert(measureScript());
      browser_->show();
    }
    return *browser_;
  }

  static void TearDownTestSuite() { browser_.reset(); }

  // The measure as a function of the world the browser's scripts run in, put into every document
  // as it is created: the same text each time, which the engine compiles once for them all
  // (sent with each measure's args, it compiled the whole measure afresh twice a check).
  static QWebEngineScript measureScript() {
    QWebEngineScript script;
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setSourceCode(QStringLiteral("var kxMeasure = function (args) {\n"
                                        "try {\n%1\n} catch (e) { return {error: e.message + ' ' + e.stack}; }\n};")
                             .arg(kMeasure));
    return script;
  }

  QString name_;
  QStringList teams_;  // the home and guest names with their short names, where given
  QStringList fits_;   // the short names of the names that fit wherever they are written
  QString shotName_;
  Lists rows_ = kFew;
  QSize screen_{960, 540};
  bool widest_ = false;  // the numbers at their widest

 private:
  // The window's writes: the name into every text slot (event histories: its lines; numbers and
  // times where the slot holds one), the pictures into their containers as an img of the
  // placeholder's name.
  void write(platform::WebBrowser& browser, const Board& b) {
    QList<QPair<QString, QString>> writes;
    // (One question of the page: its text slots, and the picture each container holds; every
    // container of one picture where the board names none.)
    const QVariantMap page =
        browser
            .evaluate("var names = Array.from(document.querySelectorAll('[name^=\"text_\"], [name=\"info_text\"]'))"
                      "  .map(function (e) { return e.getAttribute('name'); });"
                      "var containers = args.pictures.filter(function (p) { return p !== '*'; });"
                      "if (args.pictures.indexOf('*') >= 0)"
                      "  containers = containers.concat(Array.from(document.querySelectorAll('[name^=\"container_\"]'))"
                      "    .filter(function (e) { return e.children.length === 1 && e.firstElementChild.tagName === 'IMG'; })"
                      "    .map(function (e) { return e.getAttribute('name'); }));"
                      "var pictures = containers.map(function (p) {"
                      "  var e = document.getElementsByName(p)[0], i = e && e.querySelector('img');"
                      "  return [p, i ? i.getAttribute('name') || i.id : '']; });"
                      "return {names: names, pictures: pictures};",
                      QJsonObject{{"pictures", QJsonArray::fromStringList(b.pictures)}})
            .toMap();
    const QStringList names = page.value("names").toStringList();
    for (const QString& name : names) {
      QString value = numberFor(name, widest_);
      if (name.endsWith("_event")) value = history(historyLines(rows_.history, name_, !name.contains("guest")));
      if (value.isEmpty()) value = modText::HtmlLines(name_);
      // The team names as the window writes them, with their short names.
      if (!teams_.isEmpty() && (name == "text_team_home" || name == "text_current_team_name" || name == "text_team_title"))
        value = BoardText::teamName(teams_[0], teams_[1]);
      if (!teams_.isEmpty() && name == "text_team_guest") value = BoardText::teamName(teams_[2], teams_[3]);
      writes << qMakePair(name, b.texts.value(name, value));
    }
    // (What the window writes into other elements: red cards.)
    for (auto t = b.texts.cbegin(); t != b.texts.cend(); ++t)
      if (!names.contains(t.key())) writes << qMakePair(t.key(), t.value());
    for (const QVariant& picture : page.value("pictures").toList()) {
      const QString p = picture.toList().value(0).toString();
      QString img = picture.toList().value(1).toString();
      if (img.isEmpty()) img = "img_" + QString(p).remove("container_");
      writes << qMakePair(p, QString("<img name=\"%1\" id=\"%1\" src=\"%2\" />").arg(img, FileUrl(path("logo.png"))));
    }
    browser.setInnerHTMLByName(writes);
  }

  // The measure of the page once it is at rest.
  QVariantMap measure(platform::WebBrowser& browser, const QJsonObject& args) {
    EXPECT_TRUE(waitForRest(browser)) << "the page did not come to rest";
    const QVariantMap now = browser.evaluate("return kxMeasure(args);", args, 60000).toMap();
    EXPECT_FALSE(now.isEmpty()) << "the page did not answer the measure";
    EXPECT_EQ(now.value("error").toString(), "");
    EXPECT_EQ(browser.evaluate("return document.documentElement.getAttribute('data-errors') || '';").toString(), "");
    return now;
  }

  static inline std::unique_ptr<platform::WebBrowser> browser_;
};

// Every board at sizes drawn from the whole range a stadium's screen may have, with the hardest
// content: 40-letter names, the lists at their most rows, the numbers at their widest, a shoot-out
// of fifteen marks a side; and the shoot-out as the match panel plays it (panelShootouts). A run draws kSizesPerShape sizes of every shape of each of its seeds
// and checks each board kind at one size of each shape; its part (of kParts) takes every
// kParts-th size of the run's seeds. Each process draws its own seed (printed): where the table
// is dealt over several entries, each takes its share of every part with its own seed, and
// KX_FIT_SEED with the entry's KX_FIT_SHARDS and KX_FIT_SHARD repeats a failure exactly.
class BoardTextFitDrawnTest : public BoardTextFitTest {};
TEST_F(BoardTextFitDrawnTest, AtSizesDrawnFromTheWholeRangePart1) { checkDrawn(0); }
TEST_F(BoardTextFitDrawnTest, AtSizesDrawnFromTheWholeRangePart2) { checkDrawn(1); }
TEST_F(BoardTextFitDrawnTest, AtSizesDrawnFromTheWholeRangePart3) { checkDrawn(2); }
TEST_F(BoardTextFitDrawnTest, AtSizesDrawnFromTheWholeRangePart4) { checkDrawn(3); }

// Sizes drawn runs found boards at fault at, with the drawn runs' content: a score box whose
// edges, by the board's height, widened it on a tower over the added time and a logo; the
// table's played and points side by side touching; the chroma-key TV logo over the added time on
// a board nearly square; the chroma-key card's team line, wrapped, standing over its box; a card
// on a tower fitted again every frame; a title slanted in an upright bar; the chroma-key bug
// wider than a square board or a tower; the clock's border on a tower.
TEST_F(BoardTextFitTest, AtSizesWhereDrawnRunsFoundFaults) {
  fill(kName, kMost);
  widest_ = true;
  shotName_ = "found";
  const struct {
    QString board;
    QSize screen;
  } cases[] = {
      // (The shirt numbers' column grew with its numbers at their design's size, 190 px on a
      // tower 5294 px high: each table wider than its frame, the names squeezed to nothing.)
      {"team_list", {495, 5294}},
      // (Wrapped lines a cell centres itself, a part of a pixel into its padding, taken as too
      // high: the same name fitted on two lines in one row and was cut on one in the next. The
      // chroma-key scoreboard's two names, wrapped at their design's size, each held the row of
      // the other tall: the bug 100 px high, its last line out of sight.)
      {"team_list", {418, 569}}, {"scoreboard_ck", {660, 408}},
      // (A name's line lower than its letters, in a cell that hides what overflows it: the
      // letters' foot cut by a pixel or two, the name taken as cut above its floor.)
      {"events", {6447, 1232}},
      {"scoreboard", {474, 5639}},          {"scoreboard_three_events", {568, 2953}}, {"table", {1185, 4993}},
      {"scoreboard_ck", {848, 747}},        {"ck_card", {487, 2119}},
      // (A word wider than its box even at the smallest size, held together and let go again by
      // each fit: the page never came to rest.)
      {"card", {474, 5639}},
      // (The title bar upright after its entrance, its title slanted alone and cut at its start.)
      {"card", {382, 345}},                 {"substitution", {579, 382}},
      // (The chroma-key bug wider than a board narrow for its height: its added time past the edge.)
      {"scoreboard_ck", {351, 4132}},       {"scoreboard_ck", {1204, 1352}},
      // (The clock's border by the board's height took half its box on a tower: the clock below
      // the floor.)
      {"scoreboard_three_events", {576, 5926}},
      // (Letters that fit the box's height stood out of it where their lines put them: two lines
      // a pixel or two higher than the box, centred or from its top; wrapped lines lower than
      // their letters' boxes, the first over the box's top.)
      {"referees", {1984, 1680}},           {"var_offside", {3230, 3169}},             {"ck_card", {670, 5804}},
      {"team_list", {355, 415}},
      // (The two scores side by side in boxes that touched, kept apart by the fitting's margin
      // alone: 1.5 px at a 456 px board.)
      {"ck_events", {456, 506}},
      // (Fifteen marks a side beside a long name on the ad screen's strip of a square board: the
      // marks shrunk below half the floor for a name cut to its first letter, where the name
      // could wrap at its floor, cut, with the marks after it.)
      {"scoreboard_adH_sudden_death", {564, 560}}, {"scoreboard_adH_sudden_death", {870, 859}},
      {"scoreboard_adH_sudden_death", {910, 961}},
      // (A name held at the other side's size, which it reaches wrapped, stood on one line
      // smaller: it wrapped only where that made it a quarter larger than one line.)
      {"scoreboard_sudden_death", {5567, 958}}, {"scoreboard_sudden_death", {7145, 1213}},
      // (A letter spacing in pixels kept at the floor made "Fitzgerald-Montgomery" wider than its
      // box there: broken at its hyphen.)
      {"info_ABC123", {2187, 1700}},
      // (Wrapped lines 1.2 times their size apart, though their letters' boxes stand closer: a
      // wrapped name or free line a step smaller than its box holds on small boards.)
      {"multi_substitution", {344, 388}}, {"multi_substitution", {400, 544}}, {"scoreboard_three_events", {387, 602}},
      // (Numbers side by side in boxes that left no room between them, kept apart by the
      // fitting's margin alone: the bottom bar's scores and clock on a tower a pixel apart. Red
      // cards as high as the ad screen's strip, on a strip nearly square, wider than their box and
      // over the scores: the scores shrunk to almost nothing to keep clear of them.)
      {"goal", {343, 1264}}, {"scoreboard_adH_cards", {533, 6132}},
      // (Wrapped lines lower than the whole pixels of ascent and descent their letters are drawn
      // in at their size, judged by the letters' height and not by where they stand: the
      // chroma-key card's title a pixel over the top of its bar.)
      {"ck_card", {440, 3434}},
      // (A name held at the other side's smaller size on a triple-wide board, its marks sized by
      // the board's width three times as high as its letters: the marks, smaller with the letters,
      // made its line lower, and its letters stood 2 px higher, its line where it stood.)
      {"scoreboard_adH_shootout", {6971, 1333}},
      // (A decision's lines whose letters stand a little over their lines, the last one's 1.2 px
      // below the box: taken as the pixel the browser may place letters off by.)
      {"var_offside", {490, 645}},
      // (Wrapped names set in the middle of their line by the box's baseline, its letters of
      // 104 px: three lines that fit the box stood 6 px low and were taken as too high, both names
      // cut on two.)
      {"events", {2840, 2259}},
      // (A box's border of 0.8vh measured in whole pixels: its content's bottom half a pixel
      // higher than it is, and a decision's last line, within the fitting's pixel of it, taken as
      // outside. A block of two lines whose letters would fit 5 % larger, but not its lines,
      // taken as made smaller than it had to be.)
      {"var_offside", {838, 430}}, {"scoreboard_sudden_death", {328, 539}},
      // (Wrapped lines spaced by their letters' box in whole pixels taken as 1.2 times their
      // size: a list's names on two lines at the floor taken as leaving room for a third, and a
      // block of two lines as fitting 5 % larger, where its lines as the fitting spaces them
      // would not.)
      {"multi_substitution", {409, 554}}, {"scoreboard_shootout", {450, 765}},
      // (Red cards under the chroma-key bug's names on towers: cards by the board's height wider
      // than the name's cell, and the cell of cards fitted as a shoot-out's marks, kept clear of
      // the logo beside it, widened the names' cells past their design (222 px of 218, 77 of 65,
      // 398 of 328); the blank holding a team's colour stripe open, sized by the height, pushed
      // the added time past the edge of a tower twelve times as high as wide.)
      {"scoreboard_ck", {1080, 3840}}, {"scoreboard_ck", {324, 2314}}, {"scoreboard_ck", {1623, 6978}},
      {"scoreboard_ck", {320, 3840}},
      // (A one-line name cut in a box of its own as high as its line, its bold letters' boxes
      // higher than the line and standing over its top alone: the box hid their top, the "…"
      // with them; shown whole above the box instead, they stood out of it, as at 6107 x 1105.)
      {"ck_card", {3176, 564}}, {"ck_card", {6107, 1105}},
      // (A name cut on the last of the two lines the bottom bar's box holds, its widest set after
      // its "…" was placed, read to the part of a pixel: a 64th narrower than the room its lines
      // were judged in, "J…" wrapped onto a third line, out of sight below the box.)
      {"goal", {456, 355}},
  };
  for (const auto& c : cases) {
    screen_ = c.screen;
    for (const Board& b : boards())
      if (b.name == c.board) check(b);
  }
}

// Every board with 40-character names on a portrait board (an LED tower, a pylon).
TEST_F(BoardTextFitTest, LongNamesOnEveryBoardAt1080x1920) {
  shotName_ = "long";
  checkAll({1080, 1920});
}

// Every list at the most rows a match gives it: each row shows, on the board, at one size.
TEST_F(BoardTextFitTest, ListsAtTheirMostRows) {
  fill(kName, kMost);
  shotName_ = "most";
  const QStringList lists{"team_list", "referees", "events", "statistics", "results", "table", "multi_substitution", "ck_events"};
  checkAll({1920, 1080}, lists, {.allRows = true});
  checkAll({1024, 768}, lists, {.allRows = true});
  checkAll({1080, 1920}, lists, {.allRows = true});
}

// Names whose capitals are longer than their letters ("ß" is drawn "SS", "ﬁ" "FI"), right to
// left, Chinese, a paragraph of hyphenated words (no size keeps such a word whole by itself), and
// event histories that mix scripts, whose minutes stay beside their names.
TEST_F(BoardTextFitTest, NamesInEveryScript) {
  const QString capitals = QStringLiteral("Karl-Heinz Schäfer-Großkreutzbauer Grifﬁß");
  const QString arabic = QStringLiteral("عبد الرحمن بن محمد الشهراني القحطاني");
  const QString chinese = QStringLiteral("广州恒大淘宝足球俱乐部预备队");
  const QString hyphens = "Maximilian-Alexander Oberhausen-Rüdesheim de la Cruz y Fernández-Villanueva Jnr";
  const QString mixed = QStringLiteral("Mohamed صلاح حامد");
  const struct {
    QString text, shot;
    QSize screen;
    QStringList boards;
    Expect expect;
  } cases[] = {
      {capitals, "capitals", {1920, 1080},
       {"scoreboard", "scoreboard_ck", "goal", "card", "substitution", "multi_substitution", "team_list", "referees", "events",
        "results", "ck_card", "ck_substitution"}},
      {arabic, "arabic", {1024, 768}, {"scoreboard", "card", "ck_card", "events", "team_list", "var", "info_ABC123_logos"}},
      {chinese, "chinese", {1280, 720}, {"scoreboard", "card", "team_list", "results"}},
      {hyphens, "hyphens", {1280, 720}, {"var", "var_offside", "event_text", "info_abc_logos", "referees"}},
      {mixed, "mixed", {1920, 1080}, {"scoreboard", "ck_events"}, {.minute = "23"}},
      // A word wider than its box even at the smallest size breaks at its hyphen, not in "…".
      {QStringLiteral("Borussia Mönchengladbach-Rheydt Athletic"), "hyphenated", {1024, 768},
       {"ck_events", "goal", "scoreboard_adV", "events"}},
      // A right-to-left name with digits and a Latin end in a left-to-right cell: it ends in "…"
      // at its own end, and keeps its first letter.
      {QStringLiteral("محمد صلاح حامد محروس غالي عبد الرحمن بن محمد الشهراني 11 Jr."), "rtl_digits", {1024, 768},
       {"team_list", "table"}, {.someCut = true}},
      // A right-to-left name that ends in its year, on the ad screen's column and in cells: cut
      // before the year, never through it; a name in a right-to-left script the browser knows by
      // its characters (Adlam), cut at its own end.
      {QStringLiteral("نادي الاتحاد الرياضي السعودي لكرة القدم والألعاب الأولمبية والثقافية بجدة 1927"), "rtl_year", {1366, 768},
       {"scoreboard_adV", "table", "results"}, {.someCut = true}},
      {QStringLiteral("𞤀𞤣𞤤𞤢𞤥 𞤆𞤵𞤤𞤢𞤪 𞤂𞤫𞤧𞤣𞤭 𞤀𞤣𞤤𞤢𞤥 𞤆𞤵𞤤𞤢𞤪 𞤂𞤫𞤧𞤣𞤭 𞤀𞤣𞤤𞤢𞤥"), "adlam", {1024, 768},
       {"team_list", "table"}, {.someCut = true}},
      // A Chinese name of two characters on a small board stays on one line; a title on a
      // tower shows whole; a one-word name of sixty letters and a referee's long double name
      // take the lines their boxes hold.
      {QStringLiteral("李明"), "two_chinese", {640, 480}, {"scoreboard", "card", "goal", "team_list", "events"}},
      {"PLAYER CHANGE", "title", {768, 1366}, {"substitution", "ck_substitution"}},
      {"DONAUDAMPFSCHIFFFAHRTSELEKTRIZITAETENHAUPTBETRIEBSWERKBAUUNT", "one_word", {1366, 768}, {"scoreboard", "team_list"}},
      {"Collina-Wolfeschlegelsteinhausenbergerdorff", "referee", {1366, 768}, {"referees"}},
      // Long words of a language that joins its words, on a portrait board: they wrap onto the
      // lines their boxes hold.
      {"SpVgg Unterhaching Sportvereinigung Stadionverordnung Ordnungsdienst", "compounds", {1080, 1920},
       {"scoreboard", "info_ABC123_logos", "info_ABC_logos", "var", "event_text", "goal"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shot.toStdString());
    fill(c.text);
    shotName_ = c.shot;
    checkAll(c.screen, c.boards, c.expect);
  }
}

// A club of a right-to-left script with its year, typed into the match panel's name field, too long
// for its boxes even at the smallest size: where it is cut, on one line or on the last its box
// holds, its "…" stands at its end, on its left, after at least its first letter, on the scoreboard, the
// announcements, the lists, the chroma-key card and the VAR decision's lines (which stood far over
// and under their box).
TEST_F(BoardTextFitTest, ARightToLeftClubWithItsYearEndsOnItsLeft) {
  const QString club = QStringLiteral("מועדון הכדורגל הפועל תל אביב אגודת ספורט עממית לכדורגל ולאתלטיקה קלה ולשחייה");
  const QStringList names = namesByThePanel({0, 0, club + " " + club + " " + club + " 1906"});
  fill(names[0]);
  shotName_ = "rtl_club";
  checkAll({1920, 1080}, {"scoreboard", "goal", "substitution", "multi_substitution", "referees", "events", "table", "results",
                          "ck_card", "var"},
           {.someCut = true});
  // (On a one-line box as high as its line, where its letters stand over the line by themselves,
  // the name with its year was cut to its "…" alone.)
  checkAll({1024, 768}, {"ck_card"}, {.someCut = true});
}

// An event history on a tower whose name takes a line by itself, on one side only (the other
// side's short names leave the histories' size large): its minute and mark stay on its name's line.
TEST_F(BoardTextFitTest, AMinuteStaysOnItsNamesLine) {
  shotName_ = "minute";
  screen_ = {768, 1366};
  const QString longName = "Wolfeschlegelsteinhausen";
  const struct {
    QString home, guest;
  } cases[] = {
      {historyLines(2, "Nine", true), historyLines(2, longName, false)},
      {historyLines(2, longName, true), historyLines(2, "Nine", false)},
  };
  for (const auto& c : cases) {
    for (Board b : boards())
      if (b.name == "scoreboard") {
        b.texts = {{"text_team_home_event", history(c.home)}, {"text_team_guest_event", history(c.guest)}};
        check(b, {.only = "px high"});
      }
  }
}

// Every list longer than its board holds at a readable size: its first rows show (an event
// history its newest), whole, one row says how many are left out, and the page reports to its
// window how many rows it shows of how many.
TEST_F(BoardTextFitTest, ListsLongerThanTheirBoardHolds) {
  fill(kName, kBeyond);
  shotName_ = "beyond";
  const QStringList lists{"team_list", "referees", "events", "statistics", "results", "table", "multi_substitution", "ck_events"};
  checkAll({1280, 720}, lists, {.leavesOut = true});
  checkAll({1024, 768}, lists, {.leavesOut = true});
  checkAll({1152, 144}, lists, {.leavesOut = true});
}

// Every board with 40-character names at the screen sizes of the stadium, each a case of its own.
TEST_F(BoardTextFitTest, LongNamesOnEveryBoardAt1920x1080) {
  shotName_ = "long";
  checkAll({1920, 1080});
}

TEST_F(BoardTextFitTest, LongNamesOnEveryBoardAt1280x720) {
  shotName_ = "long";
  checkAll({1280, 720});
}

// The results as the statistics panel's grid holds them: a date, nine results, and the grid's
// unused rows after them, with no end marker. The empty rows are no rows of the list: every
// result shows, and nothing is said to be left out.
TEST_F(BoardTextFitTest, EmptyRowsOfAGridAreNoRowsOfItsList) {
  fill(kName, kMost);
  for (int i = 0; i < 14; ++i) PageInputs::fallback().results.add({"", "", "", "", "", "", "", "", ""});
  shotName_ = "grid";
  checkAll({1080, 1920}, {"results"}, {.allRows = true});
  checkAll({1920, 1080}, {"results"}, {.allRows = true});
}

// A team name in a box too small for it shows its short name rather than end in "…", on every
// board the window writes the short name to; a name that fits shows itself.
TEST_F(BoardTextFitTest, ShortNamesWhereTheNamesWouldBeCut) {
  teams_ = {kName, "BFM Jr", "Calder Rovers", "CAL"};
  fits_ = {"CAL"};
  shotName_ = "short";
  checkAll({1024, 768}, {"goal", "substitution", "multi_substitution", "team_list", "events", "statistics", "ck_card",
                         "ck_substitution", "ck_events"});
  // (Where the name is too long for one of their boxes.)
  checkAll({1024, 768}, {"card", "ck_goal"}, {.shortShown = true});
}

TEST_F(BoardTextFitTest, LongNamesOnEveryBoardAt1024x768) {
  shotName_ = "long";
  checkAll({1024, 768});
}

// A referee whose name no row holds even at the floor ends in "…" at the size the other rows
// need; they do not drop to the floor with it.
TEST_F(BoardTextFitTest, ANameNoRowHoldsDoesNotTakeItsListDown) {
  fill(kName);
  ASSERT_TRUE(db::execute("DELETE FROM TBL_REFEREE"));
  for (const QString& name : {QString("Anna Referee"), QString("Ben Line"), kName + " " + kName + " " + kName, QString("Dora Fourth")})
    db::execute("INSERT INTO TBL_REFEREE (team) VALUES (" + db::sqlText(name) + ")");
  shotName_ = "one_long";
  for (Board b : boards())
    if (b.name == "referees") {
      // The officials' rows at the size of their design (4.5 of the board's height), the long
      // one cut at that size too.
      b.also = [](platform::WebBrowser& browser) {
        EXPECT_EQ(browser.evaluate("var out = [];"
                                   "document.querySelectorAll('.assistant').forEach(function (a) {"
                                   "  var size = parseFloat(getComputedStyle(a).fontSize), design = innerHeight * 0.045;"
                                   "  if (Math.abs(size - design) > 0.5) out.push(a.textContent.slice(0, 12) + ' ' + size.toFixed(1) + ' px'); });"
                                   "return out.join(', ');").toString(), "");
      };
      screen_ = {1920, 1080};
      check(b, {.someCut = true});
    }
}

// A name with a line break (sent from the phone) in a box that holds one line even at the floor,
// however little more than that line it is high: the break stands as a blank and the name shows on
// its line, rather than its first line and "…" or its second line cut off.
TEST_F(BoardTextFitTest, ALineBreakInABoxOneLineHighStandsAsABlank) {
  // A strip of its own one line of its design high, a line and a half at the floor (of 1920 x
  // 1080: letters of 30 px, their box 35 px high, in a strip of 59 px): more than one, short of two.
  addClass(kBoard, "div", "#container_player_goal_name", {"position:absolute", "top:10", "left:10", "width:40", "height:5.5"});
  addClass(kBoard, "span", "#text_player_goal_name",
           {"font-family:'DejaVu Sans Condensed'", "font-weight:bold", "font-size:5.5", "line-height:5.5"});
  std::vector<Board> all = boards();
  all.push_back({.name = "goal_name_line_and_a_half", .file = "board_goal.html",
                 .build = [] { return BuildGoalPage(1, kBoard, "", "", "*", true, true); }});
  const TextOnBoard cases[] = {
      // (The chroma-key card's team line.)
      {"ck_card", "text_current_team_name", {1920, 1080}},
      {"ck_card", "text_current_team_name", {1152, 144}},
      {"goal_name_line_and_a_half", "text_player_goal_name", {1920, 1080}},
  };
  shotName_ = "break";
  for (const auto& c : cases) {
    screen_ = c.screen;
    for (Board b : all)
      if (b.name == c.board) {
        b.texts = {{c.text, modText::HtmlLines(QStringLiteral("Real\r\nMadrid Club de Fútbol"))}};
        b.also = [id = c.text](platform::WebBrowser& browser) {
          // (The letters that show, on one line.)
          const QVariantMap shows =
              browser
                  .evaluate("var t = document.getElementById(args), w = document.createTreeWalker(t, NodeFilter.SHOW_TEXT);"
                            "var out = '', tops = {};"
                            "for (var n = w.nextNode(); n; n = w.nextNode()) {"
                            "  var shown = true;"
                            "  for (var e = n.parentElement; e && e !== t.parentElement; e = e.parentElement)"
                            "    if (getComputedStyle(e).display === 'none') shown = false;"
                            "  if (!shown) continue;"
                            "  out += n.data;"
                            "  if (!n.data.trim()) continue;"
                            "  var r = document.createRange(); r.selectNodeContents(n);"
                            "  Array.from(r.getClientRects()).forEach(function (q) { if (q.width > 0) tops[Math.round((q.top + q.bottom) / 2 / q.height)] = 1; }); }"
                            "return {text: out.replace(/\\s+/g, ' ').trim(), lines: Object.keys(tops).length};", id)
                  .toMap();
          EXPECT_EQ(shows.value("text").toString().left(13), "Real Madrid C");
          EXPECT_EQ(shows.value("lines").toInt(), 1);
        };
        check(b, {.only = "px high"});
      }
  }
}

// And on two ribbons.
TEST_F(BoardTextFitTest, LongNamesOnEveryBoardAt1152x144) {
  shotName_ = "long";
  checkAll({1152, 144});
}

// The texts of the bars across a board stand in the middle of their bar, whether they fit on one
// line or wrap: the info text, and the free lines of the scoreboard on a portrait board.
TEST_F(BoardTextFitTest, TheTextsOfTheBarsStandInTheirMiddle) {
  const QString longText = "Welcome to the stadium tonight please keep the gangways clear and follow the stewards and enjoy the match";
  const TextOnBoard bars[] = {
      {"info_ABC123_logos", "info_text", {1920, 1080}},
      {"scoreboard", "text_extra_1", {1080, 1920}},
      {"scoreboard", "text_extra_2", {1080, 1920}},
  };
  shotName_ = "middle";
  for (const auto& bar : bars) {
    screen_ = bar.screen;
    for (Board b : boards())
      if (b.name == bar.board)
        for (const QString& text : {QString("Welcome"), longText}) {
          SCOPED_TRACE((bar.text + " " + text).toStdString());
          b.texts = {{bar.text, text}};
          b.also = [id = bar.text](platform::WebBrowser& browser) {
            // (Each of its lines: the letters of one line, by the middle of their height.)
            const double off =
                browser
                    .evaluate("var t = document.getElementById(args), box = t.parentElement.getBoundingClientRect();"
                              "var r = document.createRange(); r.selectNodeContents(t); var lines = {};"
                              "Array.from(r.getClientRects()).forEach(function (q) {"
                              "  if (q.width < 1) return;"
                              "  var k = Math.round((q.top + q.bottom) / 2 / q.height), l = lines[k] || (lines[k] = {left: q.left, right: q.right});"
                              "  l.left = Math.min(l.left, q.left); l.right = Math.max(l.right, q.right); });"
                              "return Object.keys(lines).reduce(function (m, k) {"
                              "  var off = (lines[k].left + lines[k].right) / 2 - (box.left + box.right) / 2;"
                              "  return Math.abs(off) > Math.abs(m) ? off : m; }, 0);", id)
                    .toDouble();
            EXPECT_LT(std::abs(off), 2.0) << "a line stands " << off << " px off the middle of its bar";
          };
          check(b);
        }
  }
}

// A number in a box that cannot hold it even at the floor is made smaller than the floor rather
// than cut: a clock is never "12…".
TEST_F(BoardTextFitTest, ANumberIsNeverCut) {
  addClass(kBoard, "div", "#container_player_goal_num", {"position:absolute", "top:10", "left:10", "width:3", "height:10"});
  addClass(kBoard, "span", "#text_player_goal_num",
           {"font-family:'DejaVu Sans Condensed'", "font-weight:bold", "font-size:8", "line-height:10", "white-space:nowrap"});
  shotName_ = "number";
  screen_ = {1920, 1080};
  Board b{.name = "number", .file = "board_goal.html",
          .build = [] { return BuildGoalPage(1, kBoard, "", "", "*", true, true); },
          .texts = {{"text_player_goal_num", "120:00"}}};
  b.also = [](platform::WebBrowser& browser) {
    EXPECT_LT(browser.evaluate("return parseFloat(getComputedStyle(document.getElementById('text_player_goal_num')).fontSize);").toDouble(),
              1080 / 36.0);
  };
  check(b);
}

// On wide boards: a ribbon, and a board of 32:9, where a shoot-out's marks (sized by the board's
// width) stand beside letters sized by its height and take the name's room.
TEST_F(BoardTextFitTest, LongNamesOnWideBoards) {
  shotName_ = "long";
  checkAll({1920, 384});
  checkAll({3840, 1080}, {"scoreboard_shootout", "scoreboard_adH_shootout", "scoreboard_sudden_death", "scoreboard_adH_sudden_death"});
}

// A name in a box two lines high takes the second line where that shows it a quarter larger or
// more than one line can; where one line shows it nearly as large, it stays on one.
TEST_F(BoardTextFitTest, ASecondLineWhereItShowsTheNameAQuarterLarger) {
  // A box 40 wide and two lines high, its name on one line in the design.
  addClass(kBoard, "div", "#container_player_goal_name", {"position:absolute", "top:10", "left:10", "width:40", "height:20"});
  addClass(kBoard, "span", "#text_player_goal_name",
           {"font-family:'DejaVu Sans Condensed'", "font-weight:bold", "font-size:8", "line-height:10", "white-space:nowrap"});
  const struct {
    QString name;
    int lines;
    double least;  // the part of its design's size it shows at, at least
  } cases[] = {
      {"Wolverhampton Wanderers", 2, 0.95},  // one line would take it to about 0.65
      {"Aston Villa Reserves", 1, 0.8},      // one line shows it at 0.85 or more
  };
  shotName_ = "gain";
  screen_ = {1920, 1080};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    Board b{.name = "gain", .file = "board_goal.html",
            .build = [] { return BuildGoalPage(1, kBoard, "", "", "*", true, true); },
            .texts = {{"text_player_goal_name", c.name}}};
    b.also = [&c](platform::WebBrowser& browser) {
      const QVariantMap got =
          browser
              .evaluate("var t = document.getElementById('text_player_goal_name'), tops = {};"
                        "Array.from(t.getClientRects()).forEach(function (q) { if (q.width > 0) tops[Math.round(q.top)] = 1; });"
                        "return {lines: Object.keys(tops).length, part: parseFloat(getComputedStyle(t).fontSize) / (innerHeight * 0.08)};")
              .toMap();
      EXPECT_EQ(got.value("lines").toInt(), c.lines);
      EXPECT_GE(got.value("part").toDouble(), c.least);
    };
    check(b);
  }
}


// The longest paragraph that still fits at the smallest size of its design: the fitting steps
// down to that size (a paragraph rewraps at every size, so it is made smaller a little at a time)
// and shows it whole.
TEST_F(BoardTextFitTest, TheLongestParagraphThatFitsShowsWholeAtItsSmallestSize) {
  const QStringList words = QString("Welcome to the stadium tonight please keep the gangways clear follow the stewards and "
                                    "enjoy the match between our two clubs").split(' ');
  QStringList text;
  for (int i = 0; i < 115; ++i) text << words[i % words.size()];
  screen_ = {1920, 1080};
  for (Board b : boards())
    if (b.name == "event_text") {
      // (It shows whole at 0.403; in steps of 5 % that is the eighteenth.)
      shotName_ = "paragraph";
      b.texts = {{"text_kick", text.join(' ')}};
      check(b, {.atMost = 0.45});
      // One that fits at half its design's size: not made smaller than that.
      shotName_ = "half";
      b.texts = {{"text_kick", text.mid(0, 70).join(' ')}};
      check(b);
    }
}

// Where the lines of every text of a page stand across its box. args: the text to write into
// each (a first call marks the texts: those shown, without pictures, that hold no other text),
// and whether to compare: each line of a text of two lines or more against where its one line
// stood (left, middle, right or between, in the room its box leaves it), where a line leaves
// room enough to tell.
const char* kLinesAcross = R"JS(
var SLOTS = '[id^="text_"], [class^="text_"], #info_text, td, th, .referee, .assistant, .player_in_name, .player_out_name,' +
            ' .row_event_home, .row_event_guest, .info_line';
var OWN = 'td, th, .referee, .assistant, .player_in_name, .player_out_name, .row_event_home, .row_event_guest, .info_line';
function shown(el) {
  for (var e = el; e && e.nodeType === 1; e = e.parentElement) {
    var s = getComputedStyle(e);
    if (s.display === 'none' || s.visibility === 'hidden' || parseFloat(s.opacity) < 0.05) return false;
  }
  return true;
}
// (A box that is slanted or turned has no plain left and right.)
function plain(el) {
  for (var e = el; e && e.nodeType === 1; e = e.parentElement) {
    var t = getComputedStyle(e).transform;
    if (t && t !== 'none' && !new DOMMatrix(t).isIdentity) return false;
  }
  return true;
}
var probes = document.querySelectorAll('[data-kx-probe]');
if (!probes.length) {
  probes = Array.prototype.filter.call(document.querySelectorAll(SLOTS), function (e) {
    return !e.querySelector(SLOTS) && !e.querySelector('img') && shown(e) && plain(e) && !/_num$|_score$|chronometer|injury/.test(e.id);
  });
  probes.forEach(function (e, i) { e.setAttribute('data-kx-probe', i); });
}
// The room of a text across its box: the box's content, less the text's own edges where it is
// a box of its own.
function room(el) {
  var box = el.matches(OWN) || getComputedStyle(el).position === 'absolute' ? el : el.parentElement;
  var b = box.getBoundingClientRect(), s = getComputedStyle(box), o = getComputedStyle(el);
  var left = b.left + parseFloat(s.borderLeftWidth) + parseFloat(s.paddingLeft);
  var right = b.right - parseFloat(s.borderRightWidth) - parseFloat(s.paddingRight);
  if (el !== box && o.display !== 'inline') {
    left += parseFloat(o.marginLeft) + parseFloat(o.borderLeftWidth) + parseFloat(o.paddingLeft);
    right -= parseFloat(o.marginRight) + parseFloat(o.borderRightWidth) + parseFloat(o.paddingRight);
  }
  return {left: left, right: right};
}
// The lines of a text: the extent across of the letters that show, by the middle of their height.
function lines(el) {
  var w = document.createTreeWalker(el, NodeFilter.SHOW_TEXT), rects = [];
  for (var n = w.nextNode(); n; n = w.nextNode()) {
    if (!n.data.trim() || !shown(n.parentElement)) continue;
    var r = document.createRange();
    r.selectNodeContents(n);
    Array.from(r.getClientRects()).forEach(function (q) { if (q.width > 0.5 && q.height > 0.5) rects.push(q); });
  }
  rects.sort(function (p, q) { return (p.top + p.bottom) - (q.top + q.bottom); });
  var out = [];
  rects.forEach(function (q) {
    var last = out[out.length - 1], mid = (q.top + q.bottom) / 2;
    if (last && Math.abs(mid - last.mid) < q.height / 2) { last.left = Math.min(last.left, q.left); last.right = Math.max(last.right, q.right); }
    else out.push({mid: mid, left: q.left, right: q.right});
  });
  return out;
}
var problems = [];
probes.forEach(function (el) {
  if (!args.compare) {
    el.textContent = args.text;
    return;
  }
  var name = el.id ? '#' + el.id : el.tagName.toLowerCase() + '.' + String(el.className).split(' ')[0] + '[' + el.getAttribute('data-kx-probe') + ']';
  var rm = room(el), now = lines(el);
  if (args.compare === 'one') {
    // (Where its one line stands in the room it leaves: 0 at the left, 1 at the right.)
    var free = rm.right - rm.left - (now.length === 1 ? now[0].right - now[0].left : 0);
    if (now.length === 1 && free > 8) el.setAttribute('data-kx-across', (now[0].left - rm.left) / free);
    return;
  }
  var across = parseFloat(el.getAttribute('data-kx-across'));
  if (isNaN(across) || now.length < 2) return;
  now.forEach(function (line, i) {
    var free = rm.right - rm.left - (line.right - line.left);
    if (free <= 8) return;
    var off = line.left - (rm.left + across * free);
    if (Math.abs(off) > 3)
      problems.push(name + ': line ' + (i + 1) + ' of ' + now.length + ' stands ' + Math.round(off) + ' px off where its one line stands (' +
                    across.toFixed(2) + ' across its room)');
  });
});
return problems.join('\n');
)JS";

// A text stands across its box where its design puts it, on one line or wrapped: a centred one
// wrapped has each of its lines in the middle, a text at the left or right keeps all its lines
// there. Every text of every page, one line of it first, then wrapped where its box holds more
// lines, on a portrait board (where texts wrap most).
TEST_F(BoardTextFitTest, AWrappedTextStandsAcrossItsBoxAsItsOneLine) {
  const QString wrapped = "Welcome to the stadium tonight please keep the gangways clear and enjoy the match";
  shotName_ = "across";
  eachPageOnce({1080, 1920}, "across_", [&](platform::WebBrowser& browser) {
    browser.evaluate(kLinesAcross, QJsonObject{{"text", "Ab"}});
    ASSERT_TRUE(waitForRest(browser));
    browser.evaluate(kLinesAcross, QJsonObject{{"compare", "one"}});
    browser.evaluate(kLinesAcross, QJsonObject{{"text", wrapped}});
    ASSERT_TRUE(waitForRest(browser));
    EXPECT_EQ(browser.evaluate(kLinesAcross, QJsonObject{{"compare", "wrapped"}}).toString(), "");
  });
}


// A board stands at its window's origin whatever scrolls its document. What a page's body clips
// past the window's edges (the info board's ghost logos stand past its right edge) is room the
// engine may scroll the document over, and every box of the board then stood shifted, a part of
// it out of sight (the info board's lines 27 px to the left on a board 334 px wide). Every page,
// scrolled as far as it goes, is back at its origin by its next frame.
TEST_F(BoardTextFitTest, EveryPageStandsAtItsWindowsOriginWhateverScrollsIt) {
  fill(kName, kMost);
  eachPageOnce({334, 542}, "origin_", [&](platform::WebBrowser& browser) {
    ASSERT_TRUE(waitForRest(browser));
    browser.evaluate("scrollTo(100000, 100000); return true;");
    ASSERT_TRUE(waitForRest(browser));
    EXPECT_EQ(browser.evaluate("return [scrollX, scrollY].map(Math.round).join(',');").toString(), "0,0");
  });
}

// A penalty shoot-out as the operator plays it on the match panel (PEN empties the names, each mark
// button adds a mark to the empty field, so a name box holds marks alone), with what a match puts
// beside it: red cards, a one-word name typed back before the marks, a restart after a kill. Every
// mark whole, in sight and at least half the floor high, on every board kind that shows marks; and
// the chroma-key bug with the short names the panel gives it then, beside red cards.
TEST_F(BoardTextFitTest, TheShootOutAsThePanelPlaysIt) {
  const QString oneWord = "Wolfeschlegelsteinhausenbergerdorff";
  const QString sixty = "DONAUDAMPFSCHIFFFAHRTSELEKTRIZITAETENHAUPTBETRIEBSWERKBAUUNT";
  const struct {
    QStringList boards;
    QSize screen;
    Shootout play;
    int cards;
  } cases[] = {
      {{"scoreboard", "scoreboard_sponsors"}, {1920, 1080}, {15, 15}, 0},
      {{"scoreboard", "scoreboard_adH"}, {1280, 720}, {10, 10, {}, true}, 0},
      {{"scoreboard", "scoreboard_adV"}, {640, 480}, {15, 15}, 0},
      {{"scoreboard_adH", "scoreboard_adV"}, {5760, 1080}, {15, 15, "Bartholomew"}, 2},
      {{"scoreboard_adH", "scoreboard_adV"}, {6000, 360}, {15, 15, "Bartholomew"}, 2},
      {{"scoreboard_adH", "scoreboard_adV"}, {1000, 1000}, {15, 15, "Bartholomew"}, 2},
      {{"scoreboard", "scoreboard_adH", "scoreboard_adV"}, {1080, 3840}, {15, 15, oneWord}, 0},
      {{"scoreboard", "scoreboard_sponsors"}, {324, 2314}, {15, 15, oneWord}, 0},
      {{"scoreboard"}, {823, 3829}, {15, 15, oneWord}, 0},
      {{"scoreboard"}, {1623, 6978}, {15, 15, oneWord}, 0},
      {{"scoreboard", "scoreboard_adH"}, {1000, 1000}, {15, 15, sixty}, 0},
      {{"scoreboard_adH", "scoreboard_adV"}, {200, 150}, {15, 15, "Bartholomew"}, 2},
      {{"scoreboard_adH", "scoreboard"}, {569, 177}, {15, 15, "Bartholomew"}, 2},
      // (Sizes a sweep of the marks found faults at: the other side's marks alone held at the size
      // of a name beside its marks, below half the floor; red cards by the board's height over the
      // whole width of the event history on a tower, which kept clear of them with no room left;
      // on the chroma-key bug, a short name that no cell holds cut at the size of the other side's
      // three letters, larger than its cell holds its first letter at, and the bug's rows taken for
      // a list whose rows were left out.)
      {{"scoreboard_adH"}, {177, 337}, {15, 15, "Bartholomew"}, 2},
      {{"scoreboard_adH"}, {492, 3650}, {15, 15, "Bartholomew"}, 2},
      {{"scoreboard", "scoreboard_sponsors"}, {389, 4048}, {15, 15, "Bartholomew"}, 2},
      {{"scoreboard"}, {291, 3392}, {15, 15}, 2},
      {{"scoreboard_ck"}, {228, 1920}, {15, 15, {}, false, {}, true, kName}, 0},
      {{"scoreboard_ck"}, {291, 3392}, {15, 15, {}, false, {}, true, kName}, 2},
      {{"scoreboard_ck"}, {4970, 331}, {15, 15, {}, false, {}, true}, 4},
      {{"scoreboard_ck"}, {822, 131}, {15, 15, {}, false, {}, true}, 4},
      // (A name beside the red cards under the strip, its line lower than their top, taken for a
      // text over them: the fit gave up, and the marks after the name stood over the first card.)
      {{"scoreboard_adH"}, {4497, 580}, {15, 15, "Bartholomew"}, 2},
  };
  shotName_ = "panel";
  for (const auto& c : cases) {
    screen_ = c.screen;
    for (Board b : boards())
      if (c.boards.contains(b.name)) {
        SCOPED_TRACE((c.play.typed + " " + QString::number(c.play.home)).toStdString());
        b.texts = shootoutTexts(b, c.play, c.cards, c.cards);
        check(b, {.only = "px high"});
      }
  }
}

// Sizes where the drawn runs found faults on a desktop scaled by 1.5 or 2 (a CSS pixel of 1.5 or
// 2 pixels of the screen, where lines as close as their letters stand in whole pixels of the
// screen): a name of two lines centred in its box a part of a pixel over its edges, and a title of
// three lines of 12.5 px measured by its whole pixels, 38, each taken as too large and made a step
// smaller than its box holds; a one-word name cut on its line in the ad screen's column, its marks
// on the next line below the room their margin above them took, which did not shrink with them
// (the marks put beside the name at 3.7 px). The entries boards_pages_tests_PixelRatio_1_5 and _2
// run this case with QT_SCALE_FACTOR set.
TEST_F(BoardTextFitTest, AtSizesWherePixelRatiosFoundFaults) {
  fill(kName, kMost);
  widest_ = true;
  shotName_ = "ratio";
  std::vector<Board> all = boards();
  for (const Board& b : panelShootouts()) all.push_back(b);
  const TextOnBoard cases[] = {
      {"ck_goal", "text_player_goal_name_", {635, 354}},
      {"multi_substitution", "text_current_team_name", {435, 543}},
      {"ck_substitution", "text_title", {356, 623}},
      {"scoreboard_adV_word_marks", "text_team_home", {458, 349}},
  };
  for (const auto& c : cases) {
    screen_ = c.screen;
    for (const Board& b : all)
      if (b.name == c.board) check(b);
  }
}

// A sweep of the shoot-out's marks as the trials make them, too long for the suite (a few minutes a
// seed; run it with KX_FIT_SEED and, for a desktop scaled by 1.5 or 2, QT_SCALE_FACTOR): every board
// kind that shows marks, or the names beside them on the chroma-key bug, at sizes drawn from the whole
// range the stadiums have (below 320 px, strips up to 17:1, squares, towers), each with the content a
// match combines in turn: marks alone from the panel, from a restart, from a phone's two lines, after
// a name, after a one-word name no box holds, beside one or two red cards. The sizes it finds faults at
// are fixed cases of TheShootOutAsThePanelPlaysIt.
TEST_F(BoardTextFitTest, DISABLED_MarksAtSizesDrawnFromTheWholeRange) {
  const struct {
    const char* name;
    double low, high;  // width against height
    int least, most;   // the smaller side
  } shapes[] = {{"tiny", 0.5, 4, 120, 320}, {"strip", 3, 17, 120, 1080}, {"square", 0.75, 1.34, 200, 4320},
                {"tower", 1 / 12.0, 1 / 1.5, 160, 2000}};
  const QString oneWord = "Wolfeschlegelsteinhausenbergerdorff";
  const struct {
    Shootout play;
    int cards;
  } contents[] = {
      {{15, 15}, 0}, {{15, 15}, 2}, {{10, 10, {}, true}, 1}, {{0, 15, {}, false, "[O] [O] [X] [O] [O] [X] [O]_[O] [X] [O] [O] [X] [O] [O] [X]"}, 0},
      {{15, 15, "Bartholomew"}, 2}, {{15, 15, oneWord}, 0}, {{15, 15, oneWord}, 1}, {{15, 15, "Bartholomew", true}, 0},
  };
  std::vector<QStringList> names;
  for (const auto& c : contents) names.push_back(namesByThePanel(c.play));
  const QStringList shorts[] = {namesByThePanel({15, 15, {}, false, {}, true}), namesByThePanel({15, 15, {}, false, {}, true, kName})};
  const std::vector<Board> all = boards();
  const QStringList kinds{"scoreboard", "scoreboard_sponsors", "scoreboard_adH", "scoreboard_adV", "scoreboard_ck"};
  const int sizes = qEnvironmentVariableIntValue("KX_SWEEP_SIZES") > 0 ? qEnvironmentVariableIntValue("KX_SWEEP_SIZES") : 8;
  int turn = 0;
  for (quint32 seed : fitSeeds())
    for (const auto& shape : shapes)
      for (int i = 0; i < sizes; ++i) {
        QRandomGenerator g(seed * 7919 + quint32(&shape - shapes) * 31 + quint32(i));
        const auto between = [&g](double a, double b) { return std::exp(std::log(a) + g.generateDouble() * (std::log(b) - std::log(a))); };
        const double ratio = between(shape.low, shape.high), longer = std::max(ratio, 1 / ratio);
        const double side = between(shape.least, std::min<double>(shape.most, 7680 / longer));
        screen_ = ratio >= 1 ? QSize(qRound(side * longer), qRound(side)) : QSize(qRound(side), qRound(side * longer));
        for (const QString& kind : kinds)
          for (Board b : all)
            if (b.name == kind) {
              const int at = turn++ % int(std::size(contents));
              SCOPED_TRACE(QString("%1 %2x%3 content %4, KX_FIT_SEED=%5").arg(shape.name).arg(screen_.width()).arg(screen_.height())
                               .arg(at).arg(seed).toStdString());
              const int cards = contents[at].cards;
              // (The bug shows the short names: the first letters of the name the panel fills in, or the
              // longest an operator types.)
              b.texts = kind == "scoreboard_ck" ? shootoutTexts(b, shorts[at % 2], 2 * cards, 4) : shootoutTexts(b, names[at], cards, cards);
              check(b);
            }
      }
}


// Marks over red cards they cannot get clear of give way only down to half the floor. A design of
// the ad screen's strip whose marks hang below the names' line, and whose row of cards is raised
// to just under that line, the cards' upper part hidden by their row: the fit keeps clear of a
// card's whole box, which the marks stand over at any size of theirs (the crowd sees the card's
// lower part, clear of them). The marks shrank on there to a quarter of their floor. (Only their
// height is looked at: where the marks stand over a card at their floor, the fit takes the text
// for too high and cuts it, marks with it, as the shipped designs never have it.)
TEST_F(BoardTextFitTest, MarksOverCardsTheyCannotClearStayAtHalfTheFloor) {
  const QString raised =
      "<style>#text_team_home img, #text_team_guest img { vertical-align: -0.5em; }"
      "#container_card_home, #container_card_guest { top: 66vh; height: 32vh; overflow: hidden; }"
      ".img_card { position: relative; top: -3.5vh; vertical-align: top; }</style></head>";
  shotName_ = "raised";
  for (const QSize& screen : {QSize(1920, 1080), QSize(1280, 720)}) {
    screen_ = screen;
    for (Board b : boards())
      if (b.name == "scoreboard_adH") {
        b.name = "scoreboard_adH_raised_cards";
        b.build = [build = b.build, raised] { return QString(build()).replace("</head>", raised); };
        b.texts = shootoutTexts(b, Shootout{15, 15, "Bartholomew"}, 2, 2);
        b.also = [](platform::WebBrowser& browser) {
          // (It reaches the marks' floor only where they stand over a card's box, hidden there.)
          EXPECT_EQ(browser.evaluate(
                        "var m = document.querySelector('#text_team_home img').getBoundingClientRect();"
                        "var c = document.querySelector('#container_card_home .img_card');"
                        "var card = c.getBoundingClientRect(), row = c.parentElement.getBoundingClientRect();"
                        "return (m.bottom - card.top > 1 ? 'over' : 'clear') + ' ' + (row.top >= m.bottom ? 'hidden' : 'seen');")
                        .toString(),
                    "over hidden");
        };
        check(b, {.only = "px high"});
      }
  }
}

// Every board page loads this: every text of a board keeps inside its box, by one rule, and no
// text is smaller than the crowd can read.
//
// - The floor: no text is made smaller than a 36th of the board's smaller side (30 px on a board
//   1080 px high, or 1080 px wide when it stands upright), nor below 0.4 of its design's size
//   (counted by the board's width where that is smaller, as the designs size letters by its
//   height). A design that is smaller still keeps its own size. A number is never cut nor broken:
//   where its box cannot hold it at the floor, it goes below it.
// - A text whose box holds one line of its design stays on one line at its design's line
//   height (level with its neighbours) and is made smaller as a whole until it fits. Where its
//   box has the height for a second line, it wraps between words onto the lines its box holds
//   when that shows it larger by a quarter or more, and always before it would end in "…" or
//   fall below the floor. Only a line still too long at the floor ends in "…" (in an event row
//   the name gives way, so its minute and mark stay in sight, as it does to a shoot-out's marks);
//   a text that reads right to left ends at its own end. A table cell or a list row, whose height
//   follows its text, keeps the height its list gave it and wraps within it. A line break in a
//   box that holds one line even at the floor stands as a blank.
// - A text of several lines (a paragraph, an event history, the lines of a VAR decision) wraps
//   only between words, never inside one (a word's hyphen, dash or slash is no place to break
//   it, unless the word is wider than its box at the smallest size), and is made smaller as a
//   whole, in small steps, to the largest size that fits; each size in it stops at the floor
//   while the larger ones go on. Lines too many for its box at the floor end in "…" on the last.
// - The texts of one list (the rows of a list, the cells of one column) and the two sides of a
//   board (home and guest, in and out) keep one size: the smallest any of them needs that can
//   fit; one that cannot even at the floor ends in "…" at that size. (A name that gives way only
//   to the marks or the minute beside it, its letters fitting by themselves, can fit. A side of a
//   shoot-out's marks alone and a side with letters hold each other to no size.)
// - The rows of a list shrink together, as a whole, until every row is inside its frame and on
//   the board; at the floor a list holds as many whole rows as its frame has room for, and one
//   row in the place of the others says how many are left out ("… +6"). A row with nothing in it
//   is no row of the list. The page reports how many rows it shows of how many (data-kx-report
//   on its root) to the window that shows it.
// - A team name given with its short name (data-kx-short) shows the short one where the name
//   itself would end in "…".
// - A text keeps clear of a picture shown over its box (a text of one line, of a picture beside
//   its line). In an event history, a name in a right-to-left script keeps its own direction, so
//   the minutes and marks beside it keep their place. Every mark of a shoot-out stays in sight.
// What is measured is what is drawn: the boxes of the letters as the page lays them out, with
// their capitals ("ß" is "SS") and spacing.
// It fits again whenever the board window writes a new text or picture, a box changes its size
// (an entrance animation, a new window size) and whenever a font or a picture of the page has
// loaded. On the screen a long text written anew is fitted over the frames after its write,
// hidden until it is done, so that the clock and the scores are drawn without waiting for it.
(function () {
  'use strict';

  // The texts of the pages: the text slots, the cells and rows of the lists and the lines of a
  // VAR decision (its paragraphs fit together). A text holding another one leaves it the fit.
  var SLOTS = '[id^="text_"], [class^="text_"], #info_text, td, th, .referee, .assistant, .player_in_name, ' +
              '.player_out_name, .player_in_num, .player_out_num, .row_event_home, .row_event_guest, .info_line';
  // These are a box of their own, as is a text placed by itself (a caption over its row); any
  // other text fits the box it stands in.
  var OWN_BOX = 'td, th, .referee, .assistant, .player_in_name, .player_out_name, .player_in_num, .player_out_num, ' +
                '.row_event_home, .row_event_guest, .info_line';
  var SKIP = { text_panel_back: 1 };
  // The texts the board window writes (a name, a line, a number), rather than a cell or a row.
  var TEXT = '[id^="text_"], [class^="text_"], #info_text';
  // The info text is a paragraph, whatever its box holds.
  var PARAGRAPH = { info_text: 1 };
  // The rows of the lists; a row's list is its table's frame, or the element that holds it.
  var ROWS = 'tr, .referee, .assistant, .row, .row_stats, .row_event_home, .row_event_guest';
  // The rows of the chroma-key bug's table are one scoreboard, its red cards under its names: no
  // list (taken for one, a name cut in its cell took the other side's size, larger than its cell
  // holds its first letter at, and the bug's rows were counted as left out).
  var NO_LIST = '#table_board';
  function listRow(el) {
    var row = el.closest(ROWS);
    return row && !row.closest(NO_LIST) && !isStandIn(row) ? row : null;
  }
  // The event histories: names beside minutes and marks.
  var HISTORY = '[id$="_event"], .row_event_home, .row_event_guest';
  // The rows of the lists whose newest rows, their last, are the ones to show.
  var NEWEST = '#table_events tr, .row_event_home, .row_event_guest';
  var SMALLEST = 0.4;  // never below this part of the design's size
  var FLOOR = 1 / 36;  // nor below this part of the board's height
  // A second line is taken when it shows the text this much larger than one line can.
  var GAIN = 1.25;
  // A text whose size is found by halving ends within 2 % of the largest size that fits.
  var PRECISION = 1.02;
  // Letters less than the browser's least unit (a 64th of a pixel) wider than their room fit it.
  var WIDER = 0.05;
  // A text that is a number (a minute, a score, a time, a position, a percentage, a shirt
  // number): it is never cut, nor broken over lines.
  var NUMBER = /^[\s\d:'\u2019+\-\u2013.,%\/]*\d[\s\d:'\u2019+\-\u2013.,%\/]*$/;
  // Whether a text reads right to left: the direction the browser gives it by its first strong
  // character (its Unicode bidirectional class), as a text marked dir="auto" takes it. Asked of
  // a hidden element of the fitting's own, once for each text.
  var directions = new Map(), probe = null;
  function readsRtl(text) {
    if (!/\p{L}/u.test(text)) return false;
    if (directions.has(text)) return directions.get(text);
    if (!probe) {
      probe = document.createElement('bdi');
      probe.dir = 'auto';
      probe.style.cssText = 'position:absolute;visibility:hidden;left:0;top:0';
    }
    probe.textContent = text;
    document.documentElement.appendChild(probe);
    var rtl = getComputedStyle(probe).direction === 'rtl';
    probe.remove();
    quiet();
    if (directions.size > 500) directions.clear();
    directions.set(text, rtl);
    return rtl;
  }
  // Whether any word of a text reads right to left (a Latin first name before an Arabic one).
  function holdsRtl(text) {
    return text.split(/\s+/).some(readsRtl);
  }

  // The board in pixels: the page's window. A page shown in a part of a board (the ad screen's
  // scoreboard, a strip or a column of it) names the board's shape (the meta kx-board, "1920x1080"),
  // and its board is the smallest of that shape that holds it.
  function board() {
    var w = window.innerWidth, h = window.innerHeight, meta = document.querySelector('meta[name="kx-board"]');
    var shape = meta && /^(\d+)x(\d+)$/.exec(meta.getAttribute('content'));
    if (!shape || !(+shape[1] > 0) || !(+shape[2] > 0)) return { w: w, h: h };
    return { w: Math.max(w, h * shape[1] / shape[2]), h: Math.max(h, w * shape[2] / shape[1]) };
  }
  // The floor follows the board's smaller side: a board higher than wide (an LED tower) reads by
  // its width, a ribbon by its height.
  function floorPx() {
    var b = board();
    return Math.min(b.w, b.h) * FLOOR;
  }
  // The designs size their letters by the board's height; on a board higher than wide, the part
  // of its design's size a text may shrink to counts by the board's width, as its boxes do.
  function smallest() {
    var b = board();
    return SMALLEST * Math.min(1, b.w / b.h);
  }

  function isSlot(el) {
    if (!el || el.nodeType !== 1 || !el.matches(SLOTS) || SKIP[el.id] || isStandIn(el)) return false;
    // An effect of the event text lays its letters out itself.
    if (el.id === 'text_kick' && window.kxEffect) return false;
    return !el.querySelector(SLOTS);
  }

  function px(value) {
    var n = parseFloat(value);
    return isNaN(n) ? 0 : n;
  }

  function boxOf(el) {
    return el.matches(OWN_BOX) || getComputedStyle(el).position === 'absolute' ? el : el.parentElement;
  }

  // The styles a fit sets, kept as the design had them (data-kx-fit on the text and on each
  // element in it whose size it sets, data-kx-clear on the box, data-kx-list on the elements of
  // a list's rows) and put back before every fit.
  var OWN = ['fontSize', 'lineHeight', 'letterSpacing', 'whiteSpace', 'display', 'verticalAlign', 'maxWidth', 'overflow', 'textOverflow',
             'direction', 'unicodeBidi', 'textAlign', 'height', 'width', 'marginLeft', 'marginRight', 'marginTop'];
  var CLEAR = ['paddingLeft', 'paddingRight', 'boxSizing'];
  var LIST = ['fontSize', 'lineHeight', 'height', 'minHeight', 'marginTop', 'marginBottom', 'paddingTop',
              'paddingBottom', 'top', 'borderSpacing', 'display'];
  function setStyle(e, key, props, p, v) {
    if (!e.dataset[key]) {
      var kept = {};
      props.forEach(function (q) { kept[q] = e.style[q]; });
      e.dataset[key] = JSON.stringify(kept);
    }
    e.style[p] = v;
  }
  function restore(e, key, props) {
    if (!e.dataset[key]) return;
    var kept = JSON.parse(e.dataset[key]);
    props.forEach(function (p) { e.style[p] = kept[p]; });
    delete e.dataset[key];
  }
  // The line breaks of a text that stand as blanks (data-kx-blank on each, hidden, a blank of the
  // fitting's own before it).
  function blankBreaks(el) {
    el.querySelectorAll('br').forEach(function (br) {
      var blank = document.createElement('span');
      blank.className = 'kx_blank';
      blank.textContent = ' ';
      br.parentNode.insertBefore(blank, br);
      setStyle(br, 'kxBlank', ['display'], 'display', 'none');
    });
    quiet();
  }
  function unblankBreaks(el) {
    var blanks = el.querySelectorAll('.kx_blank');
    blanks.forEach(function (b) { b.remove(); });
    el.querySelectorAll('[data-kx-blank]').forEach(function (br) { restore(br, 'kxBlank', ['display']); });
    if (blanks.length) quiet();
  }
  function restoreText(el) {
    unclip(el);
    unblankBreaks(el);
    useLong(el);
    restore(el, 'kxFit', OWN);
    el.querySelectorAll('[data-kx-fit]').forEach(function (e) { restore(e, 'kxFit', OWN); });
    var box = boxOf(el);
    if (box) restore(box, 'kxClear', CLEAR);
  }

  // The room of a text: the content box of its box, less the text's own padding, border and
  // margin (a title's indent takes room too). Its width to the fraction of a pixel: a line that
  // is wider by less than a pixel still ends in an ellipsis.
  function room(el, box) {
    var s = getComputedStyle(box), k = stretch(box);
    var r = {
      // (A slanted box stands wider on the screen than its lines by its slant over its height.)
      w: (box.getBoundingClientRect().width - k.slant * box.offsetHeight) / k.x - px(s.borderLeftWidth) -
         px(s.borderRightWidth) - px(s.paddingLeft) - px(s.paddingRight),
      h: box.clientHeight - px(s.paddingTop) - px(s.paddingBottom)
    };
    if (el !== box) {
      var o = getComputedStyle(el);
      r.w -= px(o.paddingLeft) + px(o.paddingRight) + px(o.borderLeftWidth) + px(o.borderRightWidth) +
             px(o.marginLeft) + px(o.marginRight);
      if (o.display !== 'inline')
        r.h -= px(o.paddingTop) + px(o.paddingBottom) + px(o.borderTopWidth) + px(o.borderBottomWidth) +
               px(o.marginTop) + px(o.marginBottom);
    }
    return r;
  }

  // How much the transforms of an element and its boxes (an entrance that scales the board, a
  // slanted title bar) stretch it across and down the screen.
  function stretch(el) {
    var m = new DOMMatrix();
    for (var e = el; e && e.nodeType === 1; e = e.parentElement) {
      var t = getComputedStyle(e).transform;
      if (t && t !== 'none') m = new DOMMatrix(t).multiply(m);
    }
    var kx = Math.hypot(m.a, m.b), ky = Math.abs(m.d);
    return { x: kx > 0.01 ? kx : 1, y: ky > 0.01 ? ky : 1, slant: Math.abs(m.c) };
  }

  var observer = null;
  // The page's own changes to a text are no news to the fitting.
  function quiet() { if (observer) observer.takeRecords(); }

  function wrapIn(node, cls, nowrap, dir) {
    var span = document.createElement('span');
    span.className = cls;
    if (nowrap) span.style.whiteSpace = 'nowrap';
    if (dir) {
      span.dir = 'auto';
      span.style.unicodeBidi = 'isolate';
    }
    node.parentNode.replaceChild(span, node);
    span.appendChild(node);
    return span;
  }

  // The parts [start, length] of a text that a pattern finds.
  function parts(text, pattern) {
    var found = [], m;
    pattern.lastIndex = 0;
    while ((m = pattern.exec(text))) found.push([m.index, m[0].length]);
    return found;
  }

  // Cuts the parts out of a text node, each into an element of its own (the last first, so the
  // places of the others stay right).
  function cutOut(node, found, make) {
    found.slice().reverse().forEach(function (f) {
      var piece = node.splitText(f[0]);
      piece.splitText(f[1]);
      make(piece);
    });
  }

  // How high the letters of a text's element are drawn at a size: the box the browser draws them
  // in, its ascent and descent each whole pixels (so no part of their size: 25 px at 21.3, 24 at
  // 20.8). Measured beside the body, whose changes the fitting watches. It is also the least line
  // height that holds its letters: letters higher than their line stand over its top (the first
  // line over the top of its box).
  // (Kept for the frame's fitting by font and size: the texts of a group, of one font, try the
  // same sizes, and each probe lays the page out again. A font that loads later fits again in a
  // frame of its own.)
  var letterBoxes = new Map();
  function lettersBox(z, font) {
    var c = getComputedStyle(z.e), key = [c.fontFamily, c.fontWeight, c.fontStyle, font.toFixed(3)].join('|');
    if (letterBoxes.has(key)) return letterBoxes.get(key);
    var probe = document.createElement('span');
    probe.style.cssText = 'position:absolute;visibility:hidden;white-space:nowrap;line-height:normal';
    probe.style.fontFamily = c.fontFamily;
    probe.style.fontWeight = c.fontWeight;
    probe.style.fontStyle = c.fontStyle;
    probe.style.fontSize = font + 'px';
    probe.textContent = 'Hg';
    document.documentElement.appendChild(probe);
    var q = probe.getClientRects()[0];
    probe.remove();
    letterBoxes.set(key, q && q.height > 0 ? q.height : font * 1.17);
    return letterBoxes.get(key);
  }

  // How far down the screen the letters of a text reach (the boxes of their font).
  function lettersAt(el) {
    var t = Infinity, b = -Infinity, q = document.createRange();
    textNodes(el).forEach(function (n) {
      q.selectNodeContents(n);
      Array.prototype.forEach.call(q.getClientRects(), function (x) {
        if (x.height > 0) { t = Math.min(t, x.top); b = Math.max(b, x.bottom); }
      });
    });
    return { top: t, bottom: b };
  }
  function textNodes(el, skip) {
    var walk = document.createTreeWalker(el, NodeFilter.SHOW_TEXT), nodes = [], n;
    while ((n = walk.nextNode())) if (n.data.trim() && !(skip && n.parentElement.closest(skip))) nodes.push(n);
    return nodes;
  }

  // A name in a right-to-left script, in an event history: its words (those holding a letter,
  // with the blanks between) keep their own direction, so a minute next to it stays beside it.
  var NAME = /[^\s\d]*[^\s\d!-@\[-`{-~\u00A0-\u00BF][^\s]*(?:\s+[^\s\d]*[^\s\d!-@\[-`{-~\u00A0-\u00BF][^\s]*)*/g;
  function isolateNames(el) {
    if (!(el.matches(HISTORY) || el.closest(HISTORY)) || !holdsRtl(el.textContent)) return false;
    var changed = false;
    textNodes(el, '.kx_name').forEach(function (n) {
      var found = parts(n.data, NAME);
      cutOut(n, found, function (piece) { wrapIn(piece, 'kx_name', false, true); });
      changed = changed || found.length > 0;
    });
    return changed;
  }

  // In an event history of several lines, each minute stands on one line with its mark and the
  // word of its name beside it ("Müller 5' ⚽", "⚽ 5' Müller"): none alone on a line. Where the
  // three are wider than a line at the smallest size (tooWide, of their box on the screen), the
  // minute keeps its mark only. A name in a right-to-left script keeps to its own words
  // (isolateNames). Whether it held any.
  var MINUTE = /(\S+\s+)?(\d+(?:\+\d+)?'?)(\s+\S+)?/g;
  function holdMinutes(el, tooWide) {
    if (!el.matches('[id$="_event"]') || holdsRtl(el.textContent)) return false;
    // (A name that gave way on one line before is words again.)
    var held = unwrap(el, '.kx_name');
    textNodes(el, '.kx_event').forEach(function (n) {
      var found = [];
      for (var m; (m = MINUTE.exec(n.data));) found.push(m);
      if (found.length !== 1) return;
      var f = found[0], from = f.index + (f[1] || '').length, to = from + f[2].length;
      // (The mark beside it, where nothing but a blank stands between.)
      var prev = n.previousSibling, next = n.nextSibling;
      var start = prev && prev.nodeName === 'IMG' && !n.data.slice(0, from).trim() ? prev : null;
      var end = next && next.nodeName === 'IMG' && !n.data.slice(to).trim() ? next : null;
      var range = document.createRange();
      var bound = function (word) {
        if (start && !(word && f[1])) range.setStartBefore(start); else range.setStart(n, word ? f.index : from);
        if (end && !(word && f[3])) range.setEndAfter(end); else range.setEnd(n, word ? f.index + f[0].length : to);
      };
      bound(true);
      if (tooWide(range.getBoundingClientRect())) bound(false);
      var span = document.createElement('span');
      span.className = 'kx_event';
      span.style.whiteSpace = 'nowrap';
      range.surroundContents(span);
      held = true;
    });
    MINUTE.lastIndex = 0;
    return held;
  }
  // Takes the elements of the fitting's own (sel) out of a text, their letters left in place.
  function unwrap(el, sel) {
    var held = el.querySelectorAll(sel);
    held.forEach(function (e) {
      var parent = e.parentNode;
      while (e.firstChild) parent.insertBefore(e.firstChild, e);
      e.remove();
      parent.normalize();
    });
    return held.length > 0;
  }

  // The name of a one-line event row: its longest run of words, in an element of its own (its
  // lines, where they stand as blanks, one name).
  function nameOf(el) {
    var best = null, len = 0;
    el.querySelectorAll('.kx_name').forEach(function (e) {
      if (e.textContent.length > len) { best = e; len = e.textContent.length; }
    });
    if (best) return best;
    var found = null;
    [el].concat(Array.prototype.slice.call(el.querySelectorAll('*'))).forEach(function (p) {
      var run = [];
      var look = function () {
        var text = '', at = [];
        run.forEach(function (n) {
          at.push(text.length);
          text += n.nodeType === 3 ? n.data : n.tagName === 'BR' ? '' : ' ';
        });
        parts(text, NAME).forEach(function (f) { if (f[1] > len) { found = { run: run, at: at, f: f }; len = f[1]; } });
        run = [];
      };
      for (var c = p.firstChild; c; c = c.nextSibling) {
        if (c.nodeType === 3 || (c.nodeType === 1 && (c.classList.contains('kx_blank') || c.hasAttribute('data-kx-blank')))) run.push(c);
        else if (run.length) look();
      }
      if (run.length) look();
    });
    if (!found) return null;
    // (A name starts and ends with a letter: in a text node of the run.)
    var where = function (pos) {
      for (var i = found.run.length - 1; i >= 0; --i)
        if (found.run[i].nodeType === 3 && found.at[i] <= pos) return [found.run[i], pos - found.at[i]];
      return null;
    };
    var from = where(found.f[0]), to = where(found.f[0] + found.f[1] - 1);
    if (!from || !to) return null;
    var range = document.createRange();
    range.setStart(from[0], from[1]);
    range.setEnd(to[0], to[1] + 1);
    best = document.createElement('span');
    best.className = 'kx_name';
    range.surroundContents(best);
    quiet();
    return best;
  }

  // The name before a shoot-out's marks: what stands before the first of them, in an element of
  // its own (the words held together in it too), or null where the marks stand deeper in the text.
  function markedName(el) {
    var held = el.querySelector(':scope > .kx_name');
    if (held && !held.querySelector('img')) return held;
    var before = [];
    for (var c = el.firstChild; c && !(c.nodeName === 'IMG' || (c.nodeType === 1 && c.querySelector('img'))); c = c.nextSibling)
      before.push(c);
    if (!c || !before.some(function (n) { return n.textContent.trim(); })) return null;
    var name = document.createElement('span');
    name.className = 'kx_name';
    el.insertBefore(name, before[0]);
    before.forEach(function (n) { name.appendChild(n); });
    quiet();
    return name;
  }

  // Lets the words held together break again; whether it held any.
  function releaseWords(el) {
    var held = el.querySelectorAll('.kx_word'), parents = [];
    held.forEach(function (w) {
      if (parents.indexOf(w.parentNode) < 0) parents.push(w.parentNode);
      while (w.firstChild) w.parentNode.insertBefore(w.firstChild, w);
      w.remove();
    });
    parents.forEach(function (p) { p.normalize(); });
    JOINED.lastIndex = 0;
    return held.length > 0 || JOINED.test(el.textContent);
  }

  // A team name that the board window gave with its short name (data-kx-short, on the element
  // that holds the name) shows the short name where the name itself would end in "…".
  function shortOf(el) { return el.matches('[data-kx-short]') ? el : el.querySelector('[data-kx-short]'); }
  function useShort(el) {
    var t = shortOf(el);
    if (!t) return;
    t.dataset.kxLong = t.innerHTML;
    t.innerHTML = t.dataset.kxShort;
    quiet();
  }
  function useLong(el) {
    var t = shortOf(el);
    if (!t || t.dataset.kxLong === undefined) return;
    t.innerHTML = t.dataset.kxLong;
    delete t.dataset.kxLong;
    quiet();
  }

  // Lines too many for their box end in an ellipsis of the text's own: the letters after the
  // last that fits, and whatever follows them, are hidden, and "…" stands after it. (The
  // browser's own ellipsis of clamped lines is drawn past the end of a line that is aligned to
  // the right or the centre, out of sight.)
  function unclip(el) {
    var parents = [];
    el.querySelectorAll('.kx_ellipsis').forEach(function (e) { e.remove(); });
    el.querySelectorAll('.kx_cut').forEach(function (c) {
      if (parents.indexOf(c.parentNode) < 0) parents.push(c.parentNode);
      while (c.firstChild) c.parentNode.insertBefore(c.firstChild, c);
      c.remove();
    });
    parents.forEach(function (p) { p.normalize(); });
    if (parents.length) quiet();
  }
  // Where the character as the reader sees it (a grapheme cluster) that position k of a text
  // stands in begins.
  var graphemes = window.Intl && Intl.Segmenter ? new Intl.Segmenter(undefined, { granularity: 'grapheme' }) : null;
  function characterStart(text, k) {
    if (!graphemes || k <= 0 || k >= text.length) return k;
    var s = graphemes.segment(text).containing(k);
    return s ? s.index : k;
  }
  function allText(el) {
    var walk = document.createTreeWalker(el, NodeFilter.SHOW_TEXT), nodes = [], n;
    while ((n = walk.nextNode())) nodes.push(n);
    return nodes;
  }
  // Shows the first `count` letters of the text (blanks at their end left out) and "…".
  function clip(el, count) {
    var nodes = allText(el), at = null, k = count;
    for (var i = 0; i < nodes.length; ++i) {
      if (k <= nodes[i].data.length) { at = nodes[i]; break; }
      k -= nodes[i].data.length;
    }
    if (!at) return;
    // (Never through a character as the reader sees it: a flag, a family of joined emoji, a letter
    // with its marks, a conjunct, a syllable of jamo go whole or not at all.)
    k = characterStart(at.data, k);
    // (Never through a number: "…27" is no year.)
    while (k > 0 && /\d/.test(at.data.charAt(k - 1)) && /\d/.test(at.data.charAt(k))) --k;
    while (k > 0 && /\s/.test(at.data.charAt(k - 1))) --k;
    var mark = document.createElement('span');
    mark.className = 'kx_ellipsis';
    mark.textContent = '\u2026';
    var rest = at.splitText(k);
    rest.parentNode.insertBefore(mark, rest);
    for (var e = mark; e && e !== el; e = e.parentNode) {
      for (var sib = e.nextSibling; sib;) {
        var next = sib.nextSibling, hide = document.createElement('span');
        hide.className = 'kx_cut';
        hide.style.display = 'none';
        sib.parentNode.replaceChild(hide, sib);
        hide.appendChild(sib);
        sib = next;
      }
    }
    quiet();
  }
  // Where a text that does not fit may end in "…": for each of its lines, as it is laid out whole,
  // that stands within a height h (pixels of the screen), how many of its first letters stand
  // within a width w with a "…" after them when that line is the last (the letters of the line
  // after it take its room where it has some: a word may be cut). k: the screen's pixels to one of
  // the page's. Read from the boxes of its letters: ranges change nothing in the page, one layout
  // for them all.
  function cutPlaces(el, w, h, k) {
    var nodes = allText(el), range = document.createRange(), boxes = [], count = 0;
    for (var i = 0; i < nodes.length; ++i) {
      for (var j = 0; j < nodes[i].data.length; ++j, ++count) {
        var blank = /\s/.test(nodes[i].data.charAt(j));
        range.setStart(nodes[i], j);
        range.setEnd(nodes[i], j + 1);
        var q = blank ? null : range.getBoundingClientRect();
        if (!q || q.width > 0 || q.height > 0) boxes.push({ q: q, end: count + 1, node: nodes[i] });
      }
    }
    var mid = function (q) { return (q.top + q.bottom) / 2; };
    // (A block's lines take their whole height, from one line's top to the next, the last too.)
    var block = getComputedStyle(el).display !== 'inline', pitch = 0, top = null;
    var places = [], t = Infinity, b = -Infinity, ahead = null;
    for (var n = 0; n < boxes.length; n = ahead) {
      // (A line: the letters level with its first; the blanks between them.)
      var first = boxes[n];
      if (!first.q) { ahead = n + 1; continue; }
      if (top !== null && !pitch) pitch = first.q.top - top;
      top = first.q.top;
      t = Math.min(t, first.q.top);
      b = Math.max(b, first.q.bottom);
      for (ahead = n + 1; ahead < boxes.length && (!boxes[ahead].q || Math.abs(mid(boxes[ahead].q) - mid(first.q)) < first.q.height / 2); ++ahead)
        if (boxes[ahead].q) b = Math.max(b, boxes[ahead].q.bottom);
      if (Math.max(b - t, block && pitch > 0 ? top - t + pitch : 0) > h) break;
      // (The "…", and a blank pulled up, take the room of their letters in the font of the line.)
      var c = getComputedStyle(first.node.parentElement);
      measure.font = [c.fontStyle, c.fontWeight, c.fontSize, c.fontFamily].join(' ');
      var spacing = px(c.letterSpacing), room = w - (measure.measureText('\u2026').width + spacing) * k;
      var left = Infinity, right = -Infinity, pulled = 0, at = first.end - 1;
      for (var e = n; e < boxes.length; ++e) {
        var x = boxes[e];
        if (e < ahead && x.q) {
          left = Math.min(left, x.q.left);
          right = Math.max(right, x.q.right);
        } else if (x.q) pulled += x.q.width;
        else if (e >= ahead) pulled += (measure.measureText(' ').width + spacing) * k;
        if (right - left + pulled > room) break;
        if (x.q) at = x.end;
      }
      places.push(at);
    }
    return places;
  }
  var measure = document.createElement('canvas').getContext('2d');
  // The most letters that fit with the ellipsis (fits tells whether the text as it stands does).
  // The places of the letters laid out whole give the counts to try (guesses, one a line), the last
  // that fits mostly the answer: a check that it fits and one that a letter more does not, two
  // layouts. Where they are wrong, trials from there, in growing steps, find the bounds that
  // halving then closes. A step each trial (see fitSteps).
  function* ellipsize(el, fits, guesses) {
    var text = allText(el).map(function (n) { return n.data; }).join(''), total = text.length;
    var tried = function (k) {
      clip(el, k);
      var ok = fits();
      unclip(el);
      return ok;
    };
    // (Blanks after the last letter kept are left out: the first count past k that shows a letter more.)
    var past = function (k) {
      while (k < total - 1 && /\s/.test(text.charAt(k))) ++k;
      return k + 1;
    };
    // (The last guess may be a letter too many, by the rounding of the places measured.)
    var last = guesses.length ? guesses[guesses.length - 1] : 0;
    while (last > 0 && /\s/.test(text.charAt(last - 1))) --last;
    if (last > 1) guesses = guesses.slice(0, -1).concat([last - 1, last]);
    var lo = -1, hi = total - 1;
    for (var i = guesses.length - 1; i >= 0 && lo < 0; --i) {
      var g = Math.max(0, Math.min(hi, guesses[i]));
      if (g === 0 || tried(g)) lo = g;
      else hi = g - 1;
      yield;
    }
    if (lo >= 0) {
      if (past(lo) > hi) hi = lo;
      for (var step = past(lo) - lo, first = step; lo + step <= hi; step *= 2) {
        if (!tried(lo + step)) {
          hi = step === first ? lo : lo + step - 1;
          break;
        }
        lo += step;
        yield;
      }
    } else {
      for (var bad = hi + 1, back = 1; ; back *= 2) {
        var c = bad - back;
        if (c <= 0 || tried(c)) {
          lo = Math.max(0, c);
          hi = bad - 1;
          break;
        }
        bad = c;
        yield;
      }
    }
    while (lo < hi) {
      var mid = Math.ceil((lo + hi) / 2);
      if (tried(mid)) lo = mid;
      else hi = mid - 1;
      yield;
    }
    clip(el, lo);
  }

  // A line may break after the hyphen, dash or slash of a word ("Jean-Pierre"), and no size is
  // sure to keep such a word whole: where the lines broke one, each such word of the text is held
  // together.
  var JOINED = /\S*[^\s\-\u2010-\u2015\/][\-\u2010-\u2015\/]+[^\s\-\u2010-\u2015\/]\S*/g;
  // Whether the lines broke such a word (each measured by a range over its letters, which
  // changes nothing in the page: one layout for them all).
  function brokenWord(el) {
    var range = document.createRange();
    return textNodes(el, '.kx_word').some(function (n) {
      return parts(n.data, JOINED).some(function (f) {
        range.setStart(n, f[0]);
        range.setEnd(n, f[0] + f[1]);
        var rects = Array.prototype.filter.call(range.getClientRects(), function (q) { return q.width > 0; });
        return rects.length > 1 && Math.abs(rects[rects.length - 1].top - rects[0].top) > rects[0].height / 2;
      });
    });
  }
  // Holds such words together (but those that tooWide, where it is given, finds wider than their
  // box at the smallest size: they may break at their hyphen); whether it held any.
  function keepWords(el, tooWide) {
    var changed = false;
    textNodes(el, '.kx_word').forEach(function (n) {
      cutOut(n, parts(n.data, JOINED), function (piece) {
        var span = wrapIn(piece, 'kx_word', true);
        if (tooWide && tooWide(span)) span.parentNode.replaceChild(piece, span);
        else changed = true;
      });
    });
    return changed;
  }

  // What the text takes: the extent of the boxes its letters and pictures are drawn in, and of
  // its own lines when it is a block in its box, taken back to the page's own units, so an
  // entrance animation that scales the board at that moment does not change what fits. The
  // letters are measured by the inline boxes they stand in: the letters a range selects are those
  // of the text before its capitals, which may be fewer than those drawn ("ß" is drawn "SS"). A
  // text that stands directly in a block is given an inline box while it is measured.
  function need(el, box, apart) {
    var l = Infinity, t = Infinity, r = -Infinity, b = -Infinity, seen = [], lent = [];
    var add = function (e) {
      if (seen.indexOf(e) >= 0) return;
      seen.push(e);
      Array.prototype.forEach.call(e.getClientRects(), function (q) {
        if (q.width <= 0 && q.height <= 0) return;
        l = Math.min(l, q.left); t = Math.min(t, q.top); r = Math.max(r, q.right); b = Math.max(b, q.bottom);
      });
    };
    // (The holders found first, the letters without one lent one, then all measured: one layout.)
    var holders = textNodes(el).map(function (n) {
      // The outermost inline element inside the text that holds these letters, or the box of
      // their own they stand in (a name that gives way in an event row).
      var holder = null;
      for (var e = n.parentElement; e && e !== el.parentElement; e = e.parentElement) {
        if (getComputedStyle(e).display !== 'inline') {
          if (!holder && e !== el && e.classList.contains('kx_name')) holder = e;
          break;
        }
        holder = e;
        if (e === el) break;
      }
      return holder || n;
    });
    holders.forEach(function (h, i) {
      if (h.nodeType !== 3) return;
      holders[i] = wrapIn(h, 'kx_measure');
      lent.push(holders[i]);
    });
    holders.forEach(add);
    // (A picture with its margins, which take their room on the line.)
    el.querySelectorAll('img').forEach(function (img) {
      var c = getComputedStyle(img), q = img.getBoundingClientRect();
      if (q.width <= 0 && q.height <= 0) return;
      l = Math.min(l, q.left - px(c.marginLeft)); t = Math.min(t, q.top - px(c.marginTop));
      r = Math.max(r, q.right + px(c.marginRight)); b = Math.max(b, q.bottom + px(c.marginBottom));
    });
    var k = stretch(el), s = getComputedStyle(el);
    var w = r > l ? (r - l) / k.x : 0, h = b > t ? (b - t) / k.y : 0;
    // (Its height as laid out, to the part of a pixel: on a desktop scaled by 2 three lines of
    // 12.5 px are 37.5 px high, which clientHeight gives as 38.)
    if (el !== box && s.display !== 'inline')
      h = Math.max(h, el.getBoundingClientRect().height / k.y - px(s.borderTopWidth) - px(s.borderBottomWidth) -
                      px(s.paddingTop) - px(s.paddingBottom));
    // How far the letters stand over the top and below the bottom of their box's content: lines
    // are laid out by their line height, not by their letters, so letters that would fit the
    // box's height may still stand out of it (lines higher than the box, centred or from its top).
    var bs = getComputedStyle(box), q = box.getBoundingClientRect();
    var inside = { top: q.top + (px(bs.borderTopWidth) + px(bs.paddingTop)) * k.y,
                   bottom: q.bottom - (px(bs.borderBottomWidth) + px(bs.paddingBottom)) * k.y };
    // (And of the pictures above or below its line, by what of it stands across from them, its
    // letters and its marks: the red cards under a name, which its marks would stand over. By its
    // whole line, a name beside the cards, lower than their top, took them for over it, and the
    // marks after it stood over the cards where the fit gave up.)
    var over = 0, under = 0;
    if (apart && apart.length && b > t) {
      var pieces = [], range = document.createRange();
      textNodes(el).forEach(function (n) {
        var from = n.data.search(/\S/), to = n.data.search(/\s*$/);
        range.setStart(n, from);
        range.setEnd(n, to);
        Array.prototype.forEach.call(range.getClientRects(), function (q) { if (q.width > 0) pieces.push(q); });
      });
      el.querySelectorAll('img').forEach(function (img) { pieces.push(img.getBoundingClientRect()); });
      apart.forEach(function (img) {
        var p = img.getBoundingClientRect();
        if (!(p.height > 0)) return;
        pieces.forEach(function (q) {
          if (Math.min(p.right, q.right) - Math.max(p.left, q.left) <= 1) return;
          if (p.top + p.bottom > t + b) under = Math.max(under, q.bottom - p.top);
          else over = Math.max(over, p.bottom - q.top);
        });
      });
    }
    var out = b > t ? (Math.max(0, inside.top - t, over) + Math.max(0, b - inside.bottom, under)) / k.y : 0;
    // (The lent boxes go only after every read: gone before them, the page was laid out twice a
    // measure, and a fit measures many times.)
    lent.forEach(function (span) {
      span.parentNode.replaceChild(span.firstChild, span);
    });
    if (lent.length) quiet();
    return { w: w, h: h, out: out };
  }

  // The layout place of an element in the page, without the transforms of an animation.
  function place(e) {
    var x = 0, y = 0;
    for (var o = e; o; o = o.offsetParent) { x += o.offsetLeft + (o === e ? 0 : o.clientLeft); y += o.offsetTop + (o === e ? 0 : o.clientTop); }
    return { left: x, top: y, right: x + e.offsetWidth, bottom: y + e.offsetHeight };
  }

  // The opacity the design gives a picture (not the one of an entrance): a faint ghost logo
  // behind the board is no picture a text keeps clear of.
  function designOpacity(e) {
    var o = 1;
    for (; e && e.nodeType === 1; e = e.parentElement) {
      var kept = e.style.opacity;
      if (kept) e.style.opacity = '';
      o *= px(getComputedStyle(e).opacity);
      if (kept) e.style.opacity = kept;
    }
    return o;
  }

  // How far the pictures shown over a box reach into it from its left and its right: over the
  // whole box, or, for a text of one line (line), beside that line (the red cards under a name
  // leave it its width).
  function pictures(box, line) {
    var s = getComputedStyle(box), b = place(box), clear = { left: 0, right: 0 };
    b.left += box.clientLeft + px(s.paddingLeft);
    b.right = b.left + box.clientWidth - px(s.paddingLeft) - px(s.paddingRight);
    var band = line ? place(line) : b;
    clear.under = false;
    // (The pictures above or below its line, which its letters and marks keep clear of.)
    clear.beside = [];
    Array.prototype.forEach.call(document.images, function (img) {
      // The marks in a text (a shoot-out's, an event's) are that text's, which keeps to its own box.
      if (box.contains(img) || img.closest(SLOTS) || isStandIn(img) || img.offsetWidth === 0 || !(img.naturalWidth > 1)) return;
      var p = place(img);
      if (Math.min(p.right, b.right) - Math.max(p.left, b.left) <= 1 || Math.min(p.bottom, b.bottom) - Math.max(p.top, b.top) <= 1) return;
      if (Math.min(p.bottom, band.bottom) - Math.max(p.top, band.top) <= 1) {
        if (designOpacity(img) >= 0.5) {
          clear.under = true;
          clear.beside.push(img);
        }
        return;
      }
      if (designOpacity(img) < 0.5) return;
      if (p.left + p.right < b.left + b.right) clear.left = Math.max(clear.left, p.right - b.left);
      else clear.right = Math.max(clear.right, b.right - p.left);
    });
    return clear;
  }

  // The ways a text is laid out: on one line at its design's line height; on the lines of its
  // design (its own lines, or a paragraph); wrapped onto more lines than its design has.
  var ONE = 1, LINES = 2, WRAP = 3;

  // Fits one text; cap is the part of its design's size its list or its side holds it at (none:
  // as large as it fits). Returns the part of its design's size it took and whether it ends in
  // "…", or null for a text with nothing to fit. A text that cannot fit even at its smallest size
  // ends in "…": alone at that size, in a list at the size of the list.
  // In steps (a generator): a long text may be fitted over several frames (a step each search of
  // its size and each trial of its "…"), hidden meanwhile, so that the frames go on.
  function* fitSteps(el, cap, short) {
    var box = boxOf(el);
    if (!box || !el.isConnected) return null;
    restoreText(el);
    if (short) useShort(el);
    // (Marks alone are a text too: a shoot-out's, the names put aside, in a text the window
    // writes. Pictures alone in a cell (the red cards under a name) are no text: fitted as marks,
    // the cell kept clear of the pictures beside it and widened its column past its design.)
    if (!el.textContent.trim() && !(el.matches(TEXT) && el.querySelector('img'))) return null;
    if (isolateNames(el)) quiet();
    var set = function (e, p, v) { setStyle(e, 'kxFit', OWN, p, v); };
    // Whether it ends in "…", and whether only beside what stands with it on its line: its letters
    // would fit by themselves, and its name gives way to the marks or the minute beside it.
    var wasCut = false, beside = false;
    // Whether it holds marks alone, no letters (their size is no size of letters: a side with
    // letters does not take it).
    var alone = false;
    var done = function (scale) {
      // A line that its design ends in "…" (a table's cell, a line of its own in it) and that
      // reads right to left ends at its own end, on its left.
      [el].concat(Array.prototype.slice.call(el.querySelectorAll('*'))).forEach(function (e) {
        var c = getComputedStyle(e);
        if (c.textOverflow === 'ellipsis' && c.overflowX !== 'visible' && c.direction !== 'rtl' &&
            e.scrollWidth > e.clientWidth + 0.5 && readsRtl(e.textContent))
          set(e, 'direction', 'rtl');
      });
      return { scale: scale, cut: wasCut, beside: beside, alone: alone };
    };
    var number = NUMBER.test(el.textContent) && !el.querySelector('img');

    // A text beside a picture fits between: its box (the text itself, where it is its own box)
    // leaves the picture's part out, and a pixel more, as the places it is measured by are
    // whole pixels. A text of one line keeps clear only of the pictures beside that line.
    var s0 = getComputedStyle(el), line0 = s0.lineHeight === 'normal' ? px(s0.fontSize) * 1.2 : px(s0.lineHeight);
    var row = el !== box && !el.querySelector('br, p, div') && !PARAGRAPH[el.id] &&
              (/^(nowrap|pre)$/.test(s0.whiteSpace) || box.clientHeight < 2 * line0 - 0.5);
    // (Its line is that of its letters: the marks in it, at their design's size as high as the
    // strip, would take the red cards under the name for cards beside it, and the name's room.)
    var own = el.querySelectorAll('img'), displays = [];
    if (row) own.forEach(function (img) { displays.push(img.style.display); img.style.display = 'none'; });
    var clear = pictures(box, row ? el : null);
    if (row) own.forEach(function (img, i) { img.style.display = displays[i]; });
    if (clear.left > 0 || clear.right > 0) {
      var bs = getComputedStyle(box);
      setStyle(box, 'kxClear', CLEAR, 'boxSizing', 'border-box');
      if (clear.left > 0) box.style.paddingLeft = (px(bs.paddingLeft) + Math.ceil(clear.left) + 1) + 'px';
      if (clear.right > 0) box.style.paddingRight = (px(bs.paddingRight) + Math.ceil(clear.right) + 1) + 'px';
    }

    // The sizes of the design: of the text, and of each element in it that has sizes of its own.
    var s = getComputedStyle(el);
    // (A letter spacing of the design follows its letters' size, as in the design: a spacing
    // in pixels kept at the floor made a word wider than its box there and broke it.)
    var sizesOf = function (e, c) {
      return { e: e, font: px(c.fontSize), line: c.lineHeight === 'normal' ? 0 : px(c.lineHeight), spacing: px(c.letterSpacing) };
    };
    var sized = [sizesOf(el, s)];
    el.querySelectorAll('*').forEach(function (e) {
      if (e.tagName === 'BR' || e.tagName === 'IMG') return;
      var c = getComputedStyle(e), p = getComputedStyle(e.parentElement);
      if (c.fontSize !== p.fontSize || (c.lineHeight !== p.lineHeight && c.lineHeight !== 'normal'))
        sized.push(sizesOf(e, c));
    });
    var sizeOf = function (n) {
      for (var e = n.parentElement; e; e = e.parentElement) {
        var z = sized.filter(function (q) { return q.e === e; })[0];
        if (z) return z;
      }
      return sized[0];
    };
    // The pictures in a text (a shoot-out's marks, an event's icon) go with its letters; where the
    // text cannot fit they give way by `shrink`, after its name (every mark stays in sight).
    var marks = [], shrink = 1;
    el.querySelectorAll('img').forEach(function (img) {
      var c = getComputedStyle(img);
      if (px(c.height) > 0)
        marks.push({ e: img, z: sizeOf(img), w: px(c.width), h: px(c.height), ml: px(c.marginLeft), mr: px(c.marginRight),
                     mt: px(c.marginTop) });
    });
    // A mark's height with its letters at a size: it stops where they do (a mark is 0.8 of its
    // letters); and, giving way, it stays at least half the floor high while it can.
    var markAt = function (m, scale) {
      return Math.max(m.h * (m.z.font > 0 ? fontAt(m.z, scale) / m.z.font : scale), Math.min(m.h, 0.8 * floor));
    };
    var seen = function (scale) {
      return marks.reduce(function (least, m) { return Math.max(least, floor / 2 / markAt(m, scale)); }, 0);
    };
    var main = sized[0], line = main.line || main.font * 1.2;
    // The smallest part of the design's size: where its largest letters reach the floor (smaller
    // ones stop at the floor before), and never below 0.4.
    var floor = floorPx(), largest = 0;
    textNodes(el).forEach(function (n) { largest = Math.max(largest, sizeOf(n).font); });
    var least = Math.min(1, Math.max(smallest(), largest > 0 ? floor / largest : smallest()));
    var top = Math.max(least, Math.min(1, cap || 1));
    // Where a text that does not fit at its smallest ends in "…".
    var cutAt = cap ? top : least;
    var fontAt = function (z, scale) { return Math.max(z.font * scale, Math.min(z.font, floor)); };
    // The height two lines of its letters take at its smallest size: a box that has it may take a
    // second line. (Measured when first asked: a text that fits at once never asks.)
    var twoLines = function () { return 2 * lettersBox(main, fontAt(main, least)); };

    var tight = false;
    // A size the design has is left to the design (a text that fits keeps no style of the fit).
    var size = function (e, p, v, design) {
      if (Math.abs(v - design) > 0.01) set(e, p, v + 'px');
      else if (e.dataset.kxFit) e.style[p] = JSON.parse(e.dataset.kxFit)[p];
    };
    // (Marks alone: their blanks and lines no larger than letters of their size, 0.8 of a letter;
    // a design's letters sized by the strip's height stood six times as high as its marks sized by
    // its width, and spaced them far apart on lines far apart.)
    var blanks = 1;
    var apply = function (scale, mode) {
      // (The letters' boxes are measured before any size is set: measured between, each one laid
      // the page out again with the sizes set so far.)
      var close = mode === WRAP || (mode === LINES && tight);
      var high = close ? sized.map(function (z) { return lettersBox(z, fontAt(z, scale) * blanks); }) : null;
      sized.forEach(function (z, i) {
        var font = fontAt(z, scale) * blanks, k = z.font > 0 ? font / z.font : scale;
        size(z.e, 'fontSize', font, z.font);
        if (z.spacing) size(z.e, 'letterSpacing', z.spacing * k, z.spacing);
        // A one-line text keeps its design's line, so it stays level with its neighbours.
        if (mode === LINES && z.line && !tight) size(z.e, 'lineHeight', z.line * k, z.line);
        // Wrapped lines stand as close as their letters' boxes: closer put the first line's
        // letters over the top of the box, further apart (1.2 of their size) left a wrapped name
        // a step smaller than its box holds.
        if (close) size(z.e, 'lineHeight', high[i], -1);
      });
      marks.forEach(function (m) {
        var h = markAt(m, scale) * shrink;
        size(m.e, 'height', h, m.h);
        size(m.e, 'width', m.w * h / m.h, m.w);
        // (Its room beside its neighbours shrinks with it: fifteen marks a side are mostly margin;
        // and the room above it, which the ad screen's column gives its marks, with it too.)
        size(m.e, 'marginLeft', m.ml * h / m.h, m.ml);
        size(m.e, 'marginRight', m.mr * h / m.h, m.mr);
        size(m.e, 'marginTop', m.mt * h / m.h, m.mt);
      });
    };
    // Lays the text out in a mode at its design's sizes, and takes its room. A box whose height
    // follows its text (a row of a list, a table cell, also around a text of its own) keeps the
    // size its list gave it: wrapped, its text takes the lines that height holds, and the box may
    // not grow.
    var r, held = false, laid = ONE;
    var layout = function (mode) {
      var before = r;
      restore(el, 'kxFit', OWN);
      el.querySelectorAll('[data-kx-fit]').forEach(function (e) { restore(e, 'kxFit', OWN); });
      if (mode === ONE) set(el, 'whiteSpace', 'nowrap');
      if (mode === WRAP) set(el, 'whiteSpace', 'normal');
      r = room(el, box);
      laid = mode;
      held = mode === WRAP && (el === box || box.matches('td, th')) && !!before;
      if (held) {
        r.w = Math.min(r.w, before.w);
        r.h = Math.min(r.h, before.h);
      }
    };
    // (across: how far it is wider than its room only.)
    var over = function (across) {
      var n = need(el, box, clear.beside), h = held ? Math.max(n.h, room(el, box).h) : n.h;
      // (Where the design's line heights stay, its letters may stand over their own lines by
      // themselves, which no size mends: what their boxes are higher than their lines, and half a
      // pixel as the browser places them, which with the half pixel of rounding below makes a
      // pixel in all: a whole pixel here let the last line of a decision stand 1.2 px below its
      // box.)
      if (n.out > 0) {
        var cs = getComputedStyle(el), font = px(cs.fontSize);
        // (Lines as close as their letters are laid out in whole pixels of the screen: where a CSS
        // pixel is more than one (a desktop scaled by 1.5 or 2), a box that centres them puts them
        // off by a part of a CSS pixel, which no size mends.)
        var own = laid === WRAP || (laid === LINES && tight) ? 1 - 1 / Math.max(1, window.devicePixelRatio || 1) :
                  0.5 + (cs.lineHeight === 'normal' ? 0 : Math.max(0, (lettersBox(main, font) - px(cs.lineHeight)) / 2));
        // (A box held at its list's height centres its wrapped lines itself, at a part of a pixel
        // as the browser places them: they may stand into its own padding by up to a pixel, inside
        // the box as it is drawn. Judged by that part, the same lines fitted in one row and not in
        // the next, and a name was cut on one line where its cell holds two.)
        if (held) {
          var pad = getComputedStyle(box);
          own = Math.max(own, Math.min(1, px(pad.paddingTop), px(pad.paddingBottom)));
        }
        h = Math.max(h, r.h + Math.max(0, n.out - own));
      }
      // (A number keeps clear of its box's sides by a 40th of its size, so that two numbers side
      // by side never touch: "99" "45:56" "99" is no "9945:5699". A table's cell is as wide as
      // its text, and its table keeps the cells apart.)
      var w = number && !box.closest('td, th') ? Math.max(r.w / 2, r.w - 2 * Math.max(0.75, px(getComputedStyle(el).fontSize) / 40)) : r.w;
      // Less than the browser's least unit wider (a 64th of a pixel) or half a pixel higher is
      // rounding, not a text too large.
      return across ? (n.w - WIDER) / w : Math.max((n.w - WIDER) / w, (h - 0.5) / r.h);
    };
    // Whether letters as wide as w are wider than the room, by the measure of a fit. (A word that
    // stood half a pixel out of its box at the floor, taken as too wide for the box by the fit but
    // as no wider than it by the question whether it may break at its hyphen, was held whole: the
    // events board's names at 2840 x 2259 ended in "…" on two lines where they show whole on three.)
    var wider = function (w) { return w - WIDER > r.w; };
    // The lines of an inline text keep the height of its box's own lines, however small the
    // letters: a text of several lines becomes a block of its own lines in its box.
    var block = function (mode) {
      set(el, 'display', 'inline-block');
      set(el, 'verticalAlign', mode === WRAP ? 'middle' : 'top');
    };
    // Whether a word is wider than the room at the smallest size of its letters.
    var tooWide = function (word) {
      var z = sizeOf(word), font = fontAt(z, least), was = [word.style.fontSize, word.style.letterSpacing];
      word.style.fontSize = font + 'px';
      if (z.spacing) word.style.letterSpacing = z.spacing * font / z.font + 'px';
      var wide = word.getBoundingClientRect().width / stretch(word).x > r.w;
      word.style.fontSize = was[0];
      word.style.letterSpacing = was[1];
      return wide;
    };
    // The largest part from `from` down to the smallest at which the text fits in a mode; a
    // search that cannot reach above `enough` stops there. One line is as wide as its size, so
    // its size follows from one measure; the lines of a paragraph change as they wrap, so its
    // size is found by halving the range between a size that fits and one that does not, to
    // within PRECISION: a few layouts, whatever the text's length.
    var settle = function (scale, mode) {
      apply(scale, mode);
      for (var turns = 0; turns < 4; ++turns) {
        // A word the lines broke at its hyphen is held together before the size is judged.
        if (mode !== ONE && brokenWord(el) && keepWords(el, loose ? tooWide : null)) {
          quiet();
          continue;
        }
        var o = over();
        if (!(o > 1) || mode === ONE || getComputedStyle(el).display !== 'inline') return o;
        block(mode);
      }
      return over();
    };
    var loose = false;
    var search = function* (mode, from, enough, looseWords) {
      loose = !!looseWords;
      var o = settle(from, mode);
      yield;
      if (!(o > 1)) return { scale: from, fits: true };
      var low = Math.max(least, enough || 0);
      if (from <= low) return { scale: from, fits: false };
      // (A number's room depends on its size, as it keeps clear of its box's sides by a part of
      // it: its size is found by halving too.)
      if (mode === ONE && !number) {
        var scale = from;
        for (var steps = 0; steps < 8 && o > 1 && scale > low; ++steps) {
          scale = Math.max(low, scale / o * 0.99);
          o = settle(scale, mode);
          yield;
        }
        return { scale: scale, fits: !(o > 1) };
      }
      // (A first guess from how far it overflows: most texts fit there or close above.)
      var hi = from, guess = Math.max(low, Math.min(hi * 0.99, hi / Math.sqrt(o)));
      var lo = null;
      var og = settle(guess, mode);
      yield;
      if (!(og > 1)) lo = guess;
      else {
        hi = guess;
        if (guess > low && settle(low, mode) > 1) return { scale: low, fits: false };
        yield;
        if (guess <= low) return { scale: low, fits: false };
        lo = low;
      }
      var last = lo === guess ? guess : low;
      while (hi / lo > PRECISION) {
        last = Math.sqrt(lo * hi);
        if (settle(last, mode) > 1) hi = last;
        else lo = last;
        yield;
      }
      if (last !== lo) settle(lo, mode);
      return { scale: lo, fits: true };
    };
    // The name of a one-line text gives way to what stands beside it (a minute and a mark, a
    // shoot-out's marks): it ends in "…" in the room they leave it. Where that is less than its
    // first letter and the "…", the pictures give way too. Whether the text then fits.
    var giveWay = function (name, scale) {
      var k = stretch(el).x, wide = name.getBoundingClientRect().width / k, nc = getComputedStyle(name);
      var keep = Math.min(wide, 2 * px(nc.fontSize));
      // (The least of a name: its first letter and the "…".)
      measure.font = [nc.fontStyle, nc.fontWeight, nc.fontSize, nc.fontFamily].join(' ');
      var first = name.textContent.trim(), letter = graphemes ? (Array.from(graphemes.segment(first))[0] || { segment: '' }).segment : first.charAt(0);
      var least = Math.min(keep, measure.measureText(letter.toUpperCase() + '\u2026').width + 1);
      var left = function () { return wide - (need(el, box).w - r.w) - 1; };
      var w = left();
      var pictured = function () {
        return marks.reduce(function (m, p) {
          var c = getComputedStyle(p.e);
          return m + p.e.getBoundingClientRect().width / k + px(c.marginLeft) + px(c.marginRight);
        }, 0);
      };
      // (Seen first: the marks down to half the floor high for the name's two letters' room, and
      // for its first letter; as a last resort, smaller still.)
      for (var i = 0; i < 9 && w < (i < 3 ? keep : least) && marks.length; ++i) {
        var all = pictured(), want = i < 3 ? keep : least;
        if (!(all > 0)) break;
        var part = (all - (want - w)) / all, most = seen(scale) / shrink;
        if (i < 6 && !(shrink > seen(scale) + 0.001)) continue;
        shrink *= Math.max(0.05, i < 6 ? Math.max(part, most) : part);
        apply(scale, ONE);
        w = left();
      }
      if (!(w > 0)) return false;
      ['display', 'maxWidth', 'overflow', 'textOverflow', 'whiteSpace', 'verticalAlign'].forEach(function (p, i) {
        set(name, p, ['inline-block', w + 'px', 'hidden', 'ellipsis', 'nowrap', 'top'][i]);
      });
      if (readsRtl(name.textContent)) set(name, 'direction', 'rtl');
      return !(over() > 1);
    };
    // A text that reads right to left and ends in a "…" of the fitting's own ends on its left: its
    // lines take its direction (the "…" after its last letter would otherwise take the page's and
    // stand on its right, at its beginning), and stand in its box where its design puts them.
    var endOnItsLeft = function () {
      var c = getComputedStyle(el);
      if (c.direction === 'rtl' || !readsRtl(el.textContent)) return;
      if (c.textAlign === 'start' || c.textAlign === 'end') set(el, 'textAlign', c.textAlign === 'start' ? 'left' : 'right');
      if (c.display === 'inline') set(el, 'unicodeBidi', 'isolate');
      set(el, 'direction', 'rtl');
    };
    // (Its design's direction again, where it was not cut so.)
    var keepDirection = function () {
      var kept = el.dataset.kxFit ? JSON.parse(el.dataset.kxFit) : null;
      if (kept) ['direction', 'unicodeBidi', 'textAlign'].forEach(function (p) { el.style[p] = kept[p]; });
    };
    // Whether its letters fit its room on their line without the pictures in it.
    var lettersFit = function () {
      var imgs = el.querySelectorAll('img'), was = [];
      imgs.forEach(function (img) { was.push(img.style.display); img.style.display = 'none'; });
      var w = need(el, box).w;
      imgs.forEach(function (img, i) { img.style.display = was[i]; });
      return !wider(w);
    };
    // What still does not fit at the smallest size ends in an ellipsis inside its box: one line
    // at its end, several at the end of the last line their box holds.
    var cut = function* (mode, scale) {
      wasCut = true;
      apply(scale, mode);
      var cs = getComputedStyle(el);
      // Marks taller than the box give way to its height (and to the pictures under their line).
      for (var i = 0; i < 6 && mode === ONE && marks.length; ++i) {
        var tall = need(el, box, clear.beside), high = tall.h + (clear.beside.length ? tall.out : 0);
        // (Marks no higher than the box may still stand over the pictures under their line: smaller,
        // their line is lower and stands higher in its box; down to half the floor.)
        var onPictures = clear.beside.length && tall.out > 0.5 && shrink * 0.8 >= seen(scale);
        if (!(high - 0.5 > r.h) && !onPictures) break;
        shrink *= (high - 0.5 > r.h ? r.h / high : 0.8) * 0.98;
        apply(scale, mode);
      }
      // In an event row, and beside the marks of a shoot-out, the name gives way.
      if (mode === ONE && !lines && (marks.length || el.matches(HISTORY) || el.closest(HISTORY))) {
        // (On one line, where its name gives way, the name is all its words again.)
        if (unwrap(el, '.kx_event')) quiet();
        var name = nameOf(el);
        if (name) {
          var alone = lettersFit();
          if (giveWay(name, scale)) {
            beside = alone;
            return;
          }
          restore(name, 'kxFit', OWN);
        }
      }
      // (A line that holds a number is cut by letters of its own, before the number rather than
      // through it, at its own end: a right-to-left one on its left.)
      var digits = mode === ONE && /\d/.test(el.textContent);
      if (mode === ONE) {
        if (cs.overflowX === 'hidden' && cs.textOverflow === 'ellipsis' && !digits) return;
        if (cs.display === 'inline') {
          set(el, 'display', 'inline-block');
          set(el, 'verticalAlign', 'top');
        }
      }
      // The widest its room lets it be, with its own padding and border where they count in, and
      // hiding what overflows it: set before its "…" is placed, so the lines that placing judges
      // are those it is drawn with. (Set after, a width read to the part of a pixel, a 64th
      // narrower than the room the browser had laid the lines out in, wrapped a last line that
      // had just fitted onto a third, out of sight below a box of two.)
      var edges = cs.boxSizing !== 'border-box' ? 0 :
                  px(cs.paddingLeft) + px(cs.paddingRight) + px(cs.borderLeftWidth) + px(cs.borderRightWidth);
      set(el, 'maxWidth', r.w + edges + 'px');
      set(el, 'overflow', 'hidden');
      if (mode !== ONE || digits) {
        endOnItsLeft();
        var k = stretch(el);
        // (One line at its smallest size is as high whatever its letters: only their width tells.
        // Judged by its height too, letters whose boxes stand over a line of its box by themselves
        // (a one-line box as high as its line) fitted at no count, and the name showed "…" alone.)
        yield* ellipsize(el, function () { return !(over(mode === ONE) > 1); },
                         cutPlaces(el, r.w * k.x, mode === ONE ? Infinity : (r.h + 0.5) * k.y, k.x));
      }
      set(el, 'textOverflow', 'ellipsis');
      if (mode === ONE) centreLetters(el);
    };
    // A line that its own box now cuts has its letters in the middle of that box, which hides no
    // more of them at its top than at its bottom. (A bold name's letters, whose boxes stand over
    // a line as high as the box by themselves, stood 2 px over its top and level with its
    // bottom: the box hid their top, and the "…" with it.) The box keeps its height and place.
    var centreLetters = function (e) {
      var at = lettersAt(e), own = e.getBoundingClientRect(), ky = stretch(e).y;
      if (!(at.bottom > at.top)) return;
      var off = ((own.top + own.bottom) - (at.top + at.bottom)) / 2 / ky;
      if (!(Math.abs(off) > 0.25)) return;
      var c = getComputedStyle(e), line = c.lineHeight === 'normal' ? 0 : px(c.lineHeight);
      if (!(line > 0) || c.boxSizing === 'border-box') return;
      set(e, 'height', px(c.height) + 'px');
      set(e, 'lineHeight', Math.max(1, line + 2 * off) + 'px');
      // (A box that does not take its height so, or letters it does not move so, stay as they were.)
      var now = lettersAt(e), then = e.getBoundingClientRect();
      if (Math.abs(then.top - own.top) > 0.25 || Math.abs(then.bottom - own.bottom) > 0.25 ||
          Math.abs((then.top + then.bottom) - (now.top + now.bottom)) / 2 > 0.5 * ky) {
        ['height', 'lineHeight'].forEach(function (p) { e.style[p] = JSON.parse(e.dataset.kxFit)[p]; });
      }
    };

    // A text of several lines with marks after its name: the marks give way, down to half the
    // floor, and where that is not enough the name ends in "…" on the last line the box holds
    // with them. Whether it then fits so (not where the marks made smaller fit on one line).
    var cutName = function* (mode, scale) {
      apply(scale, mode);
      for (var i = 0; i < 8 && over() > 1 && shrink * 0.75 >= seen(scale); ++i) {
        shrink *= 0.75;
        apply(scale, mode);
      }
      // (Where smaller marks are enough on one line, they give way there, where the text keeps
      // the line of its design.)
      if (!(over() > 1)) {
        layout(ONE);
        apply(scale, ONE);
        var onOne = !(over() > 1);
        layout(mode);
        apply(scale, mode);
        return !onOne;
      }
      var name = markedName(el);
      if (!name) return false;
      wasCut = true;
      endOnItsLeft();
      var k = stretch(el);
      yield* ellipsize(name, function () { return !(over() > 1); }, cutPlaces(name, r.w * k.x, (r.h + 0.5) * k.y, k.x));
      if (!(over() > 1)) {
        // (A name cut whatever the marks' size, a word wider than its box, leaves them the size
        // its lines have room for.)
        for (var was = shrink, larger = 1; larger > was + 0.001; larger *= 0.75) {
          shrink = larger;
          apply(scale, mode);
          if (!(over() > 1)) return true;
          yield;
        }
        shrink = was;
        apply(scale, mode);
        return true;
      }
      unclip(el);
      wasCut = false;
      keepDirection();
      return false;
    };

    // One line or several: lines of its own (a break, a paragraph, a row of a cell), or a box
    // that holds two lines of the design, make a text of several lines (a box that takes the
    // size of its text is measured with the text on one line).
    var lines = !!el.querySelector('br, p, div') || !!PARAGRAPH[el.id];
    var nowrap = s.whiteSpace === 'nowrap' || s.whiteSpace === 'pre';
    layout(lines ? LINES : ONE);
    // A line break in a box that holds one line even at the smallest size stands as a blank (a
    // name of two lines, from the phone, on a strip one line high).
    if (lines && !PARAGRAPH[el.id] && !el.querySelector('p, div') &&
        r.h + 0.5 < twoLines()) {
      blankBreaks(el);
      lines = false;
      layout(ONE);
    }
    // Lines of its own in a box made for one line of the design stand close, as wrapped ones.
    tight = lines && r.h < 2 * line - 0.5;
    // A number keeps to one line.
    var oneLine = !lines && (number || nowrap || r.h < 2 * line - 0.5);
    if (!lines && !oneLine) layout(LINES);
    if (r.w <= 0 || r.h <= 0) return null;  // a box that is not laid out yet (or hidden)

    // Marks alone (a shoot-out as the match panel writes it: the names put aside, each mark added
    // to the empty field): no letters hold them at the floor. They are made smaller as a whole,
    // their blanks and lines with them, to the largest size that fits on their line, down to half
    // the floor high; onto the lines their box holds where that shows them a quarter larger or one
    // line cannot hold them; and only where even those cannot hold them at half the floor,
    // smaller still, whichever way shows them larger: every mark whole.
    if (marks.length && !el.textContent.trim()) {
      alone = true;
      var tallest = marks.reduce(function (most, m) { return Math.max(most, m.h); }, 0);
      var halfHigh = Math.min(1, floor / 2 / tallest);
      if (main.font > 0) blanks = Math.min(1, tallest / 0.8 / main.font);
      floor = 0;
      least = 0.001;
      top = Math.min(1, cap || 1);
      if (lines) blankBreaks(el);
      lines = tight = false;
      layout(ONE);
      var onOne = yield* search(ONE, top, halfHigh);
      if (onOne.fits && onOne.scale >= top) return done(onOne.scale);
      // (On the lines their box holds where that shows them a quarter larger, as a name takes a
      // second line; lines keep clear of a picture under their line, as one line does: the red
      // cards.)
      layout(WRAP);
      var onLines = yield* search(WRAP, top, onOne.fits ? onOne.scale * GAIN : halfHigh);
      if (onLines.fits) return done(onLines.scale);
      if (onOne.fits) {
        layout(ONE);
        apply(onOne.scale, ONE);
        return done(onOne.scale);
      }
      var below = yield* search(WRAP, Math.min(top, halfHigh), 0);
      layout(ONE);
      onOne = yield* search(ONE, Math.min(top, halfHigh), 0);
      if (onOne.fits && onOne.scale >= below.scale) return done(onOne.scale);
      layout(WRAP);
      apply(below.scale, WRAP);
      return done(below.scale);
    }

    if (!oneLine) {
      // (Each minute of an event history on one line with its mark and its name's word beside it,
      // where they fit a line at the smallest size together.)
      if (holdMinutes(el, function (q) { return q.width / stretch(el).x * fontAt(main, least) / main.font > r.w; })) {
        quiet();
        layout(LINES);
      }
      var several = yield* search(LINES, top, 0);
      // A word wider than the box at the smallest size may break at its hyphen rather than end
      // the text in "…".
      if (!several.fits && wider(need(el, box).w) && releaseWords(el)) {
        quiet();
        layout(LINES);
        several = yield* search(LINES, top, 0, true);
      }
      // A block of lines that is its own box and grows with them (a table cell's lines, a row of a
      // list) keeps its display: each line of a cell ends in "…" by itself. One of a height of its
      // own (the VAR decision) ends in "…" on the last line it holds, as a paragraph does: kept
      // as they were, its lines stood far over and under it.
      if (several.fits || (el === box && (el.matches('td, th') || !!el.closest(ROWS)))) return done(several.scale);
      if (!short && shortOf(el)) return yield* fitSteps(el, cap, true);
      if (!marks.length) {
        yield* cut(LINES, cutAt);
        return done(cutAt);
      }
      // Lines too many for their box, with marks (a shoot-out's): the marks give way first; where
      // that is not enough the text stands on one line, where its name gives way.
      for (var i = 0; i < 8 && over() > 1 && shrink * 0.75 >= seen(cutAt); ++i) {
        shrink *= 0.75;
        apply(cutAt, LINES);
      }
      if (!(over() > 1)) return done(cutAt);
      shrink = 1;
      if (lines) blankBreaks(el);
      lines = tight = false;
      layout(ONE);
    }
    var one = yield* search(ONE, top, 0);
    if (one.fits && one.scale >= top) return done(one.scale);
    // A number is never cut: where it does not fit at the floor, it goes below it as far as its
    // box needs.
    if (number) {
      if (!one.fits) {
        floor = 0;
        least = Math.min(least, 1 / Math.max(1, largest));
        one = yield* search(ONE, one.scale, 0);
      }
      apply(one.scale, ONE);
      return done(one.scale);
    }
    // A second line, where the box has the height for one at a readable size (and no picture
    // under the text's line, which another line would run into; but a shoot-out's marks take
    // lines that keep clear of it rather than fall below half the floor).
    if (r.h + 0.5 >= twoLines() && (!clear.under || marks.length)) {
      layout(WRAP);
      // (Held at its side's size, it wraps where that brings it to that size: both sides at one.)
      var gain = one.scale * GAIN;
      if (cap) gain = Math.min(gain, top);
      var wrapped = yield* search(WRAP, top, one.fits ? gain : 0);
      if (wrapped.fits && (!one.fits || wrapped.scale >= gain - 0.001)) return done(wrapped.scale);
      // A word wider than the box at the smallest size ("Mönchengladbach-Rheydt") may break at
      // its hyphen rather than end the text in "…".
      var wide = wider(need(el, box).w);
      if (!one.fits && wide && releaseWords(el)) {
        quiet();
        layout(WRAP);
        wrapped = yield* search(WRAP, top, 0, true);
        if (wrapped.fits) return done(wrapped.scale);
        wide = wider(need(el, box).w);
      }
      // Lines too many for the box end in "…" on the last; a word wider than the box ends the
      // text on one line, as does a text with marks beside its name (the name gives way).
      if (!one.fits && (!wide || (marks.length && !el.matches(HISTORY) && !el.closest(HISTORY)))) {
        if (!short && shortOf(el)) return yield* fitSteps(el, cap, true);
        if (!marks.length) {
          yield* cut(WRAP, cutAt);
          return done(cutAt);
        }
        // With marks (a shoot-out's) after it, on its lines: the marks give way first, to half
        // the floor; then the name ends in "…" where they leave it room, every mark after it.
        if (!el.matches(HISTORY) && !el.closest(HISTORY) && (yield* cutName(WRAP, cutAt))) return done(cutAt);
        shrink = 1;
      }
      // (On one line no word is held together.)
      if (releaseWords(el)) quiet();
      layout(ONE);
    }
    if (!one.fits && !short && shortOf(el)) return yield* fitSteps(el, cap, true);
    var at = one.fits ? one.scale : cutAt;
    apply(at, ONE);
    if (!one.fits) yield* cut(ONE, at);
    return done(at);
  }

  // The texts that keep one size: the same part of the pages (a class, an id) on either side.
  function role(el) {
    var name = el.id || (el.tagName + '.' + (el.className || ':' + (el.cellIndex >= 0 ? el.cellIndex : '')));
    return name.replace(/(^|_)(home|guest|in|out|normal|win)(?=_|$)/g, '$1*');
  }

  // The rows of a list shrink together: every size in them by the same part, until the last row
  // ends inside the list's frame and on the board. The part never takes a text below the floor;
  // the rows that still do not fit then give way to a row of the list's own style that says how
  // many are left out ("… +6"): the last rows of a list, the first of an event history (its
  // newest events are the ones that count).
  function frameOf(row) {
    return row.tagName === 'TR' ? (row.closest('table') || row).parentElement : row.parentElement;
  }
  function rowsOf(frame) {
    return Array.prototype.filter.call(frame.querySelectorAll(ROWS), function (row) { return frameOf(row) === frame && listRow(row); });
  }
  function hasContent(row) { return !!row.textContent.trim() || !!row.querySelector('img'); }
  // A title over the rows (a row of head cells) is no row of the list's own.
  function isTitle(row) { return row.tagName === 'TR' && !row.querySelector('td') && !!row.querySelector('th'); }

  // The row that says how many rows are left out is the first of them: its pictures hidden, its
  // longest text says "… +6", its other texts are empty. (A row of its own, it keeps the sizes and
  // entrance of the rows beside it.) Its texts are put back before the list fits again.
  function makeSign(row) {
    var texts = allText(row), longest = null;
    row.kxSign = texts.map(function (n) { return [n, n.data]; });
    row.classList.add('kx_more');
    texts.forEach(function (n) {
      if (!longest || n.data.trim().length > longest.data.trim().length) longest = n;
      n.data = '';
    });
    row.querySelectorAll('img').forEach(function (img) { setStyle(img, 'kxList', LIST, 'display', 'none'); });
    if (!longest) longest = (row.querySelector('td, th') || row).appendChild(document.createTextNode(''));
    return longest;
  }
  function unmakeSign(row) {
    if (!row.kxSign) return;
    allText(row).forEach(function (n) { if (!row.kxSign.some(function (k) { return k[0] === n; })) n.remove(); });
    row.kxSign.forEach(function (k) { k[0].data = k[1]; });
    delete row.kxSign;
    row.classList.remove('kx_more');
  }
  // How many rows of each list are shown, of how many, where some are left out.
  var leftOut = new Map();
  function leaveOut(frame, rows, bottom, limit) {
    var newest = rows[0].matches(NEWEST), order = newest ? rows : rows.slice().reverse();
    var sign = null, text = null, gone = 0;
    for (var i = 0; i < order.length; ++i) {
      if (sign) {
        unmakeSign(sign);
        setStyle(sign, 'kxList', LIST, 'display', 'none');
        sign = null;
      }
      if (!isTitle(order[i])) ++gone;
      if (isTitle(order[i]) && i + 1 < order.length) {
        setStyle(order[i], 'kxList', LIST, 'display', 'none');
        continue;
      }
      sign = order[i];
      text = makeSign(sign);
      text.data = '\u2026 +' + gone;
      if (!(bottom() > limit + 0.5)) break;
    }
    quiet();
    var total = rows.filter(function (r) { return !isTitle(r); }).length;
    leftOut.set(frame, [total - gone, total]);
  }

  function fitList(frame) {
    leftOut.delete(frame);
    var rows = rowsOf(frame);
    rows.forEach(unmakeSign);
    quiet();
    var all = [];
    rows.forEach(function (row) {
      all.push(row);
      row.querySelectorAll('*').forEach(function (e) { if (!isStandIn(e)) all.push(e); });
    });
    frame.querySelectorAll('table').forEach(function (t) { if (all.indexOf(t) < 0) all.push(t); });
    // (The fit of a text, made over the list's sizes, is undone first.)
    rows.forEach(function (row) { if (isSlot(row)) restoreText(row); });
    all.forEach(function (e) { if (isSlot(e)) restoreText(e); });
    all.forEach(function (e) { restore(e, 'kxList', LIST); });
    // The rows with something in them are the list's; an empty one (a grid's unused row, a bar of
    // colour) shrinks with them but is no row left out: where it ends past the list's frame it
    // is not shown.
    var listed = rows.filter(hasContent);
    if (!listed.length) return;
    var fs = getComputedStyle(frame), fp = place(frame);
    var limit = fp.top + frame.clientTop + px(fs.paddingTop) + frame.clientHeight - px(fs.paddingBottom);
    limit = Math.min(limit, window.innerHeight);
    var bottom = function () {
      return listed.reduce(function (m, row) { return row.offsetParent ? Math.max(m, place(row).bottom) : m; }, -Infinity);
    };
    var hideEmpty = function () {
      rows.forEach(function (row) {
        if (listed.indexOf(row) < 0 && row.offsetParent && place(row).bottom > limit + 0.5)
          setStyle(row, 'kxList', LIST, 'display', 'none');
      });
      quiet();
    };
    var start = listed.reduce(function (m, row) { return Math.min(m, place(row).top); }, Infinity);
    var end = bottom();
    if (!(end > limit + 0.5)) return hideEmpty();
    // Every size of an element shrinks by the part the rows do, but no less than the letters in
    // it, which stop at the floor.
    var floor = floorPx();
    // Only an element whose letters have a size of their own is given one; the others follow.
    var owns = function (e) {
      return rows.indexOf(e) >= 0 || e.tagName === 'TABLE' || getComputedStyle(e).fontSize !== getComputedStyle(e.parentElement).fontSize;
    };
    var design = all.map(function (e) {
      var c = getComputedStyle(e), font = px(c.fontSize), own = owns(e), stop = 0, letters = 0;
      textNodes(e).forEach(function (n) {
        var at = Math.min(1, floor / px(getComputedStyle(n.parentElement).fontSize));
        stop = Math.max(stop, at);
        // The letters whose size follows this element's.
        for (var o = n.parentElement; o && o !== e && !(all.indexOf(o) >= 0 && owns(o)); o = o.parentElement);
        if (o === e) letters = Math.max(letters, at);
      });
      return { e: e, font: font, stop: stop, letters: letters, own: own, line: c.lineHeight === 'normal' ? 0 : px(c.lineHeight),
               ownLine: own || c.lineHeight !== getComputedStyle(e.parentElement).lineHeight, height: px(c.height), min: px(c.minHeight),
               mt: px(c.marginTop), mb: px(c.marginBottom), pt: px(c.paddingTop), pb: px(c.paddingBottom),
               top: c.position === 'absolute' ? px(c.top) : null,
               spacing: e.tagName === 'TABLE' ? c.borderSpacing.split(' ').map(px) : null };
    });
    var apply = function (k) {
      design.forEach(function (d) {
        var set = function (p, v) { setStyle(d.e, 'kxList', LIST, p, v); };
        var r = Math.max(k, d.stop), f = Math.max(k, d.letters);
        if (d.own) set('fontSize', d.font * f + 'px');
        if (d.line && d.ownLine) set('lineHeight', d.line * f + 'px');
        if (!/^(SPAN|TABLE|TR|BR)$/.test(d.e.tagName)) set('height', d.height * r + 'px');
        if (d.min) set('minHeight', d.min * r + 'px');
        if (d.mt) set('marginTop', d.mt * r + 'px');
        if (d.mb) set('marginBottom', d.mb * r + 'px');
        if (d.pt) set('paddingTop', d.pt * r + 'px');
        if (d.pb) set('paddingBottom', d.pb * r + 'px');
        if (d.top) set('top', d.top * r + 'px');
        if (d.spacing && d.spacing.length === 2) set('borderSpacing', d.spacing[0] + 'px ' + d.spacing[1] * r + 'px');
      });
    };
    var k = 1;
    var least = smallest();
    for (var i = 0; i < 12 && end > limit + 0.5 && k > least; ++i) {
      k = Math.max(least, k * (limit - start) / (end - start) * 0.995);
      apply(k);
      var was = end;
      end = bottom();
      if (end > was - 0.5) break;  // every letter at the floor: the rows shrink no more
    }
    // The rows the frame has no room for even at the floor.
    if (bottom() > limit + 0.5) leaveOut(frame, listed, bottom, limit);
    hideEmpty();
  }

  // What the page tells the program that shows it: how many rows of its lists it shows, of how
  // many, when it leaves some out ("9/12"); nothing when it shows them all.
  function report() {
    var shown = 0, total = 0;
    leftOut.forEach(function (n, frame) {
      if (!frame.isConnected) return leftOut.delete(frame);
      shown += n[0];
      total += n[1];
    });
    var root = document.documentElement, now = total > shown ? shown + '/' + total : null;
    if (root.getAttribute('data-kx-report') === now) return;
    if (now === null) root.removeAttribute('data-kx-report');
    else root.setAttribute('data-kx-report', now);
  }

  var pending = null, pendingLists = null;
  // What the fitting cost (for the figures of the program's benchmark): the milliseconds of the
  // last frame's fitting and of the dearest one text's fit in it, and of the dearest text's fit
  // since the page loaded; and the latest a frame's fitting let a further step of a dear group
  // begin, from the frame's start, since the page loaded (below its budget of a frame).
  var cost = { frame: 0, text: 0, most: 0, late: 0, budget: 0 };
  // What the last fit of a text found by itself, and the size of its group it holds it at (none).
  var natural = new WeakMap(), heldAt = new WeakMap();
  // A group of texts whose fit took more than DEAR milliseconds last time (a long name) is dear.
  // On the screen, a dear group written anew is fitted in steps over the frames after the frame
  // of the texts written with it, BUDGET milliseconds of a frame, hidden until it is done; one at
  // a time, and the page is left as long again before the next: a clock or a score written
  // meanwhile is drawn without waiting for it, however slow the machine. (A dear group that is
  // not new, its box resized, fits at once, in a frame of its own. A page made ready out of sight
  // fits all at once: it is shown after a few frames.)
  var DEAR = 8, BUDGET = 8;
  cost.budget = BUDGET;
  var spent = {}, dearEnd = 0, dearCost = 0;
  // The dear group under way: its key, members and texts to fit, its steps, the writes it began
  // after.
  var job = null;
  // The texts written anew since their last fit, how many writes each text has had, and the text
  // each read after its last fit (markup put round it, the same text, is nothing new).
  var written = new Set(), writes = new WeakMap(), left = new WeakMap();
  // A text fitted over frames is hidden meanwhile, and its look on the screen stays in sight: a
  // copy of the text as it was last drawn (its stand-in, of class kx_standin, without its name, so
  // no write reaches it), standing where it stood, is swapped for the new fit in the frame the fit
  // is done. No frame shows its box empty. (The nodes each text in sight held before its first
  // write since, kept for its stand-in.)
  var standIns = new Map(), before = new Map();
  function isStandIn(e) { return !!e.closest('.kx_standin'); }
  function hide(el) {
    keepInSight(el);
    setStyle(el, 'kxWait', ['visibility'], 'visibility', 'hidden');
  }
  function show(el) {
    restore(el, 'kxWait', ['visibility']);
    before.delete(el);
    var copy = standIns.get(el);
    if (!copy) return;
    standIns.delete(el);
    copy.remove();
    quiet();
  }
  // Where a text's letters and pictures are drawn on the screen.
  function inkBox(e) {
    var l = Infinity, t = Infinity, r = -Infinity, b = -Infinity, q = document.createRange();
    var add = function (x) {
      if (!(x.width > 0 || x.height > 0)) return;
      l = Math.min(l, x.left); t = Math.min(t, x.top); r = Math.max(r, x.right); b = Math.max(b, x.bottom);
    };
    allText(e).forEach(function (n) {
      if (!n.data.trim()) return;
      q.selectNodeContents(n);
      Array.prototype.forEach.call(q.getClientRects(), add);
    });
    e.querySelectorAll('img').forEach(function (img) { add(img.getBoundingClientRect()); });
    return r > l ? { left: l, top: t } : null;
  }
  function keepInSight(el) {
    if (standIns.has(el) || el.dataset.kxWait || !el.parentNode || el.matches('td, th') || listRow(el) === el) return;
    var old = before.get(el);
    before.delete(el);
    // (A text written since its last fit whose look before is not known, and one never fitted, are
    // left hidden.)
    if ((written.has(el) && !old) || !left.has(el)) return;
    var now = null;
    if (old) {
      // Its look on the screen, for a moment: the nodes it held then, with the styles of its fit.
      now = Array.prototype.slice.call(el.childNodes);
      now.forEach(function (n) { el.removeChild(n); });
      old.forEach(function (n) { el.appendChild(n); });
    }
    var rect = el.getBoundingClientRect(), ink = inkBox(el), k = stretch(el.parentElement);
    var copy = el.cloneNode(false);
    Array.prototype.slice.call(el.childNodes).forEach(function (n) { copy.appendChild(old ? n : n.cloneNode(true)); });
    if (now) now.forEach(function (n) { el.appendChild(n); });
    if (rect.width > 0 || rect.height > 0) {
      copy.removeAttribute('name');
      copy.classList.add('kx_standin');
      copy.setAttribute('aria-hidden', 'true');
      var c = copy.style;
      c.position = 'absolute';
      c.margin = '0';
      c.left = '0px';
      c.top = '0px';
      c.boxSizing = 'border-box';
      c.width = rect.width / k.x + 0.5 + 'px';
      c.pointerEvents = 'none';
      el.parentNode.insertBefore(copy, el.nextSibling);
      // (Moved by what its letters stand apart from where they stood.)
      var at = inkBox(copy), was = ink && at ? ink : rect, is = ink && at ? at : copy.getBoundingClientRect();
      c.left = (was.left - is.left) / k.x + 'px';
      c.top = (was.top - is.top) / k.y + 'px';
      standIns.set(el, copy);
    }
    quiet();
  }
  // A text that waits for a later frame: hidden where it is new, as it may not fit yet.
  function wait(el) {
    if (written.has(el)) hide(el);
    later(el);
  }
  // Takes steps to their end, at once.
  function finish(steps) {
    for (var r = steps.next(); !r.done; r = steps.next());
    return r.value;
  }
  // A text's fit, timed by the steps it takes (not the frames between).
  function* timedSteps(el, cap) {
    var steps = fitSteps(el, cap), took = 0, r;
    for (;;) {
      var t0 = performance.now();
      r = steps.next();
      took += performance.now() - t0;
      if (r.done) break;
      yield;
    }
    cost.text = Math.max(cost.text, took);
    cost.most = Math.max(cost.most, cost.text);
    left.set(el, el.textContent);
    return r.value;
  }
  // Each text of a list or side with the others: all take the size the smallest needs.
  // (A text that cannot fit even at its smallest size does not take the others down with it: it
  // ends in "…" at the size the others need. A name that gives way only to the marks or the
  // minute beside it, its letters fitting by themselves, needs its size as one that fits.)
  // Fitted over frames (seen: how many writes each text had when it began), each text is hidden
  // while it is fitted, and one written meanwhile stays hidden: it waits for a fit of its own.
  function* fitGroupSteps(members, texts, seen) {
    var inSteps = !!seen;
    // (A text that has not changed keeps what its last fit found, and, where the size of its
    // group is the same, what its last fit made of it.)
    var parts = [];
    for (var i = 0; i < members.length; ++i) {
      var el = members[i];
      if (!texts.has(el) && natural.has(el)) {
        parts.push(natural.get(el));
        continue;
      }
      if (inSteps) hide(el);
      var p = yield* timedSteps(el);
      natural.set(el, p);
      heldAt.set(el, null);
      parts.push(p);
    }
    // (Marks alone and a side with letters hold each other to no size, as the part of a design's
    // size of marks is no part of its letters' (held at the size of a name beside its marks, the
    // other side's marks alone stood below half the floor): where both sides have letters, or both
    // have none, the sides keep one size.)
    var sizeOf = function (alone) {
      var same = parts.filter(function (p) { return p && !!p.alone === alone; });
      var whole = same.filter(function (p) { return !p.cut || p.beside; });
      return (whole.length ? whole : same).reduce(function (m, p) { return Math.min(m, p.scale); }, 1);
    };
    for (i = 0; i < members.length; ++i) {
      // A text larger than its group needs takes the group's size; one that is cut even at its
      // smallest size is cut there, at its own floor (in a list, at the size of the list).
      var q = parts[i], size = q ? sizeOf(!!q.alone) : 1;
      var cap = q && (q.scale > size + 0.001 || (q.cut && q.scale < size - 0.001 && listRow(members[i]))) ? size : null;
      if (heldAt.get(members[i]) !== cap) {
        if (inSteps) hide(members[i]);
        yield* timedSteps(members[i], cap);
        heldAt.set(members[i], cap);
      }
    }
    members.forEach(function (el, i) {
      if (seen && (writes.get(el) || 0) !== seen[i]) return;
      written.delete(el);
      show(el);
    });
  }
  // Whether every fit so far ran with the page's fonts loaded, none loading before or after it
  // (the fonts' state can read loaded a frame before their promise settles).
  var fontsAtFit = true;
  function fontsLoaded() { return !document.fonts || document.fonts.status === 'loaded'; }
  function flush() {
    var began = performance.now(), fontsBefore = fontsLoaded();
    letterBoxes.clear();
    var texts = pending, lists = pendingLists;
    pending = null;
    pendingLists = null;
    cost.text = 0;
    // The group under way starts anew where a text of it was written meanwhile, or a list it
    // stands in is to fit again.
    if (job && (job.members.some(function (el, i) {
                  return !el.isConnected || (job.texts.has(el) && (writes.get(el) || 0) !== job.seen[i]);
                }) ||
                Array.from(lists).some(function (frame) { return frame.contains(job.members[0]); }))) {
      job.steps.return();
      job.texts.forEach(function (el) { texts.add(el); });
      job = null;
    }
    lists.forEach(function (frame) {
      if (!frame.isConnected) return;
      fitList(frame);
      frame.querySelectorAll(SLOTS).forEach(function (e) { if (isSlot(e)) texts.add(e); });
    });
    if (lists.size) report();
    texts.forEach(function (el) {
      if (!el.isConnected) return;
      var box = boxOf(el);
      fittedSizes.set(box, boxSize(box));
    });
    var groups = {};
    texts.forEach(function (el) {
      var key = role(el);
      if (!groups[key]) {
        groups[key] = [];
        document.querySelectorAll(SLOTS).forEach(function (e) { if (isSlot(e) && role(e) === key) groups[key].push(e); });
      }
    });
    // (The shortest first: a clock or a score never waits for a long name.)
    var weight = function (key) {
      return groups[key].reduce(function (m, el) { return m + (texts.has(el) ? el.textContent.length : 0); }, 0);
    };
    var keys = Object.keys(groups).sort(function (a, b) { return weight(a) - weight(b); });
    var onScreen = !document.documentElement.hasAttribute('data-kx-hold');
    var has = function (el) { return texts.has(el); };
    keys.forEach(function (key, i) {
      var members = groups[key], changed = members.filter(has);
      // (A text of the group under way, written or its box resized since it began, waits for it.)
      if (job && job.key === key) return changed.forEach(wait);
      var dear = onScreen && spent[key] > DEAR, t0 = performance.now();
      if (dear && (job || i > 0 || t0 - dearEnd < dearCost)) return changed.forEach(wait);
      if (dear && changed.some(function (el) { return written.has(el); })) {
        changed.forEach(function (el) { if (written.has(el)) hide(el); });
        job = { key: key, members: members, texts: new Set(changed), took: 0,
                seen: members.map(function (el) { return writes.get(el) || 0; }) };
        job.steps = fitGroupSteps(members, job.texts, job.seen);
        return;
      }
      finish(fitGroupSteps(members, texts, null));
      spent[key] = performance.now() - t0;
      if (dear) {
        dearEnd = performance.now();
        dearCost = spent[key];
      }
    });
    // The group under way goes on for the rest of the frame's time, a step at least.
    if (job) {
      // (The look at the clock that lets a further step go is the one the figures keep.)
      var r, first = true, now = began;
      do {
        if (!first) cost.late = Math.max(cost.late, now - began);
        first = false;
        var step = performance.now();
        r = job.steps.next();
        now = performance.now();
        job.took += now - step;
      } while (!r.done && now - began < BUDGET);
      if (r.done) {
        spent[job.key] = dearCost = job.took;
        dearEnd = performance.now();
        job = null;
      } else later();
    }
    written.forEach(function (el) { if (!el.isConnected) written.delete(el); });
    before.forEach(function (nodes, el) { if (!el.isConnected) before.delete(el); });
    standIns.forEach(function (copy, el) {
      if (el.isConnected) return;
      standIns.delete(el);
      copy.remove();
    });
    // Whatever the fit changed itself is no news (a word held together and let go again where it
    // is wider than its box at the smallest size: taken for a write, it was fitted every frame).
    quiet();
    if (!fontsBefore || !fontsLoaded()) fontsAtFit = false;
    cost.frame = performance.now() - began;
  }
  // (No text: a frame for the group under way.)
  function later(el, list) {
    if (!pending) {
      pending = new Set();
      pendingLists = new Set();
      requestAnimationFrame(flush);
    }
    if (el) (list ? pendingLists : pending).add(el);
  }

  function slots() {
    return Array.prototype.filter.call(document.querySelectorAll(SLOTS), isSlot);
  }

  function fitAll() {
    watch();
    document.querySelectorAll(ROWS).forEach(function (row) { if (listRow(row) && frameOf(row)) later(frameOf(row), true); });
    // (A list whose rows are gone left nothing out.)
    leftOut.forEach(function (n, frame) { later(frame, true); });
    slots().forEach(function (el) { later(el); });
  }

  // A box that changes its size fits its text again. Its size when its texts were last fitted is
  // kept: a report of the same size is no news (the observer's first report of every box, made
  // in the frame of the first fit, fitted the whole board a second time over several frames).
  var watched = new WeakSet();
  var fittedSizes = new WeakMap();
  function boxSize(box) {
    var r = box.getBoundingClientRect();
    return {w: r.width, h: r.height};
  }
  function sizeAsFitted(box) {
    var was = fittedSizes.get(box);
    if (!was) return false;
    var now = boxSize(box);
    return Math.abs(now.w - was.w) < 0.01 && Math.abs(now.h - was.h) < 0.01;
  }
  var sizes = typeof ResizeObserver === 'function' ? new ResizeObserver(function (entries) {
    entries.forEach(function (e) {
      if (sizeAsFitted(e.target)) return;
      if (isSlot(e.target)) later(e.target);
      for (var c = e.target.firstElementChild; c; c = c.nextElementSibling) if (isSlot(c)) later(c);
    });
  }) : null;
  function watch() {
    if (!sizes) return;
    slots().forEach(function (el) {
      var box = boxOf(el);
      if (box && !watched.has(box)) {
        watched.add(box);
        sizes.observe(box);
      }
    });
  }

  function holdsPicture(nodes) {
    return Array.prototype.some.call(nodes, function (n) {
      return n.nodeType === 1 && (n.tagName === 'IMG' || !!n.querySelector('img'));
    });
  }
  function holdsRow(nodes) {
    return Array.prototype.some.call(nodes, function (n) {
      return n.nodeType === 1 && (n.matches(ROWS) || !!n.querySelector(ROWS));
    });
  }

  // A new text or picture from the board window; a list with new rows.
  function changed(records) {
    var all = false;
    records.forEach(function (rec) {
      if (holdsPicture(rec.addedNodes) || holdsPicture(rec.removedNodes)) all = true;
      if (holdsRow(rec.addedNodes) || holdsRow(rec.removedNodes)) all = true;
      for (var n = rec.target; n; n = n.parentNode) {
        if (isSlot(n)) {
          // (What a text in sight held before its first write since it was drawn: its stand-in's.)
          if (rec.type === 'childList' && rec.target === n && !before.has(n) && !standIns.has(n) && !n.dataset.kxWait &&
              left.has(n))
            before.set(n, Array.prototype.slice.call(rec.removedNodes));
          if (n.textContent !== left.get(n)) {
            written.add(n);
            writes.set(n, (writes.get(n) || 0) + 1);
          }
          later(n);
          break;
        }
        if (n.nodeType === 1 && n.matches('table, body')) break;
      }
    });
    if (all) fitAll();
  }

  var started = false;
  function start() {
    started = true;
    observer = new MutationObserver(changed);
    observer.observe(document.body, { childList: true, characterData: true, subtree: true });
    fitAll();
    // (Fonts that were ready before the fit ran give it nothing new.)
    if (document.fonts && document.fonts.ready) document.fonts.ready.then(function () { if (!fontsAtFit) fitAll(); });
    // A font that a new text needs may load after the page's fonts were ready.
    if (document.fonts && document.fonts.addEventListener) document.fonts.addEventListener('loadingdone', fitAll);
    // A picture that has loaded may stand over a text.
    document.addEventListener('load', function (e) { if (e.target.tagName === 'IMG') fitAll(); }, true);
    window.addEventListener('resize', fitAll);
    window.addEventListener('load', fitAll);
  }

  // The board stands at its window's origin. What stands past its edges (a logo half outside, an
  // entrance from beyond one) is clipped, yet the engine may still scroll the document over it,
  // and the whole board then stands shifted, a part of it out of sight. A scroll is set back
  // before its frame is drawn (the scroll event runs in the frame's own steps, before its paint).
  window.addEventListener('scroll', function () { if (window.scrollX || window.scrollY) window.scrollTo(0, 0); });

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();

  // For the pages' own scripts: fit one element or every text again.
  window.kxFit = function (el) { if (el) later(el); else fitAll(); };
  // Whether a fit is still to come (the page has not started fitting, or texts wait for the next
  // frame): what shows is not yet what the fitting makes of it.
  window.kxFit.busy = function () { return !started || pending !== null || job !== null; };
  window.kxFit.cost = cost;
})();

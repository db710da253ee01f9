// Every board page loads this: the texts of a board (team and player names, clock, scores,
// titles, info lines) keep inside their boxes. A text whose box holds one line of the design
// stays on one line; a text that is larger than its box is made smaller, font size and line
// height together, until it fits, but never below a readable part of the design's size: a line
// that still does not fit then ends in an ellipsis. A text that fits keeps the size of its design.
// It fits again whenever the board window writes a new text, a box changes its size (an
// entrance animation, a new window size) and whenever a font of the page has loaded.
(function () {
  'use strict';

  // The text slots of the pages; histories and the effect text keep the design's own rules.
  var SLOTS = '[id^="text_"], #info_text, .player_in_name, .player_out_name';
  var SKIP = { text_kick: 1, text_team_home_event: 1, text_team_guest_event: 1, text_panel_back: 1 };
  // The info text is a paragraph: it may run over the lines of its area.
  var PARAGRAPH = { info_text: 1 };
  var SMALLEST = 0.4;  // readable: never below this part of the design's size

  function isSlot(el) {
    return el && el.nodeType === 1 && el.matches(SLOTS) && !SKIP[el.id];
  }

  function px(value) {
    var n = parseFloat(value);
    return isNaN(n) ? 0 : n;
  }

  // The room of a text: the content box of its parent; a name column of a row is a box of its
  // own (its width set by the row, not by its text), in its parent's height.
  var COLUMN = '.player_in_name, .player_out_name';
  function room(el) {
    var box = el.parentElement;
    var s = getComputedStyle(box);
    var r = {
      w: box.clientWidth - px(s.paddingLeft) - px(s.paddingRight),
      h: box.clientHeight - px(s.paddingTop) - px(s.paddingBottom)
    };
    if (el.matches(COLUMN)) {
      var own = getComputedStyle(el);
      r.w = el.clientWidth - px(own.paddingLeft) - px(own.paddingRight);
    }
    return r;
  }

  // What the text takes: the extent of its glyphs, and of its own lines when it is a block. The
  // screen extent is taken back to the page's own units, so an entrance animation that scales the
  // board at that moment does not change what fits.
  function need(el) {
    var range = document.createRange();
    range.selectNodeContents(el);
    var glyphs = range.getBoundingClientRect();
    var rect = el.getBoundingClientRect();
    var k = el.offsetWidth > 0 ? rect.width / el.offsetWidth : 1;
    if (!(k > 0.01)) k = 1;
    var w = glyphs.width, h = glyphs.height;
    if (getComputedStyle(el).display !== 'inline') h = Math.max(h, rect.height);
    return { w: w / k, h: h / k };
  }

  // The styles fit() sets, put back to the design's before every fit.
  var OWN = ['fontSize', 'lineHeight', 'whiteSpace', 'display', 'verticalAlign', 'maxWidth', 'overflow', 'textOverflow'];

  function fit(el) {
    var box = el.parentElement;
    if (!box || !el.isConnected) return;
    var before = el.dataset.kxFit ? JSON.parse(el.dataset.kxFit) : null;
    if (before) {
      OWN.forEach(function (p) { el.style[p] = before[p]; });
      delete el.dataset.kxFit;
    }
    if (!el.textContent.trim() && !el.querySelector('img')) return;
    var kept = {};
    OWN.forEach(function (p) { kept[p] = el.style[p]; });
    var set = function (p, v) { el.dataset.kxFit = JSON.stringify(kept); el.style[p] = v; };

    var s = getComputedStyle(el);
    var font = px(s.fontSize), line = s.lineHeight === 'normal' ? 0 : px(s.lineHeight);
    // A box that cannot hold two lines of the design holds one: its text does not wrap.
    var oneLine = false;
    if (PARAGRAPH[el.id]) {
      oneLine = false;
    } else if (!el.querySelector('br') && s.whiteSpace !== 'nowrap' && s.whiteSpace !== 'pre') {
      set('whiteSpace', 'nowrap');
      oneLine = room(el).h < 2 * (line || font * 1.2) - 0.5;
      if (!oneLine) el.style.whiteSpace = kept.whiteSpace;
    } else {
      oneLine = !el.querySelector('br') && (s.whiteSpace === 'nowrap' || s.whiteSpace === 'pre');
    }
    var r = room(el);
    if (r.w <= 0 || r.h <= 0) return;  // a box that is not laid out yet (or hidden)
    var scale = 1, over = 1;
    for (var i = 0; i < 8; ++i) {
      var n = need(el);
      over = Math.max(n.w / r.w, n.h / r.h);
      if (!(over > 1.005)) break;
      // The lines of an inline text keep the height of its box's own lines, however small the
      // letters: a text of several lines becomes a block of its own lines at the top of the box.
      if (n.h > r.h * 1.005 && el.querySelector('br') && getComputedStyle(el).display === 'inline') {
        set('display', 'inline-block');
        set('verticalAlign', 'top');
        continue;
      }
      if (scale === SMALLEST) break;
      scale = Math.max(SMALLEST, scale / over * 0.99);
      set('fontSize', (font * scale) + 'px');
      if (line) set('lineHeight', (line * scale) + 'px');
    }
    // A line too long even at the smallest readable size ends in an ellipsis inside its box.
    if (over > 1.005 && oneLine && need(el).w > r.w * 1.005) {
      if (getComputedStyle(el).display === 'inline') {
        set('display', 'inline-block');
        set('verticalAlign', 'top');
      }
      set('maxWidth', r.w + 'px');
      set('overflow', 'hidden');
      set('textOverflow', 'ellipsis');
    }
  }

  var pending = null;
  function later(el) {
    if (!pending) {
      pending = new Set();
      requestAnimationFrame(function () {
        var all = pending;
        pending = null;
        all.forEach(fit);
      });
    }
    pending.add(el);
  }

  function fitAll() {
    document.querySelectorAll(SLOTS).forEach(function (el) { if (isSlot(el)) later(el); });
  }

  // A box that changes its size fits its text again.
  var watched = new WeakSet();
  var sizes = typeof ResizeObserver === 'function' ? new ResizeObserver(function (entries) {
    entries.forEach(function (e) {
      for (var c = e.target.firstElementChild; c; c = c.nextElementSibling) if (isSlot(c)) later(c);
    });
  }) : null;
  function watch() {
    if (!sizes) return;
    document.querySelectorAll(SLOTS).forEach(function (el) {
      var box = el.parentElement;
      if (isSlot(el) && box && !watched.has(box)) {
        watched.add(box);
        sizes.observe(box);
      }
    });
  }

  // A new text from the board window.
  function changed(records) {
    records.forEach(function (rec) {
      for (var n = rec.target; n; n = n.parentNode) {
        if (isSlot(n)) { later(n); break; }
        if (n.nodeType === 1 && n.matches('table, body')) break;
      }
    });
  }

  function start() {
    new MutationObserver(changed).observe(document.body, { childList: true, characterData: true, subtree: true });
    watch();
    fitAll();
    if (document.fonts && document.fonts.ready) document.fonts.ready.then(fitAll);
    // A font that a new text needs may load after the page's fonts were ready.
    if (document.fonts && document.fonts.addEventListener) document.fonts.addEventListener('loadingdone', fitAll);
    window.addEventListener('resize', fitAll);
    window.addEventListener('load', function () { watch(); fitAll(); });
  }

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();

  // For the pages' own scripts: fit one element or every text again.
  window.kxFit = function (el) { if (el) fit(el); else fitAll(); };
})();

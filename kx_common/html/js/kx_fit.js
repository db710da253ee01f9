// Every board page loads this: the texts of a board (team and player names, clock, scores,
// titles) keep inside their boxes. A text that is larger than its box is made smaller, font
// size and line height together, until it fits; a text that fits keeps the size of its design.
// It fits again whenever the board window writes a new text, a box changes its size (an
// entrance animation, a new window size) and when the page's fonts have loaded.
(function () {
  'use strict';

  // The text slots of the pages; histories and the effect text keep the design's own rules.
  var SLOTS = '[id^="text_"], #info_text';
  var SKIP = { text_kick: 1, text_team_home_event: 1, text_team_guest_event: 1, text_panel_back: 1 };
  var SMALLEST = 0.2;  // never below a fifth of the design's size: past that, the box cuts

  function isSlot(el) {
    return el && el.nodeType === 1 && el.matches(SLOTS) && !SKIP[el.id];
  }

  function px(value) {
    var n = parseFloat(value);
    return isNaN(n) ? 0 : n;
  }

  // The room inside the box of a text: its parent's content box.
  function room(box) {
    var s = getComputedStyle(box);
    return {
      w: box.clientWidth - px(s.paddingLeft) - px(s.paddingRight),
      h: box.clientHeight - px(s.paddingTop) - px(s.paddingBottom)
    };
  }

  // What the text takes: the extent of its glyphs, and of its own lines when it is a block.
  function need(el) {
    var range = document.createRange();
    range.selectNodeContents(el);
    var glyphs = range.getBoundingClientRect();
    var w = glyphs.width, h = glyphs.height;
    if (getComputedStyle(el).display !== 'inline') h = Math.max(h, el.getBoundingClientRect().height);
    return { w: w, h: h };
  }

  function fit(el) {
    var box = el.parentElement;
    if (!box || !el.isConnected) return;
    el.style.fontSize = '';
    el.style.lineHeight = '';
    if (el.dataset.kxFitBlock) {
      el.style.display = '';
      el.style.verticalAlign = '';
      delete el.dataset.kxFitBlock;
    }
    if (!el.textContent.trim() && !el.querySelector('img')) return;
    var r = room(box);
    if (r.w <= 0 || r.h <= 0) return;  // a box that is not laid out yet (or hidden)
    var s = getComputedStyle(el);
    var font = px(s.fontSize), line = s.lineHeight === 'normal' ? 0 : px(s.lineHeight);
    var scale = 1;
    for (var i = 0; i < 6; ++i) {
      var n = need(el);
      var over = Math.max(n.w / r.w, n.h / r.h);
      if (!(over > 1.005)) break;
      // The lines of an inline text keep the height of its box's own lines, however small the
      // letters: a text of several lines becomes a block of its own lines at the top of the box.
      if (n.h > r.h * 1.005 && el.querySelector('br') && getComputedStyle(el).display === 'inline') {
        el.dataset.kxFitBlock = '1';
        el.style.display = 'inline-block';
        el.style.verticalAlign = 'top';
        continue;
      }
      scale = Math.max(SMALLEST, scale / over * 0.99);
      el.style.fontSize = (font * scale) + 'px';
      if (line) el.style.lineHeight = (line * scale) + 'px';
      if (scale === SMALLEST) break;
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
    window.addEventListener('resize', fitAll);
    window.addEventListener('load', function () { watch(); fitAll(); });
  }

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();

  // For the pages' own scripts: fit one element or every text again.
  window.kxFit = function (el) { if (el) fit(el); else fitAll(); };
})();

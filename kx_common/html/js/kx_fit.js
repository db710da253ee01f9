// Every board page loads this: every text of a board keeps inside its box, by one rule.
// A text whose box holds one line of its design stays on one line; a text of several lines (a
// paragraph, an event history, the lines of a VAR decision) wraps only between words, never
// inside one. A text larger than its box is made smaller as a whole, every size in it by the
// same part, until it fits, but never below a readable part of the design's size: a line that
// still does not fit then ends in an ellipsis. A one-line text keeps the line height of its
// design, so a smaller text stays level with its neighbours. A text keeps clear of a picture
// shown over its box (the team logos beside the info board's lines). A text that fits keeps the
// size of its design. It fits again whenever the board window writes a new text or picture, a
// box changes its size (an entrance animation, a new window size) and whenever a font or a
// picture of the page has loaded.
(function () {
  'use strict';

  // The texts of the pages: the text slots, the cells and rows of the lists and the lines of a
  // VAR decision (its paragraphs fit together). A text holding another one leaves it the fit.
  var SLOTS = '[id^="text_"], [class^="text_"], #info_text, td, th, .referee, .assistant, .player_in_name, ' +
              '.player_out_name, .row_event_home, .row_event_guest, .info_line';
  // These are a box of their own, as is a text placed by itself (a caption over its row); any
  // other text fits the box it stands in.
  var OWN_BOX = 'td, th, .referee, .assistant, .player_in_name, .player_out_name, .row_event_home, ' +
                '.row_event_guest, .info_line';
  var SKIP = { text_panel_back: 1 };
  // The info text is a paragraph, whatever its box holds.
  var PARAGRAPH = { info_text: 1 };
  var SMALLEST = 0.4;  // readable: never below this part of the design's size

  function isSlot(el) {
    if (!el || el.nodeType !== 1 || !el.matches(SLOTS) || SKIP[el.id]) return false;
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
  // element in it whose size it sets, data-kx-clear on the box) and put back before every fit.
  var OWN = ['fontSize', 'lineHeight', 'whiteSpace', 'display', 'verticalAlign', 'maxWidth', 'overflow', 'textOverflow'];
  var CLEAR = ['paddingLeft', 'paddingRight', 'boxSizing'];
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

  // The room of a text: the content box of its box, less the text's own padding, border and
  // margin (a title's indent takes room too).
  function room(el, box) {
    var s = getComputedStyle(box);
    var r = {
      w: box.clientWidth - px(s.paddingLeft) - px(s.paddingRight),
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
    return { x: kx > 0.01 ? kx : 1, y: ky > 0.01 ? ky : 1 };
  }

  // What the text takes: the extent of its glyphs, and of its own lines when it is a block in
  // its box, taken back to the page's own units, so an entrance animation that scales the board
  // at that moment does not change what fits.
  function need(el, box) {
    var range = document.createRange();
    range.selectNodeContents(el);
    var glyphs = range.getBoundingClientRect(), k = stretch(el), h = glyphs.height / k.y;
    var s = getComputedStyle(el);
    if (el !== box && s.display !== 'inline') h = Math.max(h, el.clientHeight - px(s.paddingTop) - px(s.paddingBottom));
    return { w: glyphs.width / k.x, h: h };
  }

  // A word of a paragraph that the lines broke in two (at its hyphen, say).
  function brokenWord(el) {
    var walk = document.createTreeWalker(el, NodeFilter.SHOW_TEXT), range = document.createRange(), n, m;
    var word = /\S{2,}/g;
    while ((n = walk.nextNode())) {
      word.lastIndex = 0;
      while ((m = word.exec(n.data))) {
        range.setStart(n, m.index);
        range.setEnd(n, m.index + m[0].length);
        var parts = Array.prototype.filter.call(range.getClientRects(), function (q) { return q.width > 0; });
        if (parts.length > 1 && Math.abs(parts[parts.length - 1].top - parts[0].top) > parts[0].height / 2) return true;
      }
    }
    return false;
  }

  // A line may break after the hyphen, dash or slash of a word ("Jean-Pierre"), and no size
  // is sure to keep such a word whole: where the lines broke one, each such word of the text is
  // held together.
  var JOINED = /\S*[^\s\-\u2010-\u2015\/][\-\u2010-\u2015\/]+[^\s\-\u2010-\u2015\/]\S*/g;
  // Whether it held any.
  function keepWords(el) {
    var walk = document.createTreeWalker(el, NodeFilter.SHOW_TEXT), nodes = [], n, held = false;
    while ((n = walk.nextNode())) if (!n.parentElement.closest('.kx_word')) nodes.push(n);
    nodes.forEach(function (node) {
      var found = [], m;
      JOINED.lastIndex = 0;
      while ((m = JOINED.exec(node.data))) found.push([m.index, m[0].length]);
      found.reverse().forEach(function (f) {
        var word = node.splitText(f[0]);
        word.splitText(f[1]);
        var span = document.createElement('span');
        span.className = 'kx_word';
        span.style.whiteSpace = 'nowrap';
        word.parentNode.replaceChild(span, word);
        span.appendChild(word);
        held = true;
      });
    });
    return held;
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

  // How far the pictures shown over a box reach into it from its left and its right.
  function pictures(box) {
    var s = getComputedStyle(box), b = place(box), clear = { left: 0, right: 0 };
    b.left += box.clientLeft + px(s.paddingLeft);
    b.right = b.left + box.clientWidth - px(s.paddingLeft) - px(s.paddingRight);
    Array.prototype.forEach.call(document.images, function (img) {
      // The marks in a text (a shoot-out's, an event's) are that text's, which keeps to its own box.
      if (box.contains(img) || img.closest(SLOTS) || img.offsetWidth === 0 || !(img.naturalWidth > 1)) return;
      var p = place(img);
      if (Math.min(p.right, b.right) - Math.max(p.left, b.left) <= 1 || Math.min(p.bottom, b.bottom) - Math.max(p.top, b.top) <= 1) return;
      if (designOpacity(img) < 0.5) return;
      if (p.left + p.right < b.left + b.right) clear.left = Math.max(clear.left, p.right - b.left);
      else clear.right = Math.max(clear.right, b.right - p.left);
    });
    return clear;
  }

  function fit(el) {
    var box = boxOf(el);
    if (!box || !el.isConnected) return;
    restore(el, 'kxFit', OWN);
    el.querySelectorAll('[data-kx-fit]').forEach(function (e) { restore(e, 'kxFit', OWN); });
    restore(box, 'kxClear', CLEAR);
    if (!el.textContent.trim()) return;
    var set = function (e, p, v) { setStyle(e, 'kxFit', OWN, p, v); };

    // A text beside a picture fits between: its box (the text itself, where it is its own box)
    // leaves the picture's part out, and a pixel more, as the places it is measured by are
    // whole pixels.
    var clear = pictures(box);
    if (clear.left > 0 || clear.right > 0) {
      var bs = getComputedStyle(box);
      setStyle(box, 'kxClear', CLEAR, 'boxSizing', 'border-box');
      if (clear.left > 0) box.style.paddingLeft = (px(bs.paddingLeft) + Math.ceil(clear.left) + 1) + 'px';
      if (clear.right > 0) box.style.paddingRight = (px(bs.paddingRight) + Math.ceil(clear.right) + 1) + 'px';
    }

    // The sizes of the design: of the text, and of each element in it that has sizes of its own.
    var s = getComputedStyle(el);
    var sized = [{ e: el, font: px(s.fontSize), line: s.lineHeight === 'normal' ? 0 : px(s.lineHeight) }];
    el.querySelectorAll('*').forEach(function (e) {
      if (e.tagName === 'BR' || e.tagName === 'IMG') return;
      var c = getComputedStyle(e), p = getComputedStyle(e.parentElement);
      if (c.fontSize !== p.fontSize || (c.lineHeight !== p.lineHeight && c.lineHeight !== 'normal'))
        sized.push({ e: e, font: px(c.fontSize), line: c.lineHeight === 'normal' ? 0 : px(c.lineHeight) });
    });
    var line = sized[0].line || sized[0].font * 1.2;

    // One line or several: lines of its own (a break, a paragraph, a row of a cell), or a box
    // that holds two lines of the design, make a text of several lines (a box that takes the
    // size of its text is measured with the text on one line).
    var lines = !!el.querySelector('br, p, div') || !!PARAGRAPH[el.id];
    var nowrap = s.whiteSpace === 'nowrap' || s.whiteSpace === 'pre';
    if (!lines && !nowrap) set(el, 'whiteSpace', 'nowrap');
    var r = room(el, box);
    var oneLine = !lines && (nowrap || r.h < 2 * line - 0.5);
    if (!lines && !oneLine) {
      restore(el, 'kxFit', OWN);
      r = room(el, box);
    }
    if (r.w <= 0 || r.h <= 0) return;  // a box that is not laid out yet (or hidden)

    var scale = 1, over = 1, broken = false;
    var apply = function () {
      sized.forEach(function (z) {
        set(z.e, 'fontSize', (z.font * scale) + 'px');
        // A one-line text keeps its design's line, so it stays level with its neighbours.
        if (!oneLine && z.line) set(z.e, 'lineHeight', (z.line * scale) + 'px');
      });
    };
    // Enough steps to reach the smallest size at 0.95 a step (a word broken at its hyphen may
    // need them all).
    for (var i = 0; i < 24; ++i) {
      var n = need(el, box);
      // Half a pixel over is rounding, not a text too large.
      over = Math.max((n.w - 0.5) / r.w, (n.h - 0.5) / r.h);
      broken = !oneLine && brokenWord(el);
      if (!(over > 1) && !broken) break;
      // A word the lines broke at its hyphen is held together before any size is tried.
      if (broken && keepWords(el)) continue;
      // The lines of an inline text keep the height of its box's own lines, however small the
      // letters: a text of several lines becomes a block of its own lines at the top of the box.
      if (!oneLine && n.h - 0.5 > r.h && getComputedStyle(el).display === 'inline') {
        set(el, 'display', 'inline-block');
        set(el, 'verticalAlign', 'top');
        continue;
      }
      if (scale === SMALLEST) break;
      scale = Math.max(SMALLEST, Math.min(over > 1 ? scale / over * 0.99 : scale, broken ? scale * 0.95 : scale));
      apply();
    }
    // A line too long even at the smallest readable size ends in an ellipsis inside its box.
    if (oneLine && over > 1 && need(el, box).w - 0.5 > r.w) {
      var cs = getComputedStyle(el);
      if (cs.overflowX === 'hidden' && cs.textOverflow === 'ellipsis') return;
      if (cs.display === 'inline') {
        set(el, 'display', 'inline-block');
        set(el, 'verticalAlign', 'top');
      }
      set(el, 'maxWidth', r.w + 'px');
      set(el, 'overflow', 'hidden');
      set(el, 'textOverflow', 'ellipsis');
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

  function slots() {
    return Array.prototype.filter.call(document.querySelectorAll(SLOTS), isSlot);
  }

  function fitAll() {
    watch();
    slots().forEach(later);
  }

  // A box that changes its size fits its text again.
  var watched = new WeakSet();
  var sizes = typeof ResizeObserver === 'function' ? new ResizeObserver(function (entries) {
    entries.forEach(function (e) {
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

  // A new text or picture from the board window.
  function changed(records) {
    var all = false;
    records.forEach(function (rec) {
      if (holdsPicture(rec.addedNodes) || holdsPicture(rec.removedNodes)) all = true;
      for (var n = rec.target; n; n = n.parentNode) {
        if (isSlot(n)) { later(n); break; }
        if (n.nodeType === 1 && n.matches('table, body')) break;
      }
    });
    if (all) fitAll();
  }

  function start() {
    new MutationObserver(changed).observe(document.body, { childList: true, characterData: true, subtree: true });
    fitAll();
    if (document.fonts && document.fonts.ready) document.fonts.ready.then(fitAll);
    // A font that a new text needs may load after the page's fonts were ready.
    if (document.fonts && document.fonts.addEventListener) document.fonts.addEventListener('loadingdone', fitAll);
    // A picture that has loaded may stand over a text.
    document.addEventListener('load', function (e) { if (e.target.tagName === 'IMG') fitAll(); }, true);
    window.addEventListener('resize', fitAll);
    window.addEventListener('load', fitAll);
  }

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();

  // For the pages' own scripts: fit one element or every text again.
  window.kxFit = function (el) { if (el) fit(el); else fitAll(); };
})();

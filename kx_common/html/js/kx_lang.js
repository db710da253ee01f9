// Every board page loads this before its other scripts: each text of the board in its own
// direction, and the letters of a script that joins them never spaced apart.
//
// - A text written in a script whose letters join (Arabic, Syriac, N'Ko, Mongolian, Mandaic,
//   Manichaean, Psalter Pahlavi, Sogdian, Old Uyghur, Phags-pa, Adlam, Hanifi Rohingya,
//   Chorasmian) is shown without the letter-spacing its design gives it: spaced letters of such a
//   script lose their joins and read as single letters ("ب طاقة" for "بطاقة"). The element that
//   holds such a text is marked data-kx-joined; a style of the page's own keeps its letters (and
//   those of the elements in it) unspaced, whatever the design or the fitting sets.
// - Each element that holds a text reads in the direction of its text (dir="auto": by its first
//   letter that has one), so a right-to-left name keeps its marks and digits in their place; it
//   stands in its box where its design puts it (a text aligned to the start of its line keeps
//   the side the page's direction gave it). An element inside one whose direction is set (by the
//   design or by the fitting) keeps that.
// The marks follow every write of the board window (the texts it fills every 300 ms, a name from
// the phone) before the page is drawn again: a mutation observer's answer runs before the next
// frame.
(function () {
  'use strict';

  var JOINING = ['Arabic', 'Syriac', 'Nko', 'Mongolian', 'Mandaic', 'Manichaean', 'Psalter_Pahlavi', 'Sogdian',
                 'Old_Uyghur', 'Phags_Pa', 'Adlam', 'Hanifi_Rohingya', 'Chorasmian'];
  // The scripts this browser knows (an older engine knows fewer names; it then has none of the
  // later scripts' letters either).
  var joins = (function () {
    var known = [];
    JOINING.forEach(function (s) {
      try {
        new RegExp('\\p{Script_Extensions=' + s + '}', 'u');
        known.push('\\p{Script_Extensions=' + s + '}');
      } catch (e) { /* not a script this engine knows */ }
    });
    return known.length ? new RegExp('[' + known.join('') + ']', 'u') : /(?!)/;
  })();
  var SKIP = { SCRIPT: 1, STYLE: 1, TITLE: 1, HEAD: 1, NOSCRIPT: 1 };

  function ownText(el) {
    var text = '';
    for (var n = el.firstChild; n; n = n.nextSibling) if (n.nodeType === 3) text += n.data;
    return text;
  }

  function mark(el) {
    if (!el || el.nodeType !== 1 || SKIP[el.tagName]) return;
    var text = ownText(el);
    if (joins.test(text)) {
      if (!el.hasAttribute('data-kx-joined')) el.setAttribute('data-kx-joined', '');
    } else if (el.hasAttribute('data-kx-joined')) {
      el.removeAttribute('data-kx-joined');
    }
    if (!text.trim() || el.closest('[dir]') || !document.body || !document.body.contains(el)) return;
    // The side of its box a text aligned to the start of its line stands on, as the page gives it.
    var c = getComputedStyle(el);
    if ((c.textAlign === 'start' || c.textAlign === 'end') && !el.style.textAlign) {
      var rtl = c.direction === 'rtl';
      el.style.textAlign = (c.textAlign === 'start') !== rtl ? 'left' : 'right';
    }
    el.dir = 'auto';
  }

  function markAll(root) {
    if (!root || root.nodeType !== 1) return;
    mark(root);
    var all = root.getElementsByTagName('*');
    for (var i = 0; i < all.length; ++i) mark(all[i]);
  }

  function changed(records) {
    records.forEach(function (rec) {
      if (rec.type === 'characterData') {
        mark(rec.target.parentElement);
        return;
      }
      mark(rec.target);
      Array.prototype.forEach.call(rec.addedNodes, function (n) {
        if (n.nodeType === 1) markAll(n);
      });
    });
  }

  // The page's own rule: after every design rule, and stronger than the inline sizes of the fitting.
  var style = document.createElement('style');
  style.textContent = '[data-kx-joined], [data-kx-joined] * { letter-spacing: normal !important; }';
  (document.head || document.documentElement).appendChild(style);

  new MutationObserver(changed).observe(document.documentElement, { childList: true, characterData: true, subtree: true });
  function start() { markAll(document.body); }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();
})();

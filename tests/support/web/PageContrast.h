#pragma once
// A script that reads how well every text of a page reads against what it stands on, as the
// page's own styles make it (WCAG 2: 4.5:1, large text, 24 px or 18.66 px bold and up, 3:1): each
// element that holds text of its own and is in sight, with its colour against the colours of the
// boxes beneath it, translucent ones laid over the first opaque one; where no box beneath is opaque, the window's black lies under them all. A
// text over a picture is left out (no colour tells what is beneath), and so
// is a control that is off (a disabled control is greyed on purpose). It returns the texts that
// read below their minimum, one line each: the text, the two colours and the ratio.
inline const char* const kPageContrastScript = R"JS((() => {
  const parse = (c) => {
    const m = c && c.match(/rgba?\(([^)]+)\)/);
    if (!m) return null;
    const p = m[1].split(',').map(s => parseFloat(s));
    return {r: p[0], g: p[1], b: p[2], a: p.length > 3 ? p[3] : 1};
  };
  const over = (top, under) => ({r: top.r * top.a + under.r * (1 - top.a), g: top.g * top.a + under.g * (1 - top.a),
                                  b: top.b * top.a + under.b * (1 - top.a), a: 1});
  const lum = (c) => {
    const f = (v) => { v /= 255; return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * f(c.r) + 0.7152 * f(c.g) + 0.0722 * f(c.b);
  };
  const ratio = (a, b) => { const x = lum(a), y = lum(b); return (Math.max(x, y) + 0.05) / (Math.min(x, y) + 0.05); };
  const hex = (c) => '#' + [c.r, c.g, c.b].map(v => Math.round(v).toString(16).padStart(2, '0')).join('');
  // The colour beneath an element, or null when a picture lies beneath.
  const beneath = (el) => {
    const layers = [];
    for (let e = el; e; e = e.parentElement) {
      const s = getComputedStyle(e);
      if (s.backgroundImage && s.backgroundImage !== 'none') return null;
      const c = parse(s.backgroundColor);
      if (c && c.a > 0) { layers.push(c); if (c.a >= 1) break; }
    }
    let base = {r: 0, g: 0, b: 0, a: 1};  // where the page itself is clear its window shows black
    for (let i = layers.length - 1; i >= 0; --i) base = over(layers[i], base);
    return base;
  };
  const off = (el) => { for (let e = el; e; e = e.parentElement) if (e.classList && e.classList.contains('off') || e.disabled) return true; return false; };
  const inSight = (el) => {
    const r = el.getBoundingClientRect(), s = getComputedStyle(el);
    return r.width > 0 && r.height > 0 && s.visibility !== 'hidden' && parseFloat(s.opacity) > 0.05;
  };
  const minimum = (s) => { const px = parseFloat(s.fontSize), bold = parseInt(s.fontWeight) >= 700; return px >= 24 || (bold && px >= 18.66) ? 3 : 4.5; };
  const out = [];
  const judge = (el, text, fore, s) => {
    const back = beneath(el);
    if (!back || !fore) return;
    const f = over(fore, back), q = ratio(f, back);
    if (q + 1e-9 < minimum(s)) out.push(`${text.trim().slice(0, 40)} (${el.tagName.toLowerCase()}${el.id ? '#' + el.id : ''}${el.className ? '.' + String(el.className).replace(/ /g, '.') : ''}): ${hex(f)} on ${hex(back)} ${q.toFixed(2)}:1`);
  };
  for (const el of document.body.querySelectorAll('*')) {
    if (!inSight(el) || off(el)) continue;
    const own = Array.from(el.childNodes).filter(n => n.nodeType === 3).map(n => n.textContent).join('');
    const s = getComputedStyle(el);
    if (own.trim()) judge(el, own, parse(s.color), s);
  }
  return out.join('\n');
})())JS";

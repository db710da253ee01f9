// Waving effect of the event text: the letters of #text_kick rise and fall in a wave.
// Letters are split with SplitText and moved with GSAP; without them the page keeps its text.
(function () {
  window.kxEffect = 'Waving';
  function setup() {
    var text = document.getElementById('text_kick');
    if (!text || !window.gsap || !window.SplitText) return;
    gsap.registerPlugin(SplitText);
    var split = new SplitText(text, { type: 'chars' });
    gsap.from(split.chars, { opacity: 0, y: '0.6em', duration: 0.5, stagger: 0.03, ease: 'back.out(2)' });
    gsap.to(split.chars, {
      y: '-0.22em', duration: 0.55, ease: 'sine.inOut', repeat: -1, yoyo: true,
      stagger: { each: 0.06, repeat: -1, yoyo: true }, delay: 0.6
    });
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', setup);
  else setup();
})();

// Event text: logo and sponsor fade in; a text without an effect zooms in softly
function start() {
  kxIn('#container_logo', { scale: [1, 0.5] }, 100, 500);
  kxIn('#container_sponsor', {}, 400, 500);
  if (!window.kxEffect) kxIn('#text_kick', { scale: [1, 0.85] }, 150, 600);
}

// Event text: logo and sponsor fade in; a text without an effect zooms in softly
// (the effect scripts animate their own text).
function kxIn(sel, props, delay, duration) {
  var $e = $(sel);
  if (!$e.length || !$.fn.velocity) return $e;
  props.opacity = [1, 0];
  return $e.css('opacity', 0).velocity(props, { duration: duration || 500, delay: delay || 0, easing: 'easeOutCubic' });
}

function start() {
  kxIn('#container_logo', { scale: [1, 0.5] }, 100, 500);
  kxIn('#container_sponsor', {}, 400, 500);
  if (!window.kxEffect) kxIn('#text_kick', { scale: [1, 0.85] }, 150, 600);
}

// Event text: logo and sponsor fade in; a text without an effect zooms in softly
// (the effect scripts animate their own text).
// Fades an element in from nothing to the opacity its design gives it, with a move.
function kxIn(sel, props, delay, duration) {
  if (!$.fn.velocity) return;
  $(sel).each(function () {
    var $e = $(this), to = parseFloat($e.css('opacity'));
    var p = $.extend({}, props, { opacity: [isNaN(to) ? 1 : to, 0] });
    $e.css('opacity', 0).velocity(p, { duration: duration || 500, delay: delay || 0, easing: 'easeOutCubic' });
  });
}

function start() {
  kxIn('#container_logo', { scale: [1, 0.5] }, 100, 500);
  kxIn('#container_sponsor', {}, 400, 500);
  if (!window.kxEffect) kxIn('#text_kick', { scale: [1, 0.85] }, 150, 600);
}

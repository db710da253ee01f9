// Referees: title, picture, then the referee and the assistants one after the other.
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
  kxIn('#container_title', { translateX: [0, '-120%'] }, 100, 450);
  kxIn('#container_logo_referee', { scale: [1, 0.6] }, 300, 500);
  $('.referee, .assistant').each(function (i) { kxIn(this, { translateX: [0, '60px'] }, 400 + i * 150, 400); });
}

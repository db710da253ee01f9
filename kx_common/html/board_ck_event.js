// Chroma-key events overlay: the score bar drops in, then the events of both sides.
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
  kxIn("#container_score", { translateY: [0, "-120%"] }, 0, 450);
  $(".row_event_home").each(function (i) { kxIn(this, { translateX: [0, "-30px"] }, 350 + i * 90, 350); });
  $(".row_event_guest").each(function (i) { kxIn(this, { translateX: [0, "30px"] }, 400 + i * 90, 350); });
}

// Events board: the score line drops in, then the events row by row.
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
  $("#table_events tr").each(function (i) { kxIn(this, { translateY: [0, "15px"] }, 350 + i * 80, 350); });
}

// Results board: the title slides in, then the dates and matches row by row.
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
  kxIn("#container_title", { translateX: [0, "-60px"] }, 0, 450);
  $("#table_results tr").each(function (i) { kxIn(this, { translateY: [0, "15px"] }, 250 + i * 70, 350); });
}

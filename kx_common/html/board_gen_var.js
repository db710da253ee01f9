// VAR board: the panel opens, then its lines appear one after the other.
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
  kxIn(".info_line", { scaleY: [1, 0] }, 100, 450);
  $(".info_line p").each(function (i) { kxIn(this, { translateY: [0, "20px"] }, 400 + i * 180, 400); });
  kxIn("#container_logo_board", { scale: [1, 0.5] }, 250, 450);
  kxIn("#container_sponsor", {}, 600, 450);
}

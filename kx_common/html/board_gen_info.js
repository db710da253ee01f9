// Info board: the lines zoom in, the logos fade in, the info line rises from below.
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
  kxIn(".top_line", { scale: [1, 0.85] }, 100, 550);
  kxIn("#container_logo_home", { translateX: [0, "-60px"] }, 250, 500);
  kxIn("#container_logo_guest", { translateX: [0, "60px"] }, 250, 500);
  kxIn("#container_logo_home_ghost, #container_logo_guest_ghost", {}, 0, 900);
  kxIn(".info_line", { translateY: [0, "60%"] }, 400, 500);
}

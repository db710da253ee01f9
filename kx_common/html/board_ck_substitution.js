// Chroma-key substitution overlay: the lower third wipes open, player in, then player out.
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
  $("#container_lower").css("transform-origin", "0 50%");
  kxIn("#container_lower", { scaleX: [1, 0] }, 0, 450);
  kxIn("#container_title_bar", { translateX: [0, "-30px"] }, 300, 350);
  kxIn("#container_current_team_logo_", { scale: [1, 0.4] }, 350, 400);
  kxIn("#container_team", {}, 450, 400);
  kxIn("#container_player_in", { translateX: [0, "-30px"] }, 450, 400);
  kxIn("#container_player_out", { translateX: [0, "-30px"] }, 650, 400);
}

// Chroma-key substitution overlay: the lower third wipes open, player in, then player out.
function kxIn(sel, props, delay, duration) {
  var $e = $(sel);
  if (!$e.length || !$.fn.velocity) return $e;
  props.opacity = [1, 0];
  return $e.css("opacity", 0).velocity(props, { duration: duration || 500, delay: delay || 0, easing: "easeOutCubic" });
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

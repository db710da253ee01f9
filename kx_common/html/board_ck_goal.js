// Chroma-key goal overlay: the lower third wipes open from the left, then the scorer's line.
// start_no() shows it without the wipe.
function kxIn(sel, props, delay, duration) {
  var $e = $(sel);
  if (!$e.length || !$.fn.velocity) return $e;
  props.opacity = [1, 0];
  return $e.css("opacity", 0).velocity(props, { duration: duration || 500, delay: delay || 0, easing: "easeOutCubic" });
}

function lower(t) {
  $("#container_lower").css("transform-origin", "0 50%");
  kxIn("#container_lower", { scaleX: [1, 0] }, t, 450);
  kxIn("#container_title_bar", { translateX: [0, "-30px"] }, t + 300, 350);
  kxIn("#container_current_team_logo_", { scale: [1, 0.4] }, t + 350, 400);
  kxIn("#container_info", { translateX: [0, "-30px"] }, t + 450, 400);
  kxIn("#container_team", {}, t + 550, 400);
  kxIn("#container_goal_img", { scale: [1, 0.4] }, t + 600, 400);
}

function start() { lower(0); }

function start_no() {
  $("#container_lower").css("opacity", 1);
}

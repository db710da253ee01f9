// Chroma-key events overlay: the score bar drops in, then the events of both sides.
function kxIn(sel, props, delay, duration) {
  var $e = $(sel);
  if (!$e.length || !$.fn.velocity) return $e;
  props.opacity = [1, 0];
  return $e.css("opacity", 0).velocity(props, { duration: duration || 500, delay: delay || 0, easing: "easeOutCubic" });
}

function start() {
  kxIn("#container_score", { translateY: [0, "-120%"] }, 0, 450);
  $(".row_event_home").each(function (i) { kxIn(this, { translateX: [0, "-30px"] }, 350 + i * 90, 350); });
  $(".row_event_guest").each(function (i) { kxIn(this, { translateX: [0, "30px"] }, 400 + i * 90, 350); });
}

// Events board: the score line drops in, then the events row by row.
function kxIn(sel, props, delay, duration) {
  var $e = $(sel);
  if (!$e.length || !$.fn.velocity) return $e;
  props.opacity = [1, 0];
  return $e.css("opacity", 0).velocity(props, { duration: duration || 500, delay: delay || 0, easing: "easeOutCubic" });
}

function start() {
  kxIn("#container_score", { translateY: [0, "-120%"] }, 0, 450);
  $("#table_events tr").each(function (i) { kxIn(this, { translateY: [0, "15px"] }, 350 + i * 80, 350); });
}

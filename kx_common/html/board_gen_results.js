// Results board: the title slides in, then the dates and matches row by row.
function kxIn(sel, props, delay, duration) {
  var $e = $(sel);
  if (!$e.length || !$.fn.velocity) return $e;
  props.opacity = [1, 0];
  return $e.css("opacity", 0).velocity(props, { duration: duration || 500, delay: delay || 0, easing: "easeOutCubic" });
}

function start() {
  kxIn("#container_title", { translateX: [0, "-60px"] }, 0, 450);
  $("#table_results tr").each(function (i) { kxIn(this, { translateY: [0, "15px"] }, 250 + i * 70, 350); });
}

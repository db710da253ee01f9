// League table board: the title slides in, then the teams from the top down.
function kxIn(sel, props, delay, duration) {
  var $e = $(sel);
  if (!$e.length || !$.fn.velocity) return $e;
  props.opacity = [1, 0];
  return $e.css("opacity", 0).velocity(props, { duration: duration || 500, delay: delay || 0, easing: "easeOutCubic" });
}

function start() {
  kxIn("#container_title", { translateX: [0, "-60px"] }, 0, 450);
  $("#table_table tr").each(function (i) { kxIn(this, { translateX: [0, "-30px"] }, 250 + i * 45, 300); });
}

// Chroma-key events overlay: the score bar drops in, then the events of both sides.
function start() {
  kxInKeyed("#container_score", { translateY: [0, "-120%"] }, 0, 450);
  $(".row_event_home").each(function (i) { kxInKeyed(this, { translateX: [0, "-30px"] }, 350 + i * 90, 350); });
  $(".row_event_guest").each(function (i) { kxInKeyed(this, { translateX: [0, "30px"] }, 400 + i * 90, 350); });
}

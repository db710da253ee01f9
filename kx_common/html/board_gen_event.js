// Events board: the score line drops in, then the events row by row.
function start() {
  kxIn("#container_score", { translateY: [0, "-120%"] }, 0, 450);
  $("#table_events tr").each(function (i) { kxIn(this, { translateY: [0, "15px"] }, 350 + i * 80, 350); });
}

// Results board: the title slides in, then the dates and matches row by row.
function start() {
  kxIn("#container_title", { translateX: [0, "-60px"] }, 0, 450);
  $("#table_results tr").each(function (i) { kxIn(this, { translateY: [0, "15px"] }, 250 + i * 70, 350); });
}

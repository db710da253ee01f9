// League table board: the title slides in, then the teams from the top down.
function start() {
  kxIn("#container_title", { translateX: [0, "-60px"] }, 0, 450);
  $("#table_table tr").each(function (i) { kxIn(this, { translateX: [0, "-30px"] }, 250 + i * 45, 300); });
}

// VAR board: the panel opens, then its lines appear one after the other.
function start() {
  kxIn(".info_line", { scaleY: [1, 0] }, 100, 450);
  $(".info_line p").each(function (i) { kxIn(this, { translateY: [0, "20px"] }, 400 + i * 180, 400); });
  kxIn("#container_logo_board", { scale: [1, 0.5] }, 250, 450);
  kxIn("#container_sponsor", {}, 600, 450);
}

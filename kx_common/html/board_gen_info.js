// Info board: the lines zoom in, the logos fade in, the info line rises from below.
function start() {
  kxIn(".top_line", { scale: [1, 0.85] }, 100, 550);
  kxIn("#container_logo_home", { translateX: [0, "-60px"] }, 250, 500);
  kxIn("#container_logo_guest", { translateX: [0, "60px"] }, 250, 500);
  kxIn("#container_logo_home_ghost, #container_logo_guest_ghost", {}, 0, 900);
  kxIn(".info_line", { translateY: [0, "60%"] }, 400, 500);
}

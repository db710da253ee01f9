// Chroma-key goal overlay: the lower third wipes open from the left, then the scorer's line.
function lower(t) {
  $("#container_lower").css("transform-origin", "0 50%");
  kxInKeyed("#container_lower", { scaleX: [1, 0] }, t, 450);
  kxInKeyed("#container_title_bar", { translateX: [0, "-30px"] }, t + 300, 350);
  kxInKeyed("#container_current_team_logo_", { scale: [1, 0.4] }, t + 350, 400);
  kxInKeyed("#container_info", { translateX: [0, "-30px"] }, t + 450, 400);
  kxInKeyed("#container_team", { translateY: [0, "40%"] }, t + 550, 400);
  kxInKeyed("#container_goal_img", { scale: [1, 0.4] }, t + 600, 400);
}

function start() { lower(0); }

function start_no() {
  // Without the wipe: the overlay stands as the design draws it.
}

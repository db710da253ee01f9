// Chroma-key substitution overlay: the lower third wipes open, player in, then player out.
function start() {
  $("#container_lower").css("transform-origin", "0 50%");
  kxInKeyed("#container_lower", { scaleX: [1, 0] }, 0, 450);
  kxInKeyed("#container_title_bar", { translateX: [0, "-30px"] }, 300, 350);
  kxInKeyed("#container_current_team_logo_", { scale: [1, 0.4] }, 350, 400);
  kxInKeyed("#container_team", { translateY: [0, "40%"] }, 450, 400);
  kxInKeyed("#container_player_in", { translateX: [0, "-30px"] }, 450, 400);
  kxInKeyed("#container_player_out", { translateX: [0, "-30px"] }, 650, 400);
}

// Chroma-key card overlay: the lower third wipes open, the card drops into place.
function start() {
  $("#container_lower").css("transform-origin", "0 50%");
  kxInKeyed("#container_lower", { scaleX: [1, 0] }, 0, 450);
  kxInKeyed("#container_title_bar", { translateX: [0, "-30px"] }, 300, 350);
  kxInKeyed("#container_current_team_logo_", { scale: [1, 0.4] }, 350, 400);
  kxInKeyed("#container_player", { scaleX: [1, 0] }, 400, 400);
  kxInKeyed("#container_team", { translateY: [0, "40%"] }, 550, 400);
  kxInKeyed("#container_player_card_img", { scaleY: [1, 0] }, 500, 400);
  kxInKeyed("#container_card_type", { translateY: [0, "-80%"], rotateZ: [0, -25] }, 650, 450);
}

// Card board: title and player card slide in, the card itself flips into view.
function start() {
  kxIn('#container_current_team_logo_ghost', { scale: [1, 1.25] }, 0, 900);
  kxIn('#container_title', { translateX: [0, '-120%'] }, 100, 450);
  kxIn('#container_card_row_img', { scaleX: [1, 0] }, 300, 500);
  kxIn('#container_player', { translateX: [0, '-110%'] }, 250, 550);
  kxIn('#container_player_card_img', { translateY: [0, '30%'] }, 550, 450);
  kxIn('#container_player_card_num', { translateX: [0, '-40px'] }, 650, 400);
  kxIn('#container_player_card_name', { translateX: [0, '-40px'] }, 750, 400);
  kxIn('#container_current_team_name', { translateX: [0, '-40px'] }, 850, 400);
  kxIn('#container_card_type', { rotateY: [0, 90], scale: [1, 1.6] }, 900, 600);
  kxIn('#container_current_team_logo', { scale: [1, 0.3] }, 700, 500);
  kxIn('#container_sponsor', {}, 1000, 500);
  kxIn('#container_bottom_score', { translateY: [0, '160%'] }, 400, 450);
}

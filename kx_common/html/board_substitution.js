// Substitution board: the incoming player slides in from the left, the outgoing one after.
function start() {
  kxIn('#container_current_team_logo_ghost', { scale: [1, 1.25] }, 0, 900);
  kxIn('#container_title', { translateX: [0, '-120%'] }, 100, 450);
  $.each(['in', 'out'], function (i, side) {
    var t = 300 + i * 350;
    kxIn('#container_' + side + '_row_img', { translateX: [0, '-110%'] }, t, 500);
    kxIn('#container_player_' + side + '_img', { translateX: [0, '-60%'] }, t + 200, 450);
    kxIn('#container_player_' + side + '_num', { translateX: [0, '-40px'] }, t + 300, 400);
    kxIn('#container_player_' + side + '_name', { translateX: [0, '-40px'] }, t + 380, 400);
  });
  kxIn('#container_current_team_name', {}, 1000, 400);
  kxIn('#container_current_team_logo', { scale: [1, 0.3] }, 800, 500);
  kxIn('#container_sponsor', {}, 1100, 500);
  kxIn('#container_bottom_score', { translateY: [0, '160%'] }, 400, 450);
}

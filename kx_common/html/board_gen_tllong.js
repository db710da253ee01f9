// Long team list: title bar wipes in, then the starting players and the substitutes row by row.
function start() {
  kxIn('#container_current_team_logo_ghost', { scale: [1, 1.2] }, 0, 900);
  kxIn('#container_team_title', { translateX: [0, '-40px'] }, 100, 450);
  kxIn('#container_trainer_title', { translateX: [0, '40px'] }, 300, 450);
  $('.starting tr').each(function (i) { kxIn(this, { translateX: [0, '-40px'] }, 350 + i * 60, 350); });
  $('.substitution tr').each(function (i) { kxIn(this, { translateX: [0, '40px'] }, 600 + i * 60, 350); });
}

// Multiple substitution board: both lists drop in row by row, incoming first.
function start() {
  kxIn('#container_current_team_logo_ghost', { scale: [1, 1.25] }, 0, 900);
  kxIn('#container_title', { translateX: [0, '-120%'] }, 100, 450);
  kxIn('#container_current_team_name', {}, 300, 400);
  kxIn('#img_in_row', { scale: [1, 0.2] }, 350, 400);
  kxIn('#img_out_row', { scale: [1, 0.2] }, 500, 400);
  kxIn('#container_in', { translateY: [0, '-20px'] }, 350, 400);
  kxIn('#container_out', { translateY: [0, '-20px'] }, 500, 400);
  $('#container_in .row').each(function (i) { kxIn(this, { translateX: [0, '-30px'] }, 500 + i * 90, 350); });
  $('#container_out .row').each(function (i) { kxIn(this, { translateX: [0, '30px'] }, 650 + i * 90, 350); });
  kxIn('#container_sponsor', {}, 900, 500);
}

// Goal board: the GOAL banner bursts in with the balls rolling, then makes way for the
function showScorer(t) {
  kxIn('#container_current_team_logo_ghost', { scale: [1, 1.25] }, t, 900);
  kxIn('#container_title', { translateX: [0, '-120%'] }, t + 100, 450);
  kxIn('#container_player', { translateX: [0, '-110%'] }, t + 250, 550);
  kxIn('#container_player_goal_img', { translateY: [0, '30%'] }, t + 550, 450);
  kxIn('#container_player_goal_num', { translateX: [0, '-40px'] }, t + 650, 400);
  kxIn('#container_player_goal_name', { translateX: [0, '-40px'] }, t + 750, 400);
  kxIn('#container_goal_min', { translateX: [0, '-40px'] }, t + 850, 400);
  kxIn('#container_current_team_name', { translateX: [0, '-40px'] }, t + 900, 400);
  kxIn('#container_current_team_logo', { scale: [1, 0.3] }, t + 700, 500);
  kxIn('#container_sponsor', {}, t + 1000, 500);
  kxIn('#container_bottom_score', { translateY: [0, '160%'] }, t + 400, 450);
}

function start() {
  kxIn('#container_goal_banner', { scaleY: [1, 0] }, 100, 350);
  kxIn('#contaniner_goal_banner_ball_1', { translateX: [0, '-400%'], rotateZ: [0, -540] }, 250, 800);
  kxIn('#contaniner_goal_banner_ball_2', { translateX: [0, '400%'], rotateZ: [0, 540] }, 250, 800);
  kxIn('#contaniner_goal_banner_ball_3', { translateX: [0, '400%'], rotateZ: [0, 540] }, 350, 800);
  kxIn('#text_goal_banner', { scale: [1, 2.4] }, 300, 550);
  if ($.fn.velocity) {
    kxMove('#container_goal_banner', { opacity: [0, 1], scaleY: [0, 1] }, 2600, 300);
  }
  showScorer(2700);
}

function start_no() {
  showScorer(0);
}

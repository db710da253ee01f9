/* Chroma-key scoreboard (board_ck.html): the score bug slides in from the left when the page is
 * ready; the board window fills its fields afterwards. */
function show() {
  var $board = $('#container_board');
  var $logo = $('#container_tv_logo');
  $board.css({ opacity: 0 });
  $logo.css({ opacity: 0 });
  $board.velocity({ translateX: ['0px', '-40px'], opacity: [1, 0] }, { duration: 450, easing: 'easeOutQuad' });
  $logo.velocity({ opacity: [1, 0] }, { duration: 450, delay: 150 });
}

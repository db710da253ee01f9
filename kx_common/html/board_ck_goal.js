// Chroma-key goal overlay: the lower third wipes open from the left, then the scorer's line.
// start_no() shows it without the wipe.
// Brings an element in by a move or a wipe only: on the key colour a fade would mix the
// element with magenta and leave a fringe after keying. Hidden until its turn comes.
function kxIn(sel, props, delay, duration) {
  if (!$.fn.velocity) return;
  $(sel).each(function () {
    var $e = $(this).css('visibility', 'hidden');
    $e.velocity(props, {
      duration: duration || 500, delay: delay || 0, easing: 'easeOutCubic',
      begin: function () { $e.css('visibility', 'visible'); }
    });
  });
}

function lower(t) {
  $("#container_lower").css("transform-origin", "0 50%");
  kxIn("#container_lower", { scaleX: [1, 0] }, t, 450);
  kxIn("#container_title_bar", { translateX: [0, "-30px"] }, t + 300, 350);
  kxIn("#container_current_team_logo_", { scale: [1, 0.4] }, t + 350, 400);
  kxIn("#container_info", { translateX: [0, "-30px"] }, t + 450, 400);
  kxIn("#container_team", { translateY: [0, "40%"] }, t + 550, 400);
  kxIn("#container_goal_img", { scale: [1, 0.4] }, t + 600, 400);
}

function start() { lower(0); }

function start_no() {
  // Without the wipe: the overlay stands as the design draws it.
}

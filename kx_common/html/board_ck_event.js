// Chroma-key events overlay: the score bar drops in, then the events of both sides.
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

function start() {
  kxIn("#container_score", { translateY: [0, "-120%"] }, 0, 450);
  $(".row_event_home").each(function (i) { kxIn(this, { translateX: [0, "-30px"] }, 350 + i * 90, 350); });
  $(".row_event_guest").each(function (i) { kxIn(this, { translateX: [0, "30px"] }, 400 + i * 90, 350); });
}

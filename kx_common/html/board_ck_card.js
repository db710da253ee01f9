// Chroma-key card overlay: the lower third wipes open, the card drops into place.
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
  $("#container_lower").css("transform-origin", "0 50%");
  kxIn("#container_lower", { scaleX: [1, 0] }, 0, 450);
  kxIn("#container_title_bar", { translateX: [0, "-30px"] }, 300, 350);
  kxIn("#container_current_team_logo_", { scale: [1, 0.4] }, 350, 400);
  kxIn("#container_player", { scaleX: [1, 0] }, 400, 400);
  kxIn("#container_team", { translateY: [0, "40%"] }, 550, 400);
  kxIn("#container_player_card_img", { scaleY: [1, 0] }, 500, 400);
  kxIn("#container_card_type", { translateY: [0, "-80%"], rotateZ: [0, -25] }, 650, 450);
}

// The entrances every board page shares; each page script's start() calls them.

// Fades an element in from nothing to the opacity its design gives it, with a move.
function kxIn(sel, props, delay, duration) {
  if (!$.fn.velocity) return;
  $(sel).each(function () {
    var $e = $(this), to = parseFloat($e.css('opacity'));
    var p = $.extend({}, props, { opacity: [isNaN(to) ? 1 : to, 0] });
    $e.css('opacity', 0).velocity(p, { duration: duration || 500, delay: delay || 0, easing: 'easeOutCubic' });
  });
}

// Brings an element in by a move or a wipe only: on the key colour a fade would mix the
// element with magenta and leave a fringe after keying. Hidden until its turn comes.
function kxInKeyed(sel, props, delay, duration) {
  if (!$.fn.velocity) return;
  $(sel).each(function () {
    var $e = $(this).css('visibility', 'hidden');
    $e.velocity(props, {
      duration: duration || 500, delay: delay || 0, easing: 'easeOutCubic',
      begin: function () { $e.css('visibility', 'visible'); }
    });
  });
}

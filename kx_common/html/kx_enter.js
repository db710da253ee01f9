// The entrances every board page shares; each page script's start() calls them.

// A board window that loads a page out of sight marks its root with data-kx-hold until it shows
// the page: an entrance then takes its first look at once (the page is shown that way) and
// moves only from the moment the mark goes. A page shown from the start moves at once.
var kxOnAir = (function () {
  var root = document.documentElement, waiting = [];
  function held() { return root.hasAttribute('data-kx-hold'); }
  new MutationObserver(function () {
    if (held()) return;
    var now = waiting;
    waiting = [];
    now.forEach(function (f) { f(); });
  }).observe(root, { attributes: true, attributeFilter: ['data-kx-hold'] });
  return function (f) { if (held()) waiting.push(f); else f(); };
})();

// An entrance waits for the page to be shown (kxOnAir). Until the first entrance has brought its
// element partly in, the root of a held page carries data-kx-entering: before it the page shows
// little more than its background (at an entrance's first frames a fade stands near nothing, the
// board nearly all black), and the board window keeps what the stadium sees until then.
function kxEntrance(f) {
  var root = document.documentElement;
  if (root.hasAttribute('data-kx-hold')) root.setAttribute('data-kx-entering', '');
  kxOnAir(f);
}
function kxEntered() { document.documentElement.removeAttribute('data-kx-entering'); }
// The share of an entrance's time after which what it brings stands partly in (eased out, a
// fade is then over a quarter of its way).
var kxInSight = 0.1;
function kxEnteredOnceInSight(elements, complete) { if (complete >= kxInSight) kxEntered(); }

// Fades an element in from nothing to the opacity its design gives it, with a move.
function kxIn(sel, props, delay, duration) {
  if (!$.fn.velocity) return;
  $(sel).each(function () {
    var $e = $(this), to = parseFloat($e.css('opacity'));
    var p = $.extend({}, props, { opacity: [isNaN(to) ? 1 : to, 0] });
    $e.css('opacity', 0);
    kxEntrance(function () {
      $e.velocity(p, { duration: duration || 500, delay: delay || 0, easing: 'easeOutCubic', progress: kxEnteredOnceInSight });
    });
  });
}

// Brings an element in by a move or a wipe only: on the key colour a fade would mix the
// element with magenta and leave a fringe after keying. Hidden until its turn comes.
function kxInKeyed(sel, props, delay, duration) {
  if (!$.fn.velocity) return;
  $(sel).each(function () {
    var $e = $(this).css('visibility', 'hidden');
    kxEntrance(function () {
      $e.velocity(props, {
        duration: duration || 500, delay: delay || 0, easing: 'easeOutCubic',
        begin: function () { $e.css('visibility', 'visible'); },
        progress: kxEnteredOnceInSight
      });
    });
  });
}

// Any other move of an entrance, counted from the moment the page is shown.
function kxMove(sel, props, delay, duration) {
  if (!$.fn.velocity) return;
  kxOnAir(function () { $(sel).velocity(props, { delay: delay || 0, duration: duration || 500 }); });
}

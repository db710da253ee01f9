/* Endless sponsor strip for the scoreboard and banner pages.
 * Markup: <ul class="slider"><li><img></li>...</ul> inside a container that hides the overflow.
 * The list is laid out in one row, repeated once so that it wraps without a gap, and moved
 * continuously. Usage: $('.slider').infiniteslide({speed: 5000, direction: 'left'});
 * speed: the larger, the faster (speed / 2 pixels per second: 166, the
 * scoreboard default, gives 83 px/s);
 * direction: 'left', 'right', 'up' or 'down'. */
(function ($) {
  'use strict';

  $.fn.infiniteslide = function (options) {
    var settings = $.extend({ speed: 5000, direction: 'left' }, options);
    var pixelsPerSecond = Math.max(1, Number(settings.speed) || 0) / 2;
    var vertical = settings.direction === 'up' || settings.direction === 'down';
    var backwards = settings.direction === 'right' || settings.direction === 'down';

    return this.each(function () {
      var $list = $(this);
      $list.css({ display: 'flex', flexDirection: vertical ? 'column' : 'row', flexWrap: 'nowrap',
                  margin: 0, padding: 0, listStyle: 'none', willChange: 'transform' });
      $list.children('li').css({ flex: '0 0 auto', listStyle: 'none' });
      // One copy of the items follows the other, so the strip shows no gap when it wraps.
      $list.append($list.children('li').clone());

      var offset = 0;
      var last = null;

      function length() {
        var full = vertical ? $list[0].scrollHeight : $list[0].scrollWidth;
        return full / 2;
      }

      function step(now) {
        if (last !== null) {
          var span = length();
          if (span > 0) {
            offset = (offset + pixelsPerSecond * (now - last) / 1000) % span;
            var shift = backwards ? offset - span : -offset;
            $list.css('transform', vertical ? 'translateY(' + shift + 'px)' : 'translateX(' + shift + 'px)');
          }
        }
        last = now;
        window.requestAnimationFrame(step);
      }
      window.requestAnimationFrame(step);
    });
  };
})(jQuery);

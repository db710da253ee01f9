/* Rotating sponsor slider for the scoreboard pages.
 * Saved with a UTF-8 byte-order mark: the scoreboard page (UTF-16) loads it without a charset.
 * Markup: a container with items of class "rotateslider-item" and a button of class
 * "js-rotateslider-arrow" whose data-action is "next" or "prev". The current item gets the class
 * "now", its neighbours "next" and "prev"; the page's style sheet animates the change.
 * Usage: $('#slider').rotateSlider({}); then click the arrow (the page does so on a timer). */
(function ($) {
  'use strict';

  $.fn.rotateSlider = function (options) {
    var settings = $.extend({ itemClass: 'rotateslider-item', arrowClass: 'js-rotateslider-arrow' }, options);

    return this.each(function () {
      var $container = $(this);
      var $items = $container.find('.' + settings.itemClass);
      var count = $items.length;
      var current = 0;

      function show(index) {
        if (count === 0) return;
        current = (index + count) % count;
        $items.removeClass('now next prev');
        $items.eq(current).addClass('now');
        if (count > 1) $items.eq((current + 1) % count).addClass('next');
        if (count > 2) $items.eq((current - 1 + count) % count).addClass('prev');
      }

      $container.find('.' + settings.arrowClass).on('click', function () {
        show($(this).data('action') === 'prev' ? current - 1 : current + 1);
      });
      show(0);
    });
  };
})(jQuery);

// Referees: title, picture, then the referee and the assistants one after the other.
function kxIn(sel, props, delay, duration) {
  var $e = $(sel);
  if (!$e.length || !$.fn.velocity) return $e;
  props.opacity = [1, 0];
  return $e.css('opacity', 0).velocity(props, { duration: duration || 500, delay: delay || 0, easing: 'easeOutCubic' });
}

function start() {
  kxIn('#container_title', { translateX: [0, '-120%'] }, 100, 450);
  kxIn('#container_logo_referee', { scale: [1, 0.6] }, 300, 500);
  $('.referee, .assistant').each(function (i) { kxIn(this, { translateX: [0, '60px'] }, 400 + i * 150, 400); });
}

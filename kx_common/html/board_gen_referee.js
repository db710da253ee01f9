// Referees: title, picture, then the referee and the assistants one after the other.
function start() {
  kxIn('#container_title', { translateX: [0, '-120%'] }, 100, 450);
  kxIn('#container_logo_referee', { scale: [1, 0.6] }, 300, 500);
  $('.referee, .assistant').each(function (i) { kxIn(this, { translateX: [0, '60px'] }, 400 + i * 150, 400); });
}

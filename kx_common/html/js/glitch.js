// Glitch effect of the event text: puts two copies of each glitched heading over it and
// shows a different random slice of each copy every few frames.
(function () {
  window.kxEffect = 'Glitch';
  function slice(win) {
    var top = Math.random() * 90;
    var height = 4 + Math.random() * 18;
    win.style.clipPath = 'inset(' + top + '% 0 ' + Math.max(0, 100 - top - height) + '% 0)';
    win.style.left = (Math.random() * 2 - 1).toFixed(2) + 'vh';
  }
  function setup() {
    var heads = document.querySelectorAll('h1.glitched');
    Array.prototype.forEach.call(heads, function (h1) {
      var wins = [];
      for (var i = 0; i < 2; i++) {
        var win = document.createElement('div');
        win.className = 'glitch-window';
        win.setAttribute('aria-hidden', 'true');
        win.innerHTML = h1.innerHTML;
        h1.appendChild(win);
        wins.push(win);
      }
      setInterval(function () { wins.forEach(slice); }, 90 + Math.random() * 60);
    });
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', setup);
  else setup();
})();

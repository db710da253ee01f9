// Crazy effect of the event text: wraps every letter of #text_kick in its own span with a
// random animation delay (crazy.css animates them). Markup inside the text is kept.
(function () {
  window.kxEffect = 'Crazy';
  var colours = ['#FFFFFF', '#F5B700', '#2ECC40', '#2F80ED', '#FF4136'];
  function wrap(node) {
    if (node.nodeType === 3) {
      var frag = document.createDocumentFragment();
      Array.from(node.nodeValue).forEach(function (ch) {
        var span = document.createElement('span');
        span.className = 'crazy-letter' + (ch.trim() ? '' : ' crazy-space');
        span.textContent = ch;
        span.style.animationDelay = (-Math.random() * 1.4).toFixed(2) + 's';
        span.style.color = colours[Math.floor(Math.random() * colours.length)];
        frag.appendChild(span);
      });
      node.parentNode.replaceChild(frag, node);
    } else {
      Array.from(node.childNodes).forEach(wrap);
    }
  }
  function setup() {
    var text = document.getElementById('text_kick');
    if (text) wrap(text);
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', setup);
  else setup();
})();

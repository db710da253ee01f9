// Statistics board: the score line drops in, then each row with its bars growing from the middle.
function start() {
  kxIn("#container_score", { translateY: [0, "-120%"] }, 0, 450);
  $(".row_stats").each(function (i) {
    var t = 350 + i * 120;
    kxIn(this, {}, t, 300);
    $(this).find(".bar_home").css("transform-origin", "100% 50%");
    $(this).find(".bar_guest").css("transform-origin", "0 50%");
    kxIn($(this).find(".bar_home, .bar_guest"), { scaleX: [1, 0] }, t + 150, 600);
    kxIn($(this).find(".tag_win, .tag_normal"), { scale: [1, 0.4] }, t + 450, 300);
  });
}

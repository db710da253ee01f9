/*
 * Builds the event-text page from the kick panel's state and the design classes of one board. A
 * single pass over the classes collects style rules and markup, and the class "#text_kick"
 * receives the operator's text instead of its usual element. The effect name steers three places
 * that have to agree: the extra style rules, the shape of the text element and the script lines
 * put into the page's tail. A failed design pass or an unreadable Glitch size ends in PageFailed
 * instead of a page.
 */
#include "boards/pages/EventTextPage.h"

#include <QStringList>
#include <cmath>

#include "boards/pages/CssSize.h"
#include "boards/pages/InlinePages.h"
#include "boards/pages/PageColours.h"
#include "boards/pages/PageFrame.h"
#include "boards/pages/PageInputs.h"
#include "foundation/modINI.h"
#include "foundation/modText.h"
#include "platform/Err.h"

namespace modHTML {

namespace {

// The text element that takes the place of the design class "#text_kick".
// The operator's text goes into the page as text: its own signs never become markup.
QString textElement(const QString& effect, const QString& typed) {
  // Escaping comes before any tag is added. In the other order the line break and paragraph tags
  // inserted below would be escaped too and show up as text.
  const QString text = modText::HtmlText(typed);
  const QString crlf = CRLF;
  // Glitch puts the text in an h1, which is the element that BuildKickPage's size rule and heading
  // colour apply to.
  if (effect == QLatin1String("Glitch")) {
    QString t = text;
    return QStringLiteral("<span name=\"text_kick\" id=\"text_kick\"><header class=\"header\"><h1 class=\"glitched\">") +
           t.replace(crlf, QStringLiteral(" </br> ")) + QStringLiteral("</h1></header></span></div>");
  }
  // Each line becomes a paragraph of its own, so two lines of text give two p elements; the script
  // added in BuildKickPage starts the effect on the div around them.
  if (effect == QLatin1String("Textualizer")) {
    QStringList lines{QStringLiteral("<div name=\"text_kick\" id=\"text_kick\">")};
    for (const QString& part : text.split(crlf)) lines << QStringLiteral("<p>") + part + QStringLiteral("</p>");
    lines << QStringLiteral("</div></div>");
    return lines.join(crlf);
  }
  QString t = text;
  return QStringLiteral("<span name=\"text_kick\" id=\"text_kick\">") + t.replace(crlf, QStringLiteral("</br>")) +
         QStringLiteral("</span></div>");
}

}  // namespace

QString GlitchSize(const QString& typed, bool* ok) {
  // A text that is no size sets ok to false, raises a type mismatch and returns an empty string.
  // ok may be null, and then only the raised error and the empty result tell the caller.
  const std::optional<CssSize::Size> size = CssSize::read(typed);
  if (ok) *ok = size.has_value();
  if (!size) {
    Err::raise(Err::TypeMismatch, QStringLiteral("\"%1\" is no font size or line height").arg(typed));
    return QString();
  }
  // The number is rounded down before the division: "33.9px" becomes 33 / 1.1, which gives "30px".
  return CssSize::css({std::floor(size->number) / 1.1, size->unit}, QStringLiteral("vh"));
}

QString BuildKickPage(int, int id_kx, const QString& backPath, const QString& layerPath, const QString& sDOM) {
  const QString pageFile = QStringLiteral("board_gen_kick.html");
  const PageInputs::KickTextState& panel = PageInputs::kick();
  // An empty panel text is replaced by one space, so the text element is built with some content.
  const QString text = panel.Text().isEmpty() ? QStringLiteral(" ") : panel.Text();
  const QString effect = panel.Animation();
  const bool glitch = effect == QLatin1String("Glitch");

  QStringList style = InlineStyleStart(Background::All);
  if (glitch) {
    // The background rule is marked !important, so ordinary design rules further down the style
    // sheet cannot override it. The other rules here are not marked, and a later rule of equal
    // weight wins over them.
    style << QStringLiteral("*{background-color:#") + KickColour(2) + QStringLiteral(" !important;}")
          << QStringLiteral("header.header {position: absolute;top: 8vh;left: 0;width: 100%;transform: translateY(-50%);}")
          << QStringLiteral("header.header h1 {color: #") + KickColour(1) +
                 QStringLiteral(";text-align: center;margin-top: 0;font-weight: 900;}")
          << QStringLiteral(".glitch-window {position: absolute;top: 0;left: -1vh;width: 100%;color: #") + KickColour(1) +
                 QStringLiteral(";text-shadow: 2px 0 #F9F8F8, -1px 0 #") + KickColour(3) +
                 QStringLiteral(", -2px 0 green;overflow: hidden;animation: crt-me 2500ms infinite linear alternate-reverse;}");
  }
  // The value "*" stands for no highlighted element and adds no rule.
  if (sDOM != QLatin1String("*")) style << DesignHighlightRule(sDOM);

  QString rules, markup;
  // Rules and markup grow in the same pass and so keep the same class order. A design without a
  // "#text_kick" class gets no text element, and the operator's text then does not appear on the
  // page.
  const bool ok = ForEachDesignClass(id_kx, [&](const DesignClassRow& row) {
    bool ruleOk = true;
    rules += CRLF + BuildCssRule(row.id, row.nme, &ruleOk);
    markup += CRLF + (row.nme == QLatin1String("#text_kick") ? textElement(effect, text)
                                                              : BuildElementMarkup(row.id, row.disdef, row.cat, row.nme));
    return ruleOk;
  });
  if (!ok) return PageFailed(pageFile);

  QStringList effectLines;
  if (effect == QLatin1String("Crazy")) {
    effectLines << QStringLiteral("<link rel=\"stylesheet\" href=\"js/crazy.css\">")
                << QStringLiteral("<script src=\"js/crazy.js\" charset=\"UTF-8\"></script>");
  } else if (effect == QLatin1String("Waving")) {
    effectLines << QStringLiteral("<script src=\"js/SplitText3.min.js\" charset=\"UTF-8\"></script>")
                << QStringLiteral("<script src=\"js/gsap.min.js\" charset=\"UTF-8\"></script>")
                << QStringLiteral("<script src=\"js/waving.js\" charset=\"UTF-8\"></script>");
  } else if (glitch) {
    // The panel's sizes are read only for Glitch, so an unreadable size does not stop the page for
    // other effects.
    bool sizeOk = false, heightOk = false;
    const QString f = GlitchSize(panel.FontSize(), &sizeOk);
    if (!sizeOk) return PageFailed(pageFile);
    const QString l = GlitchSize(panel.LineHeight(), &heightOk);
    if (!heightOk) return PageFailed(pageFile);
    // The sizes are marked !important so that they win over ordinary h1 rules, whichever style
    // sheet those stand in. A font size of "33" arrives here as 30vh.
    effectLines << QStringLiteral("<link rel=\"stylesheet\" href=\"js/glitch.css\">")
                << QStringLiteral("<script src=\"js/glitch.js\" charset=\"UTF-8\"></script>")
                << QStringLiteral("<style type=\"text/css\">h1 {font-size:") + f + QStringLiteral(" !important ; line-height:") +
                       l + QStringLiteral(" !important ;} </style>");
  } else if (effect == QLatin1String("Textualizer")) {
    // The start code uses jQuery's ready function, so it waits until the text element exists; the
    // plugin is set up on the element first and started after that.
    effectLines << QStringLiteral("<style type=\"text/css\">#text_kick {height:60vh; width:100%;} #container_kick {margin-top:1vh !important;} </style>")
                << QStringLiteral("<script src=\"js/textualizer.min.js\" charset=\"UTF-8\"></script>")
                << ScriptOpen << QStringLiteral("$(function() {")
                << QStringLiteral("var txt = $('#text_kick');") << QStringLiteral("txt.textualizer();")
                << QStringLiteral("txt.textualizer('start');") << QStringLiteral("})") << ScriptClose;
  }

  // The effect files stand between the page script and the start call.
  QStringList tail = PageTail(QStringLiteral("board_gen_kick.js"), QStringLiteral("start();"));
  // The effect's own lines follow the page script.
  const int after = int(tail.indexOf(QStringLiteral("<script src=\"board_gen_kick.js\" charset=\"UTF-8\"></script>"))) + 1;
  // The search text has to equal the line that PageTail writes, character for character. With that
  // line at index 2, after is 3 and the effect lines land at 3, 4, 5 in their own order. If it
  // were not found, indexOf would give -1 and the lines would go to the front of the tail.
  for (int i = 0; i < effectLines.size(); ++i) tail.insert(after + i, effectLines[i]);
  const QString body = BackgroundAndLayer(backPath, layerPath).join(CRLF) + markup;
  return InlinePage(style.join(CRLF) + rules, BlackBody(), body, tail);
}

}  // namespace modHTML

#include "boards/pages/StatsPage.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "boards/pages/EventsPage.h"
#include "boards/pages/InlinePages.h"
#include "boards/pages/PageFrame.h"
#include "boards/pages/PageInputs.h"
#include "foundation/vb.h"
#include "foundation/modText.h"

namespace modHTML {

namespace {

// A typed value without its "%", by the leading-number rule, rounded half to even. Read into a
// wide type: large values neither fail nor wrap the sum.
double statValue(const QString& typed) {
  QString t = typed;
  return vb::RoundHalfEven(vb::Val(t.remove(QLatin1Char('%'))));
}

QString label(bool win, const QString& html) {
  return (win ? QStringLiteral("<div class=\"tag_win\"><span class=\"text_win\">")
              : QStringLiteral("<div class=\"tag_normal\"><span class=\"text_normal\">")) +
         html + QStringLiteral("</span></div>");
}

QString bar(const QString& cls, qint64 width) {
  return QStringLiteral("<div class=\"") + cls + QStringLiteral("\" style=\"width:") + QString::number(width) +
         QStringLiteral("vw\"></div>");
}

const QString emptySide = label(false, QStringLiteral("&nbsp;")) + bar(QStringLiteral("bar_blank"), 35);

}  // namespace

QString StatsRowMarkup(const QString& homeText, const QString& name, const QString& guestText) {
  const double home = statValue(homeText), guest = statValue(guestText);
  const double sum = home + guest;
  if (sum <= 0) return QString();
  // Widths of the two bars, each within 0..35 vw (a negative value of the other side would
  // otherwise push a bar beyond its half and its filler below 0).
  auto width = [&](double v) { return qint64(std::clamp(vb::RoundHalfEven(v / sum * 35.0), 0.0, 35.0)); };
  QString row = QStringLiteral("<div class=\"row_stats\"><span class=\"text_stats\">") + modText::HtmlLines(name) +
                QStringLiteral("</span>");
  if (home <= 0)
    row += emptySide;
  else
    row += label(home > guest, modText::HtmlText(homeText)) + bar(QStringLiteral("bar_blank"), 35 - width(home)) +
           bar(QStringLiteral("bar_home"), width(home));
  if (guest <= 0)
    row += emptySide;
  else
    row += bar(QStringLiteral("bar_guest"), width(guest)) + bar(QStringLiteral("bar_blank"), 35 - width(guest)) +
           label(guest > home, modText::HtmlText(guestText));
  return row + QStringLiteral("</div>");
}

QString BuildStatsPage(int, int id_kx, const QString& backPath, const QString& layerPath, const QString& sDOM) {
  const PageInputs::Grid grid = PageInputs::stats().Stats();
  QString rows;
  for (int i = 1; i < grid.Rows(); ++i) {
    const QString row = StatsRowMarkup(grid.TextMatrix(i, 1), grid.TextMatrix(i, 2), grid.TextMatrix(i, 3));
    if (!row.isEmpty()) rows += CRLF + row;
  }
  return ListPage(id_kx, backPath, layerPath, sDOM,
                  ScoreLineMarkup() + QStringLiteral("<div id=\"container_stats\">") + rows + QStringLiteral("</div>"),
                  QStringLiteral("board_gen_stats.html"), QStringLiteral("board_gen_stats.js"));
}

}  // namespace modHTML

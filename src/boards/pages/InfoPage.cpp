/*
 * Builds the info board's page: an optional clock line, four team logos and a line with the board
 * logo and a text. The markup holds only empty spans and placeholder pictures under fixed ids, so
 * the contents have to be filled in after the page is loaded. ListPage adds the design and the
 * page frame.
 */
#include "boards/pages/InfoPage.h"

#include "boards/pages/InlinePages.h"
#include "boards/pages/PageFrame.h"
#include "boards/pages/PageInputs.h"

namespace modHTML {

namespace {

QString clockSlot(const QString& cls, int line) {
  return QStringLiteral("<span class=\"%1\" id=\"text_clock_%2\" name=\"text_clock_%2\"></span>").arg(cls).arg(line);
}

// The layout name is compared with exact case: "ABC" puts the big text above the small one, "abc"
// the small above the big. Slot 1 is the upper one in both. An unknown name gives no clock line,
// and the page is still built.
QString topLine(const QString& layout) {
  const QString big = QStringLiteral("multi_big_text"), small = QStringLiteral("multi_small_text");
  auto row = [](const QString& slot) { return QStringLiteral("<div class=\"multi_row\">") + slot + QStringLiteral("</div>"); };
  if (layout == QLatin1String("ABC123"))
    return QStringLiteral("<div class=\"top_line\">") + clockSlot(QStringLiteral("single_big_text"), 1) + QStringLiteral("</div>");
  if (layout == QLatin1String("ABC"))
    return QStringLiteral("<div class=\"top_line\">") + row(clockSlot(big, 1)) + row(clockSlot(small, 2)) + QStringLiteral("</div>");
  if (layout == QLatin1String("abc"))
    return QStringLiteral("<div class=\"top_line\">") + row(clockSlot(small, 1)) + row(clockSlot(big, 2)) + QStringLiteral("</div>");
  return QString();
}

// The extra text goes directly behind "<div", so it has to bring its own leading space.
// EmptyPicture gives the img a source until another one is set.
QString picture(const QString& container, const QString& img, const QString& extra = QString()) {
  return QStringLiteral("<div") + extra + QStringLiteral(" name=\"") + container + QStringLiteral("\" id=\"") + container +
         QStringLiteral("\"><img name=\"") + img + QStringLiteral("\" id=\"") + img + QStringLiteral("\" src=\"") + EmptyPicture +
         QStringLiteral("\" /></div>");
}

}  // namespace

QString BuildInfoPage(int, int id_kx, const QString& backPath, const QString& layerPath, const QString& sDOM) {
  QString content = topLine(PageInputs::info().Layout());
  // The side names complete the ids, for example container_logo_home_ghost with
  // img_logo_home_ghost inside it.
  for (const char* side : {"home", "guest", "home_ghost", "guest_ghost"})
    content += picture(QStringLiteral("container_logo_") + side, QStringLiteral("img_logo_") + side);
  // The board logo takes the multi_row class because it shares the info line with the text, as one
  // row beside another.
  content += QStringLiteral("<div class=\"info_line\">") +
             picture(QStringLiteral("container_logo_board"), QStringLiteral("img_logo_board"), QStringLiteral(" class=\"multi_row\"")) +
             QStringLiteral("<div class=\"multi_row\"><span class=\"info_text\" id=\"info_text\" name=\"info_text\"></span></div></div>");
  return ListPage(id_kx, backPath, layerPath, sDOM, content, QStringLiteral("board_gen_info.html"),
                  QStringLiteral("board_gen_info.js"));
}

}  // namespace modHTML

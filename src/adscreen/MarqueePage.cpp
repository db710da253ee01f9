#include "adscreen/MarqueePage.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

#include "boards/pages/CssSize.h"
#include "boards/pages/PageFrame.h"
#include "boards/pages/ScoreboardPage.h"
#include "foundation/vb.h"
#include "platform/ProgramFolder.h"

namespace MarqueePage {

namespace {

QString key(int strip, const char* name) { return QStringLiteral("Banner_%1_").arg(strip + 1) + QLatin1String(name); }

}  // namespace

QString Path(int strip) { return platform::programPath(QStringLiteral("kx_common/html/banner_%1.html").arg(strip)); }

QString LoopKey(int strip) { return key(strip, "Loop"); }
QString MarginKey(int strip) { return key(strip, "Margin"); }
QString DirectionKey(int strip) { return key(strip, "Direction"); }
QString OnOffKey(int strip) { return QStringLiteral("SpOnOff_%1").arg(strip + 1); }

qint64 Speed(const QString& loopText) {
  double loop = vb::Val(loopText);
  if (!(loop >= 1)) loop = 1;
  return static_cast<qint64>(std::floor((1.0 / loop) * 500000.0));
}

QString LoopToStore(const QString& loopText) {
  const double loop = vb::Val(loopText);
  return loop >= 1 ? vb::NumberText(loop) : QStringLiteral("1");
}

QString MarginCss(const QString& marginText) {
  // A size as the panel takes it, by the rule every panel and page share.
  if (const std::optional<CssSize::Size> size = CssSize::read(marginText)) return CssSize::css(*size, QStringLiteral("vw"));
  // A value stored before: only a number and a unit from this list reach the page's style.
  static const QStringList units{"px", "vw", "vh", "%", "em", "rem", "pt", "vmin", "vmax", "cm", "mm", "ex", "ch"};
  static const QRegularExpression unitAfterNumber(
      QStringLiteral("^\\s*[+-]?(?:\\d+\\.?\\d*|\\.\\d+)\\s*([A-Za-z%]+)"));
  QString unit = QStringLiteral("vw");
  const QRegularExpressionMatch m = unitAfterNumber.match(marginText);
  if (m.hasMatch() && units.contains(m.captured(1).toLower())) unit = m.captured(1).toLower();
  return vb::NumberText(vb::Val(marginText)) + unit;
}

QString DirectionWord(const QString& directionText) {
  static const QRegularExpression letters(QStringLiteral("^[A-Za-z]*$"));
  return letters.match(directionText).hasMatch() ? directionText : QString();
}

QString Build(const QString& marginText, const QString& loopText, const QString& directionText) {
  // The head every board page starts with (pictures, styles and scripts only, never a file read
  // as data), then the slider's own scripts and style.
  QStringList page = modHTML::PageHeadStart(true);
  page << QStringList{
      QStringLiteral("<script src=\"js/highlight.min.js\" charset=\"UTF-8\"></script>"),
      QStringLiteral("<script src=\"js/infiniteslidev2.js\" charset=\"UTF-8\"></script>"),
      QStringLiteral("<style type=\"text/css\">"),
      QStringLiteral("body{background-color: #000000;padding: 0;margin-left: -1vw;margin-right: -1vw;margin-top:0;"
                     "margin-bottom:0;height: 100%;width: 100%;overflow:hidden !important;}"),
      QStringLiteral(".slider {display: none;margin:0;padding:0;}"),
      QStringLiteral(".slider img {margin:0;padding-left:") + MarginCss(marginText) +
          QStringLiteral(";max-height: 100%;height: inherit !important;vertical-align: bottom;}"),
      QStringLiteral("ul{height: 100%;position:absolute;margin:0;}"),
      QStringLiteral("li{height: 100%;}"),
      QStringLiteral("</style>"),
      QStringLiteral("</head>"),
      QStringLiteral("<body id=\"formplay\">"),
      QString(),
      // The pictures' paths reach the markup as encoded file URLs inside quoted attributes.
      modHTML::BuildSponsorSlider(1),
      QStringLiteral("</body>"),
      modHTML::ScriptOpen,
      QStringLiteral("$(function (){$('.slider').infiniteslide({speed: ") + QString::number(Speed(loopText)) +
          QStringLiteral(",direction:'") + DirectionWord(directionText) + QStringLiteral("'});});"),
      modHTML::ScriptClose,
      QStringLiteral("</html>"),
  };
  return modHTML::FinishPage(page);
}

}  // namespace MarqueePage

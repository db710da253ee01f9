#include "boards/pages/ScoreboardPage.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "boards/pages/CssSize.h"
#include "boards/pages/PageFrame.h"
#include "boards/pages/PagePictures.h"
#include "foundation/SponsorFile.h"
#include "foundation/UnicodeReader.h"
#include "foundation/modMain.h"
#include "foundation/modText.h"
#include "foundation/vb.h"
#include "platform/ProgramFolder.h"

namespace modHTML {

namespace {

QString sponsorValue(const QString& property) {
  return GetDesignCssValue(SponsorBoardId, QStringLiteral("Sponsors"), QStringLiteral(".rotateslider-container"),
                           property);
}

// The strip's timer as a usable number: a missing value or one that reads 0 (which would stop the
// rotation or divide the strip speed by zero) falls back to the default.
double sponsorTimer() {
  const double timer = vb::Val(sponsorValue(QStringLiteral("timer")));
  return timer > 0 ? timer : DefaultSponsorTimer;
}

// A size of the strip as the page writes it: a size keeps its own unit and a bare number takes
// bareUnit, its number moved by shift (the endless strip's pictures are 2 smaller than the
// rotating slider's); any other value (a free value of the design editor) goes in as stored.
QString stripSize(const QString& stored, const QString& bareUnit, double shift = 0) {
  const std::optional<CssSize::Size> size = CssSize::read(stored);
  if (!size) return stored;
  return CssSize::css({size->number + shift, size->unit}, bareUnit);
}

// The ad screen shows its scoreboard in a part of the board: the page names the board's shape (its
// rectangle, 16:9 where none is set), by which the fitting takes the board the part belongs to.
QString boardShapeLine() {
  const bool set = modMain::BoardWidth > 0 && modMain::BoardHeight > 0;
  return QStringLiteral("<meta name=\"kx-board\" content=\"%1x%2\">")
      .arg(set ? modMain::BoardWidth : 1920)
      .arg(set ? modMain::BoardHeight : 1080);
}

QStringList sliderRules(int sponsorType) {
  // A bare picture height takes the unit of the strip's height (none, so pixels, for a height in px).
  const QString heightUnit = CssUnitFor(QStringLiteral("height"), sponsorValue(QStringLiteral("height")));
  const QString imageHeight = sponsorValue(QStringLiteral("image-height"));
  if (sponsorType == 0) {
    return {
        QStringLiteral(".rotateslider-container .rotateslider-item {position: absolute;left: 50%;top: 50%;"
                       "-webkit-transform: translateY(-50%) translateX(-50%) scale(0.4);-ms-transform: translateY(-50%) "
                       "translateX(-50%) scale(0.4);transform: translateY(-50%) translateX(-50%) scale(0.4);opacity: 0;"
                       "-webkit-filter: blur(5px);filter: blur(5px);-webkit-transition: all 0.3s ease;transition: all "
                       "0.3s ease;}"),
        QStringLiteral(".rotateslider-container .rotateslider-item.now {opacity: 1 !important;-webkit-filter: "
                       "blur(0px);filter: blur(0px);top: 50%;left: 50%;-webkit-transform: translateY(-50%) "
                       "translateX(-50%) scale(1);-ms-transform: translateY(-50%) translateX(-50%) scale(1);transform: "
                       "translateY(-50%) translateX(-50%) scale(1);}"),
        QStringLiteral(".rotateslider-container img{height:") + stripSize(imageHeight, heightUnit) + QStringLiteral(";}"),
        QStringLiteral(".rotateslider-container .rotateslider-item.next {left: 80%;opacity: 0.5;}"),
        QStringLiteral(".rotateslider-container .rotateslider-item.prev {left: 20%;opacity: 0.5;}"),
    };
  }
  if (sponsorType == 1) {
    const QString padding = sponsorValue(QStringLiteral("image-padding"));
    return {QStringLiteral(".rotateslider-container img{padding-left:") +
            stripSize(padding, CssUnitFor(QStringLiteral("width"), padding)) + QStringLiteral(";height:") +
            stripSize(imageHeight, heightUnit, -2) + QStringLiteral(";}")};
  }
  return {};
}

QStringList sliderScript(int sponsorType) {
  if (sponsorType == 0)
    return {QStringLiteral("$('#slider').rotateSlider({});"),
            QStringLiteral("setInterval(function () {$('#nextslide').click();},") + vb::NumberText(sponsorTimer()) +
                QStringLiteral(");")};
  if (sponsorType == 1)
    return {QStringLiteral("$(function (){$('.slider').infiniteslide({speed: ") +
            vb::NumberText(std::floor(500000.0 / sponsorTimer())) + QStringLiteral(",direction:'") +
            sponsorValue(QStringLiteral("direction")) + QStringLiteral("'});});")};
  return {};
}

// Makes the background viewport as large as the window and scales the 800 x 450 media to cover
// it, centred and cropped at the longer side.
const QStringList kBackgroundFitScript{
    QStringLiteral("var min_w = 100;"),
    QStringLiteral("var vid_w_orig;  "),
    QStringLiteral("var vid_h_orig;"),
    QStringLiteral("$(function() {"),
    QStringLiteral("vid_w_orig = parseInt($('#background_media').attr('width'));"),
    QStringLiteral("vid_h_orig = parseInt($('#background_media').attr('height'));"),
    QStringLiteral("$(window).resize(function () { resizeToCover(); });"),
    QStringLiteral("$(window).trigger('resize');"),
    QStringLiteral("});"),
    QStringLiteral("function resizeToCover() {"),
    QStringLiteral("$('#back_viewport').width($(window).width());"),
    QStringLiteral("$('#back_viewport').height($(window).height());"),
    QStringLiteral("var scale_h = $(window).width() / vid_w_orig;"),
    QStringLiteral("var scale_v = $(window).height() / vid_h_orig;"),
    QStringLiteral("var scale = scale_h > scale_v ? scale_h : scale_v;"),
    QStringLiteral("if (scale * vid_w_orig < min_w) {scale = min_w / vid_w_orig;};"),
    QStringLiteral("$('#background_media').width(scale * vid_w_orig);"),
    QStringLiteral("$('#background_media').height(scale * vid_h_orig);"),
    QStringLiteral("$('#back_viewport').scrollLeft(($('#background_media').width() - $(window).width()) / 2);"),
    QStringLiteral("$('#back_viewport').scrollTop(($('#background_media').height() - $(window).height()) / 2);"),
    QStringLiteral("};"),
};

// Sponsor picture paths of i_sponsors.txt (field 2 of each line) in file order; an empty line
// is reported as an empty entry.
struct SponsorLine {
  bool empty = false;
  QString picture;  // field 2
};

QList<SponsorLine> sponsorLines() {
  QList<SponsorLine> lines;
  for (const SponsorFile::Entry& e : SponsorFile::Lines()) lines.append({e.blank, e.picture});
  return lines;
}

}  // namespace

QString BuildSponsorSlider(int type) {
  const QList<SponsorLine> lines = sponsorLines();
  // A strip with no picture to show is not shown: its design's background alone is a bare bar.
  const bool none = std::none_of(lines.cbegin(), lines.cend(), [](const SponsorLine& line) {
    return !line.empty && SponsorFile::Showable(line.picture);
  });
  const QString hidden = none ? QStringLiteral(" style='display:none'") : QString();
  QStringList out;
  if (type == 0) {
    out << QStringLiteral("<div class='rotateslider-container' id='slider'") + hidden + QStringLiteral(">");
    for (const SponsorLine& line : lines)
      if (!line.empty && SponsorFile::Showable(line.picture))
        out << QStringLiteral("<div class='rotateslider-item'><img src='") + PagePictures::src(line.picture) +
                   QStringLiteral("'") + PagePictures::waitsFor(line.picture) + QStringLiteral("></div>");
    out << QStringLiteral("<button id='nextslide' class='js-rotateslider-arrow' style='display:none;' "
                          "data-action='next'></button>")
        << QStringLiteral("</div>");
    return out.join(CRLF);
  }
  // The endless strip repeats the list until at least eight entries (lines read plus one per
  // pass) have gone by, so it is long enough to scroll without a gap; an empty line ends that.
  out << QStringLiteral("<div class='rotateslider-container'") + hidden + QStringLiteral("><ul class='slider'>");
  int counter = 0;
  while (counter < 8) {
    ++counter;
    for (const SponsorLine& line : lines) {
      ++counter;
      if (line.empty) {
        counter = 8;
        continue;
      }
      if (SponsorFile::Showable(line.picture))
        out << QStringLiteral("<li><img src='") + PagePictures::src(line.picture) + QStringLiteral("'") +
                   PagePictures::waitsFor(line.picture) + QStringLiteral("></li>");
    }
  }
  out << QStringLiteral("</ul></div>");
  return out.join(CRLF);
}

QString BuildScoreboardPage(int kind, int id_kx, const QString& backPath, const QString& layerPath,
                            const QString& sDOM) {
  const bool sponsors = modMain::DisplayType == 3;
  const int sponsorType = modMain::SponsorType;

  QStringList head = PageHead(true);
  head << LinkedStyle(kind, id_kx);
  if (kind == 2) head << boardShapeLine();
  if (sponsors && sponsorType == 1)
    head << QStringLiteral("<script src=\"js/highlight.min.js\" charset=\"UTF-8\"></script>")
         << QStringLiteral("<script src=\"js/infiniteslidev2.js\" charset=\"UTF-8\"></script>");

  QStringList style;
  if (sDOM != QLatin1String("*")) style << DesignHighlightRule(sDOM);
  NoteDesignHighlight(sDOM);
  style << BaseStyleRules(QStringLiteral("body{background-color:#000;margin: 0px; padding: 0px; width:100%;height:100%; "
                                         "overflow: hidden; position: relative;}"))
        << BackgroundStyleRules();
  if (sponsors) style << sliderRules(sponsorType);

  QStringList body = BackgroundMarkup(backPath, true);
  if (kind == 1) body << LayerMarkup(layerPath);

  const DesignRows rows = DesignRowsPass(id_kx, true);
  if (!rows.ok) return QString();
  WriteBoardStyleFile(kind, id_kx, style.join(CRLF) + rows.rules);

  QStringList page = head;
  page << QStringLiteral("</head>") << ScoreboardBody() << body.join(CRLF) + rows.markup;
  if (sponsors) page << BuildSponsorSlider(sponsorType);
  page << QStringLiteral("</body>");
  if (sponsors && sponsorType == 0) page << QStringLiteral("<script src='js/jquery.rotateSlider.js'></script>");
  page << ScriptOpen;
  if (sponsors) page << sliderScript(sponsorType);
  page << kBackgroundFitScript << ScriptClose << QStringLiteral("</html>");
  return FinishPage(page);
}

}  // namespace modHTML

#include "boards/windows/BoardText.h"

#include <QRegularExpression>
#include <QUrl>

#include "boards/pages/PageFrame.h"
#include "boards/pages/PagePictures.h"
#include "boards/windows/BoardServices.h"
#include "foundation/MatchState.h"
#include "foundation/modText.h"
#include "platform/Clock.h"
#include "platform/TextLimits.h"

namespace BoardText {

namespace {
// No box of a board shows more than the longest text the program keeps (a list's cell): a text
// from anywhere else (a database of an earlier version) is cut to it before it goes into a
// page, so no page is given more work than its boxes can show.
QString shown(const QString& text) { return TextLimits::cut(text, TextLimits::ListCell); }
}  // namespace

QString brLines(const QString& text) { return modText::HtmlLines(shown(text)); }

QString blankLines(const QString& text) {
  // A name broken after its hyphen or dash for a board of two lines is one word on one line.
  static const QRegularExpression brokenWord(QStringLiteral("([\\-\\x{2010}-\\x{2015}])\r\n"));
  return modText::HtmlText(shown(text)).replace(brokenWord, QStringLiteral("\\1")).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

QString text(const QString& text) { return modText::HtmlText(shown(text)); }

QString teamName(const QString& name, const QString& shortName, const NameLook& look) {
  const auto pageText = [&look](const QString& text) { return look.lines ? brLines(text) : blankLines(text); };
  const auto drawn = [&look](const QString& text) {
    return BoardServices::services().penaltyMarksToHTML(text, look.markStyle);
  };
  // (A short name the marks made, "[O" of a name of marks alone, is none.)
  const QString ownShort = MatchState::WithoutPenaltyMarks(shortName);
  const QString brief = MatchState::HoldsPenaltyMark(ownShort) ? QString() : blankLines(ownShort);
  const QString own = MatchState::WithoutPenaltyMarks(name);
  const bool withShort = !own.trimmed().isEmpty() && !brief.trimmed().isEmpty() && brief != blankLines(own);
  if (!look.marks) {
    const QString full = pageText(own);
    if (!withShort) return full;
    // The short name is page text already: the attribute holds it escaped once more.
    return QStringLiteral("<span class=\"kx_team\" data-kx-short=\"%1\">%2</span>").arg(brief.toHtmlEscaped(), full);
  }
  if (!withShort) return drawn(pageText(name));
  // The name up to its first mark gives way to the short name; the marks stay after it.
  static const QRegularExpression firstMark(QStringLiteral("\\s*\\[[OXox0]\\]"));
  const qsizetype at = name.indexOf(firstMark);
  const QString head = at < 0 ? name : name.left(at), tail = at < 0 ? QString() : name.mid(at);
  return QStringLiteral("<span class=\"kx_team\" data-kx-short=\"%1\">%2</span>").arg(brief.toHtmlEscaped(), pageText(head)) +
         drawn(pageText(tail));
}

QString imageSlot(const QString& imgName, const QString& path) {
  // No picture chosen: no picture element, or the stadium would see a broken-picture icon.
  if (path.isEmpty()) return kEmptyContainer;
  // A proper file URL, so blanks, "#" and "%" in operators' file names still load; the picture at
  // the size the board shows it (PagePictures). The markup closes with the stray "</div>" the
  // pages have always been given; the parser drops it.
  return QStringLiteral("<img name=\"%1\" id=\"%1\"").arg(imgName.toHtmlEscaped()) + PagePictures::imgAttributes(path) +
         QStringLiteral(" /></div>");
}

QString placeholderSlot(const QString& imgName) {
  return QStringLiteral("<img name=\"%1\" id=\"%1\" src=\"%2\" />").arg(imgName.toHtmlEscaped(), modHTML::EmptyPicture);
}

QString timeOfDay() {
  const QTime now = Clock::time();
  return modText::TwoDigits(QString::number(now.hour())) + QStringLiteral(":") +
         modText::TwoDigits(QString::number(now.minute()));
}

QString redCards(int count) {
  return QStringLiteral("<img class=\"img_card\" src=\"img/rc.png\" />").repeated(qMax(0, count));
}

}  // namespace BoardText

#include "remote/PhonePage.h"

#include <QRegularExpression>

#include "foundation/ProgramLanguage.h"
#include "foundation/modDatabase.h"
#include "remote/RemoteProtocol.h"

namespace remote::PhonePage {

namespace {

// Escaped for HTML, and with no "@" left: the control page's own values are filled in after the
// texts, at the "@" of their names, and a text must never read as one of them.
QString pageText(const QString& text) { return HtmlEscape(text).replace(QLatin1Char('@'), QLatin1String("&#64;")); }

}  // namespace

QString Localise(const QString& page, bool wrongPin, const QString& notice) {
  static const QRegularExpression marker(QStringLiteral("\\[\\[([^\\[\\]]+)\\]\\]"));
  QString out;
  out.reserve(page.size() + page.size() / 4);
  qsizetype from = 0;
  for (auto it = marker.globalMatch(page); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += QStringView(page).mid(from, m.capturedStart() - from);
    // "[[key|English]]" where the key is no English text of its own.
    const QString key = m.captured(1).section(QLatin1Char('|'), 0, 0);
    const QString english = m.captured(1).contains(QLatin1Char('|')) ? m.captured(1).section(QLatin1Char('|'), 1) : key;
    const QString text = modDatabase::LangText(key);
    out += pageText(text.isEmpty() ? english : text);
    from = m.capturedEnd();
  }
  out += QStringView(page).mid(from);

  const QString language = ProgramLanguage::Column();
  QString html = QStringLiteral("<html lang=\"") + modDatabase::PageLanguageCode(language) + QLatin1Char('"');
  if (language == QLatin1String("SA")) html += QStringLiteral(" dir=\"rtl\"");
  out.replace(QStringLiteral("<html lang=\"en\""), html);
  if (wrongPin) out.replace(QStringLiteral(" data-wrong-pin hidden"), QStringLiteral(" data-wrong-pin"));
  if (!notice.isEmpty())
    out.replace(QStringLiteral(" data-notice hidden></p>"), QStringLiteral(" data-notice>") + pageText(notice) + QStringLiteral("</p>"));
  return out;
}

QString Caption(const char* key, const QString& english) { return pageText(modDatabase::LangTextOr(key, english)); }

}  // namespace remote::PhonePage

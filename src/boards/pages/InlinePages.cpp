/*
 * Assembles board pages that carry their design rules in their own style block. ListPage gathers
 * shared rules, highlight and design rows into one style text and passes it with the body to
 * InlinePage, which adds head and tail. If the design rows cannot be read, it returns through
 * PageFailed: empty text, reason in Err.
 */
#include "boards/pages/InlinePages.h"

#include "boards/pages/PageFrame.h"
#include "platform/database/Database.h"
#include "platform/Err.h"

namespace modHTML {

QStringList InlineStyleStart(Background background) {
  QStringList style = BaseStyleRules();
  if (background != Background::None) style << BackgroundStyleRules(background == Background::FirstOnly);
  return style;
}

QString ListTableRule() {
  return QStringLiteral(
      "table {table-layout:fixed;} "
      "table td, table th {box-sizing:border-box; overflow:hidden; text-overflow:ellipsis; white-space:nowrap;} "
      "table td > div {overflow:hidden; text-overflow:ellipsis; white-space:nowrap;}");
}

QStringList BackgroundAndLayer(const QString& backPath, const QString& layerPath) {
  return BackgroundMarkup(backPath, false) + LayerMarkup(layerPath);
}

QString InlinePage(const QString& styleText, const QString& bodyTag, const QString& body, const QStringList& tail) {
  QStringList page = PageHead(false);
  // Tail lines stay separate entries because FinishPage finds script blocks by comparing whole
  // lines; one buried inside body would get no hash and not run.
  page << InlineStyleOpen() << styleText << InlineStyleClose() << bodyTag << body << tail;
  return FinishPage(page);
}

QString ListPage(int id_kx, const QString& backPath, const QString& layerPath, const QString& sDOM,
                 const QString& content, const QString& pageFile, const QString& pageScript,
                 const std::function<QString(const QString&)>& selectorOf) {
  QStringList style = InlineStyleStart(Background::All);
  style << ListTableRule();
  if (sDOM != QLatin1String("*")) style << DesignHighlightRule(sDOM);
  QString rules;
  if (selectorOf) {
    const bool ok = ForEachDesignClass(id_kx, [&](const DesignClassRow& row) {
      bool ruleOk = true;
      // Only the selector changes; declarations are still looked up by row.id.
      rules += CRLF + BuildCssRule(row.id, selectorOf(row.nme), &ruleOk);
      return ruleOk;
    });
    if (!ok) return PageFailed(pageFile);
  } else {
    const DesignRows rows = DesignRowsPass(id_kx, false);
    if (!rows.ok) return PageFailed(pageFile);
    rules = rows.rules;
  }
  // The list pages put background, layer and their markup together without line breaks.
  const QString body = BackgroundMarkup(backPath, false).join(CRLF) + LayerMarkup(layerPath).join(CRLF) + content;
  // Each rule already starts with CRLF, so rules is appended without a separator.
  return InlinePage(style.join(CRLF) + rules, BlackBody(), body, PageTail(pageScript, QStringLiteral("start();")));
}

QString PageFailed(const QString& pageFile) {
  const QString why = Err::description().isEmpty() ? QStringLiteral("the page could not be built") : Err::description();
  // An error number already set is kept, so the first cause survives; InvalidCall stands in only
  // for 0.
  Err::set(Err::number() ? Err::number() : Err::InvalidCall, pageFile + QStringLiteral(": ") + why);
  return QString();
}

}  // namespace modHTML

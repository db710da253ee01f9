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

QStringList BackgroundAndLayer(const QString& backPath, const QString& layerPath) {
  return BackgroundMarkup(backPath, false) + LayerMarkup(layerPath);
}

QString InlinePage(const QString& styleText, const QString& bodyTag, const QString& body, const QStringList& tail) {
  QStringList page = PageHead(false);
  page << InlineStyleOpen() << styleText << InlineStyleClose() << bodyTag << body << tail;
  return FinishPage(page);
}

QString ListPage(int id_kx, const QString& backPath, const QString& layerPath, const QString& sDOM,
                 const QString& content, const QString& pageFile, const QString& pageScript,
                 const std::function<QString(const QString&)>& selectorOf) {
  QStringList style = InlineStyleStart(Background::All);
  if (sDOM != QLatin1String("*")) style << DesignHighlightRule(sDOM);
  QString rules;
  if (selectorOf) {
    const bool ok = ForEachDesignClass(id_kx, [&](const DesignClassRow& row) {
      bool ruleOk = true;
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
  return InlinePage(style.join(CRLF) + rules, BlackBody(), body, PageTail(pageScript, QStringLiteral("start();")));
}

bool ForEachDesignClass(int id_kx, const std::function<bool(const DesignClassRow&)>& each) {
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT * FROM TBL_KX_DOM_CLS WHERE id_kx=") + db::sqlNumber(qint64(id_kx)) +
               QStringLiteral(" ORDER BY row,id")))
    return false;
  for (; !rs.eof(); rs.moveNext()) {
    bool ok = true;
    DesignClassRow row;
    row.id = ToId16(rs.field("id"), &ok);
    row.disdef = ToId16(rs.field("disdef"), &ok);
    if (!ok) return false;
    if (rs.field("nme").isNull() || rs.field("cat").isNull()) {
      Err::raise(Err::InvalidUseOfNull, QStringLiteral("a design class of board %1").arg(id_kx));
      return false;
    }
    row.cat = rs.text("cat");
    row.nme = rs.text("nme");
    if (!each(row)) return false;
  }
  return true;
}

QString PageFailed(const QString& pageFile) {
  const QString why = Err::description().isEmpty() ? QStringLiteral("the page could not be built") : Err::description();
  Err::set(Err::number() ? Err::number() : Err::InvalidCall, pageFile + QStringLiteral(": ") + why);
  return QString();
}

}  // namespace modHTML

#include "boards/pages/PageFrame.h"

#include "boards/pages/PagePictures.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "boards/pages/DesignRows.h"
#include "foundation/ProgramLanguage.h"
#include "foundation/modINI.h"
#include "foundation/UnicodeFile.h"
#include "foundation/modMain.h"
#include "foundation/modText.h"
#include "foundation/vb.h"
#include "platform/database/Database.h"
#include "platform/Err.h"
#include "platform/ProgramFolder.h"
#include "platform/PictureFile.h"
#include "platform/RegularFile.h"

namespace modHTML {

const QString EmptyPicture = QStringLiteral(
    "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=");

QStringList PageHeadStart(bool edge) {
  return {
      // The page reads in the operator's language (its fonts, its capitals).
      QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"") + ProgramLanguage::PageCode() + QStringLiteral("\">"),
      QStringLiteral("<head>"),
      QStringLiteral("<meta charset=\"utf-8\">"),
      ContentPolicyLine(),
      QStringLiteral("<title>Kexora</title>"),
      edge ? QStringLiteral("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge,chrome=1\">")
           : QStringLiteral("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=11,chrome=1\">"),
      QStringLiteral("<meta http-equiv=\"cache-control\" content=\"max-age=0\">"),
      QStringLiteral("<meta http-equiv=\"cache-control\" content=\"no-cache\">"),
      QStringLiteral("<meta http-equiv=\"expires\" content=\"0\">"),
      QStringLiteral("<meta http-equiv=\"expires\" content=\"Tue, 01 Jan 1980 1:00:00 GMT\">"),
      QStringLiteral("<meta http-equiv=\"pragma\" content=\"no-cache\">"),
      QStringLiteral("<script src=\"js/jquery.min.js\" charset=\"UTF-8\"></script>"),
      // Each text in its own direction, and a script that joins its letters never spaced apart.
      QStringLiteral("<script src=\"js/kx_lang.js\" charset=\"UTF-8\"></script>"),
  };
}

QStringList PageHead(bool edge) {
  QStringList head = PageHeadStart(edge);
  head << QStringLiteral("<script src=\"js/velocity.js\" charset=\"UTF-8\"></script>")
       << QStringLiteral("<script src=\"js/velocity.ui.js\" charset=\"UTF-8\"></script>")
       << QStringLiteral("<script src=\"js/kx_fit.js\" charset=\"UTF-8\"></script>");
  return head;
}

QString InlineStyleOpen() { return QStringLiteral("<style type=\"text/css\">"); }
QString InlineStyleClose() { return QStringLiteral("</style></head>"); }

QString LinkedStyle(int kind, int id_kx) {
  return QStringLiteral("<link href=\"") + BoardCssName(kind, id_kx) + QStringLiteral(".css\" rel=\"stylesheet\" />");
}

QStringList BaseStyleRules(const QString& bodyRule) {
  QStringList rules{QStringLiteral("body, html {padding: 0;margin: 0;height: 100%;width: 100%;}")};
  if (!bodyRule.isEmpty()) rules << bodyRule;
  rules << QStringLiteral(
      "img[src$=\".gif\"], img[src$=\".png\"] {image-rendering: -moz-crisp-edges; /* Firefox */"
      "image-rendering: -o-crisp-edges; /* Opera */image-rendering: -webkit-optimize-contrast; "
      "/* Webkit (non-standard naming) */image-rendering: auto !important;-ms-interpolation-mode: bicubic; "
      "/* IE (non-standard property) */}");
  return rules;
}

QString BackOpacity() {
  const double tenths = vb::Val(modINI::ReadINI(modINI::OpenIniPath(), "BOARD", "BackOpacity"));
  // Shortest decimal text, always with a point whatever the locale.
  return QString::number(tenths / 10.0, 'g', 15).replace(QLatin1Char(','), QLatin1Char('.'));
}

QStringList BackgroundStyleRules(bool firstOnly) {
  QStringList rules{QStringLiteral("#back_viewport {position: absolute;top: 0;overflow: hidden;z-index: -1; opacity:") +
                    BackOpacity() + QStringLiteral("}"),
                    // The background fills the board at any size (its markup keeps the 800 x 450 of
                    // the design as its proportions), cut at the edges rather than stretched.
                    QStringLiteral("#back_viewport {left: 0;width: 100%;height: 100%;} "
                                   "#background_media {width: 100%;height: 100%;object-fit: cover;}")};
  if (firstOnly) return rules;
  rules << QStringLiteral("#container_layer_img {position: absolute;left: 0;left: 0;min-height: 100%;min-width: 100%;}")
        << QStringLiteral("#img_layer {width: 100%;height:100%;position: absolute;}");
  return rules;
}

QString DesignHighlightRule(const QString& sDOM) {
  if (sDOM == QLatin1String("*")) return QString();
  // A black line under white dashes: the frame shows on an element of any colour.
  return sDOM + QStringLiteral(" {border: 2px solid #000000 !important; outline: 2px dashed #FFFFFF !important; "
                               "outline-offset: -2px !important;}");
}

QString ScoreboardBody() { return QStringLiteral("<body id=\"formplay\">"); }

QString BlackBody() {
  return QStringLiteral(
      "<body style=\"background-color:#000;margin: 0px; padding: 0px; width:100%;height:100%; overflow: hidden; "
      "position: relative;\" id=\"formplay\">");
}

QString MagentaBody() {
  return QStringLiteral(
      "<body style=\"background-color:#FF00FF;margin: 0px; padding: 0px; width:100%;height:100%; overflow: hidden; "
      "position: relative;\" id=\"formplay\">");
}

QStringList BackgroundMarkup(const QString& backPath, bool testPicture) {
  switch (modText::GetMediaType(backPath, QString())) {
    case 1:  // video: its existence is not tested; a missing file just shows no video
      return {QStringLiteral("<div id=\"back_viewport\"><video name=\"background_media\" id=\"background_media\" "
                             "preload width=\"800\" height=\"450\" autoplay loop muted>"),
              QStringLiteral("<source id=\"mp4\" src=\"") + FileUrl(backPath) + QStringLiteral("\" type=\"video/mp4\">"),
              QStringLiteral("</video></div>")};
    case 2:
      if (testPicture && !PagePictureThere(backPath)) return {};
      return {QStringLiteral("<div id=\"back_viewport\"><img name=\"background_media\" id=\"background_media\" src=\"") +
              PagePictures::src(backPath) + QStringLiteral("\"") + PagePictures::waitsFor(backPath) +
              QStringLiteral(" width=\"800\" height=\"450\" /></div>")};
    default:
      return {};
  }
}

QStringList LayerMarkup(const QString& layerPath) {
  if (modText::GetMediaType(layerPath, QString()) != 2 || !PagePictureThere(layerPath)) return {};
  return {QStringLiteral("<div name=\"container_layer_img\" id=\"container_layer_img\"><img name=\"img_layer\" "
                         "id=\"img_layer\" src=\"") +
          PagePictures::src(layerPath) + QStringLiteral("\"") + PagePictures::waitsFor(layerPath) + QStringLiteral(" /></div>")};
}

QStringList PageTail(const QString& pageScript, const QString& entryCall) {
  return {QStringLiteral("</body>"),
          // The entrances every page script uses, then the page's own script.
          QStringLiteral("<script src=\"kx_enter.js\" charset=\"UTF-8\"></script>"),
          QStringLiteral("<script src=\"") + pageScript + QStringLiteral("\" charset=\"UTF-8\"></script>"),
          ScriptOpen,
          QStringLiteral("$(document).ready(function(){"),
          entryCall,
          QStringLiteral("});"),
          ScriptClose,
          QStringLiteral("</html>")};
}

QString FileUrl(const QString& path) {
  // Stored paths may carry Windows backslashes; on Linux the separator is '/'.
  QString local = path;
  local.replace(QLatin1Char('\\'), QLatin1Char('/'));
  QString url = QString::fromLatin1(QUrl::fromLocalFile(QFileInfo(local).absoluteFilePath()).toEncoded());
  // The pages quote attributes with both kinds of quotes.
  url.replace(QLatin1Char('\''), QStringLiteral("%27"));
  url.replace(QLatin1Char('"'), QStringLiteral("%22"));
  return url;
}

QString FinishPage(const QStringList& lines) { return WithScriptPolicy(lines).join(CRLF).trimmed(); }

QString ContentPolicyLine(const QStringList& scriptHashes) {
  // A board shows pictures, videos, styles and scripts; it never reads a file or an address as
  // data, opens a frame or an object, or sends a form. Its scripts are the files of its own
  // folder ('self' of a local page) and the blocks the program wrote, by their hashes: no
  // handler attribute, javascript: URL or block that came in with a value runs.
  QString scripts = QStringLiteral("script-src 'self'");
  for (const QString& hash : scriptHashes) scripts += QStringLiteral(" '") + hash + QLatin1Char('\'');
  return QStringLiteral("<meta http-equiv=\"Content-Security-Policy\" content=\"") + scripts +
         QStringLiteral("; connect-src 'none'; frame-src 'none'; child-src 'none'; object-src 'none'; "
                        "worker-src 'none'; form-action 'none'; base-uri 'none'\">");
}

QString ScriptHash(const QString& script) {
  // The browser hashes the block as it reads it: line ends made LF, text in UTF-8.
  QString text = script;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return QStringLiteral("sha256-") +
         QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toBase64());
}

QStringList WithScriptPolicy(const QStringList& lines) {
  QStringList hashes;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (lines[i] != ScriptOpen) continue;
    const qsizetype close = lines.indexOf(ScriptClose, i + 1);
    if (close < 0) break;
    // The text between the tags as the joined page has it.
    const QStringList block = lines.mid(i + 1, close - i - 1);
    const QString hash = ScriptHash(CRLF + block.join(CRLF) + (block.isEmpty() ? QString() : CRLF));
    if (!hashes.contains(hash)) hashes << hash;
    i = close;
  }
  QStringList out = lines;
  const qsizetype policy = out.indexOf(ContentPolicyLine());
  if (policy >= 0) out[policy] = ContentPolicyLine(hashes);
  return out;
}

int ToId16(const QVariant& value, bool* ok) {
  if (value.isNull()) {
    if (ok) *ok = false;
    Err::raise(Err::InvalidUseOfNull);
    return 0;
  }
  return vb::CInt(vb::Val(value.toString()), ok);
}

bool ForEachDesignClass(int id_kx, const std::function<bool(const DesignClassRow&)>& each) {
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT * FROM TBL_KX_DOM_CLS WHERE id_kx=? ORDER BY row,id"), {qint64(id_kx)}))
    return false;
  for (; !rs.eof(); rs.moveNext()) {
    bool disdefOk = true;
    DesignClassRow row;
    // The key as stored: every template load and reset copies classes under new ids, which are
    // never used again, so ids grow past any small limit.
    row.id = rs.field("id").toLongLong();
    row.disdef = ToId16(rs.field("disdef"), &disdefOk);
    if (!disdefOk) return false;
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

DesignRows DesignRowsPass(int id_kx, bool withElements) {
  DesignRows out;
  out.ok = ForEachDesignClass(id_kx, [&](const DesignClassRow& row) {
    bool ruleOk = true;
    out.rules += CRLF + BuildCssRule(row.id, row.nme, &ruleOk);
    if (ruleOk && withElements) out.markup += CRLF + BuildElementMarkup(row.id, row.disdef, row.cat, row.nme);
    return ruleOk;
  });
  return out;
}

QString BuildCssRule(qint64 id_cls, const QString& nme, bool* ok) {
  QString text = CRLF + nme + QStringLiteral("{");
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT nme,data FROM TBL_KX_DOM_CLS_CSS WHERE id_cls=? ORDER BY row,useradded,id"),
               {qint64(id_cls)})) {
    if (ok) *ok = false;
    return text;
  }
  for (; !rs.eof(); rs.moveNext()) {
    // A Null property or value reads as the empty text (an empty property writes nothing).
    const QString prop = rs.text("nme");
    const QString data = rs.text("data");
    if (prop.isEmpty()) continue;
    text += CRLF + prop + QStringLiteral(":") + CssDeclarationValue(prop, data) + CssUnitFor(prop, data) +
            QStringLiteral(";");
  }
  return text + CRLF + QStringLiteral("}");
}

QString BuildElementMarkup(qint64 id, int disdef, const QString& cat, const QString& nme) {
  Q_UNUSED(id);
  Q_UNUSED(disdef);
  QString x = nme;
  x.remove(QLatin1Char('#'));
  const QString open = QStringLiteral(" name=\"") + x + QStringLiteral("\" id=\"") + x + QStringLiteral("\"");
  if (cat == QLatin1String("div")) {
    if (x == QLatin1String("container_card_home") || x == QLatin1String("container_card_guest"))
      return QStringLiteral("<div") + open + QStringLiteral("></div>");
    if (x == QLatin1String("container_current_team_logo"))
      return QStringLiteral("</div><div") + open + QStringLiteral(">");
    return QStringLiteral("<div") + open + QStringLiteral(">");
  }
  if (cat == QLatin1String("span")) {
    const QString span = QStringLiteral("<span") + open + QStringLiteral("></span>");
    static const QStringList closesTwo{"text_team_guest_score", "text_trainer_title", "text_player_in_name_"};
    static const QStringList closesThree{"text_player_card_name_", "text_player_out_name_", "text_player_goal_name_"};
    if (closesTwo.contains(x)) return span + QStringLiteral("</div></div>");
    if (x == QLatin1String("text_team_title")) return span;
    if (closesThree.contains(x)) return span + QStringLiteral("</div></div></div>");
    return span + QStringLiteral("</div>");
  }
  if (cat == QLatin1String("img"))
    return QStringLiteral("<img") + open + QStringLiteral(" src=\"") + EmptyPicture + QStringLiteral("\" /></div>");
  return QString();
}

QString CssUnitFor(const QString& property, const QString& value) {
  static const QStringList vertical{"top",         "height",        "font-size",   "line-height",   "bottom",
                                    "margin-top", "margin-bottom", "padding-top", "padding-bottom"};
  static const QStringList horizontal{"left",        "width",        "right",        "margin-left",
                                      "margin-right", "padding-left", "padding-right"};
  QString unit;
  if (vertical.contains(property))
    unit = QStringLiteral("vh");
  else if (horizontal.contains(property))
    unit = QStringLiteral("vw");
  else
    return QString();
  // Only a bare number takes the axis unit; "50%", "12px", "auto" or an empty value keep theirs.
  static const QRegularExpression bareNumber(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
  return bareNumber.match(value).hasMatch() ? unit : QString();
}

QString GetDesignCssValue(int id_kx, const QString& elementName, const QString& selector, const QString& property,
                          qint64* declarationId) {
  db::Recordset el;
  if (!el.open(QStringLiteral("SELECT id_div_cls,id_style_cls FROM TBL_KX_DOM WHERE id_kx=? AND nme=?"),
               {qint64(id_kx), elementName}) ||
      el.eof())
    return QString();
  db::Recordset cls;
  if (!cls.open(QStringLiteral("SELECT id FROM TBL_KX_DOM_CLS WHERE nme=? AND (id=? OR id=?)"),
                {selector, el.field("id_div_cls").toLongLong(), el.field("id_style_cls").toLongLong()}) ||
      cls.eof())
    return QString();
  db::Recordset decl;
  if (!decl.open(QStringLiteral("SELECT id,data FROM TBL_KX_DOM_CLS_CSS WHERE id_cls=? AND nme=?"),
                 {cls.field("id").toLongLong(), property}) ||
      decl.eof())
    return QString();
  if (declarationId) *declarationId = decl.field("id").toLongLong();
  return decl.text("data");
}

QString BoardCssName(int kind, int id_kx) {
  if (kind == 1 && id_kx == 1) return QStringLiteral("board_st");
  if (kind == 1 && id_kx == 3) return QStringLiteral("board_ck");
  if (kind == 2 && id_kx == 2) return QStringLiteral("board_adV");
  if (kind == 2 && id_kx == 9) return QStringLiteral("board_adH");
  return QString::number(kind) + QLatin1Char('_') + QString::number(id_kx);
}

void WriteBoardStyleFile(int kind, int id_kx, const QString& styleText) {
  // Written in the middle of a page's build, which lets no other handler run: one that did
  // could build and write the same page meanwhile, and this build would then finish it over that.
  // With refreshing off the page links the file already there; a missing file would leave the
  // scoreboard unstyled on the stadium screen, so it is written once in any case.
  const QString file = HtmlFolder() + QLatin1Char('/') + BoardCssName(kind, id_kx) + QStringLiteral(".css");
  if (modMain::AlwaysRefreshCSS != 0 || !PageFileExists(file)) WritePageFile(file, styleText);
}

void NoteDesignHighlight(const QString& sDOM) {
  if (sDOM != QLatin1String("*")) modMain::BoardRestartPending = true;
}

bool PageFileExists(const QString& path) { return platform::isRegularFile(path); }

bool PagePictureThere(const QString& path) { return PageFileExists(path) && PagePictures::canShow(path); }

bool WritePageFile(const QString& path, const QString& text) {
  // Written beside the page and renamed over it in one step, without waiting for the disk: a
  // page is built anew at every showing, and a synced write costs more than the whole build on
  // a busy disk. A read-only page is replaced all the same and left writable, keeping the rest
  // of its mode.
  const QByteArray bytes = QByteArray("\xFF\xFE", 2) + UnicodeFile::toUtf16LE(text);
  if (UnicodeFile::IsUnchangedPage(path, bytes)) return true;
  const QString staged = path + QStringLiteral(".new");
  const bool existed = QFileInfo::exists(path);
  const QFile::Permissions mode =
      QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
  QFile file(staged);
  bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
  file.close();
  ok = ok && file.error() == QFileDevice::NoError;
  if (ok && existed) QFile::setPermissions(staged, mode | QFile::WriteOwner);
  QString why = file.error() == QFileDevice::NoError ? QString() : file.errorString();
  if (ok && std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(path).constData()) != 0) {
    ok = false;
    why = QString::fromLocal8Bit(std::strerror(errno));  // a folder in the page's place, for one
  }
  if (!ok) {
    Err::raise(Err::PathFileAccess, why.isEmpty() ? path : why);
    QFile::remove(staged);
  }
  return ok;
}

QString HtmlFolder() { return platform::programPath(QStringLiteral("kx_common/html")); }

}  // namespace modHTML

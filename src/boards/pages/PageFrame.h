#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// What every board page shares: the skeleton blocks of a page, the design rows of a board turned
// into CSS rules and elements, the lookup of one design value, the scoreboards' style file and
// the generator's own file checker.
//
// A page builder collects lines (QStringList), joins them with FinishPage() and returns the text;
// the board window writes it with WritePageFile into kx_common/html and navigates there.
// A builder that fails returns the empty text; Err then holds what went wrong.
namespace modHTML {

inline const QString CRLF = QStringLiteral("\r\n");

// The source of every placeholder picture that a board window later replaces: a transparent
// 1 x 1 PNG.
extern const QString EmptyPicture;

// ---- Blocks of the page skeleton (each a list of lines) ----

// <html ...> .. the three library scripts and the script that fits texts into their boxes; the
// head carries the content policy (below). edge: the X-UA line "IE=edge,chrome=1" of the standard
// and ad-screen scoreboards; every other page passes false ("IE=11,chrome=1").
QStringList PageHead(bool edge);
// The start of every page head, the ad-screen banner's too: PageHead up to and with the jQuery
// script and the script that gives each text its direction and keeps joining scripts unspaced
// (kx_lang.js); the page names the operator's language (lang).
QStringList PageHeadStart(bool edge);
// <style type="text/css"> before the style text, </style></head> after it.
QString InlineStyleOpen();
QString InlineStyleClose();
// <link href="<BoardCssName>.css" rel="stylesheet" /> of the scoreboard pages.
QString LinkedStyle(int kind, int id_kx);

// "body, html {...}" and the image-rendering rule; bodyRule (the scoreboards' body colour) goes
// between the two when given.
QStringList BaseStyleRules(const QString& bodyRule = QString());
// The background rules (#back_viewport with the [BOARD] BackOpacity, the fill of the board by
// the background, #container_layer_img, #img_layer); firstOnly for the pages that carry only the
// rules of #back_viewport and its media.
QStringList BackgroundStyleRules(bool firstOnly = false);
// [BOARD] BackOpacity of kx_open.ini / 10 as the shortest decimal text with a point: "0.7", "1", "0".
QString BackOpacity();
// The rule that frames the element a design preview shows: sDOM followed by a frame of black and
// white that shows on any colour; "" when sDOM is exactly "*".
QString DesignHighlightRule(const QString& sDOM);

// Body start tags.
QString ScoreboardBody();
QString BlackBody();
QString MagentaBody();

// The background video or picture (by media type of backPath); testPicture: leave a picture out
// when the file is missing (only the scoreboard page tests it). Empty for other paths.
QStringList BackgroundMarkup(const QString& backPath, bool testPicture);
// The layer picture, only when layerPath is a picture that exists.
QStringList LayerMarkup(const QString& layerPath);
// </body>, the shared entrance script kx_enter.js, the page script, the ready handler calling entryCall ("start();", "show();" ...), </html>.
QStringList PageTail(const QString& pageScript, const QString& entryCall);

// The URL a page uses for a user file: a proper file URL of the absolute local path, with
// characters that would end an HTML attribute encoded.
QString FileUrl(const QString& path);

// Joins the lines with CRLF and trims the result: the finished page text. The head's content
// policy gets the hashes of the page's own script blocks (WithScriptPolicy).
QString FinishPage(const QStringList& lines);

// ---- Content policy ----
//
// A page runs the script files it loads from its own folder and the script blocks the program
// wrote into it; nothing else. An inline event handler or a javascript: URL that reached a page
// through a value never runs, and a page reads no file or address as data.

// The opening and closing lines of a script block the program writes into a page: each is a
// line of its own in the page's list of lines, with the block's script on the lines between.
inline const QString ScriptOpen = QStringLiteral("<script type=\"text/javascript\">");
inline const QString ScriptClose = QStringLiteral("</script>");
// The policy's meta line, allowing the inline blocks of these hashes ("sha256-<base64>").
QString ContentPolicyLine(const QStringList& scriptHashes = {});
// The hash by which the policy allows one inline block, script being the text between its tags
// in the page.
QString ScriptHash(const QString& script);
// The lines with the plain policy line (the one PageHeadStart writes) replaced by one that
// allows exactly the blocks between a ScriptOpen line and the next ScriptClose line.
QStringList WithScriptPolicy(const QStringList& lines);

// ---- Design rows ----

// One class row of a board design.
struct DesignClassRow {
  qint64 id = 0;
  int disdef = 0;
  QString cat;
  QString nme;
};
// Calls each for every class row of board id_kx in the order row, id, and stops when each
// returns false. False when the query failed, a row holds a Null or a disdef that does not fit
// 16 bits (see Err), or each returned false. Every pass over the class rows goes through here,
// so no page builds a row under another row's id.
bool ForEachDesignClass(int id_kx, const std::function<bool(const DesignClassRow&)>& each);

// The rules (and, withElements, the element markup) of every class row of board id_kx in the
// order row, id. Each rule or element is preceded by CRLF, as the pages expect.
struct DesignRows {
  bool ok = true;     // false when a query failed or an id did not fit 16 bits (see Err)
  QString rules;
  QString markup;
};
DesignRows DesignRowsPass(int id_kx, bool withElements);

// The CSS rule of one class row: CRLF nme "{" then CRLF "prop:value<unit>;" per declaration in
// the order row, useradded, id, then CRLF "}". ok (optional) turns false when the query failed.
QString BuildCssRule(qint64 id_cls, const QString& nme, bool* ok = nullptr);
// The markup of one class row by its kind ("div", "span", "img"; anything else gives "").
QString BuildElementMarkup(qint64 id, int disdef, const QString& cat, const QString& nme);
// "vh" for vertical properties, "vw" for horizontal ones, "" otherwise; "" too when the value
// already carries a unit (auto, px, vw, vh, %, em, rem, pt ...).
QString CssUnitFor(const QString& property, const QString& value);

// One declaration value by names: the element nme of board id_kx, the selector among that
// element's two classes, the property. "" when any is missing. declarationId (optional) receives
// the id of the declaration row found, left unchanged when none is found.
QString GetDesignCssValue(int id_kx, const QString& elementName, const QString& selector,
                          const QString& property, qint64* declarationId = nullptr);

// ---- Scoreboard style file ----

// Base name of a scoreboard's style file: board_st (1,1), board_ck (1,3), board_adV (2,2),
// board_adH (2,9), else "<kind>_<id_kx>".
QString BoardCssName(int kind, int id_kx);
// Lets events run, writes styleText to kx_common/html/<BoardCssName>.css (WritePageFile) when
// AlwaysRefreshCSS is not 0 or the file is missing, lets events run again.
void WriteBoardStyleFile(int kind, int id_kx, const QString& styleText);
// Marks the scoreboard for a rebuild without the design highlight (sDOM other than "*").
void NoteDesignHighlight(const QString& sDOM);

// ---- Files ----

// The generator's file checker: true when path names an existing file, and that is a file (a
// FIFO or a device in a picture's place counts as a missing picture: platform::isRegularFile).
bool PageFileExists(const QString& path);
// Whether a picture is there for a page to show: a file, and one the page's engine reads within
// the budget of a picture (platform::fitsAPage).
bool PagePictureThere(const QString& path);
// Writes a generated page or style file as the program writes its files (UTF-16LE with a
// byte-order mark), replacing the file in one rename without syncing it to disk (it is built
// anew at every showing); a read-only file is replaced and left writable. False (see Err) when
// it cannot be written; the old file then stays.
bool WritePageFile(const QString& path, const QString& text);
// The folder the pages are written to: <program folder>/kx_common/html.
QString HtmlFolder();

// Whole-number reading of a stored value, as the design tables store it ("12", " 7px" -> 7).
// ok is set to whether the value is not Null and fits a 16-bit id.
int ToId16(const QVariant& value, bool* ok);

}  // namespace modHTML

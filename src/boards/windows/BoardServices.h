#pragma once
#include <QHash>
#include <QString>
#include <functional>
#include <utility>

// What the board windows take from the rest of the program, gathered in one table so that the
// windows stay readable and tests can give their own pages, settings and panel values.
// services() starts with the program's real lookups; a test replaces single entries and calls
// resetServices() when it is done.
namespace BoardServices {

// The common arguments of every page builder. kind is 1 for every board window.
struct PageRequest {
  int kind = 1;
  int boardId = 0;
  QString backPath;
  QString layerPath;
  QString horV;   // the team list's side
  QString sDOM;   // "*" or the selector a design preview outlines
  // The announcement pages' own arguments.
  bool bBtmScore = true;       // false hides the bottom score strip
  bool bNoAnimation = false;   // the goal page without its banner animation
  QString sInPlayers, sOutPlayers;  // the multiple-substitution rows, as markup
};
// What a page builder gives: the text of the whole page, or why there is none.
struct BuiltPage {
  BuiltPage(QString text = QString()) : page(std::move(text)) {}
  // The builder's text; when it is empty, the reason the generator recorded in Err.
  static BuiltPage fromGenerator(const QString& text);
  bool ok() const { return !page.isEmpty(); }
  QString page;
  QString reason;  // "" when built, or when the builder said nothing
};
using PageBuilder = std::function<BuiltPage(const PageRequest&)>;

struct Services {
  // DATA of the TBL_SETTINGS row with this HANDLE ("" when missing).
  std::function<QString(const QString& handle)> setting;
  // DATA of the TBL_LANG_TITLE row with this HANDLE.
  std::function<QString(const QString& handle)> langTitle;
  // DATA of the TBL_LANG row with this HANDLE, in the program's language.
  std::function<QString(const QString& handle)> langText;
  // nme of the first TBL_MATCH_PLAYER row whose horv is this ("HA", "VA"); "" when none.
  std::function<QString(const QString& horv)> matchPlayerName;
  // A value of kx_open.ini.
  std::function<QString(const QString& section, const QString& key)> readOpenIni;
  // Writes a generated page (UTF-16LE with BOM). True when written.
  std::function<bool(const QString& path, const QString& text)> writeTextFile;
  // Whether a picture the board names can be shown: a file (platform::isRegularFile).
  std::function<bool(const QString& path)> fileExists;

  // Text helpers of the boards' tags.
  std::function<QString(const QString&)> eventMarkersToHTML;
  std::function<QString(const QString& text, const QString& style)> penaltyMarksToHTML;
  std::function<QString(const QString&)> expandDateTimeTags;

  // The page builders by name ("BuildScoreboardPage", "BuildTeamListPage", ...).
  QHash<QString, PageBuilder> builders;
};

Services& services();

// A page built by the builder named builderName and written to fileName in kx_common/html.
struct WrittenPage {
  QString path;  // the page file
  QString why;   // "" when built and written; else why not (the builder's reason, a full disk)
  QString text;  // the page as written
};
WrittenPage writePage(const QString& builderName, const PageRequest& request, const QString& fileName);
// Puts the program's real lookups back.
void resetServices();

// The name of the board whose design the TBL_SETTINGS row handle holds ("ST_Goal"), as the
// operator reads it in messages, in the program's language; the handle itself for one unknown.
QString boardName(const QString& handle);

// A design id as TBL_SETTINGS holds it: its leading number as a 16-bit whole number (an exact
// half to the even one); 0 for no number or one out of range.
int boardId(const QString& text);

}  // namespace BoardServices

/*
 * Fills the board windows' service table with lambdas that forward each call to the database,
 * settings file, text and page builder modules. Nothing is looked up while the table is being
 * filled: a query or file read happens when a board window calls the entry, so it sees the data of
 * that moment.
 */
#include "ProgramLookups.h"

#include "boards/pages/ScoreboardPage.h"
#include "boards/windows/BoardServices.h"
#include "foundation/modDatabase.h"
#include "foundation/modINI.h"
#include "foundation/modText.h"
#include "platform/Database.h"

void useProgramLookups() {
  BoardServices::resetServices();
  auto& s = BoardServices::services();
  // Shared by the two table lookups below: it returns the DATA column of the row whose HANDLE
  // matches, with the handle passed through db::sqlText before it joins the condition.
  const auto data = [](const char* table, const QString& handle) {
    return modDatabase::GetDBValue(QLatin1String(table), QStringLiteral("DATA"), QStringLiteral("HANDLE=") + db::sqlText(handle));
  };
  // The helper is captured by value because these entries outlive this function, and a reference
  // to the local would dangle.
  s.setting = [data](const QString& handle) { return data("TBL_SETTINGS", handle); };
  s.langTitle = [data](const QString& handle) { return data("TBL_LANG_TITLE", handle); };
  s.langText = [](const QString& handle) { return modDatabase::LangText(handle); };
  s.readOpenIni = [](const QString& section, const QString& key) { return modINI::ReadINI(modINI::OpenIniPath(), section, key); };
  s.writeTextFile = [](const QString& path, const QString& text) { return modINI::WriteTextFile(path, text); };
  s.eventMarkersToHTML = [](QString text) { return modText::EventMarkersToHTML(text); };
  s.penaltyMarksToHTML = [](QString text, const QString& style) { return modText::PenaltyMarksToHTML(text, style); };
  s.expandDateTimeTags = [](QString text) { return modText::ExpandDateTimeTags(text); };
  s.builders[QStringLiteral("BuildScoreboardPage")] = [](const BoardServices::PageRequest& r) {
    return modHTML::BuildScoreboardPage(r.kind, r.boardId, r.backPath, r.layerPath, r.sDOM);
  };
}


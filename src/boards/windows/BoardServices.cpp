#include "boards/windows/BoardServices.h"

#include "boards/pages/ScoreboardPage.h"
#include "foundation/clsIniFile.h"
#include "foundation/modDatabase.h"
#include "foundation/modINI.h"
#include "foundation/modText.h"
#include "foundation/vb.h"
#include "platform/Database.h"

namespace BoardServices {

namespace {

QString tableData(const char* table, const QString& handle) {
  return modDatabase::GetDBValue(QLatin1String(table), QStringLiteral("DATA"), QStringLiteral("HANDLE=") + db::sqlText(handle));
}

Services realServices() {
  Services s;
  s.setting = [](const QString& handle) { return tableData("TBL_SETTINGS", handle); };
  s.langTitle = [](const QString& handle) { return tableData("TBL_LANG_TITLE", handle); };
  s.langText = [](const QString& handle) { return modDatabase::LangText(handle); };
  s.matchPlayerName = [](const QString& horv) {
    return modDatabase::GetFieldValue(QStringLiteral("TBL_MATCH_PLAYER"), QStringLiteral("nme"),
                                      QStringLiteral("WHERE horv=") + db::sqlText(horv));
  };
  s.readOpenIni = [](const QString& section, const QString& key) {
    return modINI::ReadINI(modINI::OpenIniPath(), section, key);
  };
  s.writeTextFile = [](const QString& path, const QString& text) { return modINI::WriteTextFile(path, text); };
  s.fileExists = [](const QString& path) { return clsIniFile::FileExists(path); };
  s.eventMarkersToHTML = [](QString text) { return modText::EventMarkersToHTML(text); };
  s.penaltyMarksToHTML = [](QString text, const QString& style) { return modText::PenaltyMarksToHTML(text, style); };
  s.expandDateTimeTags = [](QString text) { return modText::ExpandDateTimeTags(text); };
  s.builders[QStringLiteral("BuildScoreboardPage")] = [](const PageRequest& r) {
    return modHTML::BuildScoreboardPage(r.kind, r.boardId, r.backPath, r.layerPath, r.sDOM);
  };
  // The information panels are not built yet: their fields read as empty.
  s.infoDisplay = [] { return InfoDisplay(); };
  s.varLogoPath = s.varSponsorPath = s.kickSponsorPath = [] { return QString(); };
  return s;
}

}  // namespace

Services& services() {
  static Services s = realServices();
  return s;
}

void resetServices() { services() = realServices(); }

int boardId(const QString& text) {
  bool ok = false;
  const int id = vb::CInt(vb::Val(text), &ok);
  return ok ? id : 0;
}


}  // namespace BoardServices

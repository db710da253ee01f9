/*
 * Turns a named board page into a file on disk for the board windows, through a replaceable table
 * of lookups and builders. A window's load reads a design id with the setting entry, converts it
 * with boardId, and hands a filled request to writePage, which finds the builder by name, runs it
 * and writes the result. Failures travel back as text in the result rather than as exceptions or
 * codes, with details taken from the shared Err state. The table is one object for the whole
 * program, created on first use and refilled in place by a reset.
 */
#include "boards/windows/BoardServices.h"

#include "boards/pages/AnnouncementPages.h"
#include "boards/pages/ChromaKeyOverlayPages.h"
#include "boards/pages/ChromaKeyScoreboardPage.h"
#include "boards/pages/EventTextPage.h"
#include "boards/pages/EventsPage.h"
#include "boards/pages/InfoPage.h"
#include "boards/pages/PageFrame.h"
#include "boards/pages/ResultsPages.h"
#include "boards/pages/ScoreboardPage.h"
#include "boards/pages/StatsPage.h"
#include "boards/pages/TeamListPages.h"
#include "boards/pages/VarPage.h"
#include "foundation/UnicodeFile.h"
#include "platform/RegularFile.h"
#include "foundation/modDatabase.h"
#include "foundation/modINI.h"
#include "foundation/Subsystem.h"
#include "foundation/modText.h"
#include "foundation/vb.h"
#include "platform/database/Database.h"
#include "platform/Err.h"
#include "platform/ProgramFolder.h"

namespace BoardServices {

namespace {

// The handle goes through db::sqlText, so it reaches the condition as an SQL text literal. The
// table name is inserted as it stands and must be a fixed name from the code, as it is in the one
// call below.
QString tableData(const char* table, const QString& handle) {
  return modDatabase::GetDBValue(QLatin1String(table), QStringLiteral("DATA"), QStringLiteral("HANDLE=") + db::sqlText(handle));
}

// Builds a complete new table on each call, for the first use and for every reset, so nothing a
// test replaced carries over.
Services realServices() {
  Services s;
  s.setting = [](const QString& handle) { return tableData("TBL_SETTINGS", handle); };
  s.langTitle = [](const QString& handle) { return modDatabase::BoardTitle(handle); };
  s.langText = [](const QString& handle) { return modDatabase::LangText(handle); };
  s.matchPlayerName = [](const QString& horv) {
    // This lookup is given the clause with its WHERE, while GetDBValue above gets the bare
    // condition.
    return modDatabase::GetFieldValue(QStringLiteral("TBL_MATCH_PLAYER"), QStringLiteral("nme"),
                                      QStringLiteral("WHERE horv=") + db::sqlText(horv));
  };
  s.readOpenIni = [](const QString& section, const QString& key) {
    // The path is asked for at each read instead of being kept from the time the table was built.
    return modINI::ReadINI(modINI::OpenIniPath(), section, key);
  };
  s.writeTextFile = [](const QString& path, const QString& text) { return modHTML::WritePageFile(path, text); };
  // A picture is shown only when it is a file: something else in its place is left out as a
  // missing picture is (the page's engine would wait on a FIFO, read a device without end).
  s.fileExists = [](const QString& path) { return platform::isRegularFile(path); };
  s.eventMarkersToHTML = [](QString text) { return modText::EventMarkersToHTML(text); };
  s.penaltyMarksToHTML = [](QString text, const QString& style) { return modText::PenaltyMarksToHTML(text, style); };
  s.expandDateTimeTags = [](QString text) { return modText::ExpandDateTimeTags(text); };
  // The page generator's builders that take the common arguments only.
  using CommonBuilder = QString (*)(int, int, const QString&, const QString&, const QString&);
  // The text keys must match the builderName the windows pass exactly: a misspelt one still
  // compiles and shows up only as a page that could not be built.
  const std::pair<const char*, CommonBuilder> common[] = {
      {"BuildScoreboardPage", modHTML::BuildScoreboardPage}, {"BuildRefereePage", modHTML::BuildRefereePage},
      {"BuildEventsPage", modHTML::BuildEventsPage},         {"BuildStatsPage", modHTML::BuildStatsPage},
      {"BuildInfoPage", modHTML::BuildInfoPage},             {"BuildResultsPage", modHTML::BuildResultsPage},
      {"BuildTablePage", modHTML::BuildTablePage},           {"BuildVarPage", modHTML::BuildVarPage},
      {"BuildKickPage", modHTML::BuildKickPage},
  };
  // Each lambda keeps its own copy of the function pointer, because the array is local and gone
  // once this function returns.
  for (const auto& [name, build] : common)
    s.builders[QLatin1String(name)] = [build](const PageRequest& r) {
      return BuiltPage::fromGenerator(build(r.kind, r.boardId, r.backPath, r.layerPath, r.sDOM));
    };
  // The side goes before sDOM here. Both are QString, so the compiler would not notice them
  // swapped.
  s.builders[QStringLiteral("BuildTeamListPage")] = [](const PageRequest& r) {
    return BuiltPage::fromGenerator(modHTML::BuildTeamListPage(r.kind, r.boardId, r.backPath, r.layerPath, r.horV, r.sDOM));
  };
  // The two flags at the end are both bool: the score strip comes first, then the animation.
  s.builders[QStringLiteral("BuildGoalPage")] = [](const PageRequest& r) {
    return BuiltPage::fromGenerator(
        modHTML::BuildGoalPage(r.kind, r.boardId, r.backPath, r.layerPath, r.sDOM, r.bBtmScore, r.bNoAnimation));
  };
  s.builders[QStringLiteral("BuildCardPage")] = [](const PageRequest& r) {
    return BuiltPage::fromGenerator(modHTML::BuildCardPage(r.kind, r.boardId, r.backPath, r.layerPath, r.sDOM, r.bBtmScore));
  };
  s.builders[QStringLiteral("BuildSubstitutionPage")] = [](const PageRequest& r) {
    return BuiltPage::fromGenerator(
        modHTML::BuildSubstitutionPage(r.kind, r.boardId, r.backPath, r.layerPath, r.sDOM, r.bBtmScore));
  };
  // Incoming players come before outgoing ones, and both before sDOM; all three are QString, so
  // only their order tells them apart.
  s.builders[QStringLiteral("BuildMultiSubstitutionPage")] = [](const PageRequest& r) {
    return BuiltPage::fromGenerator(modHTML::BuildMultiSubstitutionPage(r.kind, r.boardId, r.backPath, r.layerPath,
                                                                        r.sInPlayers, r.sOutPlayers, r.sDOM));
  };
  // The chroma-key board and its overlays (the card overlay takes its card colour as kind:
  // 1 yellow, any other red).
  s.builders[QStringLiteral("BuildChromaKeyScoreboardPage")] = [](const PageRequest& r) {
    return BuiltPage::fromGenerator(
        modHTML::BuildChromaKeyScoreboardPage(r.kind, r.boardId, r.backPath, r.layerPath, r.sDOM));
  };
  s.builders[QStringLiteral("BuildChromaKeyGoalPage")] = [](const PageRequest& r) {
    return BuiltPage::fromGenerator(modHTML::BuildChromaKeyGoalPage(r.kind, r.boardId, r.backPath, r.layerPath, r.sDOM,
                                                                    r.bBtmScore, r.bNoAnimation));
  };
  s.builders[QStringLiteral("BuildChromaKeyCardPage")] = [](const PageRequest& r) {
    return BuiltPage::fromGenerator(
        modHTML::BuildChromaKeyCardPage(r.kind, r.boardId, r.backPath, r.layerPath, r.sDOM, r.bBtmScore));
  };
  s.builders[QStringLiteral("BuildChromaKeySubstitutionPage")] = [](const PageRequest& r) {
    return BuiltPage::fromGenerator(
        modHTML::BuildChromaKeySubstitutionPage(r.kind, r.boardId, r.backPath, r.layerPath, r.sDOM, r.bBtmScore));
  };
  // This builder takes only the design id and sDOM; kind, backPath and layerPath of the request
  // have no effect on it.
  s.builders[QStringLiteral("BuildChromaKeyEventsPage")] = [](const PageRequest& r) {
    return BuiltPage::fromGenerator(modHTML::BuildChromaKeyEventsPage(r.boardId, r.sDOM));
  };
  return s;
}

}  // namespace

BuiltPage BuiltPage::fromGenerator(const QString& text) {
  BuiltPage built(text);
  // Err is shared and is not cleared here, so whoever starts a build must clear it first, as
  // BoardWindow::loadPage does; otherwise an older error would be given as the reason.
  if (!built.ok()) built.reason = Err::description();
  return built;
}

Services& services() {
  static Services s = realServices();
  // A test's set-up puts the program's own lookups back.
  static const bool forgets = (subsystem::onForget([] { resetServices(); }), true);
  (void)forgets;
  return s;
}

// Assigns into the existing object, so references obtained from services() stay valid, but every
// entry is replaced, including builders added under new names.
void resetServices() { services() = realServices(); }

// Callers must judge the result by why alone: path is set even when nothing was built, and text
// holds the page even when writing it failed.
WrittenPage writePage(const QString& builderName, const PageRequest& request, const QString& fileName) {
  auto& s = services();
  // value() returns a copy, empty for an unknown name. That case yields an empty page without a
  // reason, so the message below ends after its first sentence.
  const auto builder = s.builders.value(builderName);
  const BuiltPage built = builder ? builder(request) : BuiltPage();
  WrittenPage written{platform::programPath(QStringLiteral("kx_common/html/") + fileName), QString(), built.page};
  if (!built.ok()) {
    written.why = modDatabase::LangMessage("Msg_Page_Not_Built", "The page @ could not be built.", fileName);
    if (!built.reason.isEmpty()) written.why += QLatin1Char(' ') + built.reason;
  } else if (!s.writeTextFile(written.path, built.page)) {
    written.why = modDatabase::LangMessage("Msg_Page_Not_Written", "The page @ could not be written.", written.path);
    // A full disk is checked first and its message takes the place of the Err text, so the
    // operator gets one cause, not two.
    if (UnicodeFile::DiskFull(written.path))
      written.why += QLatin1Char(' ') + modDatabase::LangMessage("Msg_Disk_Full", "The disk of @ is full.",
                                                                 UnicodeFile::GetParentFolder(written.path));
    else if (!Err::description().isEmpty())
      written.why += QLatin1Char(' ') + Err::description();
  }
  return written;
}

QString boardName(const QString& handle) {
  struct Name {
    const char* handle;
    const char* key;
    const char* english;
  };
  // Several handles may share a key: ST_Scoreboard and SP_Scoreboard both read as "Scoreboard". A
  // new design handle needs a row here, or messages show the raw handle.
  static const Name names[] = {
      {"ST_Scoreboard", "Board_Scoreboard", "Scoreboard"},
      {"SP_Scoreboard", "Board_Scoreboard", "Scoreboard"},
      {"ST_Goal", "Board_Goal", "Goal"},
      {"ST_Card", "Board_Card", "Card"},
      {"ST_Substitution", "Board_Substitution", "Substitution"},
      {"ST_Multi", "Board_Multi", "Multiple substitution"},
      {"ST_Team_List_L", "Board_Team_List", "Team list"},
      {"ST_Referees", "Board_Referees", "Referees"},
      {"ST_Events", "Board_Events", "Events"},
      {"ST_Stats", "Board_Stats", "Statistics"},
      {"ST_Info", "Board_Info", "Info"},
      {"ST_Results", "Board_Results", "Results"},
      {"ST_Table", "Board_Table", "League table"},
      {"ST_VAR", "Board_VAR", "VAR"},
      {"ST_Kick", "Board_Kick", "Event text"},
      {"CK_Scoreboard", "Board_CK_Scoreboard", "Chroma-key scoreboard"},
      {"CK_Goal", "Board_CK_Goal", "Chroma-key goal"},
      {"CK_Card", "Board_CK_Card", "Chroma-key card"},
      {"CK_Substitution", "Board_CK_Substitution", "Chroma-key substitution"},
      {"CK_Events", "Board_CK_Events", "Chroma-key events"},
      {"Ad_Scoreboard_H", "Board_Ad_Screen", "Ad screen"},
      {"Ad_Scoreboard_V", "Board_Ad_Screen", "Ad screen"},
  };
  // The comparison is exact in case, and the English text is the fallback handed to LangTextOr
  // with the key.
  for (const Name& n : names)
    if (handle == QLatin1String(n.handle)) return modDatabase::LangTextOr(n.key, QString::fromLatin1(n.english));
  return handle;
}

int boardId(const QString& text) {
  bool ok = false;
  // "17 blue" gives 17, "2.5" gives 2 and "3.5" gives 4, while "40000" exceeds 32767 and ends as
  // 0. A stored "0" therefore looks the same as an unusable value.
  const int id = vb::CInt(vb::Val(text), &ok);
  return ok ? id : 0;
}


}  // namespace BoardServices

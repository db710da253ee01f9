#pragma once
#include <QString>
#include <vector>

#include "boards/windows/BoardServices.h"
#include "boards/windows/frmBoardHTML.h"
#include "foundation/modMain.h"

// Every page the board windows build, as they ask for it from the shipped designs: the two
// scoreboards, the four announcements and the list boards. Shared by the page-text test and the
// page-build benchmark.
struct ShippedPageCase {
  QString name;     // also the golden file's name
  QString handle;   // TBL_SETTINGS row naming the design
  QString builder;
  QString file;     // the page file in kx_common/html
  int displayType = 0;
  BoardServices::PageRequest request;
};

inline std::vector<ShippedPageCase> shippedPageCases() {
  std::vector<ShippedPageCase> cases;
  auto add = [&](QString name, QString handle, QString builder, QString file, int displayType = 0) {
    ShippedPageCase c{name, handle, builder, file, displayType, {}};
    c.request.sDOM = QStringLiteral("*");
    cases.push_back(c);
    return &cases.back();
  };
  add("scoreboard", "ST_Scoreboard", "BuildScoreboardPage", "board_st.html", 0);
  add("sponsor_scoreboard", "SP_Scoreboard", "BuildScoreboardPage", "board_st.html", 3);
  add("goal", "ST_Goal", "BuildGoalPage", "board_goal.html");
  ShippedPageCase* quiet = add("goal_plain", "ST_Goal", "BuildGoalPage", "board_goal.html");
  quiet->request.bBtmScore = false;
  quiet->request.bNoAnimation = true;
  add("card", "ST_Card", "BuildCardPage", "board_card.html");
  add("substitution", "ST_Substitution", "BuildSubstitutionPage", "board_substitution.html");
  ShippedPageCase* multi = add("multi_substitution", "ST_Multi", "BuildMultiSubstitutionPage", "board_multi.html");
  multi->request.sInPlayers = QStringLiteral("<div>7 In Player</div>");
  multi->request.sOutPlayers = QStringLiteral("<div>11 Out Player</div>");
  for (const frmBoardHTML::ListBoard& b : frmBoardHTML::boards()) {
    ShippedPageCase* c = add(QString::fromLatin1(b.type).toLower(), QLatin1String(b.handle), QLatin1String(b.builder),
                             QLatin1String(b.file));
    c->request.horV = QStringLiteral("H");
  }
  return cases;
}

// Builds one case's page as its window does (design id from the settings, kind 1).
inline BoardServices::BuiltPage buildShippedPage(const ShippedPageCase& c) {
  auto& s = BoardServices::services();
  modMain::DisplayType = c.displayType;
  BoardServices::PageRequest r = c.request;
  r.kind = 1;
  r.boardId = BoardServices::boardId(s.setting(c.handle));
  const auto builder = s.builders.value(c.builder);
  return builder ? builder(r) : BoardServices::BuiltPage();
}

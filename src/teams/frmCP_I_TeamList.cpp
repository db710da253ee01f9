/*
 * Shows one side's player list of the current match in the shared player-list panel and lets the
 * operator delete it or store it as a new team. StartForm settles the side first, and Side() turns
 * it into the letter that each call to MatchPlayers takes, except that the new team's name goes
 * along when a list is stored. Both commands ask the operator first and go on only if the panel is
 * still open afterwards.
 */
#include "teams/frmCP_I_TeamList.h"

#include <QPointer>
#include <QLabel>

#include "controls/frmGuard.h"
#include "foundation/Notice.h"
#include "foundation/modDatabase.h"
#include "foundation/modMain.h"
#include "match/MDIMain.h"
#include "platform/TextLimits.h"
#include "platform/Dialogs.h"
#include "platform/Err.h"
#include "platform/FlexGrid.h"
#include "platform/Palette.h"
#include "teams/MatchPlayers.h"

frmCP_I_TeamList::frmCP_I_TeamList() : PlayerListPanel(MDIMain::get()->ClientArea()) {
  setObjectName(QStringLiteral("frmCP_I_TeamList"));
}

void frmCP_I_TeamList::StartForm(const QString&, const LangCaption::Text& title, int status) {
  // The side has to be set before GetData, because ReadRows picks the rows through Side().
  guest_ = status == 2;
  LangCaption::setText(lTitle, title);
  show();
  raise();
  GetData();
}

QString frmCP_I_TeamList::Side() const { return guest_ ? QStringLiteral("V") : QStringLiteral("H"); }

bool frmCP_I_TeamList::ReadRows(QList<PlayerListRow>& rows) { return MatchPlayers::Read(Side(), rows); }

bool frmCP_I_TeamList::WriteRows(const QList<PlayerListRow>& rows) { return MatchPlayers::Write(Side(), rows); }

void frmCP_I_TeamList::ClosePanel() { unload(); }

void frmCP_I_TeamList::DeleteAll() {
  // The question lets the event loop run: only a panel still open goes on.
  QPointer<frmCP_I_TeamList> self(this);
  frmGuard::ShowForm(modDatabase::LangMessage("Msg_Match_List_Delete_All", "All @ Match Player List Will Be Deleted !",
                                               lTitle->text()) +
                         QStringLiteral("\r\n") + modDatabase::LangMessage("Msg_Write_Yes", "Write @ to confirm.", modDatabase::LangText("YES")),
                     Palette::TabRed, Palette::White, 1, true);
  // The guard form leaves its outcome in modMain::GuardAnswer. self is tested first, since the
  // panel may have been destroyed while the question was open.
  if (!self || !modMain::GuardAnswer) return;
  // Cleared so that an error shown below comes from this delete and not from an earlier call.
  Err::clear();
  if (!MatchPlayers::DeleteSide(Side())) {
    ShowError(Err::number(), Err::description());
    return;
  }
  // Only the heading row is kept before the list is read again.
  fg->setRows(1);
  GetData();
}

void frmCP_I_TeamList::SaveToTeams() {
  QPointer<frmCP_I_TeamList> self(this);
  const QString answer =
      Dialogs::inputBox(modDatabase::LangMessage("Msg_Match_List_Save_To_Teams",
                                                 "All @ Match Player List Will Be Saved to TEAM DATABASE !", lTitle->text()) +
                            QStringLiteral("\r\n") +
                            modDatabase::LangMessage("Msg_Write_Team_Name", "Write 'New Team Name' to confirm."),
                        modDatabase::LangMessage("Title_Confirm", "Confirm"), QStringLiteral("?"))
          .trimmed();
  // Names of one or two characters are dropped without a message, as is an empty answer: "AB"
  // stops here, "ABC" goes on. Blanks at the ends were trimmed before counting.
  if (!self || answer.size() <= 2 || answer == QLatin1String("?")) return;
  // The stored team's name becomes the match's when the team is set for a match.
  if (answer.size() > TextLimits::TeamName) {
    Notice::tell(modDatabase::LangMessage("Msg_Text_Too_Long", "This text keeps at most @ characters: nothing was saved.",
                                          QString::number(TextLimits::TeamName)),
                 modDatabase::LangMessage("Title_Operation_Failed", "Operation Failed"),
                 Notice::Look::Warning);
    // A name that is too long is refused whole, not cut.
    return;
  }
  SaveList2TeamDB(answer);
}

void frmCP_I_TeamList::SaveList2TeamDB(const QString& sTeamName) {
  Err::clear();
  // A result of 0 means that no team was stored.
  if (MatchPlayers::SaveToTeamDB(Side(), sTeamName) == 0) {
    ShowError(Err::number(), Err::description());
    return;
  }
  Notice::tell(modDatabase::LangMessage("Msg_Team_List_Saved", "@ Player List Successfully Saved to TEAM DATABASE !", sTeamName),
               modDatabase::LangMessage("Title_Success", "/* Succes */"));
}

/*
 * Forwards ITeams calls to the panels of this subsystem and to MatchPlayers. init() has to run
 * before ITeams is requested or the picture show is looked up as a playlist owner.
 */
#include "teams/TeamsSubsystem.h"

#include "foundation/interfaces/ITeams.h"
#include "teams/MatchPlayers.h"
#include "foundation/interfaces/PlaylistOwner.h"
#include "teams/frmCP_I_ShowPic.h"
#include "teams/frmCP_I_Sponsors.h"
#include "teams/frmCP_I_TeamList.h"
#include "teams/frmCP_I_Teams.h"

namespace teams {

namespace {

class Teams : public ITeams {
 public:
  void StartPlayerList(const QString& id, const LangCaption::Text& title, int status) override {
    frmCP_I_TeamList* f = frmCP_I_TeamList::get();
    f->StartForm(id, title, status);
    f->setFocus();
  }
  void UnloadPlayerList() override { frmCP_I_TeamList::unload(); }
  void ShowTeamDatabase() override {
    frmCP_I_Teams* f = frmCP_I_Teams::get();
    f->StartForm();
    f->setFocus();
  }
  void ShowSponsors() override { frmCP_I_Sponsors::ShowPanel(); }
  void StartPictureShow(const QString& id, const LangCaption::Text& title, int status) override {
    frmCP_I_ShowPic* f = frmCP_I_ShowPic::get();
    f->StartForm(id, title, status);
    f->setFocus();
  }
  void PictureShowEnd() override { frmCP_I_ShowPic::get()->PlayListEnd(); }
  QList<MatchPlayer> PickerPlayers(const QString& side, bool* ok) override {
    return MatchPlayers::PickerPlayers(side, ok);
  }
};

}  // namespace

void init() {
  // Static because only a pointer is handed over, so the object must outlive init().
  static Teams impl;
  subsystem::provide<ITeams>(&impl);
  // The key equals the object name the panel passes to PlayMedia, so the two must change together.
  // The lambda puts off get() until the owner is asked for.
  PlaylistOwners::add(QStringLiteral("frmCP_I_ShowPic"), [] { return static_cast<PlaylistOwner*>(frmCP_I_ShowPic::get()); });
}

}  // namespace teams

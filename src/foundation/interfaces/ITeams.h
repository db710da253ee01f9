#pragma once
#include <QString>

#include "foundation/Subsystem.h"

// Match player lists, team database, sponsor list and the player picture show (teams subsystem).
// Every member does nothing until the subsystem registers its implementation.
struct ITeams {
  virtual ~ITeams() = default;
  virtual void ShowSponsors() { subsystem::missing("ITeams::ShowSponsors"); }
  // Ends a running player picture show.
  virtual void PictureShowEnd() { subsystem::missing("ITeams::PictureShowEnd"); }
  // Unloads the match player list panel: the INFO tab drops its unsaved fields.
  virtual void UnloadTeamList() { subsystem::missing("ITeams::UnloadTeamList"); }
};

#pragma once
#include <QList>
#include <QString>

#include "foundation/LangCaption.h"
#include "foundation/Subsystem.h"

// One player of a side's match list as the event panels' pickers take it.
struct MatchPlayer {
  qint64 id = 0;
  QString horv;       // side and section: "H", "HB", "V", "VB", ...
  QString bnum;       // shirt number as typed; "-" for none
  QString nme;
  QString imgEvents;  // the picture of the goal, card and substitution boards
  QString imgShow;    // the picture of the player picture show
};

// Match player lists, team database, sponsor list and the player picture show (teams subsystem).
// Every member does nothing until the subsystem registers its implementation.
struct ITeams {
  virtual ~ITeams() = default;
  virtual void ShowSponsors() { subsystem::missing("ITeams::ShowSponsors"); }
  // Ends a running player picture show.
  virtual void PictureShowEnd() { subsystem::missing("ITeams::PictureShowEnd"); }
  // Opens the match player list of one side: status 2 is the visitors' side, any other the home
  // side (the title only names it; it may read alike in both in a language); id is kept for the
  // caller's sake only.
  virtual void StartPlayerList(const QString& id, const LangCaption::Text& title, int status) {
    subsystem::missing("ITeams::StartPlayerList");
  }
  // Closes the match player list, dropping unsaved edits (the INFO tab does this).
  virtual void UnloadPlayerList() { subsystem::missing("ITeams::UnloadPlayerList"); }
  // The team database panel.
  virtual void ShowTeamDatabase() { subsystem::missing("ITeams::ShowTeamDatabase"); }
  // The player picture show of one side (side and title as for StartPlayerList).
  virtual void StartPictureShow(const QString& id, const LangCaption::Text& title, int status) {
    subsystem::missing("ITeams::StartPictureShow");
  }
  // The players a picker of the event panels offers for side "H" or "V": the side's players
  // (also one without a shirt number, "-") and the substitutes that have a number, by number
  // ("-" as 0). ok turns false when the read failed.
  virtual QList<MatchPlayer> PickerPlayers(const QString& side, bool* ok = nullptr) {
    subsystem::missing("ITeams::PickerPlayers");
    if (ok) *ok = false;
    return {};
  }
};

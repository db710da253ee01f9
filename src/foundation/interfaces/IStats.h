#pragma once
#include <QString>

#include "foundation/Subsystem.h"

// One row of the match events list: the home side's text and minute, the icon, the guest
// side's minute and text. iconCode is the EventIconCode 0 to 8, or -1 for a row without one.
struct MatchEvent {
  QString homeText, homeMinute;
  int iconCode = -1;
  QString guestMinute, guestText;
};

// The statistics panel and its lists (stats subsystem).
// Every member does nothing until the subsystem registers its implementation.
struct IStats {
  virtual ~IStats() = default;
  // Shows the panel of the STATS tab in front and gives it the focus.
  virtual void ShowPanel() { subsystem::missing("IStats::ShowPanel"); }
  // Loads the panel hidden when it is not loaded yet, so that its lists are read from their
  // files before anything touches them.
  virtual void LoadPanel() { subsystem::missing("IStats::LoadPanel"); }
  // The last row of the events list; false when the list has no rows.
  virtual bool LastMatchEvent(MatchEvent* row) {
    subsystem::missing("IStats::LastMatchEvent");
    return false;
  }
  // Appends one row at the end of the events list (loading the panel first) and saves the
  // list. False when nothing was appended or the list could not be saved.
  virtual bool AddMatchEvent(const MatchEvent& row) {
    subsystem::missing("IStats::AddMatchEvent");
    return false;
  }
};

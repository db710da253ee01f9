#pragma once
#include <QString>

#include "foundation/LangCaption.h"
#include "foundation/Subsystem.h"

// The INFO hub and its information panels (info subsystem).
// Every member does nothing until the subsystem registers its implementation.
struct IInfo {
  virtual ~IInfo() = default;
  // What the INFO tab shows: the match player list is closed (its unsaved edits dropped), then
  // the hub is shown with the focus; the first call loads the hub.
  virtual void ShowHub() { subsystem::missing("IInfo::ShowHub"); }
  // The statistics panel's boards, started by the hub with its background choice; a call made
  // before the hub was ever shown loads it hidden first.
  virtual void ShowMatchEvents() { subsystem::missing("IInfo::ShowMatchEvents"); }
  virtual void ShowMatchStats() { subsystem::missing("IInfo::ShowMatchStats"); }
  virtual void ShowWeekResults() { subsystem::missing("IInfo::ShowWeekResults"); }
  virtual void ShowTable() { subsystem::missing("IInfo::ShowTable"); }
  // The information panels the hub opens.
  virtual void StartInfoDisplay() { subsystem::missing("IInfo::StartInfoDisplay"); }
  virtual void StartEventText() { subsystem::missing("IInfo::StartEventText"); }
  virtual void StartVar() { subsystem::missing("IInfo::StartVar"); }
  virtual void StartRefereeList(const QString& id, const LangCaption::Text& title, int status) {
    subsystem::missing("IInfo::StartRefereeList");
  }
};

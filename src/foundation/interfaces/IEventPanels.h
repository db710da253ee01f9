#pragma once
#include <QString>

#include "foundation/LangCaption.h"
#include "foundation/Subsystem.h"

// The goal, card, substitution and multiple-substitution panels (match events subsystem).
// Every member does nothing until the subsystem registers its implementation.
struct IEventPanels {
  virtual ~IEventPanels() = default;
  // Each creates and loads its panel hidden (start-up); the panel clears PanelLoading when done.
  virtual void LoadCardPanel() { subsystem::missing("IEventPanels::LoadCardPanel"); }
  virtual void LoadGoalPanel() { subsystem::missing("IEventPanels::LoadGoalPanel"); }
  virtual void LoadSubstPanel() { subsystem::missing("IEventPanels::LoadSubstPanel"); }
  // Unloads the card, goal and substitution panels, in that order: the INFO tab drops their
  // unsaved fields.
  virtual void UnloadEntryPanels() { subsystem::missing("IEventPanels::UnloadEntryPanels"); }
  // Hides the card, goal and substitution panels; they stay loaded with their fields (an ad item
  // starts playing).
  virtual void HideEntryPanels() { subsystem::missing("IEventPanels::HideEntryPanels"); }
  // Opens a panel: title is its caption, status 1 the normal board mode, 2 the chroma-key mode;
  // the card panel reads id "Y" or "R" as the card colour.
  virtual void StartGoal(const QString& id, const LangCaption::Text& title, int status) {
    subsystem::missing("IEventPanels::StartGoal");
  }
  virtual void StartCard(const QString& id, const LangCaption::Text& title, int status) {
    subsystem::missing("IEventPanels::StartCard");
  }
  virtual void StartSubst(const QString& id, const LangCaption::Text& title, int status) {
    subsystem::missing("IEventPanels::StartSubst");
  }
  virtual void StartSubstMulti(const QString& id, const LangCaption::Text& title, int status) {
    subsystem::missing("IEventPanels::StartSubstMulti");
  }
};

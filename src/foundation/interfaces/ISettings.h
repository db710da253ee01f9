#pragma once
#include <QHash>
#include <QString>

#include "foundation/Subsystem.h"

// The settings panel, the design editors and the language editor (design subsystem).
// Every member does nothing until the subsystem registers its implementation.
struct ISettings {
  virtual ~ISettings() = default;
  // Loads the settings panel afresh (grid filled from storage, no button marked) and shows it.
  virtual void ShowPanel() { subsystem::missing("ISettings::ShowPanel"); }
  // Unloads the design editor and the settings panel, so that ShowPanel starts them afresh.
  virtual void UnloadPanels() { subsystem::missing("ISettings::UnloadPanels"); }
  // Opens the language text editor in front (a loaded one keeps its view and unsaved edits).
  virtual void ShowLanguageEditor() { subsystem::missing("ISettings::ShowLanguageEditor"); }
  // Switches the open language text editor to its Application view.
  virtual void SelectLanguageApplication() { subsystem::missing("ISettings::SelectLanguageApplication"); }
  // Each text of the language in use, by key: read before the language table changes under the
  // running program (kx6.db taken after a start on the database as shipped).
  virtual QHash<QString, QString> LanguageTexts() {
    subsystem::missing("ISettings::LanguageTexts");
    return {};
  }
  // Every loaded panel's captions from before (LanguageTexts) to the language table as it is now.
  virtual void Retranslate(const QHash<QString, QString>& before) { subsystem::missing("ISettings::Retranslate"); }
  virtual void StartDesignRecord() { subsystem::missing("ISettings::StartDesignRecord"); }
  // Opens the board design editor: iType 1 standard designs, 3 chroma-key designs; iBoard the board id.
  virtual void ShowDesignEditor(int iType, int iBoard) { subsystem::missing("ISettings::ShowDesignEditor"); }
};

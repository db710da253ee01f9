#pragma once
#include <QString>

#include "foundation/Subsystem.h"

// The ad screen and its panel (ad-screen subsystem).
// Every member does nothing until the subsystem registers its implementation.
struct IAdScreen {
  virtual ~IAdScreen() = default;
  // Creates and loads the panel hidden (start-up).
  virtual void LoadPanel() { subsystem::missing("IAdScreen::LoadPanel"); }
  virtual void ShowPanel() { subsystem::missing("IAdScreen::ShowPanel"); }
  virtual void StartPanel() { subsystem::missing("IAdScreen::StartPanel"); }
  virtual void PlayListEnd() { subsystem::missing("IAdScreen::PlayListEnd"); }
  virtual void scORmp(int index) { subsystem::missing("IAdScreen::scORmp"); }
  virtual void StartBoard(const QString& sDOM) { subsystem::missing("IAdScreen::StartBoard"); }
  virtual void SetLogos() { subsystem::missing("IAdScreen::SetLogos"); }
  // Unloads the ad-screen board window (another display type takes the screen).
  virtual void UnloadBoard() { subsystem::missing("IAdScreen::UnloadBoard"); }
};

#pragma once
#include <QString>

#include "foundation/Subsystem.h"

// The chroma-key board, its panel and the screen capture (chroma-key subsystem).
// Every member does nothing until the subsystem registers its implementation.
struct IChromaKey {
  virtual ~IChromaKey() = default;
  // Creates and loads the panel hidden (start-up).
  virtual void LoadPanel() { subsystem::missing("IChromaKey::LoadPanel"); }
  virtual void StartPanel() { subsystem::missing("IChromaKey::StartPanel"); }
  virtual void StartBoard(const QString& sDOM) { subsystem::missing("IChromaKey::StartBoard"); }
  virtual void SetLogos() { subsystem::missing("IChromaKey::SetLogos"); }
  // The overlays of the chroma-key board: the event panels' SHOW in chroma-key mode (sDOM "*")
  // and the design editor's previews (sDOM framed).
  // bNoAnimation: the goal page starts without its animation.
  virtual void StartGoalOverlay(const QString& HorV, const QString& sPlayerNum, const QString& sPlayerName,
                                const QString& sMinute, const QString& sDOM, bool bNoAnimation = false) {
    subsystem::missing("IChromaKey::StartGoalOverlay");
  }
  virtual void StartSubstOverlay(const QString& HorV, const QString& sPlayerInNum, const QString& sPlayerInName,
                                 const QString& sPlayerOutNum, const QString& sPlayerOutName, const QString& sDOM) {
    subsystem::missing("IChromaKey::StartSubstOverlay");
  }
  virtual void StartCardOverlay(const QString& HorV, const QString& sPlayerNum, const QString& sPlayerName,
                                const QString& sCardType, const QString& sDOM) {
    subsystem::missing("IChromaKey::StartCardOverlay");
  }
  virtual void StartEventOverlay(const QString& sDOM) { subsystem::missing("IChromaKey::StartEventOverlay"); }
  // Unloads the chroma-key board window, and the screen-capture window.
  virtual void UnloadBoard() { subsystem::missing("IChromaKey::UnloadBoard"); }
  virtual void UnloadCapture() { subsystem::missing("IChromaKey::UnloadCapture"); }
};

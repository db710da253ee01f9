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
  // The overlays of the chroma-key board, as the design editor previews them (sDOM framed).
  virtual void StartGoalOverlay(const QString& HorV, const QString& sPlayerNum, const QString& sPlayerName,
                                const QString& sMinute, const QString& sDOM) {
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
  // The overlays as the goal, card and substitution panels announce an event in the chroma-key
  // mode: the same arguments as the goal, card and substitution boards' StartForm.
  virtual void StartForm_CKGoal(const QString& HorV, const QString& sPlayerCardNum, const QString& sPlayerCardName,
                                const QString& sImgGoalPlayerPath, const QString& sMinute, bool bShowAnim,
                                const QString& sBackPath, const QString& sDOM, bool bBtmScore, bool bNoAnimation) {
    subsystem::missing("IChromaKey::StartForm_CKGoal");
  }
  virtual void StartForm_CKCard(const QString& HorV, const QString& sPlayerCardNum, const QString& sPlayerCardName,
                                const QString& sImgCardPath, const QString& sCardType, const QString& sBackPath,
                                const QString& sDOM, bool bBtmScore) {
    subsystem::missing("IChromaKey::StartForm_CKCard");
  }
  virtual void StartForm_CKSubst(const QString& HorV, const QString& sPlayerInNum, const QString& sPlayerInName,
                                 const QString& sPlayerOutNum, const QString& sPlayerOutName, const QString& sImgInPath,
                                 const QString& sImgOutPath, const QString& sBackPath, const QString& sDOM,
                                 bool bBtmScore) {
    subsystem::missing("IChromaKey::StartForm_CKSubst");
  }
  virtual void StartEventOverlay(const QString& sDOM) { subsystem::missing("IChromaKey::StartEventOverlay"); }
  // Opens the capture-rectangle overlay (the Select Region button of the chroma-key and ad panels).
  virtual void ShowCaptureOverlay() { subsystem::missing("IChromaKey::ShowCaptureOverlay"); }
  // Unloads the chroma-key board window, and the screen-capture window.
  virtual void UnloadBoard() { subsystem::missing("IChromaKey::UnloadBoard"); }
  virtual void UnloadCapture() { subsystem::missing("IChromaKey::UnloadCapture"); }
};

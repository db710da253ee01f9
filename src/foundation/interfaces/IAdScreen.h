#pragma once
#include <QRect>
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
  // Opens the ad-screen design editor (iType 2) on board iBoard, shown in front.
  virtual void ShowDesignEditor(int iType, int iBoard) { subsystem::missing("IAdScreen::ShowDesignEditor"); }
  // Remote control: select ad playlist 0..7, start it (iRow 0 from the first row), sound on
  // or off on the ad-screen window.
  virtual void PlayListSelect(int index) { subsystem::missing("IAdScreen::PlayListSelect"); }
  virtual void PlayListStart(int iRow) { subsystem::missing("IAdScreen::PlayListStart"); }
  virtual void SetVolume(bool soundOn) { subsystem::missing("IAdScreen::SetVolume"); }
  // Unloads the ad-screen board window (another display type takes the screen).
  virtual void UnloadBoard() { subsystem::missing("IAdScreen::UnloadBoard"); }
  // The capture rectangle of the ad panel's fields (desktop pixels), and a drawn one stored into
  // its fields, [BOARD_AD] and AdCaptureRect (the capture-rectangle overlay).
  virtual QRect CaptureFields() {
    subsystem::missing("IAdScreen::CaptureFields");
    return QRect();
  }
  virtual void StoreCaptureRect(double top, double left, double width, double height) {
    subsystem::missing("IAdScreen::StoreCaptureRect");
  }
};

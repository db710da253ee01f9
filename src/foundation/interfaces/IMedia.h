#pragma once
#include <QString>

#include "foundation/Subsystem.h"

// The media window and the media player panel with its playlists (media subsystem).
// Every member does nothing until the subsystem registers its implementation.
struct IMedia {
  virtual ~IMedia() = default;
  // Media player panel.
  virtual void ShowPanel() { subsystem::missing("IMedia::ShowPanel"); }
  virtual void LoadPanel() { subsystem::missing("IMedia::LoadPanel"); }
  virtual void PlayListEnd() { subsystem::missing("IMedia::PlayListEnd"); }
  virtual void MediaStop4Back() { subsystem::missing("IMedia::MediaStop4Back"); }
  virtual void StopTimerCurrentPosition() { subsystem::missing("IMedia::StopTimerCurrentPosition"); }
  // Media window.
  virtual bool StartDisplay() { subsystem::missing("IMedia::StartDisplay"); return false; }
  virtual void HideDisplay() { subsystem::missing("IMedia::HideDisplay"); }
  // Stops the item timer and hides the window.
  virtual void StopAndHide() { subsystem::missing("IMedia::StopAndHide"); }
  virtual void PlayListStop() { subsystem::missing("IMedia::PlayListStop"); }
};

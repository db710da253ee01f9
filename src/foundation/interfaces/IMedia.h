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
  // Remote control: select playlist 0..7 on the media player panel, start it (iRow 0 from the
  // first row, else from the grid's current row), sound on or off on the media window.
  virtual void PlayListSelect(int index) { subsystem::missing("IMedia::PlayListSelect"); }
  virtual void PlayListStart(int iRow) { subsystem::missing("IMedia::PlayListStart"); }
  virtual void SetVolume(bool soundOn) { subsystem::missing("IMedia::SetVolume"); }
  // A background preview of an entry panel: plays one item on the media window (seconds 0 for a
  // video, the picture time otherwise; type as modText::MediaType) and shows the window. The
  // end of the item causes nothing more. Does nothing until the media window takes it.
  virtual void PreviewMedia(const QString& path, int seconds, int type) {}
};

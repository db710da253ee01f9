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
  // Shows one item on the media window for the owner (a form name, see PlaylistOwner.h):
  // kind 1 video, 2 picture, 3 web page; second > 1 ends a picture or page after that many
  // seconds. The caller shows the window afterwards (ShowDisplay).
  virtual void PlayMedia(const QString& owner, const QString& path, int second, int kind) { subsystem::missing("IMedia::PlayMedia"); }
  virtual void ShowDisplay() { subsystem::missing("IMedia::ShowDisplay"); }
  // Sound of the media window on (true) or muted.
  virtual void SetVolume(bool on) { subsystem::missing("IMedia::SetVolume"); }
  // Media player panel, for the remote control: select playlist 0..7, start it (iRow 0 from the
  // first row, else from the grid's current row).
  virtual void PlayListSelect(int index) { subsystem::missing("IMedia::PlayListSelect"); }
  virtual void PlayListStart(int iRow) { subsystem::missing("IMedia::PlayListStart"); }
  // A background preview of an entry panel: plays one item on the media window (seconds 0 for a
  // video, the picture time otherwise; type as modText::GetMediaType) and shows the window. The
  // end of the item causes nothing more.
  virtual void PreviewMedia(const QString& path, int seconds, int type) { subsystem::missing("IMedia::PreviewMedia"); }
};

#pragma once
#include "media/PlaylistPanel.h"

// The ad playlists: the second instance of the playlist engine, on the MEDIA PLAYER page of the
// ad panel, playing in the ad screen's media area with the lists i_addlist_<n>.txt. Playing a
// row takes the media area from its other sources (chroma key, screen capture) and locks their
// tabs until the buttons are restored.
class AdPlaylists : public PlaylistPanel {
  Q_OBJECT
 public:
  explicit AdPlaylists(QWidget* parent);
  static PlaylistParams Params();
  // The ad list that runs (0..7), as kept in kx_open.ini from its start to its end; -1 for none.
  // A program that ended during an ad period without ending the list (a crash) finds it there.
  static int RunningList();

 protected:
  void beforePlayRow() override;
  void afterMediaYes() override;
};

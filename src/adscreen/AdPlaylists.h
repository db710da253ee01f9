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

 protected:
  void beforePlayRow() override;
  void afterMediaYes() override;
};

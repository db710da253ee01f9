#pragma once
#include "foundation/FormInstance.h"
#include "media/PlaylistPanel.h"

namespace player {

// The player's playlist panel: the playlist engine with fixed English captions, six selectable
// playlists stored per display profile, playing on the player's output window, its progress on
// the main window's settings button.
class frmCPMediaPlayer : public PlaylistPanel, public FormInstance<frmCPMediaPlayer> {
  Q_OBJECT
 public:
  frmCPMediaPlayer();
  static PlaylistParams Params();
  // The load sequence: the main window's client area, captions, badges, playlist 0 of the
  // current set, the output window's switches off and the window shown.
  void Form_Load();
  void Form_Unload();
  // The load sequence again, for the playlists of a newly selected profile. A clip or list
  // that plays is ended first: its rows belong to the old set.
  void ReList();
};

}  // namespace player

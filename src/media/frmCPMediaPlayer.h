#pragma once
#include "foundation/FormInstance.h"
#include "media/PlaylistPanel.h"

// The MEDIA PLAYER tab's panel: the first playlist engine, playing on the media output window.
class frmCPMediaPlayer : public PlaylistPanel, public FormInstance<frmCPMediaPlayer> {
  Q_OBJECT
 public:
  frmCPMediaPlayer();
  static PlaylistParams Params();
  void Form_Load();
  void Form_Unload();
  void ShowPanel();
};

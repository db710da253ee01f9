/*
 * Forwards IMedia calls to the media window and the player panel, so callers need neither form's
 * header. Hiding the window, or stopping its list or the panel's timer, does nothing while that
 * form is not loaded. init() has to run before IMedia is used.
 */
#include "media/MediaInit.h"

#include "foundation/interfaces/IMedia.h"
#include "foundation/interfaces/PlaylistOwner.h"
#include "media/frmBoardMedia.h"
#include "media/frmCPMediaPlayer.h"

namespace media {

namespace {

struct MediaImpl : IMedia {
  void ShowPanel() override { frmCPMediaPlayer::get()->ShowPanel(); }
  void LoadPanel() override { frmCPMediaPlayer::get(); }
  void PlayListEnd() override { frmCPMediaPlayer::get()->PlayListEnd(); }
  void MediaStop4Back() override { frmCPMediaPlayer::get()->MediaStop4Back(); }
  void StopTimerCurrentPosition() override {
    if (frmCPMediaPlayer::isLoaded()) frmCPMediaPlayer::get()->TimerCurrentPosition.stop();
  }
  bool StartDisplay() override {
    frmBoardMedia::get()->StartForm();
    return true;
  }
  void HideDisplay() override {
    if (frmBoardMedia::isLoaded()) frmBoardMedia::get()->hide();
  }
  void StopAndHide() override {
    if (!frmBoardMedia::isLoaded()) return;
    // An item still on its way stays away from the hidden window.
    frmBoardMedia::get()->CancelStart();
    frmBoardMedia::get()->TimerSecond.stop();
    frmBoardMedia::get()->hide();
  }
  void PlayListStop() override {
    if (frmBoardMedia::isLoaded()) frmBoardMedia::get()->PlayListStop();
  }
  void PlayMedia(const QString& owner, const QString& path, int second, int kind) override {
    frmBoardMedia::get()->PlayMedia(owner, path, second, kind);
  }
  void ShowDisplay() override {
    frmBoardMedia::get()->show();
    frmBoardMedia::get()->raise();
  }
  // An entry panel's background preview: no owner, so the end of the item causes nothing more.
  void PreviewMedia(const QString& path, int seconds, int type) override {
    // Kind 0 is nothing playable, so the window is not brought up for it.
    if (type == 0) return;
    PlayMedia(QStringLiteral("Preview"), path, seconds, type);
    ShowDisplay();
  }
  // Switch 2 is the volume; 0 is the aspect ratio and 1 the loop.
  void SetVolume(bool on) override { frmCPMediaPlayer::get()->SetSwitch(2, on); }
  // The panel clears its running and playing flags first, because a tab click is ignored while
  // either is set.
  void PlayListSelect(int index) override { frmCPMediaPlayer::get()->PlayListSelect(index); }
  // iRow is not a row number: non-zero keeps the current row if startFromCurrentRow is set,
  // otherwise the list starts at row 1.
  void PlayListStart(int iRow) override { frmCPMediaPlayer::get()->PlayListStart(iRow); }
};

}  // namespace

void init() {
  // Static because provide() gets its address, which must stay valid after init() returns.
  static MediaImpl impl;
  subsystem::provide<IMedia>(&impl);
  PlaylistOwners::add(QStringLiteral("frmCPMediaPlayer"), [] { return static_cast<PlaylistOwner*>(frmCPMediaPlayer::get()); });

}

}  // namespace media

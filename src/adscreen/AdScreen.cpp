#include "adscreen/AdScreen.h"

#include "adscreen/AdPanelPages.h"
#include "adscreen/AdPlaylists.h"
#include "adscreen/frmBoardAd.h"
#include "adscreen/frmCPBoardAd.h"
#include "adscreen/frmCP_S_DesignAd.h"
#include "controls/PanelLook.h"
#include "foundation/interfaces/IAdScreen.h"
#include "foundation/interfaces/PlaylistOwner.h"
#include "foundation/modMain.h"

namespace adscreen {

namespace {

struct AdScreenImpl : IAdScreen {
  void LoadPanel() override { frmCPBoardAd::get(); }
  void ShowPanel() override { frmCPBoardAd::get()->ShowPanel(); }
  void StartPanel() override { frmCPBoardAd::get()->StartForm(); }
  void PlayListEnd() override { frmCPBoardAd::get()->PlayListEnd(); }
  void scORmp(int index) override { frmCPBoardAd::get()->scORmp(index); }
  void StartBoard(const QString& sDOM) override { frmBoardAd::get().StartForm(sDOM); }
  void SetLogos() override { frmBoardAd::get().SetLogos(); }
  void PlayListSelect(int index) override { frmCPBoardAd::get()->PlayListSelect(index); }
  void PlayListStart(int iRow) override {
    // The ad playlists play on the ad screen: none while another board kind is on the screen
    // (a switch to the ad screen whose board could not be shown leaves the kind before).
    if (modMain::DisplayType != 1) return;
    frmCPBoardAd::get()->PlayListStart(iRow);
  }
  void SetVolume(bool soundOn) override { frmCPBoardAd::get()->playlists->SetSwitch(2, soundOn); }
  void UnloadBoard() override { frmBoardAd::unload(); }
  QRect CaptureFields() override { return frmCPBoardAd::get()->pages->FieldsRect(); }
  void StoreCaptureRect(double top, double left, double width, double height) override {
    frmCPBoardAd::get()->pages->StoreCaptureRect(top, left, width, height);
  }
  void ShowDesignEditor(int iType, int iBoard) override {
    frmCP_S_DesignAd* editor = frmCP_S_DesignAd::get();
    editor->ShowForm(iType, iBoard);
    PanelLook::bringForward(editor);
  }
};

}  // namespace

void init() {
  static AdScreenImpl impl;
  subsystem::provide<IAdScreen>(&impl);
  // The media area calls the ad playlists back by the panel's name.
  PlaylistOwners::add(QStringLiteral("frmCPBoardAd"),
                      [] { return static_cast<PlaylistOwner*>(frmCPBoardAd::get()->playlists); });
}

}  // namespace adscreen

#include "boards/windows/BoardSwitching.h"

#include "boards/windows/BoardServices.h"
#include "boards/windows/frmBoard.h"
#include "boards/windows/frmBoardHTML.h"
#include "foundation/FormRegistry.h"
#include "foundation/modMain.h"

namespace BoardSwitching {

namespace {

// The announcement windows, in the order they are closed, with the kind that keeps each.
struct Announcement {
  const char* kind;
  const char* form;
};
constexpr Announcement kAnnouncements[] = {
    {"Subst", "frmBoardSubst"},
    {"Card", "frmBoardCard"},
    {"Goal", "frmBoardGoal"},
    {"Multi", "frmBoardSubstMulti"},
};

const QString kMain = QStringLiteral("MDIMain");

void unloadForm(const char* form) { FormRegistry::unload(QLatin1String(form)); }

// The main board window of another display type goes; the capture window leaves with the
// chroma-key window (that window unloads it).
void applyDisplayType() {
  using modMain::DisplayType;
  switch (DisplayType) {
    case 0:
    case 3:
      if (modMain::AdPlaylistRunning) FormRegistry::call(QStringLiteral("frmCPBoardAd"), QStringLiteral("PlayListEnd"));
      unloadForm("frmBoardAd");
      unloadForm("frmBoardCK");
      unloadForm("frmBoardSC");
      FormRegistry::call(kMain, QStringLiteral("SetFifthTabTag"), QStringLiteral("0"));
      FormRegistry::call(kMain, QStringLiteral("HideFifthTab"));
      break;
    case 1:
      FormRegistry::call(kMain, QStringLiteral("SetFifthTabText"), BoardServices::services().langText(QStringLiteral("Ad")));
      FormRegistry::call(kMain, QStringLiteral("SetFifthTabTag"), QStringLiteral("0"));
      frmBoard::unload();
      unloadForm("frmBoardCK");
      unloadForm("frmBoardSC");
      FormRegistry::call(kMain, QStringLiteral("ShowFifthTab"));
      break;
    case 2:
      FormRegistry::call(kMain, QStringLiteral("SetFifthTabText"), BoardServices::services().langText(QStringLiteral("CK")));
      FormRegistry::call(kMain, QStringLiteral("SetFifthTabTag"), QStringLiteral("1"));
      frmBoard::unload();
      unloadForm("frmBoardAd");
      FormRegistry::call(kMain, QStringLiteral("ShowFifthTab"));
      break;
    default:
      break;  // no board window belongs to another value
  }
}

}  // namespace

void CloseOverlayBoards(const QString& kind) {
  if (modMain::PicturePlaylistRunning) FormRegistry::call(QStringLiteral("frmCP_I_ShowPic"), QStringLiteral("PlayListEnd"));
  if (modMain::MediaPlaylistRunning) FormRegistry::call(QStringLiteral("frmCPMediaPlayer"), QStringLiteral("PlayListEnd"));
  FormRegistry::call(QStringLiteral("frmCPMediaPlayer"), QStringLiteral("MediaStop4Back"));
  FormRegistry::call(QStringLiteral("frmBoardMedia"), QStringLiteral("StopAndHide"));

  for (const Announcement& a : kAnnouncements)
    if (kind != QLatin1String(a.kind)) unloadForm(a.form);
  frmBoardHTML::unload();

  applyDisplayType();
}

void SendChangesToBoard() {
  FormRegistry::call(QStringLiteral("frmCPBoard"), QStringLiteral("ResetSendLook"));
  modMain::PendingChanges = false;
  if (modMain::BoardRestartPending) {
    RestartBoard();
    return;
  }
  switch (modMain::DisplayType) {
    case 0:
    case 3: frmBoard::get().SetLogos(); break;
    case 1: FormRegistry::call(QStringLiteral("frmBoardAd"), QStringLiteral("SetLogos")); break;
    case 2: FormRegistry::call(QStringLiteral("frmBoardCK"), QStringLiteral("SetLogos")); break;
    default: break;
  }
}

void RestartBoard() {
  modMain::BoardRestartPending = false;
  const QString allElements = QStringLiteral("*");
  switch (modMain::DisplayType) {
    case 0:
    case 3: frmBoard::get().StartForm(allElements); break;
    case 1: FormRegistry::call(QStringLiteral("frmBoardAd"), QStringLiteral("StartForm"), allElements); break;
    case 2: FormRegistry::call(QStringLiteral("frmBoardCK"), QStringLiteral("StartForm"), allElements); break;
    default: break;
  }
}

void ResetBoards() {
  CloseOverlayBoards(QString());
  RestartBoard();
}

}  // namespace BoardSwitching

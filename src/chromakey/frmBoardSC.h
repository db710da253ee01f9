#pragma once
#include <QWidget>

#include "boards/windows/BoardWindow.h"
#include "platform/capture/ScreenCapture.h"

// The capture window ("Capture Screen"): at the board rectangle, directly beneath the chroma-key
// board, it shows the desktop rectangle CaptureRect copied 25 times a second, which shows through
// the chroma-key board's magenta. It takes no input; it lives only while the chroma-key board
// does, and only its unload stops the capture.
class frmBoardSC : public QWidget, public BoardForm<frmBoardSC> {
  Q_OBJECT
 public:
  platform::CaptureDisplay* pDisplay = nullptr;
  platform::ScreenCapture TimerDetect;  // the 40 ms capture

  // Capture on, window shown, the chroma-key board back above it with the focus.
  void StartForm();
  // Places pDisplay: keeping the picture's aspect ratio (covering the window) or filling it.
  void CK_ASPECT(bool bAspect);
  // Stands at the board rectangle again (the chroma-key board's start, after the rectangle was
  // changed), with the picture fitted to the new size as it was chosen last.
  void FollowBoard();
  void Form_Unload() { TimerDetect.stop(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  friend class FormInstance<frmBoardSC, kBoardFormRules>;
  frmBoardSC();
  bool aspect_ = false;  // the last fit asked for; the load fills the window
};

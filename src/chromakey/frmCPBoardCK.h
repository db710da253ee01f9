#pragma once
#include <QRect>
#include <QWidget>
#include <array>
#include <vector>

#include "foundation/FormInstance.h"

class FlatCheckBox;
class FlatEdit;
class FlatGroupBox;
class FlatLabel;
class ImageControl;
class PictureBox;
class zCommand;
namespace platform {
class WindowPicker;
}

// The panel of the fifth tab while it reads CK. Three tabs:
//   INFO            the GOAL, YELLOW CARD, RED CARD, SUBSTITUTION and EVENTS buttons, which
//                   announce on the chroma-key overlays, and the TV logo of the board
//   CHROMA KEY      the source "chroma key": the board shows its magenta for an outside keyer
//   SCREEN CAPTURE  the source "screen capture": the board keys its magenta out over a desktop
//                   rectangle captured beneath it; the rectangle is typed, drawn on the desktop
//                   (Select Region) or taken from a window (drag the picker icon over it)
// The source, the aspect switch, the TV logo and the capture rectangle are kept in [BOARD_CK]
// of kx_open.ini; the capture reads the rectangle from the program-wide values.
class frmCPBoardCK : public QWidget, public FormInstance<frmCPBoardCK> {
  Q_OBJECT
  friend class FormInstance<frmCPBoardCK>;

 public:
  PictureBox* pTab = nullptr;
  std::array<zCommand*, 3> zTab{};
  std::array<PictureBox*, 3> pFrame{};
  std::array<zCommand*, 8> zCmd{};  // 0 EVENTS, 4 GOAL, 5 YELLOW CARD, 6 RED CARD, 7 SUBSTITUTION
  ImageControl* aiPreview0 = nullptr;  // the TV logo; its Tag holds the path
  ImageControl* ai_windows0 = nullptr;  // removes the TV logo
  std::array<FlatCheckBox*, 2> CheckCK{};
  FlatGroupBox* GroupBoxCK = nullptr;
  std::array<FlatLabel*, 8> LabelCK1{};
  std::array<FlatEdit*, 8> fe_ck1{};  // 0..3 the capture rectangle (top, left, width, height), 4..7 the board's
  FlatCheckBox* CheckCKAspect = nullptr;
  zCommand* zSelectCK1 = nullptr;
  platform::WindowPicker* Picture10 = nullptr;
  bool LoadingDefaults = false;

  void Form_Load();
  void LoadFormDefaults();
  void StartForm();
  void ShowPanel();

  // The TV logo's path as the board reads it (loads the panel when needed).
  static QString TVLogoPath();

  // Stores a capture rectangle in the fields, [BOARD_CK] and CaptureRect; a rectangle whose
  // values do not fit 16 bits is refused with a message and the old one stays. False then,
  // or when the INI file could not be written (the operator was told).
  bool StoreCaptureRect(double top, double left, double width, double height);
  // The rectangle of a picked window (desktop pixels, frame included).
  void PrintWindowCoordinates(const QRect& windowRect);
  // The rectangle in the four capture fields (their leading numbers).
  QRect FieldsRect() const;

  void zTab_Click(int Index);
  void zCmd_Click(int Index);
  void CheckCK_Click(int Index);
  void CheckCKAspect_Click();
  void fe_ck1_LostFocus(int Index);
  void zSelectCK1_Click();
  void aiPreview0_Click();
  void ai_windows0_Click();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* e) override;

 private:
  // The controls sized by their captions, and those placed beside them.
  void placeByCaptions();
  frmCPBoardCK();
  void layoutControls();
  void refreshCaptureFields();
};

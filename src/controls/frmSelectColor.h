#pragma once
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <array>

#include "controls/PickerDialog.h"
#include "foundation/FormInstance.h"

class ColorSurface;
class FlatEdit;
class FlatLabel;
class FlexGrid;
class PictureBox;
class zCommand;

// The modal colour picker. A panel hands it a grid cell holding "#" and six hex digits
// (ShowColor4FlexGrid) or a colour box (ShowColor4Pic), then shows it (ShowModal). The colour
// is picked in the field and its strip, typed into the H S B / R G B boxes or the hex box, or
// taken back from the old-colour swatch. OK writes it to the caller's object; Cancel, Esc and
// the close button leave that untouched. Every close writes Colorpicker.ini, whose colour
// becomes the old colour of the next opening.
class frmSelectColor : public PickerDialog, public FormInstance<frmSelectColor> {
  Q_OBJECT
  friend class FormInstance<frmSelectColor>;

 public:
  void ShowColor4FlexGrid(FlexGrid* oFLX, int lRow, int lCol, const QString& sColor);
  void ShowColor4Pic(PictureBox* oPic, qint64 lColor);
  // Shows the loaded picker modally over the main window; it has unloaded when this returns.
  static void ShowModal();

  // Controls, named as the form names them.
  ColorSurface* picBigBox = nullptr;
  ColorSurface* picThinBox = nullptr;
  FlatLabel* lblNewColor = nullptr;
  FlatLabel* lblOldColor = nullptr;
  std::array<FlatLabel*, 6> Label2{};
  std::array<FlatEdit*, 6> Text1{};  // H, S, B, R, G, B
  FlatLabel* Label1 = nullptr;
  FlatEdit* txtHexColor = nullptr;
  zCommand* zCommand1 = nullptr;  // OK
  zCommand* zCommand2 = nullptr;  // Cancel

  // The colour model.
  int mIntHue = 0;
  int mBteSaturation = 0;
  int mBteBrightness = 0;
  int mSngRed = 0, mSngGreen = 0, mSngBlue = 0;
  int mIntMarkerX = 0, mIntMarkerY = 0;
  bool mBlnMarkerShown = false;
  bool mBlnBigBoxReady = false;
  bool mBlnMouseDown = false;
  int Mode() const { return m_Mode; }
  qint64 NewColor() const { return m_NewColor; }
  qint64 OldColor() const { return m_OldColor; }
  const QStringList& PicturePaths() const { return mStrPicturePaths; }
  // The field's painted colour at a pixel; -1 outside its drawing surface.
  qint64 FieldPixel(int x, int y) const;

  // Handlers, as the controls call them.
  void zCommand1_Click();
  void zCommand2_Click();
  void lblNewColor_Click();
  void lblOldColor_Click();
  void Text1_LostFocus(int index);
  void txtHexColor_Change();
  void picBigBox_MouseDown(int x, int y);
  void picBigBox_MouseMove(int x, int y);
  void picBigBox_MouseUp(int x, int y);
  void picThinBox_MouseDown(int x, int y);
  void picThinBox_MouseMove(int x, int y);
  void picThinBox_MouseUp(int x, int y);
  void picThinBox_KeyDown(int key);
  void NudgeHueValue(int intDirektion);
  void picBigBox_Colorize();

 protected:
  void Cancel() override { zCommand2_Click(); }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  frmSelectColor();
  void Form_Load();
  void Form_Unload();  // writes Colorpicker.ini
  void ExecuteIniFile(int& bteValdRadioKnapp);
  void SelectMode(int mode);

  qint64 HSLToRGB(int h, int s, int v, bool update);
  void RGBToHSL(qint64 color, bool update);
  void SplitlblNewColorToRGBboxes();
  void PaintThinBox(int kind);
  void FieldPick(int x, int y);
  void BigBoxComponentReaction(int x, int y);
  void PaintMarker(int x, int y);
  void EraseMarker();
  void setNewColor(qint64 color);
  void setOldColor(qint64 color);
  void setHexText(const QString& text);
  int box(int index) const;
  void showField();

  QPointer<PictureBox> oPic;
  QString m_HexTag;  // "fg" in grid mode, "p" in colour-box mode

  int m_Mode = -1;  // no mode selected yet
  qint64 m_NewColor = 0x0099CCDD;
  qint64 m_OldColor = 0x00FFFF80;
  QImage m_Field;      // the painted field without the marker
  QImage m_StripImage;
  bool m_MarkerDrawn = false;
  QStringList mStrPicturePaths;
};

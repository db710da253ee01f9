#include "controls/frmSelectColor.h"

#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QValidator>

#include "controls/ColorModel.h"
#include "controls/ColorSurface.h"
#include "controls/ColorpickerIni.h"
#include "controls/DialogHost.h"
#include "controls/zCommand.h"
#include "foundation/Notice.h"
#include "foundation/LangSource.h"
#include "foundation/modFonts.h"
#include "foundation/vb.h"
#include "platform/Palette.h"
#include "platform/Dialogs.h"
#include "platform/FlatEdit.h"
#include "platform/FlatLabel.h"
#include "platform/FlexGrid.h"
#include "platform/PictureBox.h"

using ColorModel::Nearest;

namespace {

constexpr qint64 kSilver = Palette::Silver;

constexpr int kPictureMode = 9;

// The hex box holds at most six characters of a code; the "#" and the blanks around a pasted code
// are dropped as it comes in, as the picker's grid entry drops them (a "#" typed is dropped as a
// key, see eventFilter).
class HexBoxValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override {
    const QString bare = ColorModel::WithoutHexMark(input);
    if (bare.size() > 6) return Invalid;
    if (bare != input) {
      pos = qBound(0, pos - ColorModel::HexMarkLength(input), int(bare.size()));
      input = bare;
    }
    return Acceptable;
  }
};

// The 11 x 11 marker ring, by row: the columns of its pixels.
const std::vector<std::vector<int>> kRing = {
    {3, 4, 5, 6, 7}, {1, 2, 8, 9}, {1, 9}, {0, 10}, {0, 10}, {0, 10}, {0, 10}, {0, 10}, {1, 9}, {1, 2, 8, 9}, {3, 4, 5, 6, 7}};

}  // namespace

frmSelectColor::frmSelectColor() : PickerDialog("Select Color", 460, 300) {
  setObjectName("frmSelectColor");

  picBigBox = new ColorSurface(this);
  picBigBox->setGeometry(8, 39, 254, 254);
  picThinBox = new ColorSurface(this);
  picThinBox->setGeometry(269, 39, 19, 254);

  lblNewColor = new FlatLabel(QString(), this);
  lblNewColor->setGeometry(294, 39, 68, 41);
  lblOldColor = new FlatLabel(QString(), this);
  lblOldColor->setGeometry(294, 81, 68, 41);
  setNewColor(m_NewColor);
  setOldColor(m_OldColor);

  const char* names[6] = {"H", "S", "B", "R", "G", "B"};
  for (int i = 0; i < 6; ++i) {
    const int x = i < 3 ? 302 : 392, y = 138 + 32 * (i % 3);
    Label2[i] = new FlatLabel(names[i], this);
    Label2[i]->setForeColor(kSilver);
    Label2[i]->setGeometry(x, y, 22, 22);
    Text1[i] = new FlatEdit(this);
    Text1[i]->setColors(0, 16777215);
    Text1[i]->setAlignment(Qt::AlignCenter);
    Text1[i]->setGeometry(x + 25, y, 35, 22);
    Text1[i]->installEventFilter(this);
  }
  Label1 = new FlatLabel("#", this);
  Label1->setForeColor(kSilver);
  Label1->setGeometry(302, 238, 22, 22);
  txtHexColor = new FlatEdit(this);
  txtHexColor->setColors(0, 16777215);
  // Room for a pasted "#" code with blanks around it; the validator keeps six characters.
  txtHexColor->setMaxLength(32);
  txtHexColor->setValidator(new HexBoxValidator(txtHexColor));
  txtHexColor->setGeometry(327, 238, 125, 22);
  txtHexColor->setText("FFFFFF");
  txtHexColor->installEventFilter(this);

  zCommand2 = zCommand::place(this, {368, 39, 84, 25}, Palette::CancelRed);
  zCommand1 = zCommand::place(this, {296, 268, 156, 25}, Palette::TabGreen);

  connect(zCommand1, &zCommand::Click, this, &frmSelectColor::zCommand1_Click);
  connect(zCommand2, &zCommand::Click, this, &frmSelectColor::zCommand2_Click);
  connect(lblNewColor, &FlatLabel::Click, this, &frmSelectColor::lblNewColor_Click);
  connect(lblOldColor, &FlatLabel::Click, this, &frmSelectColor::lblOldColor_Click);
  // The program's writes are the colour at once; what the operator types is taken once it is a
  // whole colour (six hex digits, typed or pasted) or when the box is left, so a code can be
  // typed key by key without each key being read as a colour of its own.
  connect(txtHexColor, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!txtHexColor->isModified() || ColorModel::IsWholeHexColour(text)) txtHexColor_Change();
  });
  connect(picBigBox, &ColorSurface::MouseDown, this, &frmSelectColor::picBigBox_MouseDown);
  connect(picBigBox, &ColorSurface::MouseMove, this, &frmSelectColor::picBigBox_MouseMove);
  connect(picBigBox, &ColorSurface::MouseUp, this, &frmSelectColor::picBigBox_MouseUp);
  connect(picThinBox, &ColorSurface::MouseDown, this, &frmSelectColor::picThinBox_MouseDown);
  connect(picThinBox, &ColorSurface::MouseMove, this, &frmSelectColor::picThinBox_MouseMove);
  connect(picThinBox, &ColorSurface::MouseUp, this, &frmSelectColor::picThinBox_MouseUp);
  connect(picThinBox, &ColorSurface::KeyDown, this, &frmSelectColor::picThinBox_KeyDown);
}

void frmSelectColor::Form_Load() {
  modFonts::ApplyFormFont(this);
  zCommand2->setText(DialogHost::caption("Cancel"));
  zCommand1->setText(DialogHost::caption("OK"));
  SplitlblNewColorToRGBboxes();
  RGBToHSL(m_NewColor, true);
  int mode = 0;
  ExecuteIniFile(mode);
  SelectMode(mode);
}

void frmSelectColor::ShowModal() {
  get()->execOverMainWindow();
  unload();
}

// ---- entry points ----

void frmSelectColor::ShowColor4FlexGrid(FlexGrid* grid, int row, int col, const QString& sColor) {
  keepGridCell(grid, row, col);
  setHexText(QString(sColor).remove('#'));
  m_HexTag = "fg";
}

void frmSelectColor::ShowColor4Pic(PictureBox* pic, qint64 lColor) {
  oPic = pic;
  const qint64 blue = lColor / 65536, green = (lColor / 256) % 256, red = lColor - 65536 * blue - 256 * green;
  Text1[3]->setText(QString::number(red));
  Text1[4]->setText(QString::number(green));
  Text1[5]->setText(QString::number(blue));
  m_HexTag = "p";
  Text1_LostFocus(3);
}

// ---- buttons and swatches ----

void frmSelectColor::zCommand1_Click() {
  // The flat button takes no focus, so the box being typed in never lost it: apply it now.
  for (int i = 0; i < 6; ++i)
    if (focusWidget() == Text1[i]) Text1_LostFocus(i);
  if (focusWidget() == txtHexColor) txtHexColor_Change();
  if (m_HexTag == "fg") {
    writeGridCellAndClose("#" + txtHexColor->text());
  } else {
    if (oPic) {
      oPic->setBackColor(qint64(box(5)) * 65536 + box(4) * 256 + box(3));
      oPic->Tag = txtHexColor->text();
    }
    done(QDialog::Accepted);
  }
}

void frmSelectColor::zCommand2_Click() { done(QDialog::Rejected); }

void frmSelectColor::lblNewColor_Click() {
  setOldColor(m_NewColor);
  if (m_Mode == kPictureMode) {
    RGBToHSL(m_NewColor, true);
    return;
  }
  mBlnBigBoxReady = mBlnMarkerShown = false;
  RGBToHSL(m_NewColor, true);
  picBigBox_Colorize();
}

void frmSelectColor::lblOldColor_Click() {
  setNewColor(m_OldColor);
  mBlnBigBoxReady = mBlnMarkerShown = false;
  RGBToHSL(m_NewColor, true);
  picBigBox_Colorize();
}

// ---- the boxes ----

int frmSelectColor::box(int index) const { return Nearest(vb::Val(Text1[index]->text())); }

void frmSelectColor::Text1_LostFocus(int index) {
  const double value = vb::Val(Text1[index]->text());
  if (index >= 3) {
    if (value > 255) Text1[index]->setText("255");
    else if (value <= 0) Text1[index]->setText("0");
  } else if (index >= 1) {
    if (value > 100) Text1[index]->setText("100");
    else if (value <= 0) Text1[index]->setText("0");
  } else if (value <= 0) {
    Text1[0]->setText("0");
  } else if (value > 360 || value != std::floor(value)) {
    Notice::tell(LangSource::message("Msg_Hue_Range", "An integer between 0 and 360 i required. Closest value inserted!"),
                 LangSource::message("Title_Color_Picker", "Color Picker"),
                 Notice::Look::Error);
    Text1[0]->setText(QString::number(value > 360 ? 360 : Nearest(value)));
  }
  mBlnBigBoxReady = mBlnMarkerShown = false;
  const double h = vb::Val(Text1[0]->text()), s = vb::Val(Text1[1]->text()),
               b = vb::Val(Text1[2]->text());
  switch (index) {
    case 0: HSLToRGB(Nearest(h / 360 * 255 * 6), mBteSaturation, mBteBrightness, true); break;
    case 1: HSLToRGB(mIntHue, Nearest(s / 100 * 255), mBteBrightness, true); break;
    case 2: HSLToRGB(mIntHue, mBteSaturation, Nearest(b / 100 * 255), true); break;
    default: RGBToHSL(ColorModel::Rgb{box(3), box(4), box(5)}.number(), true); break;
  }
  picBigBox_Colorize();
}

// The hex text becomes the colour; text that is no colour is replaced by the current colour's six
// digits.
void frmSelectColor::txtHexColor_Change() {
  if (auto color = ColorModel::ParseHexBox(txtHexColor->text())) setNewColor(*color);
  SplitlblNewColorToRGBboxes();
  Text1_LostFocus(3);
}

void frmSelectColor::setHexText(const QString& text) {
  if (txtHexColor->text() != text) txtHexColor->setText(text);
}

bool frmSelectColor::eventFilter(QObject* watched, QEvent* event) {
  // The mark of a colour code typed in front of it is no part of the code: the key is dropped.
  if (watched == txtHexColor && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == QLatin1String("#"))
    return true;
  const int index = int(std::find(Text1.begin(), Text1.end(), watched) - Text1.begin());
  if (index < 6 && event->type() == QEvent::KeyPress) {
    // Digits only; backspace is discarded too, Delete and the arrows work.
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Backspace) return true;
    if (!k->text().isEmpty() && k->text()[0].isPrint() && !k->text()[0].isDigit()) return true;
  }
  if (event->type() == QEvent::FocusOut) {
    // Leaving a box applies it; a window losing the focus or closing is no leaving.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible()) {
      if (index < 6) Text1_LostFocus(index);
      else if (watched == txtHexColor) txtHexColor_Change();
    }
  }
  return PickerDialog::eventFilter(watched, event);
}

// ---- the colour model ----

void frmSelectColor::setNewColor(qint64 color) {
  m_NewColor = color;
  lblNewColor->setBackColor(color);
}

void frmSelectColor::setOldColor(qint64 color) {
  m_OldColor = color;
  lblOldColor->setBackColor(color);
}

qint64 frmSelectColor::HSLToRGB(int h, int s, int v, bool update) {
  // A hue outside the ring gives black; the picker's own inputs never produce one.
  const ColorModel::Rgb c = ColorModel::HSLToRGB(h, s, v);
  mSngRed = c.red;
  mSngGreen = c.green;
  mSngBlue = c.blue;
  if (update) {
    Text1[0]->setText(QString::number(Nearest(h / 255.0 / 6 * 360)));
    Text1[1]->setText(QString::number(Nearest(s / 255.0 * 100)));
    Text1[2]->setText(QString::number(Nearest(v / 255.0 * 100)));
    Text1[3]->setText(QString::number(c.red));
    Text1[4]->setText(QString::number(c.green));
    Text1[5]->setText(QString::number(c.blue));
    setHexText(ColorModel::HexForm(c.number()));
    setNewColor(c.number());
    mIntHue = h;
    mBteSaturation = s;
    mBteBrightness = v;
  }
  return c.number();
}

void frmSelectColor::RGBToHSL(qint64 color, bool update) {
  const ColorModel::Hsl hsl = ColorModel::RGBToHSL(color);
  mIntHue = hsl.hue;
  if (!update) return;
  setHexText(ColorModel::HexForm(color));
  Text1[0]->setText(QString::number(hsl.hueDegrees));
  mBteSaturation = hsl.saturation;
  if (!hsl.black) Text1[1]->setText(QString::number(hsl.saturationPct));
  mBteBrightness = hsl.brightness;
  Text1[2]->setText(QString::number(hsl.brightnessPct));
}

void frmSelectColor::SplitlblNewColorToRGBboxes() {
  const ColorModel::Rgb c = ColorModel::split(m_NewColor);
  mSngRed = c.red;
  mSngGreen = c.green;
  mSngBlue = c.blue;
  Text1[3]->setText(QString::number(c.red));
  Text1[4]->setText(QString::number(c.green));
  Text1[5]->setText(QString::number(c.blue));
}

// ---- painting ----

qint64 frmSelectColor::FieldPixel(int x, int y) const {
  // The drawing surface is 255 x 254 pixels; the painters' last column and rows lie outside.
  if (x < 0 || y < 0 || x > 254 || y > 253) return -1;
  return ColorModel::pixelColor(m_Field, x, y);
}

void frmSelectColor::PaintThinBox(int kind) {
  if (kind == 0) m_StripImage = ColorModel::RainBowThinBox();
  else if (kind == 1) m_StripImage = ColorModel::FadeThinBoxToGrey(mIntHue, mBteBrightness);
  else m_StripImage = ColorModel::FadeThinBoxToBlack(HSLToRGB(mIntHue, mBteSaturation, 255, false));
  picThinBox->setImage(m_StripImage);
  picThinBox->show();
}

void frmSelectColor::showField() {
  if (!m_MarkerDrawn) {
    picBigBox->setImage(m_Field);
    return;
  }
  QImage shown = m_Field.isNull() ? QImage(256, 256, QImage::Format_RGB32) : m_Field.copy();
  if (m_Field.isNull()) shown.fill(Qt::black);
  const int x = mIntMarkerX, y = mIntMarkerY;
  const bool ring = mBteBrightness >= 200 && ((box(0) >= 26 && box(0) <= 200) || mBteSaturation <= 70);
  if (ring) {
    // On light colours the ring takes the inverse of the field under it.
    for (int i = 0; i < 11; ++i)
      for (int j : kRing[i]) {
        const int px = x - 5 + j, py = y - 5 + i;
        if (shown.valid(px, py)) shown.setPixel(px, py, shown.pixel(px, py) ^ 0x00FFFFFF);
      }
  } else {
    QPainter p(&shown);
    p.setPen(Qt::white);
    p.drawEllipse(QPoint(x, y), 5, 5);
  }
  picBigBox->setImage(shown);
}

void frmSelectColor::PaintMarker(int x, int y) {
  mIntMarkerX = x;
  mIntMarkerY = y;
  m_MarkerDrawn = true;
  showField();
}

void frmSelectColor::EraseMarker() {
  m_MarkerDrawn = false;
  showField();
}

void frmSelectColor::picBigBox_Colorize() {
  if (m_Mode == kPictureMode) return;
  switch (m_Mode) {
    case 0: m_Field = ColorModel::Bigbox3D(mIntHue); break;
    case 1: m_Field = ColorModel::RainBowBigbox(false, true, mBteSaturation, mBteBrightness); break;
    case 2: m_Field = ColorModel::RainBowBigbox(true, false, mBteSaturation, mBteBrightness); break;
    case 3: m_Field = ColorModel::ComponentBigBox(0, box(3)); break;
    case 4: m_Field = ColorModel::ComponentBigBox(1, box(4)); break;
    case 5: m_Field = ColorModel::ComponentBigBox(2, box(5)); break;
    default: break;  // no mode yet, or one that paints nothing
  }
  m_MarkerDrawn = false;
  showField();
  picBigBox->show();
  picThinBox->show();
  if (mBlnMarkerShown) {
    PaintMarker(mIntMarkerX, mIntMarkerY);
    // The painted colour under the marker; outside the drawing surface there is none.
    const qint64 c = FieldPixel(mIntMarkerX, mIntMarkerY);
    if (c != -1) setNewColor(c);
  }
  if (mBlnBigBoxReady) return;
  mBlnMarkerShown = true;
  if (m_Mode == 0) mIntMarkerX = mBteSaturation, mIntMarkerY = 255 - mBteBrightness;
  else if (m_Mode == 1) mIntMarkerX = Nearest(mIntHue / 6.0), mIntMarkerY = 255 - mBteBrightness;
  else if (m_Mode == 2) mIntMarkerX = Nearest(mIntHue / 6.0), mIntMarkerY = 255 - mBteSaturation;
  PaintMarker(mIntMarkerX, mIntMarkerY);
  mBlnBigBoxReady = true;
}

void frmSelectColor::SelectMode(int mode) {
  m_Mode = mode;
  switch (mode) {
    case 0:
      PaintThinBox(0);
      mIntMarkerX = mBteSaturation;
      mIntMarkerY = 255 - mBteBrightness;
      if (mBlnBigBoxReady) picBigBox_Colorize();
      picBigBox_Colorize();
      break;
    case 1:
    case 2:
      PaintThinBox(mode);
      mIntMarkerX = Nearest(mIntHue / 6.0);
      mIntMarkerY = 255 - (mode == 1 ? mBteBrightness : mBteSaturation);
      picBigBox_Colorize();
      break;
    case 3:
    case 4:
    case 5: {
      const int c = mode - 3;
      const int a = box(c == 0 ? 4 : 3), b = box(c == 2 ? 4 : 5);
      picThinBox->setImage(m_StripImage = ColorModel::ComponentThinBox(c, a, b));
      // The marker: x the blue box (red in mode 5), y from the green box (red in mode 4).
      mIntMarkerX = box(c == 2 ? 3 : 5);
      mIntMarkerY = 255 - box(c == 1 ? 3 : 4);
      picBigBox_Colorize();
      break;
    }
    case kPictureMode:
      // The picture list of this mode has no visible controls: the field stays empty.
      mBlnMarkerShown = false;
      mBlnBigBoxReady = false;
      picThinBox->hide();
      txtHexColor->setGeometry(286, 281, 56, 20);
      break;
    default: break;
  }
}

// ---- mouse and keys of the field and the strip ----

void frmSelectColor::picBigBox_MouseDown(int x, int y) {
  if (!mBlnBigBoxReady) return;
  mBlnMouseDown = true;
  if (mBlnMarkerShown) EraseMarker();
  FieldPick(x, y);
  mIntMarkerX = x;
  mIntMarkerY = y;
  mBlnMarkerShown = true;
}

void frmSelectColor::picBigBox_MouseMove(int x, int y) {
  if (!mBlnMouseDown) return;
  FieldPick(qBound(0, x, 255), qBound(0, y, 255));
}

// The colour at a field position, by mode: the field's axes in modes 0 to 2, its pixel in 3 to 5.
void frmSelectColor::FieldPick(int x, int y) {
  switch (m_Mode) {
    case 0: HSLToRGB(mIntHue, x, 255 - y, true); break;
    case 1:
      HSLToRGB(Nearest(x * 6.0), mBteSaturation, 255 - y, true);
      PaintThinBox(1);
      break;
    case 2:
      HSLToRGB(Nearest(x * 6.0), 255 - y, mBteBrightness, true);
      PaintThinBox(2);
      break;
    case 3:
    case 4:
    case 5: BigBoxComponentReaction(x, y); break;
    default: break;
  }
}

void frmSelectColor::picBigBox_MouseUp(int x, int y) {
  if (!mBlnBigBoxReady) return;
  mBlnMouseDown = false;
  PaintMarker(qBound(0, x, 255), qBound(0, y, 255));
}

// Modes R, G, B: the field pixel is the colour; beyond the drawing surface the colour stays.
void frmSelectColor::BigBoxComponentReaction(int x, int y) {
  const qint64 c = FieldPixel(x, y);
  if (c == -1) return;
  setNewColor(c);
  SplitlblNewColorToRGBboxes();
  const int comp = m_Mode - 3;
  picThinBox->setImage(m_StripImage = ColorModel::ComponentThinBox(comp, comp == 0 ? mSngGreen : mSngRed,
                                                                   comp == 2 ? mSngGreen : mSngBlue));
  RGBToHSL(ColorModel::Rgb{box(3), box(4), box(5)}.number(), true);
}

void frmSelectColor::picThinBox_MouseDown(int x, int y) {
  mBlnMouseDown = true;
  picThinBox_MouseMove(x, y);
}

void frmSelectColor::picThinBox_MouseMove(int, int y) {
  if (!mBlnMouseDown) return;
  y = qBound(0, y, 255);
  switch (m_Mode) {
    case 0: HSLToRGB(Nearest((255 - y) * 6.0), mBteSaturation, mBteBrightness, true); break;
    case 1: HSLToRGB(mIntHue, 255 - y, mBteBrightness, true); break;
    case 2: HSLToRGB(mIntHue, mBteSaturation, 255 - y, true); break;
    case 3:
    case 4:
    case 5: {
      Text1[m_Mode]->setText(QString::number(255 - y));
      const qint64 c = ColorModel::Rgb{box(3), box(4), box(5)}.number();
      RGBToHSL(c, true);
      setNewColor(c);
      break;
    }
    default: break;
  }
}

void frmSelectColor::picThinBox_MouseUp(int, int) {
  mBlnMouseDown = false;
  picBigBox_Colorize();
}

void frmSelectColor::picThinBox_KeyDown(int key) {
  if (m_Mode != 0) return;
  if (key == Qt::Key_Up) NudgeHueValue(1);
  else if (key == Qt::Key_Down) NudgeHueValue(-1);
  else return;
  picBigBox_Colorize();
}

void frmSelectColor::NudgeHueValue(int intDirektion) {
  mIntHue = qBound(0, mIntHue + intDirektion, ColorModel::HueMax);
  HSLToRGB(mIntHue, mBteSaturation, mBteBrightness, true);
}

// ---- Colorpicker.ini ----

void frmSelectColor::ExecuteIniFile(int& bteValdRadioKnapp) {
  const QString file = ColorpickerIni::path();
  ColorpickerIni::ReadResult r = ColorpickerIni::read(file);
  if (r.status == ColorpickerIni::ReadResult::Missing && !ColorpickerIni::WrittenBefore()) {
    // The first use: the defaults, and the file is created at the close.
    mStrPicturePaths.clear();
    return;
  }
  if (r.status == ColorpickerIni::ReadResult::Missing) {
    const int answer = Dialogs::msgBox(
        LangSource::message("Msg_Color_Ini_Create",
                            "Click YES to create your backup file! In case this is not your first launch of ColorPicker "
                            "the file Colorpicker.ini which contains your last settings is lost! Then you have the "
                            "option to click NO to manually search for the file on your drive?"),
        Dialogs::vbYesNo | Dialogs::vbQuestion,
        LangSource::message("Title_Color_First_Use", "Welcome first time user - there is no log-file yet!"));
    mStrPicturePaths.clear();
    if (answer == Dialogs::vbYes) return;
    for (int attempt = 1;; ++attempt) {
      if (attempt > 8) {
        // The picker goes on with its defaults; a settings file never ends the program.
        Notice::tell(LangSource::message("Msg_Color_Ini_Bail_Out", "You have tried 8 times and could probably be stuck in "
                                                                   "some disfunctionality. I will bail you out."),
                     QString());
        return;
      }
      const QString chosen = Dialogs::openFile(this, LangSource::message("Title_Open", "Open"), "All Files (*)");
      if (!chosen.isEmpty() && QFileInfo(chosen).fileName() == "Colorpicker.ini") {
        // The operator's file stays where it is: a copy comes into the program folder.
        Notice::tell(LangSource::message("Msg_Color_Ini_Copy",
                                         "I will now copy the ini file to it's correct location in the program folder"),
                     QString());
        QFile::copy(chosen, file);
        r = ColorpickerIni::read(file);
        if (r.status == ColorpickerIni::ReadResult::Missing) return;
        break;
      }
      if (Dialogs::msgBox(LangSource::message("Msg_Color_Ini_Name",
                                              "The file name must be Colorpicker.ini! Do you want to retry? The answer "
                                              "No will create a new blank ini-file when leaving the application!"),
                          Dialogs::vbYesNo | Dialogs::vbQuestion,
                          LangSource::message("Title_Color_Ini_Missing", "ini-file missing!")) != Dialogs::vbYes)
        return;
    }
  }
  if (r.status == ColorpickerIni::ReadResult::Damaged)
    Notice::tell(LangSource::message("Msg_Unknown_Error_Nr", "Unknown error nr @ $", QString::number(r.errorNumber),
                                     r.errorText),
                 QString());
  if (r.settings.oldColor) setOldColor(*r.settings.oldColor);
  mStrPicturePaths = r.settings.paths;
  if (r.status == ColorpickerIni::ReadResult::Ok) bteValdRadioKnapp = r.settings.mode;
}

void frmSelectColor::Form_Unload() {
  QString error;
  if (!ColorpickerIni::write(ColorpickerIni::path(), m_NewColor, qMax(0, m_Mode), mStrPicturePaths, &error))
    Notice::tell(LangSource::message("Msg_Unknown_Error", "Unknown error") + error, QString());
}

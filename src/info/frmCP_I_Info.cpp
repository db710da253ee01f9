/*
 * Builds the info panel, keeps its settings and answers the board's requests for field values
 * straight from the widgets. Form_Load restores lines, clock switches, layout, first preset and
 * logo; the click handlers change them; zCmdShow_Click opens the board and then stores the texts,
 * while Form_Unload stores switches, layout and logo path. A clock change goes through SetClock,
 * which keeps at most one of the two clocks on. Layout and preset changes go through ai_view_Click
 * and zInfo_Click, which Form_Load calls too, so loading and clicking end in the same state.
 */
#include "info/frmCP_I_Info.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>

#include "boards/windows/frmBoardHTML.h"
#include "controls/zCommand.h"
#include "foundation/LangCaption.h"
#include "foundation/clsIniFile.h"
#include "foundation/modDatabase.h"
#include "foundation/modFonts.h"
#include "foundation/modMain.h"
#include "foundation/vb.h"
#include "match/MDIMain.h"
#include "platform/FlatEdit.h"
#include "platform/ImageControl.h"
#include "platform/WinColor.h"
#include "platform/Palette.h"
#include "platform/TextLimits.h"
#include "info/InfoPresets.h"

namespace {

constexpr qint64 kClockGreen = 12648384;
using InfoPresets::kLineFeedMark;
using InfoPresets::kPresetOff;
using InfoPresets::kPresetOn;

// The clock switch: a grey knob at the left when off, a green track with the knob at the right when on.
QPixmap switchPicture(bool on) {
  QPixmap pix(28, 16);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(on ? QColor(34, 139, 34) : QColor(90, 90, 90));
  p.drawRoundedRect(QRectF(0, 2, 28, 12), 6, 6);
  p.setBrush(Qt::white);
  // The knob is 14 wide: off it covers x 1 to 15, on 13 to 27, so one pixel stays free at either
  // end of the 28.
  p.drawEllipse(QRectF(on ? 13 : 1, 1, 14, 14));
  return pix;
}

// The layout buttons: a wide bar for the big line, a narrow one for the small line.
QPixmap layoutPicture(int index) {
  QPixmap pix(16, 16);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  // The order matches the table in ai_view_Click: 0 has the big line on top, 1 has it below, and
  // the last has one line alone.
  if (index == 0) {
    p.drawRect(1, 3, 14, 5);
    p.drawRect(4, 10, 8, 3);
  } else if (index == 1) {
    p.drawRect(4, 3, 8, 3);
    p.drawRect(1, 8, 14, 5);
  } else {
    p.drawRect(1, 5, 14, 6);
  }
  return pix;
}

// Sets palette and style sheet alike, because a style sheet colour overrides the palette when the
// field is painted. The text is forced to black so it stays readable on the light ground.
void tint(QWidget* field, qint64 colour) {
  QPalette pal = field->palette();
  pal.setColor(QPalette::Base, WinColor::toQColor(colour));
  pal.setColor(QPalette::Text, Qt::black);
  field->setPalette(pal);
  field->setStyleSheet(QStringLiteral("background-color:%1; color:black;").arg(WinColor::toQColor(colour).name()));
}

}  // namespace

frmCP_I_Info::frmCP_I_Info()
    : InfoPanelFrame(MDIMain::get()->ClientArea(), QStringLiteral("BOARD_INFO"), 1, Sponsors::Strip) {
  setObjectName(QStringLiteral("frmCP_I_Info"));
  for (int i = 0; i < 2; ++i) {
    fe_line[i] = new FlatEdit(pWork);
    fe_line[i]->setObjectName(QStringLiteral("fe_txt%1").arg(i));
    // Rows are 30 apart: the fields start at y 56 and 86, the 16-high switches at 60 and 90, which
    // centres them on the 24-high fields.
    fe_line[i]->setGeometry(128, 56 + i * 30, 272, 24);
    TextLimits::bound(fe_line[i], TextLimits::FreeLine);
    ai_clock[i] = new ImageControl(pWork);
    ai_clock[i]->setObjectName(QStringLiteral("ai_clock%1").arg(i));
    ai_clock[i]->setGeometry(92, 60 + i * 30, 28, 16);
    ai_clock[i]->setPicture(switchPicture(false));
    connect(ai_clock[i], &ImageControl::Click, this, [this, i] { ai_clock_Click(i); });
  }
  for (int i = 0; i < 3; ++i) {
    ai_view[i] = new ImageControl(pWork);
    ai_view[i]->setObjectName(QStringLiteral("ai_view%1").arg(i));
    ai_view[i]->setGeometry(410 + i * 22, 60, 16, 16);
    ai_view[i]->setPicture(layoutPicture(i));
    connect(ai_view[i], &ImageControl::Click, this, [this, i] { ai_view_Click(i); });
  }
  for (int i = 0; i < 8; ++i) {
    zInfo[i] = new zCommand(pWork);
    zInfo[i]->setText(QString::number(i + 1));
    zInfo[i]->setColor(Palette::White);
    zInfo[i]->setBackColor(kPresetOff);
    // Two groups of four, 38 apart: buttons 0 to 3 end at x 188 and 4 to 7 start at 330. The room
    // between holds the logo preview and its small icon, placed below.
    zInfo[i]->setGeometry(i < 4 ? 40 + i * 38 : 330 + (i - 4) * 38, 124, 34, 26);
    connect(zInfo[i], &zCommand::Click, this, [this, i] { zInfo_Click(i); });
  }
  ai_windows[0]->setGeometry(196, 120, 16, 16);
  aiPreview[0]->setGeometry(216, 118, 96, 54);
  fe_info = new BoundedTextEdit(pWork, TextLimits::Paragraph);
  fe_info->setObjectName(QStringLiteral("fe_txt2"));
  fe_info->setGeometry(40, 180, 440, 56);
  fe_info->setStyleSheet(QStringLiteral("background-color:white; color:black;"));
  ai_windows[1]->setGeometry(16, 184, 16, 16);  // empties the info text
  zCmdShow = new zCommand(pWork);
  zCmdShow->setObjectName(QStringLiteral("zCmd0"));
  zCmdShow->setColor(16711680);
  zCmdShow->setBackColor(16776960);
  zCmdShow->setGeometry(64, 316, 89, 25);
  connect(zCmdShow, &zCommand::Click, this, [this] { zCmdShow_Click(); });
  cbShowTeamLogo = new QCheckBox(pWork);
  LangCaption::setText(cbShowTeamLogo, {"Show Team Logos", QStringLiteral("Show Team Logos")});
  cbShowTeamLogo->setStyleSheet(QStringLiteral("color:white;"));
  cbShowTeamLogo->setGeometry(200, 318, 200, 22);

}

frmCP_I_Info::~frmCP_I_Info() = default;

void frmCP_I_Info::Form_Load() {
  if (QWidget* area = parentWidget()) setGeometry(0, 0, area->width(), area->height());
  LangCaption::setText(lTitle, {"INFO DISPLAY"});
  LoadFormDefaults();
  LoadBackgroundChoice();
  // The field may cut a long text to its limit, so what it holds afterwards is compared with what
  // was stored and the operator hears of a difference.
  for (int i = 0; i < 2; ++i) {
    const QString key = QStringLiteral("L_%1").arg(i), stored = ReadSetting(key);
    fe_line[i]->setText(stored);
    TellIfCut(key, stored, fe_line[i]->text());
  }
  // A switch is on only when stored as 1; anything else is off, so no other value can stick.
  const bool on0 = vb::Val(ReadSetting(QStringLiteral("T_0"))) == 1;
  const bool on1 = vb::Val(ReadSetting(QStringLiteral("T_1"))) == 1;
  SetClock(1, on1 ? 1 : 0);
  SetClock(0, on0 ? 1 : 0);  // line 1 wins when both were stored on
  m_line2Tag = ReadSetting(QStringLiteral("TAG_1"));
  const QString layout = ReadSetting(QStringLiteral("TAG_0"));
  // The comparison is case-sensitive, since "ABC" and "abc" are different layouts. An empty or
  // unknown value falls to view 2, the single line.
  ai_view_Click(layout == QLatin1String("ABC") ? 0 : layout == QLatin1String("abc") ? 1 : 2);
  zInfo_Click(0);
  const QString logo = ReadSetting(QStringLiteral("LOGO_PATH"));
  // The path is kept even when the file is not there now, so Form_Unload writes it back instead of
  // losing the choice.
  aiPreview[0]->Tag = logo;
  if (!logo.isEmpty() && clsIniFile::FileExists(logo, false)) aiPreview[0]->LoadImage(logo);
}

// The texts are not written here: a line or preset edited without pressing SHOW keeps its stored
// value.
void frmCP_I_Info::Form_Unload() {
  hide();
  WriteSetting(QStringLiteral("T_0"), QString::number(m_clock[0]));
  WriteSetting(QStringLiteral("T_1"), QString::number(m_clock[1]));
  WriteSetting(QStringLiteral("TAG_0"), m_layout);
  WriteSetting(QStringLiteral("TAG_1"), m_line2Tag);
  WriteSetting(QStringLiteral("LOGO_PATH"), aiPreview[0]->Tag);
}

void frmCP_I_Info::LoadFormDefaults() {
  modFonts::ApplyFormFont(this);
  ApplySharedDefaults();
  QFont small = font();
  // The guard keeps the size positive; it also skips a font sized in pixels, for which Qt reports
  // -1 points.
  if (small.pointSizeF() > 3) small.setPointSizeF(small.pointSizeF() - 2);
  cbShowTeamLogo->setFont(small);
  LangCaption::setText(zCmdShow, {"SHOW"});
}

void frmCP_I_Info::StartForm() {
  LoadSponsorImages();
  show();
  raise();
}

// Empties the field only; the stored preset stays until SHOW writes the empty text over it.
void frmCP_I_Info::ClearText() { fe_info->clear(); }

void frmCP_I_Info::ai_view_Click(int index) {
  struct View {
    const char* layout;
    const char* line2Tag;
    int left1, width1, left2, width2;
    bool line2;
  };
  // In views 0 and 1 both fields share the centre x 264: 128 + 272 / 2 and 180 + 168 / 2. A new
  // view needs a picture in layoutPicture and a case in Form_Load as well.
  static const View views[3] = {{"ABC", "abc", 128, 272, 180, 168, true},
                                {"abc", "ABC", 180, 168, 128, 272, true},
                                {"ABC123", "X", 128, 272, 128, 168, false}};
  const View& v = views[qBound(0, index, 2)];
  m_layout = QString::fromLatin1(v.layout);
  m_line2Tag = QString::fromLatin1(v.line2Tag);
  fe_line[0]->setGeometry(v.left1, fe_line[0]->y(), v.width1, fe_line[0]->height());
  fe_line[1]->setGeometry(v.left2, fe_line[1]->y(), v.width2, fe_line[1]->height());
  fe_line[1]->setVisible(v.line2);
  ai_clock[1]->setVisible(v.line2);
}

// Sets one line's switch together with its Tag, picture and field colour, which must agree. The
// line must be 0 or 1, as it indexes the arrays and 1 - line names the other.
void frmCP_I_Info::SetClock(int line, int value) {
  m_clock[line] = value;
  ai_clock[line]->Tag = QString::number(value);
  ai_clock[line]->setPicture(switchPicture(value == 1));
  if (value != 1) {
    tint(fe_line[line], Palette::White);
    return;
  }
  const int other = 1 - line;
  m_clock[other] = 0;
  ai_clock[other]->Tag = QStringLiteral("0");
  ai_clock[other]->setPicture(switchPicture(false));
  tint(fe_line[other], Palette::White);
  tint(fe_line[line], kClockGreen);
}

void frmCP_I_Info::ai_clock_Click(int index) { SetClock(index, m_clock[index] == 1 ? 0 : 1); }

void frmCP_I_Info::zInfo_Click(int index) {
  m_preset = index;
  for (int i = 0; i < 8; ++i) zInfo[i]->setBackColor(i == index ? kPresetOn : kPresetOff);
  // L_0 and L_1 belong to the top lines, so button 0 reads L_2 and button 7 reads L_9.
  const QString key = QStringLiteral("L_%1").arg(index + 2);
  const QString stored = ReadSetting(key).replace(kLineFeedMark, QStringLiteral("\n"));
  // Replaces whatever was in the field; an edit of the previous preset that was not shown is
  // dropped.
  fe_info->setPlainText(stored);
  TellIfCut(key, stored, fe_info->toPlainText());
}

// The widget separates lines with a bare line feed; the board's text gets carriage return and line
// feed.
QString frmCP_I_Info::InfoText() const { return fe_info->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")); }
QString frmCP_I_Info::InfoLogoPath() const { return aiPreview[0]->Tag; }
QString frmCP_I_Info::Line1Text() const { return fe_line[0]->text(); }
QString frmCP_I_Info::Line2Text() const { return fe_line[1]->text(); }

void frmCP_I_Info::zCmdShow_Click() {
  const QString back = ChosenBackground();
  // Set before the board starts, so the choice is in place by then.
  modMain::InfoShowTeamLogo = cbShowTeamLogo->isChecked();
  frmBoardHTML::get().StartForm(QStringLiteral("Info"), QString(), back, QStringLiteral("*"));
  WriteSetting(QStringLiteral("L_0"), fe_line[0]->text());
  WriteSetting(QStringLiteral("L_1"), fe_line[1]->text());
  // Line feeds become the mark so that a text of several lines fits one setting; zInfo_Click turns
  // them back.
  WriteSetting(QStringLiteral("L_%1").arg(m_preset + 2), fe_info->toPlainText().replace(QStringLiteral("\n"), kLineFeedMark));
}

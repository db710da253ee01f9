/*
 * Lets the operator pick one of eight stored texts, edit it, choose an effect, sizes and colours,
 * and send it to the "Kick" board for one side. The board reads its text and look from the open
 * panel through the getters at the end, so the fields must be in order before the board starts.
 * Sizes and the plain text colour belong to the board design and are written back by row id; the
 * texts, the effect and the Glitch colours are kept in the settings. SHOW is the step that checks
 * and stores the sizes, text and effect.
 */
#include "info/frmCP_I_Events.h"

#include <QLabel>
#include <QPlainTextEdit>

#include "boards/pages/CssSize.h"
#include "boards/pages/DesignRows.h"
#include "boards/pages/PageColours.h"
#include "boards/pages/PageFrame.h"
#include "boards/windows/frmBoardHTML.h"
#include "controls/frmSelectColor.h"
#include "controls/zCommand.h"
#include "foundation/LangCaption.h"
#include "foundation/Notice.h"
#include "foundation/MatchState.h"
#include "foundation/clsIniFile.h"
#include "foundation/modDatabase.h"
#include "foundation/modFonts.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "match/MDIMain.h"
#include "platform/Dialogs.h"
#include "platform/Err.h"
#include "platform/FlatComboBox.h"
#include "platform/FlatEdit.h"
#include "platform/ImageControl.h"
#include "platform/PictureBox.h"
#include "platform/Palette.h"
#include "platform/TextLimits.h"
#include "info/InfoPresets.h"

namespace {

using InfoPresets::kLineFeedMark;
using InfoPresets::kPresetOff;
using InfoPresets::kPresetOn;
// Together these name the design entry whose font-size, line-height and color the panel reads and
// changes.
const QString kElement = QStringLiteral("Event Text");
const QString kSelector = QStringLiteral("#text_kick");

// The swatch colours have a section of their own, KICK, apart from the panel's settings read with
// ReadSetting.
QString readKick(const QString& key) { return modINI::ReadINI(modINI::OpenIniPath(), QStringLiteral("KICK"), key); }

}  // namespace

// The base class is built first and supplies pWork, ai_windows and aiPreview, which are only
// placed here. Values and most captions follow in Form_Load and StartForm.
frmCP_I_Events::frmCP_I_Events()
    : InfoPanelFrame(MDIMain::get()->ClientArea(), QStringLiteral("BOARD_EVENT"), 1, Sponsors::Strip) {
  setObjectName(QStringLiteral("frmCP_I_Events"));
  for (int i = 0; i < 2; ++i) {
    ai_logo[i] = new ImageControl(pWork);
    ai_logo[i]->setStretch(true);
    ai_logo[i]->setGeometry(i == 0 ? 20 : 460, 54, 40, 40);  // clear of the text below
    connect(ai_logo[i], &ImageControl::Click, this, [this, i] { ai_logo_Click(i); });
  }
  for (int i = 0; i < 8; ++i) {
    zInfo[i] = new zCommand(pWork);
    zInfo[i]->setText(QString::number(i + 1));
    zInfo[i]->setColor(16777215);
    zInfo[i]->setBackColor(kPresetOff);
    zInfo[i]->setGeometry(80 + i * 46, 60, 40, 26);
    connect(zInfo[i], &zCommand::Click, this, [this, i] { zInfo_Click(i); });
  }
  // Takes no more than a paragraph's limit, which is why zInfo_Click checks whether a stored text
  // was cut.
  fe_txt = new BoundedTextEdit(pWork, TextLimits::Paragraph);
  fe_txt->setObjectName(QStringLiteral("fe_txt2"));
  fe_txt->setGeometry(40, 96, 440, 80);
  fe_txt->setStyleSheet(QStringLiteral("background-color:white; color:black;"));
  ai_windows[0]->setGeometry(196, 190, 16, 16);
  aiPreview[0]->setGeometry(216, 184, 96, 54);
  ai_windows[1]->setGeometry(16, 100, 16, 16);  // empties the text

  cbAnimate = new FlatComboBox(pWork);
  cbAnimate->setObjectName(QStringLiteral("cbAnimate"));
  cbAnimate->setGeometry(330, 186, 150, 24);
  // activated fires only when the user picks an entry, not on setCurrentIndex, so LoadFormDefaults
  // has to show or hide pGli itself.
  connect(cbAnimate, QOverload<int>::of(&QComboBox::activated), this, [this] { cbAnimate_Click(); });
  feH = new FlatEdit(pWork);
  LangCaption::setToolTip(feH, {"FONT Height"});
  feH->setGeometry(40, 186, 60, 24);
  feLH = new FlatEdit(pWork);
  LangCaption::setToolTip(feLH, {"LINE Height"});
  feLH->setGeometry(106, 186, 60, 24);
  pC[0] = new PictureBox(pWork);
  LangCaption::setToolTip(pC[0], {"TEXT Color"});
  pC[0]->setBackColor(16777215);
  pC[0]->setGeometry(40, 216, 24, 18);
  // Lies exactly over pC[0] and was created after it, so showing it replaces the single text
  // colour with the three Glitch swatches.
  pGli = new QWidget(pWork);
  pGli->setGeometry(40, 216, 96, 18);
  const char* tips[3] = {"TEXT Color", "BACK Color", "SHADOW Color"};
  for (int n = 1; n <= 3; ++n) {
    pC[n] = new PictureBox(pGli);
    LangCaption::setToolTip(pC[n], {tips[n - 1]});
    // Colour and Tag describe the same default, as a number and as hex text, so they must be set
    // as a pair.
    pC[n]->setBackColor(modHTML::KickDefaultColours[n]);
    pC[n]->Tag = modHTML::HexOfBgr(modHTML::KickDefaultColours[n]);
    pC[n]->setGeometry((n - 1) * 30, 0, 24, 18);
  }
  for (int n = 0; n < 4; ++n) connect(pC[n], &PictureBox::Click, this, [this, n] { pC_Click(n); });
  pGli->hide();
  zCmdShow = new zCommand(pWork);
  zCmdShow->setObjectName(QStringLiteral("zCmd0"));
  zCmdShow->setColor(16711680);
  zCmdShow->setBackColor(16776960);
  zCmdShow->setGeometry(64, 316, 89, 25);
  connect(zCmdShow, &zCommand::Click, this, [this] { zCmdShow_Click(); });

}

frmCP_I_Events::~frmCP_I_Events() = default;

// Loads the first preset and the stored choices. LoadEffects must precede LoadFormDefaults, which
// looks up the stored effect among the entries.
void frmCP_I_Events::Form_Load() {
  if (QWidget* area = parentWidget()) setGeometry(0, 0, area->width(), area->height());
  LangCaption::setText(lTitle, {"EVENT TEXT", QStringLiteral("EVENT TEXT")});
  LoadBackgroundChoice();
  zInfo_Click(0);
  // The page reads the effect and sizes from the panel, also before it was first opened.
  LoadEffects();
  LoadFormDefaults();
}

void frmCP_I_Events::LoadEffects() {
  // The list is filled again at each opening; without clearing, its entries would double. This
  // also drops the selection, so LoadFormDefaults has to follow.
  cbAnimate->clear();
  // Each effect reads in the operator's language; its name, which the board and the settings
  // keep, is its data.
  for (const char* effect : {"-None-", "Crazy", "Glitch", "Textualizer", "Waving"})
    LangCaption::addItem(cbAnimate, {QStringLiteral("Effect ") + QLatin1String(effect)}, QString::fromLatin1(effect));
}

// Each opening starts with the home side chosen and the logos of the current match, and takes
// effect and sizes from storage again. No preset is loaded here.
void frmCP_I_Events::StartForm() {
  ai_logo[0]->LoadImage(MatchState::get(MatchState::HomeLogo));
  ai_logo[1]->LoadImage(MatchState::get(MatchState::GuestLogo));
  ai_logo_Click(0);
  LoadEffects();
  LoadFormDefaults();
  LoadSponsorImages();
  show();
  raise();
}

void frmCP_I_Events::LoadFormDefaults() {
  modFonts::ApplyFormFont(this);
  ApplySharedDefaults();
  LangCaption::setText(zCmdShow, {"SHOW"});
  // The stored effect, or the first (none) when nothing known is stored.
  cbAnimate->setCurrentIndex(qMax(0, cbAnimate->findData(ReadSetting(QStringLiteral("Animate")))));
  pGli->setVisible(Animation() == QLatin1String("Glitch"));
  ShowDesignValues();
  // Swatches 1 to 3 come from the settings, and a missing entry leaves the default. Swatch 0 is
  // left out because ShowDesignValues takes it from the design.
  for (int n = 1; n <= 3; ++n) {
    bool numeric = false;
    const qint64 c = readKick(QStringLiteral("COLOR_%1").arg(n)).toLongLong(&numeric);
    if (numeric) pC[n]->setBackColor(c);
    const QString hex = readKick(QStringLiteral("COLOR_HEX_%1").arg(n));
    if (!hex.isEmpty()) pC[n]->Tag = hex;
  }
}

// Besides filling the fields, this notes the row ids that zCmdShow_Click writes to, so it must
// have run before the first SHOW.
void frmCP_I_Events::ShowDesignValues() {
  feH->setText(modHTML::GetDesignCssValue(kBoard, kElement, kSelector, QStringLiteral("font-size"), &m_sizeId));
  feLH->setText(modHTML::GetDesignCssValue(kBoard, kElement, kSelector, QStringLiteral("line-height"), &m_heightId));
  QString colour = modHTML::GetDesignCssValue(kBoard, kElement, kSelector, QStringLiteral("color"), &m_colourId);
  colour.remove(QLatin1Char('#'));
  bool ok = false;
  const qint64 rgb = colour.toLongLong(&ok, 16);
  // Swaps red and blue, since the design has RRGGBB and the swatch takes BGR: FF8000 gives 255 +
  // 32768 + 0 = 33023. Texts such as "fff" or a colour name do not pass the test and leave the
  // swatch as it was.
  if (ok && colour.size() == 6) pC[0]->setBackColor(((rgb >> 16) & 0xFF) + (rgb & 0xFF00) + ((rgb & 0xFF) << 16));
}

// Empties the field only; the stored preset changes at the next SHOW, which writes the field's
// text under it.
void frmCP_I_Events::ClearText() { fe_txt->clear(); }

void frmCP_I_Events::ai_logo_Click(int index) {
  // The side is only remembered here and reaches the board with the next SHOW.
  m_side = index == 0 ? QStringLiteral("H") : QStringLiteral("V");
  // The other side's logo is drawn faded (75 percent transparent), the chosen one fully.
  ai_logo[0]->setOpacity(index == 0 ? 100 : 25);
  ai_logo[1]->setOpacity(index == 1 ? 100 : 25);
}

void frmCP_I_Events::zInfo_Click(int index) {
  m_preset = index;
  for (int i = 0; i < 8; ++i) zInfo[i]->setBackColor(i == index ? kPresetOn : kPresetOff);
  // Presets are stored from E_2 on: index 0 is E_2 and index 7 is E_9. zCmdShow_Click writes with
  // the same shift.
  const QString key = QStringLiteral("E_%1").arg(index + 2);
  const QString stored = ReadSetting(key).replace(kLineFeedMark, QStringLiteral("\n"));
  fe_txt->setPlainText(stored);
  // Compares what was stored with what the field holds, so the operator learns when a text did not
  // fit.
  TellIfCut(key, stored, fe_txt->toPlainText());
}

void frmCP_I_Events::cbAnimate_Click() { pGli->setVisible(Animation() == QLatin1String("Glitch")); }

void frmCP_I_Events::pC_Click(int index) {
  // The dialog works on the swatch itself, so Tag and BackColor are read only after ShowModal has
  // returned. Index 0 reaches the design only through SHOW.
  frmSelectColor::get()->ShowColor4Pic(pC[index], pC[index]->BackColor());
  frmSelectColor::ShowModal();
  modINI::WriteINI(modINI::OpenIniPath(), QStringLiteral("KICK"), QStringLiteral("COLOR_HEX_%1").arg(index), pC[index]->Tag);
  modINI::WriteINI(modINI::OpenIniPath(), QStringLiteral("KICK"), QStringLiteral("COLOR_%1").arg(index),
                   QString::number(pC[index]->BackColor()));
}

// False means only that a size was refused, with nothing stored and no board started. A failed
// design update is reported, yet the board still starts and the result is true.
bool frmCP_I_Events::zCmdShow_Click() {
  // A field left empty stands for the design's value; the board reads the sizes from the fields
  // (the Glitch effect), so each is a size by the rule the page builder reads it with.
  if (feH->text().trimmed().isEmpty())
    feH->setText(modHTML::GetDesignCssValue(kBoard, kElement, kSelector, QStringLiteral("font-size")));
  if (feLH->text().trimmed().isEmpty())
    feLH->setText(modHTML::GetDesignCssValue(kBoard, kElement, kSelector, QStringLiteral("line-height")));
  QString why;
  const QString size = CssSize::parse(feH->text(), &why);
  QString heightWhy;
  const QString height = CssSize::parse(feLH->text(), &heightWhy);
  // Both sizes are parsed before anything is written, but only one message is shown: the font
  // size's if it has one, else the line height's.
  if (why.isEmpty()) why = heightWhy;
  if (!why.isEmpty()) {
    // The design keeps its old sizes; the field keeps what was typed, to be mended.
    Notice::tell(why, modDatabase::LangMessage("Title_Error", "/* Error */"), Notice::Look::Warning);
    return false;
  }
  // The fields show the sizes as stored ("5,5vh" as 5.5vh).
  feH->setText(size);
  feLH->setText(height);
  // Drops any error left by earlier work, so that what Err holds afterwards comes from these
  // updates.
  Err::clear();
  // The chain stops at the first failure, so the rows after it are not tried.
  const bool stored = modHTML::UpdateCSSRow(QString::number(m_sizeId), QStringLiteral("data"), size) &&
                      modHTML::UpdateCSSRow(QString::number(m_heightId), QStringLiteral("data"), height) &&
                      modHTML::UpdateCSSRow(QString::number(m_colourId), QStringLiteral("data"),
                                            QStringLiteral("#") + modHTML::HexOfBgr(pC[0]->BackColor()));
  // The board shows the design as stored; so do the fields once a change was refused.
  if (!stored) {
    modDatabase::ShowFailure();
    ShowDesignValues();
  }
  // The board is started after the fields hold their final sizes, because it reads them from this
  // panel.
  const QString back = ChosenBackground();
  frmBoardHTML::get().StartForm(QStringLiteral("Kick"), m_side, back, QStringLiteral("*"));
  // Line breaks become a mark because a settings value takes a single line; zInfo_Click turns the
  // mark back into breaks.
  WriteSetting(QStringLiteral("E_%1").arg(m_preset + 2), fe_txt->toPlainText().replace(QStringLiteral("\n"), kLineFeedMark));
  WriteSetting(QStringLiteral("Animate"), Animation());
  return true;
}

// The field separates lines with a bare line feed; callers get carriage return and line feed.
QString frmCP_I_Events::Text() const { return fe_txt->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")); }
// Gives the effect's fixed name from the entry's data, not the translated caption, so comparing
// with "Glitch" works in every language.
QString frmCP_I_Events::Animation() const { return cbAnimate->currentData().toString(); }
QString frmCP_I_Events::FontSize() const { return feH->text(); }
QString frmCP_I_Events::LineHeight() const { return feLH->text(); }
QString frmCP_I_Events::KickSponsorPath() const { return aiPreview[0]->Tag; }

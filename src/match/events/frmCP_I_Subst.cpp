#include "match/events/frmCP_I_Subst.h"

#include "boards/windows/frmBoardSubst.h"
#include "controls/zCommand.h"
#include "foundation/clsIniFile.h"
#include "foundation/interfaces/IChromaKey.h"
#include "foundation/modDatabase.h"
#include "foundation/modFonts.h"
#include "foundation/modMain.h"
#include "foundation/modText.h"
#include "match/events/AddToEvents.h"
#include "platform/FlatCheckBox.h"
#include "platform/FlatComboBox.h"
#include "platform/FlatEdit.h"
#include "platform/FlatLabel.h"
#include "platform/FlatRadioButton.h"
#include "platform/ImageControl.h"
#include "platform/Palette.h"

frmCP_I_Subst::frmCP_I_Subst() : EventPanel(QStringLiteral("frmCP_I_Subst"), QStringLiteral("BOARD_SUBST"), Palette::MidGrey) {
  lbl_in = AddLabel(QStringLiteral("lbl_in"), 960, 1410, 6015, 390);
  lbl_in->setBackColor(Palette::TabGreen);
  cmbPlayer = AddList(QStringLiteral("cmbPlayer"), 2400, 1410, 3405, 390);
  lbl_out = AddLabel(QStringLiteral("lbl_out"), 960, 1860, 6015, 390);
  lbl_out->setBackColor(210);
  cmbPlayer1 = AddList(QStringLiteral("cmbPlayer1"), 2400, 1860, 3405, 390);
  connect(cmbPlayer, &FlatComboBox::Click, this, [this] { cmbPlayer_Click(0); });
  connect(cmbPlayer1, &FlatComboBox::Click, this, [this] { cmbPlayer_Click(1); });
  lblTime = AddLabel(QStringLiteral("lblTime"), 960, 2310, 6015, 390);
  lblTime->setText(QStringLiteral(" Time"));  // the same word in every language
  fe_Min = AddEdit(QStringLiteral("fe_Min"), 2400, 2310, 3405, 360);
  PlaceTwips(ai_windows[2], 5820, 2310, 360, 360);
  PlaceTwips(ai_windows[0], 960, 2760, 360, 315);
  PlaceTwips(ai_windows[1], 6570, 2760, 360, 315);
  PlaceTwips(ai_windows[3], 3420, 540, 360, 315);
  for (ImageControl* w : ai_windows) w->show();
  PlacePreview(0, 1320, 2760, 900);
  PlacePreview(1, 5670, 2760, 900);
  cA2E = AddCheck(QStringLiteral("cA2E"), 960, 4410, 0);
  connect(cA2E, &FlatCheckBox::Click, this, [this] { cA2E_Click(); });
  cSbS = AddCheck(QStringLiteral("cSbS"), 4320, 4410, 1);
  zCmd[0] = AddButton(QStringLiteral("zCmd0"), 960, 4740, 1335, 16711680, 16776960);
  zCmd[1] = AddButton(QStringLiteral("zCmd1"), 4320, 4740, 2655, 210, 16776960);
  for (int i : {0, 1}) connect(zCmd[i], &zCommand::Click, this, [this, i] { zCmd_Click(i); });
  PlaceTwips(pCk, 840, 2760, 15, 1590);
}

void frmCP_I_Subst::Form_Load() { LoadTemplate(); }

void frmCP_I_Subst::LoadFormDefaults() {
  modFonts::ApplyFormFont(this);
  ApplySharedCaptions({rb_1, rb_2, rb_3, cA2E, cSbS});
  const QString blank = QStringLiteral(" ");
  zCmd[0]->setText(modDatabase::LangText("SHOW"));
  zCmd[1]->setText(modDatabase::LangText("SHOW WITH PICTURE"));
  lbl_in->setText(blank + modDatabase::LangText("Player"));
  lbl_out->setText(blank + modDatabase::LangText("Player"));
  cA2E->setText(blank + modDatabase::LangText("Add to Events"));
  cSbS->setText(blank + modDatabase::LangText("Show Bottom Score"));
}

void frmCP_I_Subst::StartForm(const QString& id, const QString& team, int status) {
  ApplyMode(status, team, lbl_in);
  cSbS->setVisible(status != 2);
  zCmd[1]->setVisible(status != 2);
  CopyLogos();
  ai_logo_Click(0);
  fe_Min->setText(modText::GetMatchMinute());
  LoadSponsorImages();
  show();
  raise();
}

void frmCP_I_Subst::ai_logo_Click(int index) {
  // The pictures belong to players of the side chosen before: they go with the side.
  ClearPreview(0);
  ClearPreview(1);
  ChooseSide(index);
  FillPlayers({cmbPlayer, cmbPlayer1});
}

void frmCP_I_Subst::cmbPlayer_Click(int list) {
  const QString p = PlayerPicture(list == 0 ? cmbPlayer : cmbPlayer1);
  if (!clsIniFile::FileExists(p, false)) {
    ClearPreview(list);
    return;
  }
  ShowPreview(list, p);
  previewFrame[list]->show();
}

void frmCP_I_Subst::cA2E_Click() {
  const bool on = cA2E->Value() == 1;
  lblTime->setVisible(on);
  fe_Min->setVisible(on);
  ai_windows[2]->setVisible(on);
}

void frmCP_I_Subst::ai_windows_Click(int index) {
  if (index == 0 || index == 1) ClearPreview(index);
  if (index == 2) fe_Min->clear();
  if (index == 3) ClearSponsor();
}

void frmCP_I_Subst::zCmd_Click(int index) {
  const QString back = ChosenBackground();
  const QString in = cmbPlayer->currentText(), out = cmbPlayer1->currentText();
  const bool bottomScore = cSbS->Value() != 0;
  const QString dom = QStringLiteral("*");
  if (m_status == 2) {
    subsystem::get<IChromaKey>().StartForm_CKSubst(Tag, SplitNum(in), SplitPlayerName(in), SplitNum(out),
                                                   SplitPlayerName(out), aiPreview[0]->Tag, aiPreview[1]->Tag, back,
                                                   dom, bottomScore);
  } else {
    modMain::LastEventBoard = QStringLiteral("Subst");
    const bool pictures = index == 1;
    frmBoardSubst::get().StartForm(Tag, SplitNum(in), SplitPlayerName(in), SplitNum(out), SplitPlayerName(out),
                                   pictures ? aiPreview[0]->Tag : QString(), pictures ? aiPreview[1]->Tag : QString(),
                                   back, dom, bottomScore);
  }
  if (cA2E->Value() == 1) Add2Event();
}

void frmCP_I_Subst::Add2Event() {
  const QString in = SplitPlayerName(cmbPlayer->currentText());
  const QString out = SplitPlayerName(cmbPlayer1->currentText());
  AddToEvents::Record(Tag, in + QStringLiteral("\r\n") + out, in, AddToEvents::MinuteText(fe_Min->text(), QString()),
                      AddToEvents::Substitution, false);
}

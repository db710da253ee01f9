/*
 * Collects one substitution and hands it to a board. StartForm applies the mode, then goes through
 * ai_logo_Click, which fills both player lists from one side. A pick in either list loads that
 * player's picture into the preview of the same number. zCmd_Click reads the lists and the preview
 * tags only when pressed, so it sends whatever the panel holds then, and calls Add2Event if the
 * box is ticked.
 */
#include "match/events/frmCP_I_Subst.h"

#include "boards/windows/frmBoardSubst.h"
#include "controls/zCommand.h"
#include "foundation/LangCaption.h"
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
  AddPlayerRow(lbl_in, cmbPlayer, QStringLiteral("lbl_in"), QStringLiteral("cmbPlayer"), 1410);
  lbl_in->setBackColor(Palette::TabGreen);
  AddPlayerRow(lbl_out, cmbPlayer1, QStringLiteral("lbl_out"), QStringLiteral("cmbPlayer1"), 1860);
  lbl_out->setBackColor(210);
  connect(cmbPlayer, &FlatComboBox::Click, this, [this] { cmbPlayer_Click(0); });
  connect(cmbPlayer1, &FlatComboBox::Click, this, [this] { cmbPlayer_Click(1); });
  AddMinuteRow(lblTime, fe_Min, 2310, 2);
  LangCaption::setText(lblTime, {.key = QStringLiteral("Minute"), .form = QStringLiteral(" %1")});
  // Each clear button touches its preview: button 0 ends at 960 + 360 = 1320, where preview 0
  // begins, and preview 1 ends at 5670 + 900 = 6570, where button 1 begins. Move them together.
  PlaceTwips(ai_windows[0], 960, 2760, 360, 315);
  PlaceTwips(ai_windows[1], 6570, 2760, 360, 315);
  PlaceTwips(ai_windows[3], 3420, 540, 360, 315);
  for (ImageControl* w : ai_windows) w->show();
  PlacePreview(0, 1320, 2760, 900);
  PlacePreview(1, 5670, 2760, 900);
  AddShowRow(cA2E, cSbS, zCmd);
  connect(cA2E, &FlatCheckBox::Click, this, [this] { cA2E_Click(); });
  for (int i : {0, 1}) connect(zCmd[i], &zCommand::Click, this, [this, i] { zCmd_Click(i); });
  PlaceTwips(pCk, 840, 2760, 15, 1590);
}

void frmCP_I_Subst::Form_Load() { LoadTemplate(); }

void frmCP_I_Subst::LoadFormDefaults() {
  modFonts::ApplyFormFont(this);
  ApplySharedCaptions({rb_1, rb_2, rb_3, cA2E, cSbS});
  ApplyShowCaptions(cA2E, cSbS, zCmd);
  LangCaption::setText(lbl_in, {.key = QStringLiteral("Player In"), .english = QStringLiteral("In"), .form = QStringLiteral(" %1")});
  LangCaption::setText(lbl_out, {.key = QStringLiteral("Player Out"), .english = QStringLiteral("Out"), .form = QStringLiteral(" %1")});
}

void frmCP_I_Subst::StartForm(const QString& id, const LangCaption::Text& title, int status) {
  ApplyMode(status, title, lbl_in);
  // In mode 2 zCmd_Click ignores which button was pressed and passes the pictures on regardless,
  // so a second button would do the same as the first.
  cSbS->setVisible(status != 2);
  zCmd[1]->setVisible(status != 2);
  CopyLogos();
  ai_logo_Click(0);
  fe_Min->setText(modText::GetMatchMinute());
  ShowStarted();
}

void frmCP_I_Subst::ai_logo_Click(int index) {
  // The pictures belong to players of the side chosen before: they go with the side.
  ClearPreview(0);
  ClearPreview(1);
  // FillPlayers is not told the side, so the choice has to be made before it runs.
  ChooseSide(index);
  FillPlayers({cmbPlayer, cmbPlayer1});
}

// The list number is also the preview number. zCmd_Click relies on this when it takes preview 0
// for the player coming on and preview 1 for the one going off.
void frmCP_I_Subst::cmbPlayer_Click(int list) { ShowPlayerPicture(list == 0 ? cmbPlayer : cmbPlayer1, list); }

// The 2 must stay the number that the constructor gives AddMinuteRow and that ai_windows_Click
// gives ClearByButton.
void frmCP_I_Subst::cA2E_Click() { ShowMinuteRow(cA2E, lblTime, fe_Min, 2); }

void frmCP_I_Subst::ai_windows_Click(int index) { ClearByButton(index, 2, fe_Min); }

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
  // Stands after both branches, so a substitution shown in either mode is recorded. Every press
  // with the box ticked records again.
  if (cA2E->Value() == 1) Add2Event();
}

void frmCP_I_Subst::Add2Event() {
  const QString in = SplitPlayerName(cmbPlayer->currentText());
  const QString out = SplitPlayerName(cmbPlayer1->currentText());
  // The event text is two lines, the player coming on above the one going off; the name passed
  // after it is only the one coming on.
  AddToEvents::Record(Tag, in + QStringLiteral("\r\n") + out, in, AddToEvents::MinuteText(fe_Min->text(), QString()),
                      AddToEvents::Substitution, false);
}

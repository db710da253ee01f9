/*
 * Runs the card panel from its start to the board and the events list. StartForm stores the card
 * kind in lbl_in->Tag and chooses the first side, which refills the player list. A click on SHOW
 * then reads the side from Tag, the player from the list and the kind from the caption, and passes
 * them to the card board or the chroma-key overlay. With Add to Events ticked, the same click also
 * records the card.
 */
#include "match/events/frmCP_I_Card.h"

#include "boards/windows/frmBoardCard.h"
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

frmCP_I_Card::frmCP_I_Card() : EventPanel(QStringLiteral("frmCP_I_Card"), QStringLiteral("BOARD_CARD"), Palette::TabGreen) {
  // The Add calls set the member pointers through references, so each connect has to follow the
  // call that creates its control.
  AddPlayerRow(lbl_in, cmbPlayer, QStringLiteral("lbl_in"), QStringLiteral("cmbPlayer"), 1410);
  connect(cmbPlayer, &FlatComboBox::Click, this, [this] { cmbPlayer_Click(); });
  // The final 1 makes ai_windows[1] the minute's clear button, which must agree with the player
  // count of 1 given to ClearByButton.
  AddMinuteRow(lblTime, fe_Min, 1860, 1);
  LangCaption::setText(lblTime, {.key = QStringLiteral("Minute"), .form = QStringLiteral(" %1")});
  PlaceTwips(ai_windows[0], 2040, 2310, 360, 315);
  PlaceTwips(ai_windows[2], 3420, 540, 360, 315);
  for (int i : {0, 1, 2}) ai_windows[i]->show();
  PlacePreview(0, 2400, 2310, 900);
  // A card concerns one player, so the second player preview stays hidden.
  previewFrame[1]->hide();
  AddShowRow(cA2E, cSbS, zCmd);
  connect(cA2E, &FlatCheckBox::Click, this, [this] { cA2E_Click(); });
  for (int i : {0, 1}) connect(zCmd[i], &zCommand::Click, this, [this, i] { zCmd_Click(i); });
  PlaceTwips(pCk, 720, 2250, 135, 2160);
}

void frmCP_I_Card::Form_Load() {
  LoadTemplate();
  modMain::PanelLoading = false;
}

void frmCP_I_Card::LoadFormDefaults() {
  modFonts::ApplyFormFont(this);
  ApplySharedCaptions({rb_1, rb_2, rb_3, cA2E, cSbS});
  ApplyShowCaptions(cA2E, cSbS, zCmd);
  LangCaption::setText(lbl_in, {.key = QStringLiteral("Player"), .form = QStringLiteral(" %1")});
}

// Status 2 hides the bottom score box and SHOW WITH PICTURE. An id other than "Y" or "R" leaves
// the caption's colours as they were.
void frmCP_I_Card::StartForm(const QString& id, const LangCaption::Text& title, int status) {
  ApplyMode(status, title, lbl_in);
  cSbS->setVisible(status != 2);
  zCmd[1]->setVisible(status != 2);
  if (id == QLatin1String("Y")) {
    lbl_in->setBackColor(65535);
    lbl_in->setForeColor(0);
  } else if (id == QLatin1String("R")) {
    lbl_in->setBackColor(210);
    lbl_in->setForeColor(16777215);
  }
  CopyLogos();
  // The card kind goes into the caption's Tag because the panel's own Tag holds the side.
  lbl_in->Tag = id;
  ai_logo_Click(0);
  fe_Min->setText(modText::GetMatchMinute());
  ShowStarted();
}

void frmCP_I_Card::ai_logo_Click(int index) {
  // The picture belongs to the player of the side chosen before: it goes with the side.
  ClearPreview(0);
  ChooseSide(index);
  FillPlayers({cmbPlayer});
}

void frmCP_I_Card::cmbPlayer_Click() { ShowPlayerPicture(cmbPlayer, 0); }

void frmCP_I_Card::cA2E_Click() { ShowMinuteRow(cA2E, lblTime, fe_Min, 1); }

// With one player, button 0 clears his preview, 1 the minute and 2 the sponsor.
void frmCP_I_Card::ai_windows_Click(int index) { ClearByButton(index, 1, fe_Min); }

// An entry "(10) Name" is passed on as number "10" and name "Name". Only index 1 sends the
// preview's picture path; the chroma-key overlay gets an empty picture whichever button was
// pressed.
void frmCP_I_Card::zCmd_Click(int index) {
  const QString back = ChosenBackground();
  const QString entry = cmbPlayer->currentText();
  const QString num = SplitNum(entry), name = SplitPlayerName(entry);
  const bool bottomScore = cSbS->Value() != 0;
  const QString dom = QStringLiteral("*");
  if (m_status == 2) {
    subsystem::get<IChromaKey>().StartForm_CKCard(Tag, num, name, QString(), lbl_in->Tag, back, dom, bottomScore);
  } else {
    modMain::LastEventBoard = QStringLiteral("Card");
    const QString picture = index == 1 ? aiPreview[0]->Tag : QString();
    frmBoardCard::get().StartForm(Tag, num, name, picture, lbl_in->Tag, back, dom, bottomScore);
  }
  if (cA2E->Value() == 1) Add2Event();
}

// Any kind but "R" is recorded as a yellow card. The refused line stays empty unless the history
// was full, and TellHistoryFull is silent on an empty line.
void frmCP_I_Card::Add2Event() {
  const AddToEvents::Code code = lbl_in->Tag == QLatin1String("R") ? AddToEvents::RedCard : AddToEvents::YellowCard;
  const QString name = SplitPlayerName(cmbPlayer->currentText());
  QString refused;
  AddToEvents::Record(Tag, name, name, AddToEvents::MinuteText(fe_Min->text(), QString()), code, true, &refused);
  TellHistoryFull(refused);
}

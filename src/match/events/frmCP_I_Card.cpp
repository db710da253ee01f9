#include "match/events/frmCP_I_Card.h"

#include "boards/windows/frmBoardCard.h"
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

frmCP_I_Card::frmCP_I_Card() : EventPanel(QStringLiteral("frmCP_I_Card"), QStringLiteral("BOARD_CARD"), Palette::TabGreen) {
  lbl_in = AddLabel(QStringLiteral("lbl_in"), 960, 1410, 6015, 390);
  cmbPlayer = AddList(QStringLiteral("cmbPlayer"), 2400, 1410, 3405, 390);
  connect(cmbPlayer, &FlatComboBox::Click, this, [this] { cmbPlayer_Click(); });
  lblTime = AddLabel(QStringLiteral("lblTime"), 960, 1860, 6015, 390);
  lblTime->setText(QStringLiteral(" Time"));  // the same word in every language
  fe_Min = AddEdit(QStringLiteral("fe_Min"), 2400, 1860, 3405, 360);
  PlaceTwips(ai_windows[1], 5820, 1860, 360, 360);
  PlaceTwips(ai_windows[0], 2040, 2310, 360, 315);
  PlaceTwips(ai_windows[2], 3420, 540, 360, 315);
  for (int i : {0, 1, 2}) ai_windows[i]->show();
  PlacePreview(0, 2400, 2310, 900);
  previewFrame[1]->hide();
  cA2E = AddCheck(QStringLiteral("cA2E"), 960, 4410, 0);
  connect(cA2E, &FlatCheckBox::Click, this, [this] { cA2E_Click(); });
  cSbS = AddCheck(QStringLiteral("cSbS"), 4320, 4410, 1);
  zCmd[0] = AddButton(QStringLiteral("zCmd0"), 960, 4740, 1335, 16711680, 16776960);
  zCmd[1] = AddButton(QStringLiteral("zCmd1"), 4320, 4740, 2655, 210, 16776960);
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
  const QString blank = QStringLiteral(" ");
  cA2E->setText(blank + modDatabase::LangText("Add to Events"));
  cSbS->setText(blank + modDatabase::LangText("Show Bottom Score"));
  zCmd[0]->setText(modDatabase::LangText("SHOW"));
  zCmd[1]->setText(modDatabase::LangText("SHOW WITH PICTURE"));
  lbl_in->setText(blank + modDatabase::LangText("Player"));
}

void frmCP_I_Card::StartForm(const QString& id, const QString& team, int status) {
  ApplyMode(status, team, lbl_in);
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
  lbl_in->Tag = id;
  ai_logo_Click(0);
  fe_Min->setText(modText::GetMatchMinute());
  LoadSponsorImages();
  show();
  raise();
}

void frmCP_I_Card::ai_logo_Click(int index) {
  // The picture belongs to the player of the side chosen before: it goes with the side.
  ClearPreview(0);
  ChooseSide(index);
  FillPlayers({cmbPlayer});
}

void frmCP_I_Card::cmbPlayer_Click() {
  const QString p = PlayerPicture(cmbPlayer);
  if (!clsIniFile::FileExists(p, false)) {
    ClearPreview(0);
    return;
  }
  ShowPreview(0, p);
  previewFrame[0]->show();
}

void frmCP_I_Card::cA2E_Click() {
  const bool on = cA2E->Value() == 1;
  lblTime->setVisible(on);
  fe_Min->setVisible(on);
  ai_windows[1]->setVisible(on);
}

void frmCP_I_Card::ai_windows_Click(int index) {
  if (index == 0) ClearPreview(0);
  if (index == 1) fe_Min->clear();
  if (index == 2) ClearSponsor();
}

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

void frmCP_I_Card::Add2Event() {
  const AddToEvents::Code code = lbl_in->Tag == QLatin1String("R") ? AddToEvents::RedCard : AddToEvents::YellowCard;
  const QString name = SplitPlayerName(cmbPlayer->currentText());
  AddToEvents::Record(Tag, name, name, AddToEvents::MinuteText(fe_Min->text(), QString()), code, true);
}

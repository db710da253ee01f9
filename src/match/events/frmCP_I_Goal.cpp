/*
 * Runs the goal panel, where the operator picks a side and a scorer, marks a penalty or own goal
 * and sends the result to a board. StartForm sets the mode, the first side and the minute text;
 * choosing a side refills the player list and presets the animation box. A click on SHOW reads
 * these controls afresh and calls the goal board or, in status 2, the chroma-key one. With Add to
 * Events ticked, it then records the goal with the same side and minute.
 */
#include "match/events/frmCP_I_Goal.h"

#include <QFileInfo>

#include "boards/windows/frmBoardGoal.h"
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
#include "platform/TextLimits.h"

frmCP_I_Goal::frmCP_I_Goal() : EventPanel(QStringLiteral("frmCP_I_Goal"), QStringLiteral("BOARD_GOAL"), Palette::TabGreen) {
  AddPlayerRow(lbl_in, cmbPlayer, QStringLiteral("lbl_in"), QStringLiteral("cmbPlayer"), 1410);
  connect(cmbPlayer, &FlatComboBox::Click, this, [this] { cmbPlayer_Click(); });
  // Unlike in the card panel, no handler ties this row to Add to Events, because the minute also
  // goes to the goal board.
  AddMinuteRow(lblTime, fe_Min, 1860, 1);
  PlaceTwips(ai_windows[0], 2040, 2310, 360, 315);
  PlaceTwips(ai_windows[2], 3420, 540, 360, 315);
  for (int i : {0, 1, 2}) ai_windows[i]->show();
  PlacePreview(0, 2400, 2310, 900);
  // A goal has one scorer, so the second player preview is not used.
  previewFrame[1]->hide();
  cNA = AddCheck(QStringLiteral("cNA"), 3630, 2280, 0);
  cPT = AddCheck(QStringLiteral("cPT"), 3630, 2760, 0);
  connect(cPT, &FlatCheckBox::Click, this, [this] { cPT_Click(); });
  cOG = AddCheck(QStringLiteral("cOG"), 3630, 2985, 0);
  connect(cOG, &FlatCheckBox::Click, this, [this] { cOG_Click(); });
  AddShowRow(cA2E, cSbS, zCmd);
  for (int i : {0, 1}) connect(zCmd[i], &zCommand::Click, this, [this, i] { zCmd_Click(i); });
  PlaceTwips(pCk, 600, 2280, 15, 2145);
}

void frmCP_I_Goal::Form_Load() {
  LoadTemplate();
  modMain::PanelLoading = false;
}

// The form font is set first, and the smaller font of the listed boxes and radios comes after it.
void frmCP_I_Goal::LoadFormDefaults() {
  modFonts::ApplyFormFont(this);
  ApplySharedCaptions({rb_1, rb_2, rb_3, cA2E, cSbS, cNA, cPT, cOG});
  ApplyShowCaptions(cA2E, cSbS, zCmd);
  const QString blank = QStringLiteral(" ");
  cNA->setText(blank + modDatabase::LangText("No Goal Animation"));
  cPT->setText(blank + modDatabase::LangText("Penalty"));
  cOG->setText(blank + modDatabase::LangText("Own Goal"));
  lbl_in->setText(blank + modDatabase::LangText("Player"));
  lblTime->setText(blank + modDatabase::LangText("Minute"));
}

void frmCP_I_Goal::StartForm(const QString& id, const QString& team, int status) {
  ApplyMode(status, team, lbl_in);
  const bool normal = status != 2;
  // Status 2 hides the minute row, the player's picture with its clear button, the bottom score
  // box and SHOW WITH PICTURE. The hidden controls keep their values, and zCmd_Click still reads
  // the minute and the bottom score from them.
  for (QWidget* w : {static_cast<QWidget*>(lblTime), static_cast<QWidget*>(fe_Min), static_cast<QWidget*>(ai_windows[1]),
                     static_cast<QWidget*>(ai_windows[0]), static_cast<QWidget*>(previewFrame[0]),
                     static_cast<QWidget*>(cSbS), static_cast<QWidget*>(zCmd[1])})
    w->setVisible(normal);
  CopyLogos();
  Tag = id;
  ai_logo_Click(0);
  // The minute as the language writes it ("45. Minute", "第45分钟"). A text too long for the
  // field (a language text may be any length) gives way to the minute, which the field would
  // otherwise lose.
  const QString minute = modText::GetMatchMinute();
  const QString shown = modText::GoalMinuteText(minute);
  // A text exactly as long as the field's bound still fits. With a bound of 10, for instance, a
  // text of 12 characters would be replaced by the bare minute.
  fe_Min->setText(shown.size() <= TextLimits::boundOf(fe_Min) ? shown : minute);
  ShowStarted();
}

// The old picture is cleared first, since it belongs to a player of the side chosen before.
void frmCP_I_Goal::ai_logo_Click(int index) {
  ClearPreview(0);
  ChooseSide(index);
  // Each side choice, including the one made by StartForm, overwrites the operator's tick: the
  // first logo turns the goal animation on, the other turns it off.
  cNA->setValue(index != 0 ? 1 : 0);
  FillPlayers({cmbPlayer});
}

void frmCP_I_Goal::cmbPlayer_Click() {
  const QString p = PlayerPicture(cmbPlayer);
  QString q;
  // q is built only when the event picture exists, so a goal picture without an event picture
  // beside it is not used.
  if (clsIniFile::FileExists(p, false)) {
    // A goal picture beside the event picture ("abc_goal.jpg" beside "abc.jpg") wins.
    const QString x = QStringLiteral(".") + QFileInfo(p).suffix();
    q = QString(p).remove(x) + QStringLiteral("_goal") + x;
  }
  if (clsIniFile::FileExists(q, false))
    ShowPreview(0, q);
  else if (clsIniFile::FileExists(p, false))
    ShowPreview(0, p);
  else
    ClearPreview(0);
  // The frame is shown even when the player has no picture; in status 2 it is left as StartForm
  // hid it.
  if (m_status != 2) previewFrame[0]->show();
}

// A goal cannot be both a penalty and an own goal, so ticking one box clears the other. Only a
// tick acts: clearing a box leaves the other alone, so both may be off, and the two handlers
// cannot set each other off in a loop.
void frmCP_I_Goal::cPT_Click() {
  if (cPT->Value() == 1) cOG->setValue(0);
}

void frmCP_I_Goal::cOG_Click() {
  if (cOG->Value() == 1) cPT->setValue(0);
}

// Buttons 0, 1 and 2 clear the scorer's preview, the minute and the sponsor, matching the places
// given to them in the constructor.
void frmCP_I_Goal::ai_windows_Click(int index) { ClearByButton(index, 1, fe_Min); }

void frmCP_I_Goal::zCmd_Click(int index) {
  const QString back = ChosenBackground();
  // An own goal counts for the other side; the swap stays until the next side choice.
  if (cOG->Value() == 1) Tag = Tag == QLatin1String("H") ? QStringLiteral("V") : QStringLiteral("H");
  const QString entry = cmbPlayer->currentText();
  const QString num = SplitNum(entry), name = SplitPlayerName(entry);
  const bool noAnimation = cNA->Value() != 0;
  const bool bottomScore = cSbS->Value() != 0;
  const QString dom = QStringLiteral("*");
  if (m_status == 2) {
    subsystem::get<IChromaKey>().StartForm_CKGoal(Tag, num, name, QString(), fe_Min->text(), noAnimation, back, dom,
                                                  bottomScore, noAnimation);
  } else {
    modMain::LastEventBoard = QStringLiteral("Goal");
    // The preview's Tag holds the path of the picture on view, so SHOW WITH PICTURE sends the goal
    // picture when cmbPlayer_Click found one, and plain SHOW sends none.
    const QString picture = index == 1 ? aiPreview[0]->Tag : QString();
    frmBoardGoal::get().StartForm(Tag, num, name, picture, fe_Min->text(), noAnimation, back, dom, bottomScore,
                                  noAnimation);
  }
  if (cA2E->Value() == 1) Add2Event();
}

// With neither box ticked the goal is recorded as an ordinary one. The scorer's name fills both
// name arguments of Record, as there is no second player.
void frmCP_I_Goal::Add2Event() {
  const AddToEvents::Code code = cOG->Value() == 1   ? AddToEvents::OwnGoal
                                 : cPT->Value() == 1 ? AddToEvents::PenaltyGoal
                                                     : AddToEvents::Goal;
  const QString name = SplitPlayerName(cmbPlayer->currentText());
  // The field may hold a whole phrase such as "45. Minute", so the language's word for the minute
  // is passed along with it. The card panel passes an empty word, as its field starts with the
  // bare minute.
  const QString minute = AddToEvents::MinuteText(fe_Min->text(), modDatabase::LangText("Minute"));
  QString refused;
  AddToEvents::Record(Tag, name, name, minute, code, true, &refused);
  TellHistoryFull(refused);
}

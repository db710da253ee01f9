/*
 * Builds the hub's buttons, colour swatches, background choice and red-card radios, and sends each
 * click on to the subsystem or board that does the work. Controls are created once with
 * provisional places; captions are set later and the row is then laid out from their widths. The
 * background choice and team colours live in the settings file, while the red-card counts live in
 * modMain. Board requests all pass through StartListBoard, which reads the chosen background and
 * decides whether the open board window can be kept.
 */
#include "info/frmCPInfo.h"

#include <QEvent>

#include "boards/pages/PageColours.h"
#include "boards/windows/BoardSwitching.h"
#include "boards/windows/frmBoardHTML.h"
#include "controls/BackgroundChoice.h"
#include "controls/frmSelectColor.h"
#include "controls/zCommand.h"
#include "foundation/LangCaption.h"
#include "foundation/interfaces/IEventPanels.h"
#include "foundation/interfaces/IInfo.h"
#include "foundation/interfaces/ITeams.h"
#include "foundation/modDatabase.h"
#include "foundation/modFiles.h"
#include "foundation/modFonts.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "match/MDIMain.h"
#include "platform/database/Database.h"
#include "platform/Mirror.h"
#include "platform/FlatEdit.h"
#include "platform/FlatRadioButton.h"
#include "platform/ImageControl.h"
#include "platform/Palette.h"
#include "platform/PictureBox.h"
#include "platform/WinColor.h"

namespace {

// kIdle and kChosen are the two states of a panel button; zCmd_Click paints all of them idle
// before marking one.
constexpr qint64 kHubBack = Palette::PanelGrey;
constexpr qint64 kIdle = Palette::ButtonGrey;
constexpr qint64 kChosen = Palette::TabGreen;

void fill(QWidget* w, qint64 colour) { WinColor::fillBackground(w, colour); }

QString ini(const QString& section, const QString& key) {
  return modINI::ReadINI(modINI::OpenIniPath(), section, key);
}

void writeIni(const QString& section, const QString& key, const QString& value) {
  modINI::WriteINI(modINI::OpenIniPath(), section, key, value);
}


}  // namespace

// Creates the controls without most of their captions. Tops are final here, but most lefts and
// widths are provisional until placeByCaptions has run. The hub stays hidden until ShowHub.
frmCPInfo::frmCPInfo() : QWidget(MDIMain::get()->ClientArea()) {
  setObjectName(QStringLiteral("frmCPInfo"));
  fill(this, kHubBack);
  setFocusPolicy(Qt::StrongFocus);
  hide();

  const auto button = [this](QWidget* parent, int left, int top, int height, qint64 back, qint64 text) {
    zCommand* b = new zCommand(parent);
    b->setGeometry(left, top, 100, height);
    b->setBackColor(back);
    b->setColor(text);
    return b;
  };
  // Tops by button index, not from top to bottom: index 4 stands at 40, above index 1 at 72.
  // Buttons that share a top, such as 0 and 8 at 8 or 9 and 12 at 296, overlap until
  // placeByCaptions sets them side by side.
  const int tops[13] = {8, 72, 104, 136, 40, 168, 200, 232, 8, 296, 264, 232, 296};
  for (int i = 0; i < 13; ++i) {
    zCmd[i] = button(this, 8, tops[i], 25, kIdle, Palette::White);
    zCmd[i]->setObjectName(QStringLiteral("zCmd%1").arg(i));
    connect(zCmd[i], &zCommand::Click, this, [this, i] { zCmd_Click(i); });
  }
  // Indexes 0 and 2 are never created and stay null, so every loop over zCmdAct must use this same
  // list.
  for (int i : {1, 3, 4, 5, 6}) {
    const bool show = i == 1 || i == 3 || i == 4;
    // Puts 1 and 5 at 72, 3 and 6 at 104, and 4 at 136, the rows of the home list, visitor list
    // and referee buttons.
    const int top = i == 1 || i == 5 ? 72 : i == 3 || i == 6 ? 104 : 136;
    zCmdAct[i] = button(this, 8, top, 25, show ? 16776960 : kChosen, show ? 16711680 : Palette::White);
    zCmdAct[i]->setObjectName(QStringLiteral("zCmdAct%1").arg(i));
    connect(zCmdAct[i], &zCommand::Click, this, [this, i] { zCmdAct_Click(i); });
  }
  // Two swatches stacked beside each team button: 12 high, a gap of 1, then 12 again fill the
  // button's height of 25.
  const int boxTops[4] = {72, 85, 104, 117};
  for (int i = 0; i < 4; ++i) {
    pC[i] = new PictureBox(this);
    pC[i]->setObjectName(QStringLiteral("pC%1").arg(i));
    pC[i]->setGeometry(8, boxTops[i], 12, 12);
    pC[i]->setBackColor(modHTML::TeamListDefaultColours[i]);
    pC[i]->setCursor(Qt::PointingHandCursor);
    connect(pC[i], &PictureBox::Click, this, [this, i] { pC_Click(i); });
  }
  zCmdBackSelect = button(this, 8, 56, 17, kIdle, Palette::DimText);
  connect(zCmdBackSelect, &zCommand::Click, this, [this] { zCmdBackSelect_Click(); });

  // Created in the order they stand on screen, which is also Qt's default tab order: rb_1 at 132,
  // rb_3 at 151, rb_2 at 170.
  rb_1 = new FlatRadioButton(QString(), this);
  rb_3 = new FlatRadioButton(QString(), this);
  rb_2 = new FlatRadioButton(QString(), this);
  const int rbTops[3] = {132, 170, 151};
  // This array runs by number, not by position, so that index i gives rb_Click the number i + 1.
  FlatRadioButton* rbs[3] = {rb_1, rb_2, rb_3};
  for (int i = 0; i < 3; ++i) {
    rbs[i]->setGeometry(8, rbTops[i], 260, 17);
    rbs[i]->setForeColor(Palette::White);
    rbs[i]->hide();
    connect(rbs[i], &FlatRadioButton::Click, this, [this, i] { rb_Click(i + 1); });
  }

  pHide = new QWidget(this);
  fill(pHide, kHubBack);
  // Same top as rb_2: once shown and raised, the file row covers that radio button. Its width of
  // 328 ends with ai_del, 302 + 26.
  pHide->setGeometry(8, 170, 328, 26);
  zCmdSelect = button(pHide, 0, 0, 26, 16711680, 65535);
  zCmdSelect->setText(QStringLiteral("..."));
  zCmdSelect->resize(50, 26);
  connect(zCmdSelect, &zCommand::Click, this, [this] { zCmdSelect_Click(); });
  fe_Path = new FlatEdit(pHide);
  fe_Path->setColors(kIdle, Palette::White);
  fe_Path->setGeometry(54, 0, 193, 26);
  zCmdPlay = button(pHide, 251, 0, 26, 16776960, 16711680);
  LangCaption::setText(zCmdPlay, {"Play"});
  zCmdPlay->resize(48, 26);
  ai_del = new ImageControl(pHide);
  ai_del->setGeometry(302, 0, 26, 26);
  pHide->hide();

  QWidget** pictures[2] = {&Picture1, &Picture2};
  for (int side = 0; side < 2; ++side) {
    QWidget* p = new QWidget(this);
    fill(p, kHubBack);
    // The radios start at 107 and step by 17, so the fifth begins at 175 and ends at 192, within
    // the width of 194.
    p->setGeometry(8, 200, 107 + 17 * 5 + 2, 25);  // the side's label and its five radios
    *pictures[side] = p;
    // Red on a red dark enough for it to read (4.8:1).
    zCmdLabel[side] = button(p, 0, 0, 25, WinColor::rgb(40, 0, 0), 255);
    zCmdLabel[side]->resize(98, 25);
    // Disabled because it serves as a label and has no click handler.
    zCmdLabel[side]->setEnabled(false);
    // Radio i of a side stands for i red cards, so the first one means none.
    auto& radios = side == 0 ? rbRedH : rbRedV;
    for (int i = 0; i < 5; ++i) {
      radios[i] = new FlatRadioButton(QString(), p);
      radios[i]->setGeometry(107 + 17 * i, 4, 17, 17);
      connect(radios[i], &FlatRadioButton::Click, this, [this, side, i] { side == 0 ? rbRedH_Click(i) : rbRedV_Click(i); });
    }
  }
}

// Fills the controls from the settings file and then sets captions and places. The radio buttons
// and swatches must exist already, which the constructor sees to.
void frmCPInfo::Form_Load() {
  if (QWidget* area = parentWidget()) setGeometry(0, 0, area->width(), area->height());
  for (zCommand* b : zCmd) b->setBackColor(kIdle);
  for (int n = 0; n < 4; ++n) {
    bool isNumber = false;
    const qint64 colour = ini(QStringLiteral("BOARD_TEAM_LIST"), QStringLiteral("COLOR_%1").arg(n)).toLongLong(&isNumber);
    // A missing or unreadable colour leaves the default that the constructor gave the swatch.
    if (isNumber) pC[n]->setBackColor(colour);
    pC[n]->Tag = ini(QStringLiteral("BOARD_TEAM_LIST"), QStringLiteral("COLOR_HEX_%1").arg(n));
  }
  fe_Path->setText(ini(QStringLiteral("BOARD_TL"), QStringLiteral("Path")));
  // Mirrors what rb_Click writes: 2 is black, 1 the chosen file, and anything else, a missing
  // entry included, the scoreboard background.
  const double use = db::val(ini(QStringLiteral("BOARD_TL"), QStringLiteral("Use")));
  if (use == 2) rb_3->setValue(true);
  else if (use == 1) rb_2->setValue(true);
  else rb_1->setValue(true);
  LoadFormDefaults();
}

// The order matters: font first, captions next, then placeByCaptions, because the widths it
// measures depend on both.
void frmCPInfo::LoadFormDefaults() {
  modFonts::ApplyFormFont(this);
  LangCaption::setText(rb_1, {"Use Scoreboard Background"});
  LangCaption::setText(rb_2, {"Use Selected Background"});
  LangCaption::setText(rb_3, {"Use Black Background"});
  const char* keys[13] = {"INFO DISPLAY", "HOME TEAM LIST", "VISITOR TEAM LIST", "REFEREE LIST", "GOAL",
                          "YELLOW CARD",  "RED CARD",       "SUBSTITUTION",      "EVENT TEXT",   "TEAM DATABASE",
                          nullptr,        "MULTIPLE",       "SPONSORSHIP"};
  for (int i = 0; i < 13; ++i) {
    // The null entry at index 10 marks the one button whose text is fixed and not looked up as a
    // caption.
    if (keys[i]) LangCaption::setText(zCmd[i], {keys[i]});
    else zCmd[i]->setText(QStringLiteral("V.A.R."));
  }
  for (int i : {1, 3, 4}) LangCaption::setText(zCmdAct[i], {"SHOW"});
  for (int i : {5, 6}) LangCaption::setText(zCmdAct[i], {"SHOW PICTURES"});
  LangCaption::setText(zCmdBackSelect, {"Select Background"});
  LangCaption::setText(zCmdLabel[0], {"HOME"});
  LangCaption::setText(zCmdLabel[1], {"VISITOR"});
  placeByCaptions();
  // The count is bounded to 0 to 4 only to pick a radio button, so a count of 6 selects the last
  // one while modMain keeps its 6.
  rbRedH[qBound(0, modMain::RedCardCount[0], 4)]->setValue(true);
  rbRedV[qBound(0, modMain::RedCardCount[1], 4)]->setValue(true);
}

// Sizes all caption buttons first, then places each control against its left neighbour. The calls
// run from left to right: moving one ahead of its neighbour would measure from an old place.
void frmCPInfo::placeByCaptions() {
  for (zCommand* b : zCmd) b->resize(b->AutoWidth() + 20, b->height());
  for (int i : {1, 3, 4, 5, 6}) zCmdAct[i]->resize(zCmdAct[i]->AutoWidth() + 20, zCmdAct[i]->height());

  const auto after = [](QWidget* control, const QWidget* before) { control->move(modFonts::RightEdge(before, 8), control->y()); };
  after(pC[0], zCmd[1]);
  // The lower swatch takes the x of the upper one, so the pair stays stacked.
  pC[1]->move(platform::logicalX(pC[0]), pC[1]->y());
  after(zCmdAct[1], pC[0]);
  after(zCmdAct[5], zCmdAct[1]);
  after(zCmd[8], zCmd[0]);
  after(zCmd[12], zCmd[9]);
  after(pC[2], zCmd[2]);
  pC[3]->move(platform::logicalX(pC[2]), pC[3]->y());
  after(zCmdAct[3], pC[2]);
  after(zCmdAct[6], zCmdAct[3]);
  after(zCmd[11], zCmd[7]);
  after(zCmdAct[4], zCmd[3]);
  after(Picture1, zCmd[6]);
  after(Picture2, Picture1);
  // The radio buttons start to the right of the referee SHOW button, and the file row moves with
  // them so that it still covers rb_2.
  after(rb_1, zCmdAct[4]);
  for (QWidget* w : {static_cast<QWidget*>(rb_2), static_cast<QWidget*>(rb_3), pHide}) w->move(platform::logicalX(rb_1), w->y());
  // Spans the two buttons below it, SHOW and SHOW PICTURES, with the 8 between them. It needs both
  // at their final size and place, so it comes last.
  zCmdBackSelect->resize(zCmdAct[5]->width() + zCmdAct[1]->width() + 8, zCmdBackSelect->height());
  zCmdBackSelect->move(platform::logicalX(zCmdAct[1]), zCmdBackSelect->y());
}

// The hub is a child of the client area, so activateWindow activates the main window around it;
// setFocus then gives the hub itself the keyboard.
void frmCPInfo::ShowHub() {
  show();
  raise();
  activateWindow();
  setFocus();
}

// ---- panels ----

void frmCPInfo::zCmd_Click(int Index) {
  // The bounds match the 13 entries of zCmd, which is indexed directly below.
  if (Index < 0 || Index > 12) return;
  // The mark is moved before the panel opens and stays afterwards, showing which panel was opened
  // last from here.
  for (zCommand* b : zCmd) b->setBackColor(kIdle);
  zCmd[Index]->setBackColor(kChosen);
  IEventPanels& events = subsystem::get<IEventPanels>();
  ITeams& teams = subsystem::get<ITeams>();
  IInfo& info = subsystem::get<IInfo>();
  const QString zero = QStringLiteral("0");
  switch (Index) {
    case 0: info.StartInfoDisplay(); break;
    case 1: teams.StartPlayerList(zero, {"HOME TEAM LIST"}, 1); break;
    case 2: teams.StartPlayerList(zero, {"VISITOR TEAM LIST"}, 2); break;
    case 3: info.StartRefereeList(zero, {"REFEREES"}, 1); break;
    case 4: events.StartGoal(zero, {"GOAL"}, 1); break;
    case 5: events.StartCard(QStringLiteral("Y"), {"YELLOW CARD"}, 1); break;
    case 6: events.StartCard(QStringLiteral("R"), {"RED CARD"}, 1); break;
    case 7: events.StartSubst(zero, {"SUBSTITUTION"}, 1); break;
    case 8: info.StartEventText(); break;
    case 9: teams.ShowTeamDatabase(); break;
    case 10: info.StartVar(); break;
    // Carries the same title as case 7 but starts the entry for several substitutions.
    case 11: events.StartSubstMulti(zero, {"SUBSTITUTION"}, 1); break;
    case 12: teams.ShowSponsors(); break;
  }
}

// The team buttons ask for one board kind with different sides, so going from the home to the
// visitor list keeps the board window. Index 4 passes "H" although the referee list belongs to no
// team.
void frmCPInfo::zCmdAct_Click(int Index) {
  switch (Index) {
    case 1: StartListBoard(QStringLiteral("TeamList4Long"), QStringLiteral("H")); break;
    case 3: StartListBoard(QStringLiteral("TeamList4Long"), QStringLiteral("V")); break;
    case 4: StartListBoard(QStringLiteral("RefereeList"), QStringLiteral("H")); break;
    case 5: subsystem::get<ITeams>().StartPictureShow(QStringLiteral("0"), {"HOME TEAM LIST"}, 1); break;
    case 6: subsystem::get<ITeams>().StartPictureShow(QStringLiteral("0"), {"VISITOR TEAM LIST"}, 2); break;
    default: break;
  }
}

// ---- boards ----

QString frmCPInfo::BackgroundPath() const { return BackgroundChoice::Chosen(rb_1, rb_2, rb_3, fe_Path->text()); }

void frmCPInfo::StartListBoard(const QString& kind, const QString& side) {
  const QString path = BackgroundPath();
  // Must run before get() below, so that a board of another kind starts in a new window. Showing
  // "Table" after "Stats" closes the window; "Stats" twice in a row keeps it.
  if (kind != modMain::LastEventBoard) frmBoardHTML::unload();
  frmBoardHTML::get().StartForm(kind, side, path, QStringLiteral("*"));
  // Remembered for the next call's comparison; without it every request would be measured against
  // an outdated kind.
  modMain::LastEventBoard = kind;
}

void frmCPInfo::ShowMatchEvents() { StartListBoard(QStringLiteral("Events"), QStringLiteral("H")); }
void frmCPInfo::ShowMatchStats() { StartListBoard(QStringLiteral("Stats"), QStringLiteral("H")); }
void frmCPInfo::ShowWeekResults() { StartListBoard(QStringLiteral("Results"), QStringLiteral("H")); }
void frmCPInfo::ShowTable() { StartListBoard(QStringLiteral("Table"), QStringLiteral("H")); }

// ---- background choice ----

void frmCPInfo::zCmdBackSelect_Click() {
  // rb_1 stands for the whole group, since the radio buttons are shown and hidden together.
  // isHidden asks for the button's own state, which does not change when the hub itself is hidden.
  if (!rb_1->isHidden()) {
    for (QWidget* w : {static_cast<QWidget*>(rb_1), static_cast<QWidget*>(rb_2), static_cast<QWidget*>(rb_3), pHide})
      w->hide();
    return;
  }
  rb_1->show();
  rb_2->show();
  rb_3->show();
  // The file row belongs to the chosen-file option only, and must be raised to lie over rb_2.
  if (rb_2->Value()) {
    pHide->show();
    pHide->raise();
  }
}

// Stores the choice at once. The stored numbers differ from the button numbers: button 1 writes 0,
// button 2 writes 1 and button 3 writes 2, as Form_Load reads them.
void frmCPInfo::rb_Click(int which) {
  switch (which) {
    case 1:
      writeIni(QStringLiteral("BOARD_TL"), QStringLiteral("Use"), QStringLiteral("0"));
      pHide->hide();
      break;
    case 3:
      writeIni(QStringLiteral("BOARD_TL"), QStringLiteral("Use"), QStringLiteral("2"));
      pHide->hide();
      break;
    case 2:
      writeIni(QStringLiteral("BOARD_TL"), QStringLiteral("Use"), QStringLiteral("1"));
      // While the choice is folded away the file row stays hidden too; zCmdBackSelect_Click shows
      // it when the choice is opened.
      if (!rb_1->isHidden()) {
        pHide->show();
        pHide->raise();
      }
      break;
  }
}

void frmCPInfo::zCmdSelect_Click() {
  const QString pattern = BackgroundChoice::Pattern(QStringLiteral("kxq,mp4,") + modMain::FileTypeImage);
  const QString full = modFiles::ShowOpenW(this, pattern, BackgroundChoice::BacksFolder());
  // An empty name means no file was picked: the old path stays in the field and in the settings.
  if (full.isEmpty()) return;
  fe_Path->setText(full);
  writeIni(QStringLiteral("BOARD_TL"), QStringLiteral("Path"), full);
}

// ---- team colours and red cards ----

void frmCPInfo::pC_Click(int Index) {
  if (Index < 0 || Index > 3) return;
  // The dialog is given the swatch itself, and the new colour is read back from it after ShowModal
  // returns. BackColor goes to the settings as a decimal number, Tag as the hex text, and both
  // keys must be written together to describe one colour.
  frmSelectColor::get()->ShowColor4Pic(pC[Index], pC[Index]->BackColor());
  frmSelectColor::ShowModal();
  writeIni(QStringLiteral("BOARD_TEAM_LIST"), QStringLiteral("COLOR_%1").arg(Index), QString::number(pC[Index]->BackColor()));
  writeIni(QStringLiteral("BOARD_TEAM_LIST"), QStringLiteral("COLOR_HEX_%1").arg(Index), pC[Index]->Tag);
}

// The radio index is the count itself. It must be stored before the board is told of the change.
void frmCPInfo::rbRedH_Click(int Index) {
  modMain::RedCardCount[0] = Index;
  BoardSwitching::SendChangesToBoard();
}

void frmCPInfo::rbRedV_Click(int Index) {
  modMain::RedCardCount[1] = Index;
  BoardSwitching::SendChangesToBoard();
}

void frmCPInfo::changeEvent(QEvent* e) {
  // A language saved: what stands by the width of its caption is laid out for the new ones.
  if (e->type() == QEvent::LanguageChange) placeByCaptions();
  QWidget::changeEvent(e);
}

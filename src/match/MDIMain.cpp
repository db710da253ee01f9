#include "match/MDIMain.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include "boards/windows/BoardLife.h"
#include "boards/windows/BoardSwitching.h"
#include "controls/DialogHost.h"
#include "controls/WindowFrame.h"
#include "controls/WindowTwips.h"
#include "controls/frmGuard.h"
#include "controls/zCommand.h"
#include "foundation/LangCaption.h"
#include "foundation/ProgramLanguage.h"
#include "foundation/Notice.h"
#include "foundation/frmSplash.h"
#include "foundation/interfaces/IAdScreen.h"
#include "foundation/interfaces/IChromaKey.h"
#include "foundation/interfaces/IEventPanels.h"
#include "foundation/interfaces/IInfo.h"
#include "foundation/interfaces/IMatchPanel.h"
#include "foundation/interfaces/IMedia.h"
#include "foundation/interfaces/IRemote.h"
#include "foundation/interfaces/ISettings.h"
#include "foundation/interfaces/IStats.h"
#include "foundation/interfaces/ITeams.h"
#include "foundation/modDatabase.h"
#include "foundation/modFonts.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "foundation/modStartup.h"
#include "foundation/vb.h"
#include "match/MainWindowPlace.h"
#include "match/PanelPictures.h"
#include "match/frmCPBoard.h"
#include "platform/ImageControl.h"
#include "platform/Mirror.h"
#include "platform/Palette.h"
#include "platform/WinColor.h"
#include "platform/Dialogs.h"
#include "platform/TextLimits.h"
#include "platform/Twips.h"
#include "platform/WindowStyle.h"

namespace {

using Twips::kTwips;  // twips per pixel

constexpr qint64 kTabGreen = Palette::TabGreen;

// The back colour of each tab when it is selected (the fifth follows its Tag).
constexpr qint64 kSelectedColour[6] = {Palette::PanelGrey, Palette::TabRed,  Palette::PanelGrey,
                                       Palette::TabPurple, Palette::TabBlue, Palette::PanelGrey};

// A panel that is hidden while the start sequence loads it. A panel nobody provides is skipped.
struct HiddenPanel {
  void (*load)();
  const char* before;
  const char* after;  // progress text after the load, or nullptr
  bool setsLoading;
};

}  // namespace

MDIMain::MDIMain() : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("MDIMain"));
  setWindowTitle(QStringLiteral("Kexora"));
  WinColor::apply(this, Palette::PanelGrey, Palette::White);

  // Title strip: product name, drag area, the docking toggles and the three title buttons.
  pWindowTitle = new QWidget(this);
  pWindowTitle->setObjectName(QStringLiteral("pWindowTitle"));
  WinColor::apply(pWindowTitle, Palette::Black, Palette::White);
  pWindowTitle->setCursor(Qt::SizeFDiagCursor);
  ai_move = new QWidget(pWindowTitle);
  ai_move->setObjectName(QStringLiteral("ai_move"));
  ai_move->setCursor(Qt::SizeAllCursor);
  ai_move->installEventFilter(this);
  // The program's name reads "Kexora 6" in either direction of the panels: its two parts stand
  // left to right in a strip of their own, which stands at the start of the title.
  auto* name = new QWidget(pWindowTitle);
  name->setLayoutDirection(Qt::LeftToRight);
  name->setAttribute(Qt::WA_TransparentForMouseEvents);
  const struct { int index; QPoint at; const char* text; bool bold; } names[] = {
      {0, {0, 0}, "Kexora", true}, {2, {50, 0}, "6", false}};
  for (const auto& n : names) {
    QLabel* l = new QLabel(QString::fromLatin1(n.text), name);
    l->setObjectName(QStringLiteral("NO"));  // the configured font is not applied to it
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(11.25);
    f.setBold(n.bold);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(WinColor::toQColor(Palette::TitleYellow).name()));
    l->move(n.at);
    l->adjustSize();
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    NO[n.index] = l;
  }
  // The second part follows the first whatever width the substituted face gives it.
  NO[2]->move(qMax(NO[2]->x(), NO[0]->x() + NO[0]->width() + 2), NO[2]->y());
  name->setGeometry(10, 5, NO[2]->x() + NO[2]->width(), qMax(NO[0]->height(), NO[2]->height()));
  Line1 = new QFrame(pWindowTitle);
  Line1->setGeometry(0, 30, 4000, 1);
  WinColor::apply(Line1, Palette::LineDarkGrey, Palette::White);

  pTitle = new QWidget(pWindowTitle);
  pTitle->setObjectName(QStringLiteral("pTitle"));
  pTitle->resize(149, 25);
  const auto imageButton = [this](const QRect& r, const QPixmap& picture) {
    auto* c = new ImageControl(pTitle);
    c->setGeometry(r);
    c->setPicture(picture);
    c->setCursor(Qt::PointingHandCursor);
    return c;
  };
  ai_resize_cross[1] = imageButton(QRect(0, 0, 24, 26), PanelPictures::glyph(PanelPictures::WidthToggle, 24, 26, Palette::White));
  ai_resize_cross[0] = imageButton(QRect(24, 0, 24, 26), PanelPictures::glyph(PanelPictures::HeightToggle, 24, 26, Palette::White));
  for (ImageControl* toggle : ai_resize_cross) toggle->installEventFilter(this);
  const PanelPictures::Glyph glyphs[3] = {PanelPictures::Minimise, PanelPictures::Maximise, PanelPictures::Close};
  for (int i = 0; i < 3; ++i) {
    // 0..2 the buttons, 3..5 their normal pictures, 6..8 their hover pictures (stores out of sight).
    ai_title[i + 3] = imageButton(QRect(0, 40, 34, 26), PanelPictures::glyph(glyphs[i], 34, 26, Palette::Silver));
    ai_title[i + 6] = imageButton(QRect(0, 72, 34, 26), PanelPictures::glyph(glyphs[i], 34, 26, i == 2 ? Palette::CloseRed : Palette::White));
    ai_title[i + 3]->hide();
    ai_title[i + 6]->hide();
    ai_title[i] = imageButton(QRect(48 + 34 * i, 0, 34, 26), ai_title[i + 3]->Picture());
    connect(ai_title[i], &ImageControl::MouseEnter, this, [this, i] { ai_title[i]->setPicture(ai_title[i + 6]->Picture()); });
    connect(ai_title[i], &ImageControl::MouseLeave, this, [this, i] { ai_title[i]->setPicture(ai_title[i + 3]->Picture()); });
    connect(ai_title[i], &ImageControl::Click, this, [this, i] { ai_title_Click(i); });
  }

  pMenu = new QWidget(this);
  pMenu->setObjectName(QStringLiteral("pMenu"));
  WinColor::apply(pMenu, kTabGreen, Palette::White);
  for (int i = 0; i < 6; ++i) {
    auto* tab = ::zCommand::place(pMenu, QRect(6, 6, 80, 33), kTabGreen);
    tab->setObjectName(QStringLiteral("zCommand"));
    tab->setPadding_Top(-3);
    connect(tab, &::zCommand::Click, this, [this, i] { zCommand_Click(i); });
    zCommand.push_back(tab);
  }

  pClient = new QWidget(this);
  pClient->setObjectName(QStringLiteral("pClient"));

  pBottom = new QWidget(this);
  pBottom->setObjectName(QStringLiteral("pBottom"));
  WinColor::apply(pBottom, Palette::PanelGrey, Palette::White);
  pBottom->setCursor(Qt::SizeFDiagCursor);

  frame = new WindowFrame(this, QSize(kWidthTwips / kTwips, kHeightTwips / kTwips), QStringLiteral("Kexora 6"));
  frame->addMoveArea(ai_move);
  frame->addGrip(pBottom, Qt::BottomEdge | Qt::RightEdge);
  // The title strip sizes from its free margins only: 16 pixels at the left, 6 at the top.
  frame->addGrip(pWindowTitle, Qt::TopEdge | Qt::LeftEdge, [](const QPoint& at) { return at.x() < 16 || at.y() < 6; });

  resize(kWidthTwips / kTwips, kHeightTwips / kTwips);

  Timer1.setInterval(10000);
  connect(&Timer1, &QTimer::timeout, this, &MDIMain::Timer1_Timer);
  connect(&TimerHeldDatabase, &QTimer::timeout, this, &MDIMain::HeldDatabase_Timer);
}

void MDIMain::Form_Load() {
  Timer1.start();
  TimerHeldDatabase.setInterval(1000);
  // Questions and pickers stand over this window's panel area, never on the stadium screen.
  DialogHost::setMainWindow(this, [this] { return QRect(pClient->mapToGlobal(QPoint(0, 0)), pClient->size()); });
}

void MDIMain::resizeEvent(QResizeEvent*) { Layout(); }

void MDIMain::Layout() {
  if (isMinimized()) return;
  if (width() < kWidthTwips / kTwips || height() < kHeightTwips / kTwips) {
    resize(qMax(width(), kWidthTwips / kTwips), qMax(height(), kHeightTwips / kTwips));
    return;  // the resize runs the layout again
  }
  pWindowTitle->setGeometry(0, 0, width(), 465 / kTwips);
  pMenu->setGeometry(0, pWindowTitle->height(), width(), 555 / kTwips);
  pBottom->setGeometry(0, height() - 120 / kTwips, width(), 120 / kTwips);
  const int clientTop = pMenu->y() + pMenu->height();
  pClient->setGeometry(0, clientTop, width(), pBottom->y() - clientTop);
  for (QObject* child : pClient->children())
    if (auto* panel = qobject_cast<QWidget*>(child); panel && panel->isWindow() == false)
      panel->setGeometry(0, 0, pClient->width(), pClient->height());
  pTitle->move(width() - pTitle->width() - 2, 2);
  ai_move->setGeometry(16, 6, width(), 1500 / kTwips);
  ai_move->lower();
  layoutTabs();
}

void MDIMain::layoutTabs() {
  for (int i = 0; i < 5; ++i) zCommand[i]->resize(zCommand[i]->AutoWidth() + 20, 33);
  ::zCommand* last = zCommand[5];
  if (!clockOnLastTab_) last->resize(last->AutoWidth() + 20, 33);
  zCommand[4]->resize(zCommand[1]->width(), 33);
  zCommand[0]->move(6, 6);
  for (int i = 1; i < 5; ++i) zCommand[i]->move(platform::logicalRight(zCommand[i - 1], 2), 6);
  last->move(pMenu->width() - last->width() - 6, 6);
}

// ---- placement ----

int MDIMain::VirtualScreenWidth() const { return WindowTwips::virtualScreenWidth(); }

int MDIMain::VirtualScreenHeight() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->virtualGeometry().height() : 0;
}

int MDIMain::DisplayMonitorCount() const { return static_cast<int>(QGuiApplication::screens().size()); }

int MDIMain::AllMonitorsSame() const {
  // Same colour format on every monitor: the depth is what Qt tells of it.
  const auto screens = QGuiApplication::screens();
  for (const QScreen* s : screens)
    if (s->depth() != screens.first()->depth()) return 0;
  return 1;
}

Placement::Metrics MDIMain::metrics() const {
  // The screen of the placements is the operator's part of the desktop where the window stands:
  // never the board rectangle, which may lie on the same screen (the window maximised over a board
  // beside the operator's monitor hid the board from the crowd).
  const QRect area = MainWindowPlace::operatorArea(frameGeometry());
  Placement::Metrics m;
  if (area.isEmpty()) return m;
  m.X0 = area.x() * kTwips;
  m.Y0 = area.y() * kTwips;
  m.SW = m.VW = area.width() * kTwips;
  m.WB = (area.y() + area.height()) * kTwips;
  return m;
}

Placement::Rect MDIMain::rectTwips() const { return WindowTwips::geometry<Placement::Rect>(this); }

void MDIMain::setRectTwips(const Placement::Rect& r) { WindowTwips::setGeometry(this, r); }

void MDIMain::applyPlacement(Placement::Kind kind) {
  const Placement::Metrics m = metrics();
  // The operator's part is the side the window is on.
  setRectTwips(Placement::apply(kind, m, m.X0));
  Layout();
}

void MDIMain::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
  // The window manager maximised the window or made it full screen (its menu, a key, a pager):
  // over the board's screen that covers the board, and a full-screen window stands above the
  // stadium's windows. It becomes the program's own maximise, in the operator's part of the desktop.
  QTimer::singleShot(0, this, [this] {
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
    const QScreen* s = screen();
    const QRect board = platform::logicalFromDesktop(modMain::boardRect()).toAlignedRect();
    if (!s || !s->geometry().intersects(board)) return;  // the board lies elsewhere: the manager's is right
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    ai_title[1]->Tag = QStringLiteral("1");
    applyPlacement(Placement::Maximised);
  });
}

void MDIMain::ai_title_Click(int Index) {
  switch (Index) {
    case 0: frame->minimise(); break;
    case 1:
      if (vb::Val(ai_title[1]->Tag) == 0) {
        ai_title[1]->Tag = QStringLiteral("1");
        applyPlacement(Placement::Maximised);
      } else {
        ai_title[1]->Tag = QStringLiteral("0");
        applyPlacement(Placement::Normal);
      }
      break;
    case 2: {
      QPointer<MDIMain> self(this);
      frmGuard::ShowForm(modDatabase::LangText("Msg_Application_End"), 210, Palette::White, 1, false);
      if (self && modMain::GuardAnswer) self->ApplicationEnd();
      break;
    }
    default: break;
  }
}

void MDIMain::ai_resize_cross_MouseDown(int Index) {
  const Placement::Rect r = rectTwips();
  applyPlacement(Index == 1 ? Placement::widthToggle(r) : Placement::heightToggle(r));
}

void MDIMain::ai_move_DblClick() { applyPlacement(Placement::nextOnDoubleClick(rectTwips(), metrics())); }

bool MDIMain::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type == QEvent::MouseButtonDblClick && watched == ai_move) {
    ai_move_DblClick();
    return true;
  }
  if (type == QEvent::MouseButtonPress) {
    for (int i = 0; i < 2; ++i)
      if (watched == ai_resize_cross[i]) ai_resize_cross_MouseDown(i);
  }
  return QWidget::eventFilter(watched, event);
}

// ---- tabs ----

void MDIMain::zCommand_Click(int Index) {
  if (Index < 0 || Index > 5) return;
  // The fifth tab belongs to the ad screen and the chroma-key board; while neither is the board
  // kind it is hidden, and a call for it (the phone's ad playlist after a refused switch) opens
  // nothing.
  if (Index == 4 && zCommand[4]->isHidden()) return;
  if (modMain::PicturePlaylistRunning) subsystem::get<ITeams>().PictureShowEnd();
  // While the last tab shows the running clock it opens nothing, and the tab bar goes on showing
  // the panel that stays; a click is told why.
  if (Index == 5 && clockOnLastTab_) {
    TellSettingsWaitForTheClock(zCommand[5]);
    return;
  }
  MarkTab(Index);
  switch (Index) {
    case 0:
      frmCPBoard::get()->ShowPanel();
      MatchTabEffects();
      break;
    case 1: subsystem::get<IMedia>().ShowPanel(); break;
    case 2:
      // Their unsaved fields are dropped; every other panel keeps its values.
      subsystem::get<IEventPanels>().UnloadEntryPanels();
      subsystem::get<ITeams>().UnloadPlayerList();
      subsystem::get<IInfo>().ShowHub();
      break;
    case 3: subsystem::get<IStats>().ShowPanel(); break;
    case 4:
      if (vb::Val(zCommand[4]->Tag) == 0)
        subsystem::get<IAdScreen>().ShowPanel();
      else
        subsystem::get<IChromaKey>().StartPanel();
      break;
    case 5:
      subsystem::get<ISettings>().UnloadPanels();
      subsystem::get<ISettings>().ShowPanel();
      break;
  }
}

void MDIMain::MatchTabEffects() {
  if (modMain::PicturePlaylistRunning) subsystem::get<ITeams>().PictureShowEnd();
  BoardSwitching::CloseOverlayBoards(QString());
  BoardSwitching::SendChangesToBoard();
  LangCaption::setText(zCommand[1], {"MEDIA PLAYER"});
}

void MDIMain::SelectToTab(int x) { zCommand_Click(x); }

void MDIMain::MarkTab(int Index) {
  if (Index < 0 || Index > 5) return;
  markedTab_ = Index;
  for (::zCommand* tab : zCommand) tab->setBackColor(kTabGreen);
  qint64 selected = kSelectedColour[Index];
  if (Index == 4 && vb::Val(zCommand[4]->Tag) != 0) selected = Palette::TabMagenta;
  zCommand[Index]->setBackColor(selected);
}

void MDIMain::progress(const QString& text) {
  if (!frmSplash::isLoaded()) return;
  frmSplash* splash = frmSplash::get();
  splash->SetProgress(text);
  // Painted at once: letting the event loop run for it would let any handler run in the middle of
  // the start (a signal's orderly end among them).
  splash->repaint();
}

void MDIMain::ShowClockOnLastTab(const QString& clock) {
  if (!clockOnLastTab_) LangCaption::setToolTip(zCommand[5], settingsWhileClockRuns());
  clockOnLastTab_ = true;
  zCommand[5]->setText(clock);
}

void MDIMain::ShowLastTabCaption() {
  clockOnLastTab_ = false;
  LangCaption::setText(zCommand[5], {"SETTINGS"});
  zCommand[5]->setToolTip(QString());
}

void MDIMain::TellSettingsWaitForTheClock(QWidget* clicked) { TextLimits::tellRefused(clicked, settingsWhileClockRuns().shown()); }

LangCaption::Text MDIMain::settingsWhileClockRuns() {
  return {.key = QStringLiteral("Settings While Clock Runs"),
          .english = QStringLiteral("The settings open once the clock is paused or stopped.")};
}

void MDIMain::SetTabCaptions() {
  LangCaption::setText(zCommand[0], {"MATCH"});
  LangCaption::setText(zCommand[2], {"INFO"});
  LangCaption::setText(zCommand[3], {"STATS"});
  // The tab bar writes progress and the running clock into these captions and restores them
  // from the tag; a status on show stays until its owner puts the caption back.
  zCommand[1]->Tag = modDatabase::LangText("MEDIA PLAYER");
  if (!modMain::MediaPlaylistRunning) LangCaption::setText(zCommand[1], {"MEDIA PLAYER"});
  if (!modMain::AdPlaylistRunning) LangCaption::setText(zCommand[4], {vb::Val(zCommand[4]->Tag) != 0 ? "CK" : "Ad"});
  zCommand[5]->Tag = modDatabase::LangText("SETTINGS");
  if (!clockOnLastTab_) LangCaption::setText(zCommand[5], {"SETTINGS"});
  Layout();
}

void MDIMain::LoadFormDefaults() {
  modFonts::ApplyFormFont(this);
  SetTabCaptions();
  // The media output window is prepared hidden.
  if (subsystem::get<IMedia>().StartDisplay()) subsystem::get<IMedia>().HideDisplay();
  Layout();
}

void MDIMain::StartForm() {
  // The start goes on only while the program does: a panel's load and the board's start let the
  // event loop run, and the system may ask the program to end meanwhile (ApplicationEnd).
  QPointer<MDIMain> self(this);
  const auto ended = [&] { return !self || self->ending_; };
  WinColor::apply(pMenu, kTabGreen, Palette::White);
  setWindowFlag(Qt::FramelessWindowHint, true);
  LoadFormDefaults();
  if (ended()) return;
  progress(QStringLiteral("Loading Form Defaults..."));

  progress(QStringLiteral("GetWorkArea..."));
  // Where the operator left it, never over the stadium's board rectangle.
  const Placement::Rect normal = Placement::apply(Placement::Normal, metrics(), 0);
  const auto px = [](int twips) { return qRound(twips / double(kTwips)); };
  setGeometry(MainWindowPlace::atStart(QRect(px(normal.Left), px(normal.Top), px(normal.Width), px(normal.Height))));
  MainWindowPlace::keepPlaceOf(this);

  progress(QStringLiteral("Docking Start..."));

  static const HiddenPanel panels[] = {
      {[] { subsystem::get<IMedia>().LoadPanel(); }, "Loading CP Media Player...", "Loading CP Media Hide...", true},
      {[] { subsystem::get<IChromaKey>().LoadPanel(); }, "Load CP CK...", nullptr, true},
      {[] { subsystem::get<IEventPanels>().LoadCardPanel(); }, "Loading CP Cards...", nullptr, true},
      {[] { subsystem::get<IEventPanels>().LoadGoalPanel(); }, "Loading CP Goal...", nullptr, true},
      {[] { subsystem::get<IEventPanels>().LoadSubstPanel(); }, "Loading CP Substitution...", nullptr, true},
      {[] { subsystem::get<IAdScreen>().LoadPanel(); }, "Loading CP Ad...", nullptr, false},
  };
  for (const HiddenPanel& p : panels) {
    if (p.setsLoading) modMain::PanelLoading = true;
    progress(QString::fromLatin1(p.before));
    p.load();
    // The panels clear PanelLoading in their load. Nothing else can clear it while we wait
    // without letting messages run, so a panel that is absent or did not clear it ends the wait
    // here instead of hanging the start.
    modMain::PanelLoading = false;
    if (ended()) return;
    if (p.after) progress(QString::fromLatin1(p.after));
  }

  progress(QStringLiteral("Starting Scoreboard..."));
  subsystem::get<IMatchPanel>().Show();
  if (ended()) return;
  // From now on the board on air is watched for life: a stale one is replaced at once.
  BoardLife::watch();

  Timer1.stop();

  // The remote control listens on the port kx6.db sets: while the database as shipped stands in
  // for one another program holds, it waits for the real one rather than serve on another port.
  if (modStartup::DatabaseHeld()) {
    TimerHeldDatabase.start();
  } else {
    startRemote();
  }

  frmSplash::unload();
  show();
  Notice::ShowWaiting();
  if (frmCPBoard::isLoaded()) frmCPBoard::get()->TellRestored();
}

void MDIMain::startRemote() {
  const QString remote = modINI::ReadINI(modINI::OpenIniPath(), QStringLiteral("BOARD"), QStringLiteral("RemoteOnOff"));
  if (!remote.isEmpty() && vb::Val(remote) == 0) subsystem::get<IRemote>().StartServer();
}

void MDIMain::HeldDatabase_Timer() {
  // Not under an open question: what follows it may still use what it read of the database.
  if (ending_ || Dialogs::questionOpen()) return;
  if (!modStartup::TakeHeldDatabase()) return;
  TimerHeldDatabase.stop();
  databaseTaken();
}

void MDIMain::databaseTaken() {
  const QRect board(modMain::BoardLeft, modMain::BoardTop, modMain::BoardWidth, modMain::BoardHeight);
  // The settings rows are read again (TakeHeldDatabase): the captions, the boards and the phone
  // follow them.
  ProgramLanguage::Changed();
  if (board != QRect(modMain::BoardLeft, modMain::BoardTop, modMain::BoardWidth, modMain::BoardHeight))
    BoardSwitching::ResetBoards();
  else
    BoardSwitching::RestartBoard();
  startRemote();
  Notice::tell(modDatabase::LangMessage("Msg_Database_Taken",
                                        "The database @ is free again: the program now runs on it, with its "
                                        "settings, board designs, teams and texts, and the remote control (when it is on) on its port.",
                                        modStartup::DatabasePath()),
               modDatabase::LangMessage("Title_Kexora", QStringLiteral("/* kexora \u00A9 */")));
}

void MDIMain::closeEvent(QCloseEvent*) {
  UndockWindow(this);
  subsystem::get<IRemote>().EndOfProgram();
  forms::unloadAll();
  modStartup::EndProgram(0);
}

void MDIMain::Timer1_Timer() { modMain::PanelLoading = false; }

int MDIMain::UndockWindow(QWidget*) { return 0; }

void MDIMain::EndSignal() {
  if (!modStartup::Started()) {
    modStartup::EndDuringStart();
    return;
  }
  EndOnceQuestionsClosed();
}

void MDIMain::EndOnceQuestionsClosed() {
  Dialogs::endWhenQuestionsClosed([] { MDIMain::get()->ApplicationEnd(); });
}

void MDIMain::ApplicationEnd() {
  // A second request while the end runs (a signal during the saves) changes nothing.
  if (ending_) return;
  ending_ = true;
  UndockWindow(this);
  subsystem::get<IMedia>().StopTimerCurrentPosition();
  modMain::MediaPlaylistRunning = false;
  modMain::MediaPlaying = false;
  subsystem::get<IMedia>().PlayListStop();
  // The phones are answered before the saves: what was answered as done is saved with the rest,
  // and nothing runs after it.
  subsystem::get<IRemote>().EndOfProgram();
  // Each unload runs that window's own handler: the match state, the statistics lists and the
  // info settings are saved here. Every live form goes, the newest first.
  forms::unloadAll();
  modStartup::EndProgram(0);
}

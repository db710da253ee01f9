#include "match/MDIMain.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

#include "boards/windows/FormRegistry.h"
#include "foundation/frmSplash.h"
#include "foundation/modDatabase.h"
#include "foundation/modFonts.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "foundation/modStartup.h"
#include "foundation/vb.h"
#include "platform/Dialogs.h"
#include "platform/Events.h"

namespace {

MDIMain* g_main = nullptr;
constexpr int kTwips = 15;  // twips per pixel

// Colours are BGR numbers; Qt wants RGB.
QString cssColour(int bgr) {
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF).name();
}

// A panel that is hidden while the start sequence loads it. Absent panels are skipped.
struct HiddenPanel {
  const char* name;
  const char* before;
  const char* after;  // progress text after the load, or nullptr
  bool setsLoading;
};

// Every form a close of the main window unloads (those not built yet are absent).
const char* const kEveryForm[] = {
    "frmBoardMedia", "frmCPMediaPlayer", "frmGuard", "frmCPBoard", "frmCPStats", "frmCP_I_Info", "frmCPBoardCK",
    "frmCP_I_Card", "frmCP_I_Goal", "frmCP_I_Subst", "frmCPBoardAd", "frmCP_S_Remote", "frmBoard", "frmBoardHTML",
    "frmBoardCK", "frmBoardAd", "frmCP_I_ShowPic"};

}  // namespace

MDIMain* MDIMain::get() {
  if (!g_main) {
    g_main = new MDIMain();
    g_main->Form_Load();
  }
  return g_main;
}

bool MDIMain::isLoaded() { return g_main != nullptr; }

void MDIMain::unload() {
  if (!g_main) return;
  MDIMain* m = g_main;
  g_main = nullptr;
  m->Timer1.stop();
  m->hide();
  m->deleteLater();
}

void MDIMain::Register() {
  FormRegistry::Form form;
  form.isLoaded = [] { return isLoaded(); };
  form.unload = [] { unload(); };
  // The fifth tab shows "Ad" or "CK" with the board that owns it (board switching sets it).
  form.members.insert(QStringLiteral("SetFifthTabText"), [](const QString& text) { get()->zCommand[4]->setText(text); });
  form.members.insert(QStringLiteral("SetFifthTabTag"), [](const QString& tag) { get()->zCommand[4]->setProperty("Tag", tag); });
  form.members.insert(QStringLiteral("ShowFifthTab"), [](const QString&) { get()->zCommand[4]->show(); });
  form.members.insert(QStringLiteral("HideFifthTab"), [](const QString&) { get()->zCommand[4]->hide(); });
  FormRegistry::add(QStringLiteral("MDIMain"), std::move(form));
  frmSplash::setStartSequence([] { get()->StartForm(); });
}

MDIMain::MDIMain() : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("MDIMain"));
  setWindowTitle(QStringLiteral("Kexora6"));
  setStyleSheet(QStringLiteral("#MDIMain { background: %1; }").arg(cssColour(4210752)));

  pWindowTitle = new QWidget(this);
  pWindowTitle->setObjectName(QStringLiteral("pWindowTitle"));
  pWindowTitle->setStyleSheet(QStringLiteral("background: %1;").arg(cssColour(3157293)));
  auto* titleRow = new QHBoxLayout(pWindowTitle);
  titleRow->setContentsMargins(8, 0, 0, 0);
  lTitle = new QLabel(QStringLiteral("Kexora6"), pWindowTitle);
  lTitle->setObjectName(QStringLiteral("NO"));  // the fixed title keeps its own font
  lTitle->setStyleSheet(QStringLiteral("color: white;"));
  titleRow->addWidget(lTitle, 1);
  ai_title_close = new QPushButton(QStringLiteral("\u2715"), pWindowTitle);
  ai_title_close->setObjectName(QStringLiteral("ai_title_close"));
  ai_title_close->setFlat(true);
  ai_title_close->setFixedSize(25, 25);
  ai_title_close->setStyleSheet(QStringLiteral("color: white; background: %1; border: none;").arg(cssColour(210)));
  titleRow->addWidget(ai_title_close);
  connect(ai_title_close, &QPushButton::clicked, this, [this] {
    const QString text = modDatabase::LangText(QStringLiteral("Msg_Application_End"));
    if (Dialogs::msgBox(text, Dialogs::vbYesNo | Dialogs::vbQuestion, QStringLiteral("/* Please Confirm */")) == Dialogs::vbYes)
      ApplicationEnd();
  });

  pMenu = new QWidget(this);
  pMenu->setObjectName(QStringLiteral("pMenu"));
  pMenu->setAttribute(Qt::WA_StyledBackground);
  for (int i = 0; i < 6; ++i) {
    auto* tab = new QPushButton(pMenu);
    tab->setObjectName(QStringLiteral("zCommand"));
    tab->setFlat(true);
    tab->setStyleSheet(QStringLiteral("color: white; border: none;"));
    zCommand.push_back(tab);
  }

  pBottom = new QWidget(this);
  pBottom->setObjectName(QStringLiteral("pBottom"));
  pBottom->setStyleSheet(QStringLiteral("background: %1;").arg(cssColour(3157293)));

  resize(kWidthTwips / kTwips, kHeightTwips / kTwips);

  Timer1.setInterval(10000);
  connect(&Timer1, &QTimer::timeout, this, &MDIMain::Timer1_Timer);
}

void MDIMain::Form_Load() { Timer1.start(); }

void MDIMain::resizeEvent(QResizeEvent*) {
  pWindowTitle->setGeometry(0, 0, width(), 375 / kTwips);
  pMenu->setGeometry(0, pWindowTitle->height(), width(), 555 / kTwips);
  pBottom->setGeometry(0, height() - 255 / kTwips, width(), 255 / kTwips);
  layoutTabs();
}

void MDIMain::layoutTabs() {
  const int n = static_cast<int>(zCommand.size());
  for (int i = 0; i < n; ++i) {
    const int left = i * pMenu->width() / n;
    zCommand[i]->setGeometry(left, 0, (i + 1) * pMenu->width() / n - left, pMenu->height());
  }
}

void MDIMain::progress(const QString& text) {
  if (frmSplash::isLoaded()) frmSplash::get()->SetProgress(text);
}

void MDIMain::LoadFormDefaults() {
  modFonts::ApplyFormFont(this);
  static const char* const keys[] = {"MATCH", "MEDIA PLAYER", "INFO", "STATS", "Ad", "SETTINGS"};
  for (size_t i = 0; i < zCommand.size(); ++i) zCommand[i]->setText(modDatabase::LangText(QString::fromLatin1(keys[i])));
  // The tab bar writes progress and the running clock into these captions and restores them from the tag.
  zCommand[1]->setProperty("Tag", zCommand[1]->text());
  zCommand.back()->setProperty("Tag", zCommand.back()->text());
  // The media output window is prepared hidden.
  if (FormRegistry::call(QStringLiteral("frmBoardMedia"), QStringLiteral("StartForm")))
    FormRegistry::call(QStringLiteral("frmBoardMedia"), QStringLiteral("Hide"));
}

void MDIMain::StartForm() {
  pMenu->setStyleSheet(QStringLiteral("#pMenu { background: %1; }").arg(cssColour(2263842)));
  setWindowFlag(Qt::FramelessWindowHint, true);
  LoadFormDefaults();
  progress(QStringLiteral("Loading Form Defaults..."));
  platform::doEvents();

  progress(QStringLiteral("GetWorkArea..."));
  platform::doEvents();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect work = screen->availableGeometry();
    const int w = kWidthTwips / kTwips, h = kHeightTwips / kTwips, margin = kMarginTwips / kTwips;
    setGeometry(screen->geometry().width() - w - margin, work.bottom() + 1 - h - margin, w, h);
  }

  progress(QStringLiteral("Docking Start..."));
  platform::doEvents();

  static const HiddenPanel panels[] = {
      {"frmCPMediaPlayer", "Loading CP Media Player...", "Loading CP Media Hide...", true},
      {"frmCPBoardCK", "Load CP CK...", nullptr, true},
      {"frmCP_I_Card", "Loading CP Cards...", nullptr, true},
      {"frmCP_I_Goal", "Loading CP Goal...", nullptr, true},
      {"frmCP_I_Subst", "Loading CP Substitution...", nullptr, true},
      {"frmCPBoardAd", "Loading CP Ad...", nullptr, false},
  };
  for (const HiddenPanel& p : panels) {
    if (p.setsLoading) modMain::PanelLoading = true;
    progress(QString::fromLatin1(p.before));
    platform::doEvents();
    FormRegistry::call(QString::fromLatin1(p.name), QStringLiteral("Load"));
    if (p.after) progress(QString::fromLatin1(p.after));
    if (p.setsLoading) platform::doEvents();
    // The panels clear PanelLoading in their load. Nothing else can clear it while we wait
    // without letting messages run, so a panel that is absent or did not clear it ends the wait
    // here instead of hanging the start.
    modMain::PanelLoading = false;
  }

  progress(QStringLiteral("Starting Scoreboard..."));
  platform::doEvents();
  FormRegistry::call(QStringLiteral("frmCPBoard"), QStringLiteral("Show"));

  Timer1.stop();

  // Remote control: on only when [BOARD] RemoteOnOff holds a value whose number is 0.
  const QString remote = modINI::ReadINI(modINI::OpenIniPath(), QStringLiteral("BOARD"), QStringLiteral("RemoteOnOff"));
  if (!remote.isEmpty() && vb::Val(remote) == 0) FormRegistry::call(QStringLiteral("frmCP_S_Remote"), QStringLiteral("StartServer"));

  frmSplash::unload();
  show();
}

void MDIMain::closeEvent(QCloseEvent*) {
  UndockWindow(this);
  for (const char* name : kEveryForm) FormRegistry::unload(QString::fromLatin1(name));
  modStartup::EndProgram(0);
}

void MDIMain::Timer1_Timer() { modMain::PanelLoading = false; }

int MDIMain::UndockWindow(QWidget*) { return 0; }

void MDIMain::ApplicationEnd() {
  UndockWindow(this);
  FormRegistry::call(QStringLiteral("frmCPMediaPlayer"), QStringLiteral("StopTimerCurrentPosition"));
  modMain::MediaPlaylistRunning = false;
  modMain::MediaPlaying = false;
  FormRegistry::call(QStringLiteral("frmBoardMedia"), QStringLiteral("PlayListStop"));
  // Each unload runs that window's own handler: the match state, the statistics lists and the
  // info settings are saved here. Other windows close with the process.
  for (const char* name : {"frmBoardMedia", "frmCPMediaPlayer", "frmGuard", "frmCPBoard", "frmCPStats", "frmCP_I_Info"})
    FormRegistry::unload(QString::fromLatin1(name));
  modStartup::EndProgram(0);
}

#include "player/modCore.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QHash>
#include <QLockFile>
#include <memory>

#include "controls/DialogHost.h"
#include "controls/zCommand.h"
#include "foundation/FormInstance.h"
#include "foundation/interfaces/IMainWindow.h"
#include "foundation/LangSource.h"
#include "foundation/interfaces/PlaylistOwner.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "foundation/modText.h"
#include "foundation/vb.h"
#include "foundation/Notice.h"
#include "platform/ProcessSetup.h"
#include "platform/ProgramFolder.h"
#include "platform/web/WebGraphics.h"
#include "platform/RegularFile.h"
#include "player/MDIMain.h"
#include "player/frmBoardMedia.h"
#include "player/frmCPMediaPlayer.h"
#include "player/frmCPSettings.h"
#include "player/frmSplash.h"

namespace player::modCore {

namespace {

std::unique_ptr<QLockFile> g_instance;
std::function<void(int)> g_end;

const QString kSettings = QStringLiteral("SETTINGS");
const QString kBoard = QStringLiteral("BOARD");

// The five settings and the defaults a first start writes, in this order.
struct Setting {
  const char* key;
  const char* value;
};
// The endings are those the main program plays.
constexpr Setting kDefaults[5] = {
    {"PLAYLIST_MAX_FILE_COUNT", "50"},
    {"IMAGE_PLAY_DURATION", "5"},
    {"FILE_TYPE_VIDEO", modText::PlayableVideo},
    {"FILE_TYPE_IMAGE", modText::PlayablePicture},
    {"FILE_TYPE_HTML", modText::PlayablePage},
};

// A stored number into a 16-bit value; a text that is no such number leaves the value.
void readNumber(const QString& text, int& target) {
  bool ok = false;
  const qint16 v = vb::CInt(vb::Val(text), &ok);
  if (ok) target = v;
}

// The main window as the playlist engine and the dialogs see it.
struct PlayerMainWindow : IMainWindow {
  void SelectToTab(int index) override {
    if (MDIMain::isLoaded()) MDIMain::get()->SelectToTab(index);
  }
  void SetTabText(int index, const QString& text) override { show(index, text, false); }
  void SetTabStatus(int index, const QString& text) override { show(index, text, true); }
  static void show(int index, const QString& text, bool status) {
    if (!MDIMain::isLoaded() || index < 0 || index > 5) return;
    MDIMain::get()->ShowOnButton(index, text, status);
  }
  QString TabTag(int index) override {
    return MDIMain::isLoaded() && index >= 0 && index <= 5 ? MDIMain::get()->zCommand[index]->Tag : QString();
  }
  QWidget* ClientArea() override { return MDIMain::isLoaded() ? MDIMain::get()->client : nullptr; }
};

}  // namespace

QString SettingsPath() { return platform::programPath(QStringLiteral("kxplayer_open.ini")); }

QString ProfilePath(int n) { return platform::programPath(QStringLiteral("kxplayer_%1_open.ini").arg(n)); }

QString PlaylistPath(int n) {
  return platform::programPath(QStringLiteral("i_mp_playlist_%1_%2.txt").arg(ActiveButton).arg(n));
}

QRect FirstRectangle(int n) {
  // In the desktop's pixels, as the profiles keep their rectangles (Qt's screen geometry is scaled).
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? QRect(screen->geometry().topLeft(), (QSizeF(screen->geometry().size()) * screen->devicePixelRatio()).toSize())
                            : QRect(0, 0, 1920, 1080);
  const int w = area.width() / 2, h = area.height() / 2, i = qBound(1, n, 4) - 1;
  return QRect(area.x() + (i % 2) * w, area.y() + (i / 2) * h, w, h);
}

void ReadProfile(int n) {
  const QString file = ProfilePath(n);
  const auto read = [&](const char* key, int& target) {
    const QString text = modINI::ReadINI(file, kBoard, QString::fromLatin1(key));
    readNumber(text, target);
    return text.trimmed().isEmpty() ? 0 : vb::Val(text);
  };
  read("Top", modMain::BoardTop);
  read("Left", modMain::BoardLeft);
  const double width = read("Width", modMain::BoardWidth), height = read("Height", modMain::BoardHeight);
  if (width > 0 && height > 0) return;
  // A profile of no size would show nothing: it starts at a rectangle that shows.
  const QRect r = FirstRectangle(n);
  modMain::BoardTop = r.y();
  modMain::BoardLeft = r.x();
  modMain::BoardWidth = r.width();
  modMain::BoardHeight = r.height();
  modINI::WriteINIValues(file, kBoard, {{QStringLiteral("Top"), QString::number(r.y())}, {QStringLiteral("Left"), QString::number(r.x())},
                                        {QStringLiteral("Width"), QString::number(r.width())},
                                        {QStringLiteral("Height"), QString::number(r.height())}});
}

void ReadSettings() {
  const QString file = SettingsPath();
  readNumber(modINI::ReadINI(file, kSettings, QStringLiteral("PLAYLIST_MAX_FILE_COUNT")), modMain::PlaylistMaxFileCount);
  readNumber(modINI::ReadINI(file, kSettings, QStringLiteral("IMAGE_PLAY_DURATION")), modMain::ImagePlayDuration);
  // What the player plays (what the main program plays), and what the file adds to it.
  modMain::FileTypeVideo = modText::WithEndings(modText::PlayableVideo, modINI::ReadINI(file, kSettings, QStringLiteral("FILE_TYPE_VIDEO")));
  modMain::FileTypeImage = modText::WithEndings(modText::PlayablePicture, modINI::ReadINI(file, kSettings, QStringLiteral("FILE_TYPE_IMAGE")));
  modMain::FileTypeHTML = modText::WithEndings(modText::PlayablePage, modINI::ReadINI(file, kSettings, QStringLiteral("FILE_TYPE_HTML")));
}

void BeforeApplication() {
  // The user may choose another platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  platform::chooseWebGraphicsBeforeApp();
  platform::addWebEngineFlags();
  // Run as root, the web engine would end the program at its first page, without a word.
  platform::allowWebEngineAsRoot();
}

void AfterApplication() { platform::confirmWebGraphicsAfterApp(); }

bool Main() {
  const auto english = [](const char* key, const QString& text, const QString& value) {
    return LangSource::message(QString::fromLatin1(key), text, value);
  };
  // Any folder will do: one that does not exist yet is made. One that cannot be made is said, and
  // the player ends, rather than run as a copy it is not with nowhere to keep its settings.
  QString why;
  if (!platform::makeProgramFolder(&why)) {
    Notice::startCannotGoOn(english("Msg_Player_Folder_Not_Made",
                                    QStringLiteral("The program folder @ does not exist and cannot be made ($). Let "
                                                   "KEXORA_HOME name a folder the player may write, or start it without "
                                                   "KEXORA_HOME."),
                                    platform::programFolder())
                                .replace(QLatin1Char('$'), why),
                            QStringLiteral("/* Fatal Error */"));
    return false;
  }
  // A settings file that cannot be one (no text, far too large) is set aside, so the player
  // starts on defaults and saves its settings again rather than refusing every save. The
  // operator is told once the main window shows; the start waits on no box.
  modINI::SetAsideUnreadableTold(SettingsPath(), english);
  for (int n = 1; n <= 4; ++n) modINI::SetAsideUnreadableTold(ProfilePath(n), english);
  modMain::PlaylistMaxFileCount = 0;
  modMain::ImagePlayDuration = 0;
  ReadProfile(1);
  modMain::FontName = QStringLiteral("Tahoma");
  modMain::FontSize = 11;
  ReadSettings();
  if (modMain::PlaylistMaxFileCount < 1) {
    // A first start writes the defaults. A key that holds a value keeps it: an unusable clip
    // count is refused in memory and never costs the other settings.
    QList<QPair<QString, QString>> missing;
    for (const Setting& s : kDefaults)
      if (modINI::ReadINI(SettingsPath(), kSettings, QString::fromLatin1(s.key)).trimmed().isEmpty())
        missing.append({QString::fromLatin1(s.key), QString::fromLatin1(s.value)});
    if (!missing.isEmpty()) modINI::WriteINIValues(SettingsPath(), kSettings, missing);
    ReadSettings();
    if (modMain::PlaylistMaxFileCount < 1) modMain::PlaylistMaxFileCount = 50;
  }
  // Bounds in memory only; the file keeps what it holds.
  if (modMain::PlaylistMaxFileCount < 10) modMain::PlaylistMaxFileCount = 10;
  if (modMain::ImagePlayDuration < 2) modMain::ImagePlayDuration = 2;
  frmSplash::get();
  return true;
}

void SelectProfile(int n) {
  ActiveButton = n - 1;
  DisplayProfile = n;
  ReadProfile(n);
  if (frmCPMediaPlayer::isLoaded()) frmCPMediaPlayer::get()->ReList();
  else frmCPMediaPlayer::get();
  if (frmCPSettings::isLoaded()) frmCPSettings::unload();
  ReloadDisplay();
  if (MDIMain::isLoaded() && !MDIMain::get()->DisplayShown())
    frmBoardMedia::get()->hide();
}

void ReloadDisplay() {
  // What plays goes on at the new rectangle: a window built again under it would never report
  // its end, and the playlist would wait for that end.
  if (frmBoardMedia::isLoaded() && (modMain::MediaPlaying || modMain::MediaPlaylistRunning)) {
    frmBoardMedia::get()->PlaceAgain();
    frmBoardMedia::get()->show();
    return;
  }
  frmBoardMedia::unload();
  frmBoardMedia::get()->show();
}

bool PrevInstance() {
  if (g_instance) return false;
  // Something that is no file in the lock's place is no other copy: the lock is not touched (it
  // would wait on a FIFO there, read a device without end), and this copy runs as the first.
  if (platform::noPlainFileAt(platform::programPath(QStringLiteral("kxplayer.lock")))) return false;
  auto lock = std::make_unique<QLockFile>(platform::programPath(QStringLiteral("kxplayer.lock")));
  lock->setStaleLockTime(0);  // a lock left by a copy that died is taken over
  // Only a lock another copy holds is another copy: one that cannot be made (a folder that is
  // gone or cannot be written) is none, and this copy keeps the first profile.
  if (!lock->tryLock(0)) return lock->error() == QLockFile::LockFailedError;
  g_instance = std::move(lock);
  return false;
}

void ReleaseInstance() { g_instance.reset(); }

void EndProgram(int code) {
  if (g_end) g_end(code);
  else QCoreApplication::exit(code);
}

void setEndHandler(std::function<void(int)> handler) { g_end = std::move(handler); }

void Shutdown() {
  forms::unloadAll();
  ReleaseInstance();
}

QString Caption(const char* key) {
  static const QHash<QString, QString> texts = {
      {QStringLiteral("Playlist1"), QStringLiteral("Playlist - 1")},
      {QStringLiteral("Playlist2"), QStringLiteral("2")},
      {QStringLiteral("Playlist3"), QStringLiteral("3")},
      {QStringLiteral("Playlist4"), QStringLiteral("4")},
      {QStringLiteral("Playlist5"), QStringLiteral("5")},
      {QStringLiteral("Playlist6"), QStringLiteral("6")},
      {QStringLiteral("Playlist7"), QStringLiteral("7")},
      {QStringLiteral("Playlist8"), QStringLiteral("8")},
      {QStringLiteral("Msg_Playlist_Delete"), QStringLiteral("All rows [$] will be deleted of @")},
      {QStringLiteral("Msg_All_Playlists_Delete"), QStringLiteral("All playlists will be deleted !")},
      {QStringLiteral("Msg_Playlist_Nothing_Playable"), QStringLiteral("Playlist ended: no file of it can be played")},
      {QStringLiteral("Msg_Media_Cannot_Play"), QStringLiteral("cannot be played")},
      {QStringLiteral("Msg_Playlist_Full"), QStringLiteral("A playlist holds at most @ clips: $ of them not added.")},
      {QStringLiteral("Msg_Playlist_Damaged"), QStringLiteral("$ line(s) of the list file @ could not be read.")},
      {QStringLiteral("Msg_Playlist_Type_Not_Added"),
       QStringLiteral("These files are not videos, pictures or web pages a playlist plays and were not added:")},
      {QStringLiteral("Msg_Playlist_Cannot_Play_Not_Added"), QStringLiteral("These files cannot be played and were not added:")},
      {QStringLiteral("Msg_Playlist_Rows_Left_Out"),
       QStringLiteral("A playlist holds at most @ clips: $ rows of its list file were not loaded, and the next save of the "
                      "list leaves them out.")},
      {QStringLiteral("Msg_Playlist_Changed_Meanwhile"),
       QStringLiteral("A playlist was started or another one shown while this was open: nothing was changed.")},
  };
  const QString k = QString::fromLatin1(key);
  return texts.value(k, k);
}

void init() {
  static PlayerMainWindow mainWindow;
  subsystem::provide<IMainWindow>(&mainWindow);
  DialogHost::setFixedCaptions(true);
  PlaylistOwners::add(QStringLiteral("frmCPMediaPlayer"), [] { return static_cast<PlaylistOwner*>(frmCPMediaPlayer::get()); });
}

}  // namespace player::modCore

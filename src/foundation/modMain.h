#pragma once
#include <QRect>
#include <QString>
#include <array>

// Program-wide values, read at start from kx_open.ini and TBL_SETTINGS and afterwards changed
// only by the panel that owns each. They live together in one ProgramContext, so that one
// reset() gives every value its start value again (tests start each case from it); every
// subsystem reads and writes them under their own names, modMain::DisplayType and so on.
// Flags keep the classic values (-1 true, 0 false) only where files or pages store them.
namespace modMain {

struct ProgramContext {
  // Settings (loaded by the start-up).
  int CaptureTop = 0, CaptureLeft = 0, CaptureWidth = 0, CaptureHeight = 0;
  int AdCaptureTop = 0, AdCaptureLeft = 0, AdCaptureWidth = 0, AdCaptureHeight = 0;
  QString RemotePin;
  // The stored PIN was found damaged at the start (the operator was told so then).
  bool RemotePinUnread = false;
  std::array<int, 5> PeriodEnd{0, 45, 90, 105, 120};  // index 1..4; 0 unused
  int BoardWidth = 0, BoardHeight = 0, BoardTop = 0, BoardLeft = 0;
  int AdLayoutVH = 0;
  QString LangCode;
  int FontCharset = 0;
  QString FontName;
  int FontSize = 0;
  int PlaylistMaxFileCount = 10;
  int ImagePlayDuration = 2;
  QString FileTypeVideo, FileTypeImage, FileTypeHTML;
  int SponsorType = 0;        // 0 Rotation, 1 Infinity
  int DisplayType = 0;        // 0 standard, 1 ad screen, 2 chroma key, 3 standard with sponsor slider
  int NonStopChronometer = 0;
  int AlwaysRefreshCSS = 0;
  int ShowCKMPShift = 0;
  QString ScoreSeparator;

  // Match and coordination state.
  int CurrentPeriod = 0;      // 0 first half, 1 second half, 2 extra 1, 3 extra 2, 4 shoot-out
  int ChronoRunning = 0;      // 1 or 0
  double ChronoStart = 0;    // Clock::monotonicMs() at which the match clock would have read 00:00
  bool AddedTimeShown = false;
  std::array<int, 2> RedCardCount{0, 0};
  bool PendingChanges = false;
  bool MediaPlaylistRunning = false, PicturePlaylistRunning = false, AdPlaylistRunning = false;
  bool MediaPlaying = false, AdMediaPlaying = false;
  int ActivePlaylist = 0, PlayingPlaylist = 0;
  int AdActivePlaylist = 0, AdPlayingPlaylist = 0;
  QString CurrentSponsorImage;
  QString LastEventBoard;  // kind of the board shown last by the hub or an event panel ("TeamList4Long", "Goal", ...)
  bool InfoShowTeamLogo = false;
  bool PanelLoading = false;
  bool BoardRestartPending = false;
  bool RequestBusy = false;
  bool GuardAnswer = false;

  // Every value back to its start value.
  void reset() { *this = ProgramContext(); }
};

// The one program context.
inline ProgramContext program;
inline ProgramContext& context() { return program; }

// The names the program uses for the values of the context (bound when the program is loaded,
// before any code runs).
constinit inline int& CaptureTop = program.CaptureTop, &CaptureLeft = program.CaptureLeft, &CaptureWidth = program.CaptureWidth, &CaptureHeight = program.CaptureHeight;
constinit inline int& AdCaptureTop = program.AdCaptureTop, &AdCaptureLeft = program.AdCaptureLeft, &AdCaptureWidth = program.AdCaptureWidth, &AdCaptureHeight = program.AdCaptureHeight;
constinit inline QString& RemotePin = program.RemotePin;
constinit inline bool& RemotePinUnread = program.RemotePinUnread;
constinit inline std::array<int, 5>& PeriodEnd = program.PeriodEnd;
constinit inline int& BoardWidth = program.BoardWidth, &BoardHeight = program.BoardHeight, &BoardTop = program.BoardTop, &BoardLeft = program.BoardLeft;
// The board rectangle, in the desktop's pixels.
inline QRect boardRect() { return QRect(BoardLeft, BoardTop, BoardWidth, BoardHeight); }
constinit inline int& AdLayoutVH = program.AdLayoutVH;
constinit inline QString& LangCode = program.LangCode;
constinit inline int& FontCharset = program.FontCharset;
constinit inline QString& FontName = program.FontName;
constinit inline int& FontSize = program.FontSize;
constinit inline int& PlaylistMaxFileCount = program.PlaylistMaxFileCount;
constinit inline int& ImagePlayDuration = program.ImagePlayDuration;
constinit inline QString& FileTypeVideo = program.FileTypeVideo, &FileTypeImage = program.FileTypeImage, &FileTypeHTML = program.FileTypeHTML;
constinit inline int& SponsorType = program.SponsorType;
constinit inline int& DisplayType = program.DisplayType;
constinit inline int& NonStopChronometer = program.NonStopChronometer;
constinit inline int& AlwaysRefreshCSS = program.AlwaysRefreshCSS;
constinit inline int& ShowCKMPShift = program.ShowCKMPShift;
constinit inline QString& ScoreSeparator = program.ScoreSeparator;

constinit inline int& CurrentPeriod = program.CurrentPeriod;
constinit inline int& ChronoRunning = program.ChronoRunning;
constinit inline double& ChronoStart = program.ChronoStart;
constinit inline bool& AddedTimeShown = program.AddedTimeShown;
constinit inline std::array<int, 2>& RedCardCount = program.RedCardCount;
constinit inline bool& PendingChanges = program.PendingChanges;
constinit inline bool& MediaPlaylistRunning = program.MediaPlaylistRunning, &PicturePlaylistRunning = program.PicturePlaylistRunning, &AdPlaylistRunning = program.AdPlaylistRunning;
constinit inline bool& MediaPlaying = program.MediaPlaying, &AdMediaPlaying = program.AdMediaPlaying;
constinit inline int& ActivePlaylist = program.ActivePlaylist, &PlayingPlaylist = program.PlayingPlaylist;
constinit inline int& AdActivePlaylist = program.AdActivePlaylist, &AdPlayingPlaylist = program.AdPlayingPlaylist;
constinit inline QString& CurrentSponsorImage = program.CurrentSponsorImage;
constinit inline QString& LastEventBoard = program.LastEventBoard;
constinit inline bool& InfoShowTeamLogo = program.InfoShowTeamLogo;
constinit inline bool& PanelLoading = program.PanelLoading;
constinit inline bool& BoardRestartPending = program.BoardRestartPending;
constinit inline bool& RequestBusy = program.RequestBusy;
constinit inline bool& GuardAnswer = program.GuardAnswer;

}  // namespace modMain

#pragma once
#include <QString>
#include <array>

// Program-wide values, read at start from kx_open.ini and TBL_SETTINGS and afterwards changed
// only by the panel that owns each. Every subsystem reads them directly.
// Flags keep the classic values (-1 true, 0 false) only where files or pages store them.
namespace modMain {

// Settings (loaded by the start-up).
inline int CaptureTop = 0, CaptureLeft = 0, CaptureWidth = 0, CaptureHeight = 0;
inline int AdCaptureTop = 0, AdCaptureLeft = 0, AdCaptureWidth = 0, AdCaptureHeight = 0;
inline QString RemotePin;
inline std::array<int, 5> PeriodEnd{0, 45, 90, 105, 120};  // index 1..4; 0 unused
inline int BoardWidth = 0, BoardHeight = 0, BoardTop = 0, BoardLeft = 0;
inline int AdLayoutVH = 0;
inline QString LangCode;
inline int FontCharset = 0;
inline QString FontName;
inline int FontSize = 0;
inline int PlaylistMaxFileCount = 10;
inline int ImagePlayDuration = 2;
inline QString FileTypeVideo, FileTypeImage, FileTypeHTML;
inline int SponsorType = 0;        // 0 Rotation, 1 Infinity
inline int DisplayType = 0;        // 0 standard, 1 ad screen, 2 chroma key, 3 standard with sponsor slider
inline int NonStopChronometer = 0;
inline int AlwaysRefreshCSS = 0;
inline int ShowCKMPShift = 0;
inline QString ScoreSeparator;

// Match and coordination state.
inline int CurrentPeriod = 0;      // 0 first half, 1 second half, 2 extra 1, 3 extra 2, 4 shoot-out
inline int ChronoRunning = 0;      // 1 or 0
inline double ChronoStart = 0;    // Clock::monotonicMs() at which the match clock would have read 00:00
inline bool AddedTimeShown = false;
inline std::array<int, 2> RedCardCount{0, 0};
inline bool PendingChanges = false;
inline bool MediaPlaylistRunning = false, PicturePlaylistRunning = false, AdPlaylistRunning = false;
inline bool MediaPlaying = false, AdMediaPlaying = false;
inline int ActivePlaylist = 0, PlayingPlaylist = 0;
inline QString CurrentSponsorImage;
inline QString LastEventBoard;  // kind of the board shown last by the hub or an event panel ("TeamList4Long", "Goal", ...)
inline bool InfoShowTeamLogo = false;
inline bool PanelLoading = false;
inline bool BoardRestartPending = false;
inline bool RequestBusy = false;
inline bool GuardAnswer = false;

}  // namespace modMain

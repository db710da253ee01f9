#pragma once
#include <QRect>
#include <QString>
#include <functional>

// The player's start and its program-wide values of its own: the selected display profile and
// its playlist set. The other values it shares in name with the main program (the board
// rectangle, the five settings, the playing flags) live in modMain's context.
namespace player::modCore {

struct PlayerContext {
  int DisplayProfile = 0;  // 1..4; 0 until the main window selects the first profile
  int ActiveButton = 0;    // the playlist set of the selected profile: DisplayProfile - 1
  void reset() { *this = PlayerContext(); }
};
inline PlayerContext program;
constinit inline int& DisplayProfile = program.DisplayProfile;
constinit inline int& ActiveButton = program.ActiveButton;

// kxplayer_open.ini (section SETTINGS) and kxplayer_<n>_open.ini (section BOARD).
QString SettingsPath();
QString ProfilePath(int n);
// The playlist file of playlist n of the selected profile's set: i_mp_playlist_<set>_<n>.txt.
QString PlaylistPath(int n);

// What the program sets up before its QApplication is made and right after, as the main program
// does: the X11 platform (the output window sits at absolute desktop positions), and the way web
// pages draw. On the path the main program takes, a page leaves the output window as it is; on
// OpenGL the window is made again under it with the first page, and the clip after it is never
// seen (nor any clip after an End Playlist) until the player is started again.
void BeforeApplication();
void AfterApplication();

// The start: the program folder (made when it does not exist yet), profile 1's rectangle, the
// font, the five settings (missing keys get their defaults written), then the splash, whose timer
// opens the main window. False when the program folder cannot be made: that was said, and the
// program ends.
bool Main();
// Reads "Top", "Left", "Width", "Height" of profile n into the board rectangle. A value that
// is no 16-bit number leaves its part as it was. A profile without a size that shows (no file,
// no width or height above 0) gets its first rectangle, written into its file.
void ReadProfile(int n);
// The first rectangle of profile n: a quarter of the primary screen, profile 1 top left, 2 top
// right, 3 bottom left, 4 bottom right, so two copies of the player show side by side.
QRect FirstRectangle(int n);
// The five settings of kxplayer_open.ini into memory, with their bounds.
void ReadSettings();
// Selecting display profile n (the main window's buttons 1 to 4).
void SelectProfile(int n);
// Rebuilds the output window at the current rectangle and shows it; while something plays on it,
// the window is placed there with its item instead, and the item goes on.
void ReloadDisplay();

// Whether another copy of the player runs from this program folder (the first copy holds a
// lock for its whole run). A lock that cannot be made at all is no other copy.
bool PrevInstance();
void ReleaseInstance();

// Ends the program with code: the event loop returns (also from inside a handler that lets it
// run). Tests install their own handler.
void EndProgram(int code);
void setEndHandler(std::function<void(int)> handler);
// After the event loop has returned: every window still loaded is unloaded, the newest first.
void Shutdown();

// The fixed English caption of a key the shared forms ask for.
QString Caption(const char* key);

// Registers what the shared code calls: the main window interface, the playlist owner, the
// fixed captions of the dialogs.
void init();

}  // namespace player::modCore

#pragma once
#include <QByteArray>

// What a program of ours sets up about its process before anything else runs.
namespace platform {

// Opens /dev/null on each of the standard descriptors 0, 1 and 2 that is closed. A program
// started with one of them closed hands that number to the next file or socket it opens (the
// X connection, say), and a library that reads, writes or closes "standard input" then hits
// that one instead. libmpv does close descriptor 0 when its GPU video output fails to start.
void keepStandardStreamsOpen();

// Keeps the C library's memory in two arenas (unless MALLOC_ARENA_MAX says otherwise). By default
// every new thread may get an arena of its own, up to eight per core, and a thread that ends
// leaves what it freed there: the media player's threads, made afresh with every player (the ad
// screen's, each time the board kind comes back to it), spread their memory over ever more
// arenas that nothing reuses, and the program grew by tens of MB with every ad period.
void boundMemoryArenas();
// Gives the memory the C library holds free back to the system (after a media player is gone).
void releaseFreeMemory();

// Whether the machine has a GPU device an OpenGL or Vulkan driver could use
// (/dev/dri/renderD*). Without one, OpenGL can only be a software one.
bool hasGpuDevice();

// The web engine's own flags (QTWEBENGINE_CHROMIUM_FLAGS) with ours added: the pages' script
// engine offers gc(), so that a board written every second can have its garbage collected
// once a minute (WebBrowser) instead of letting it pile up for a quarter of an hour between the
// engine's own collections. Flags the operator gave the script engine are kept as they are.
QByteArray webEngineFlags(const QByteArray& operatorFlags);
// Sets them; to be called before the web engine starts (before the application is made).
void addWebEngineFlags();

// The web engine's sandbox refuses to start for root, and the engine then ends the whole program
// at its first page, before any window or message. Run as root, the program turns the sandbox off
// (QTWEBENGINE_DISABLE_SANDBOX=1, as scripts/run.sh does) and says so on the standard error,
// unless that variable is set already. To be called before the application is made.
void allowWebEngineAsRoot();

}  // namespace platform

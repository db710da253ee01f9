#pragma once

class QWebEngineView;

// How a web view ends.
//
// The engine hands each finished frame of a page to the page's view from a thread of its own. A
// view destroyed while a frame is on its way is reached half destroyed, and the program ends
// ("pure virtual method called"): a board changed over a page that moves (a rotating sponsor
// strip, a running clock) gives such frames many times a second. So a view is hidden first,
// which stops its page drawing, and destroyed only once the frames the engine was finishing for
// it are through.
namespace platform {

// Hides the view at once and destroys it (and its page, when the page is its child or was given
// it) a moment later, from the event loop. The view leaves its parent, which may go at once; until
// it goes, its property "kxEnding" is true.
void endWebView(QWebEngineView* view);

// Destroys every view endWebView still holds, each once its moment has passed. Called as the
// event loop ends (the programs), and where views end without one running afterwards (the end
// of a test program, the player's own end after its event loop).
void endHeldWebViews();

// For a view held by a std::unique_ptr.
struct WebViewEnd {
  void operator()(QWebEngineView* view) const { endWebView(view); }
};

}  // namespace platform

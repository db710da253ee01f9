#pragma once
#include <QColor>
#include <QElapsedTimer>
#include <QJsonValue>
#include <QTimer>
#include <functional>
#include <memory>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QWidget>

class QWebEngineView;
class QImage;

namespace platform {

class SilentPage;
class PageWriter;

// The web-browser control of the board windows and the web items of playlists, over Qt WebEngine.
//
// - navigate() takes a local file path (or a URL) and always really loads it: navigating again to
//   the page that is shown reloads it from disk, bypassing every cache, because the board pages are
//   rewritten under the same name before each showing.
// - documentComplete is emitted whenever the main document has finished loading.
// - Silent: script dialogs (alert, confirm, prompt) are answered at once without showing anything.
// - The control takes no mouse or keyboard input: an operator's stray click on the stadium
//   screen never reaches the page.
// - Every local file any page of the program asks for (the page itself, whatever its markup, style
//   sheets or scripts name) must be a file (platform::isRegularFile): a FIFO, a device, a socket
//   or a folder is refused and fails to load as a missing file does, since the engine would wait
//   on a FIFO until the program's end, and hold that end.
// - Local pages load pictures and videos from any folder but reach no network; content from
//   elsewhere gets no access to local files. A control for pages from outside the program (a
//   playlist's web item, local or on the web) shows local pictures, videos and fonts, runs
//   local script files, but lets no script read a local file as data (XMLHttpRequest, fetch,
//   workers, frames, objects, modules that are not scripts). Pop-ups, clipboard, screen capture
//   and plug-ins are off. The board pages add their own content policy (see modHTML::ContentPolicyLine).
// - The control shows only the page it was told to load: any other navigation of the page (a
//   link, a script setting location.href, a form) is refused and reported by navigationRefused.
//   A page from the web may follow its server's redirects and hold frames from the web.
// - Writes go to the current document. Values reach the page as JSON data handed to a fixed
//   script, never spliced into script text; a missing element is skipped. Once a document's
//   write function has answered over the page's web channel, its writes travel there as data
//   alone and the page runs the same function each time (a script text of its own per write
//   would leave a little memory behind in the page for every new text, hour after hour); before
//   that, they go as a call of the function, and the answer brings every value written since the
//   last navigate() once more, so a write made while the document was being created is not lost.
// - A page reports to the program through the attribute data-kx-report of its root element
//   (the board pages: how many rows of their lists they show): reported() brings its value once
//   the document's channel is up and whenever it changes ("" for none). It is the page's word,
//   data only.
// - A page that is written to has its garbage collected at most once a minute (where the engine
//   offers gc(): platform::addWebEngineFlags). Every new text makes garbage of the page's layout
//   that the engine would otherwise collect only after several megabytes, a quarter of an hour
//   into a match; a page nobody writes to is left alone.
//
// Nothing here throws; a page that fails to load is recorded in Err.
class WebBrowser : public QWidget {
  Q_OBJECT
 public:
  // Whose pages the control shows: the program's own (the boards), or pages from outside the
  // program (the web items of playlists), which read no local file.
  enum class Pages { Program, Outside };
  explicit WebBrowser(QWidget* parent = nullptr, Pages pages = Pages::Program);
  ~WebBrowser() override;

  // Loads a local file (absolute path) or a URL ("about:blank", "file:///...").
  void navigate(const QString& pathOrUrl);
  QUrl url() const;

  // Test seam: each navigation waits this many ms (asked anew each time) before the engine starts
  // it, as a page on a busy machine does; nullptr: at once.
  static void setLoadDelay(std::function<int()> ms);
  // True from the end of a load until the next navigate().
  bool isLoaded() const { return loaded_; }
  // The process of the page shown ended and no page was loaded since (processEnded).
  bool pageHasEnded() const { return ended_; }

  void setSilent(bool silent) { silent_ = silent; }
  bool silent() const { return silent_; }

  // innerHTML of the first element that document.getElementsByName(name) returns.
  void setInnerHTMLByName(const QString& name, const QString& html);
  // Several such writes in one go, in order: (name, html) pairs. Each is skipped on its own
  // when its element is missing, and an element that already holds exactly that markup is left
  // alone, so a live copy that repeats unchanged values costs the page no relayout. The write
  // function is put into every document once, as it is created: the call carries only data.
  void setInnerHTMLByName(const QList<QPair<QString, QString>>& writes);
  // style.cssText of the element with that id.
  void setStyleTextById(const QString& id, const QString& cssText);

  // Runs a fixed script with one JSON value bound to the name "args". The script text must
  // be a constant of the caller: every variable part travels in args.
  void runWithArgs(const QString& script, const QJsonValue& args);

  // Runs a fixed script with args and returns at once; answer gets its result from the event
  // loop (not when the page is left before it answers, or the control is gone).
  void evaluateThen(const QString& script, const QJsonValue& args, std::function<void(const QVariant&)> answer);

  // Reads for tests and tools, which wait (letting the event loop run) for the answer: defined in
  // tests/support/web, which no program links, so the program never waits in a loop of its own.
  // A fixed script with args and its result; an empty QVariant when the page does not answer
  // in time.
  QVariant evaluate(const QString& script, const QJsonValue& args = QJsonValue(), int timeoutMs = 5000);
  // innerHTML of the first element of that name; a null QString when there is none.
  QString innerHTMLByName(const QString& name, int timeoutMs = 5000);
  QString styleTextById(const QString& id, int timeoutMs = 5000);

  // Holds the entrances of every document from now on: its root carries data-kx-hold from the
  // moment its markup is read until releaseEntrances(), and the board pages start their
  // entrances then (kx_enter.js). A page seen from the start never knows of it.
  void holdEntrances();
  bool holdsEntrances() const { return holds_; }
  void releaseEntrances();
  // Asks the current document whether it is ready to be seen: fonts and pictures loaded, what
  // was written before the question fitted and drawn. pageReady brings the answer with the
  // number returned here; a document that is left or never drawn does not answer.
  int askReady();
  // Where the current document stands in its answer (the step it waits for, whether it is
  // visible and loaded), for the log of a page that is not ready in time. Nothing comes from a
  // document that does not run its scripts.
  void tellReadyStep(std::function<void(const QString&)> answer);

  // Waits (letting the event loop run) until a load has completed. False on time-out, and when
  // the control is closed meanwhile. For tests and tools (tests/support/web): the program itself
  // goes on from the document-complete event. (Beside a busy process on every core a load took
  // more than 10 s.)
  bool waitForLoaded(int timeoutMs = 30000);

  // What the control shows, rendered into an image of its size.
  QImage snapshot();
  // Has the view draw the page's latest frame now into its own picture (the one its window
  // shows), and returns that frame. A view that was covered (by a still, by another window) keeps
  // the frame it drew last until its next paint, which may come frames after it is uncovered.
  QImage drawLatestFrame();

  // Makes sure the view's own picture has caught up with the page: the page draws a mark in its
  // top-left pixel, and once the view's picture shows it the mark goes; latestFrameDrawn comes
  // when the picture no longer shows it, so it holds a frame drawn after everything the page did
  // before the call. (A page that answered ready had drawn its frame, but the engine's frame may
  // reach the view's picture hundreds of milliseconds later on a busy machine.) The mark shows
  // only while something covers the view. Within five seconds latestFrameDrawn comes
  // anyway, for a view whose picture cannot be read.
  void confirmLatestFrame();

  QWebEngineView* view() const { return view_; }

  // How many scripts the control has sent to its pages so far (writes and runs, not reads).
  int scriptsSent() const { return scriptsSent_; }

  // A page from outside the program may take at most this much memory (its renderer's resident
  // memory, in MB): one past it is ended (pageEnded), whatever it does, so that no page of a
  // playlist takes the machine's memory from the boards and the match.
  static constexpr qint64 MostPageMb = 768;
  // Test seam: the bound in MB for the controls made from now on; 0 puts MostPageMb back.
  static void setMostPageMb(qint64 mb);
  // The process that draws the current page (0 while there is none).
  qint64 rendererPid() const;

 signals:
  // The main document finished loading (ok is false when the load failed).
  void documentComplete(const QUrl& url, bool ok);
  // The page tried to go to url, which is not the page the control was told to load.
  void navigationRefused(const QUrl& url);
  // The page's report (see above) is value.
  void reported(const QString& value);
  // The load of url failed (a missing file, a refused request); a load that a later navigation
  // stopped is no failure.
  void loadFailed(const QUrl& url);
  // The document answered askReady's question number question: it is ready to be seen.
  void pageReady(int question);
  // See confirmLatestFrame.
  void latestFrameDrawn();
  // The process that ran the page ended (it crashed, or the system ended it): the page shows no
  // more of what is written to it until it is loaded again.
  void processEnded();
  // The page of url from outside the program took mb MB of memory, past MostPageMb: its
  // renderer was ended (or, where it drew another control's page too, the page dropped). The
  // control shows nothing of it any more.
  void pageEnded(const QUrl& url, qint64 mb);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWebEngineView* view_ = nullptr;
  SilentPage* page_ = nullptr;
  QUrl target_;  // the page navigate() was told to load
  bool silent_ = true;
  bool loaded_ = false;
  bool ended_ = false;
  // Held while the control is whole: an answer of the page that comes as the control goes finds
  // it gone (a QPointer still held the half-destroyed control then).
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  int scriptsSent_ = 0;
  qint64 lastCollectMs_ = -1;  // Clock::monotonicMs() of the last collection (or first write)
  PageWriter* writer_ = nullptr;
  QString writerSource_;  // the write and ready functions and the channel's listener, given every document
  bool channelReady_ = false;  // the document's write function listens on the channel
  bool holds_ = false;         // documents hold their entrances until released
  int readyQuestions_ = 0;
  quint64 navigations_ = 0;  // a delayed load starts only when no navigation came after it
  void startLoad(const QUrl& target);
  // Every value written since navigate(), latest per name, in the order first written.
  QList<QPair<QString, QString>> written_;

  void remember(const QList<QPair<QString, QString>>& writes);
  void channelAnswered();

  void collectIfDue();

  // confirmLatestFrame: the mark's colour, whether the view's picture showed it, and the watch.
  QColor mark_;
  bool markSeen_ = false;
  QTimer* markWatch_ = nullptr;
  QElapsedTimer markSince_;
  void watchMark();

  // The memory of an outside page's renderer, looked at twice a second while it has a page.
  QTimer* memoryWatch_ = nullptr;
  qint64 mostPageMb_ = MostPageMb;
  void watchMemory();

  friend class SilentPage;
  friend class PageWriter;
};

// The script text that runWithArgs sends: the fixed script wrapped in a function whose only
// parameter, args, receives the JSON-encoded value. Exposed for tests of the encoding.
QString scriptWithArgs(const QString& script, const QJsonValue& args);

}  // namespace platform

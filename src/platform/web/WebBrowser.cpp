#include "platform/web/WebBrowser.h"
#include "platform/web/WebViewEnd.h"

#include <algorithm>
#include <csignal>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QCoreApplication>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QResizeEvent>
#include <QTimer>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Err.h"
#include "platform/RegularFile.h"

namespace platform {

namespace {


// Our scripts run in their own world: they share the document with the page's scripts but
// not its globals, so a page cannot redefine what a write does.
constexpr quint32 kWorld = QWebEngineScript::ApplicationWorld;

// The write function every document gets once, when it is created: a write then sends only its
// data. Pairs of name and markup, flat; an element that already holds exactly that markup is
// left alone, so the page does no relayout for an unchanged value.
const char* const kWriteFunction =
    "var kxWrite=function(w){for(var i=0;i+1<w.length;i+=2){var e=document.getElementsByName(w[i])[0];"
    "if(e&&e.innerHTML!==w[i+1])e.innerHTML=w[i+1];}};";

// A picture a page waits for: an img whose data-kx-picture names a file still being made (the
// copy of a large picture at the size its board shows it) shows its placeholder until the file is
// there, then takes it, looked for four times a second while any img waits (two minutes at most:
// a copy that could not be made never comes). The look asks for the file by an address of its own
// each time, so no answer of an earlier look is taken from a cache.
const char* const kPictureWait =
    "(function(){var timer=null,look=function(){var waiting=0;"
    "document.querySelectorAll('img[data-kx-picture]').forEach(function(i){var u=i.getAttribute('data-kx-picture');"
    "if(i.kxFor!==u){i.kxFor=u;i.kxSince=Date.now();}"
    "if(Date.now()-i.kxSince>120000){i.removeAttribute('data-kx-picture');return;}"
    "++waiting;if(i.kxTrying===u)return;i.kxTrying=u;var p=new Image();"
    "p.onload=function(){if(i.getAttribute('data-kx-picture')===u){i.removeAttribute('data-kx-picture');i.src=p.src;}};"
    "p.onerror=function(){if(i.kxTrying===u)i.kxTrying=null;};p.src=u+'?kx='+Date.now();});"
    "if(!waiting&&timer){clearInterval(timer);timer=null;}else if(waiting&&!timer)timer=setInterval(look,250);};"
    "var start=function(){look();new MutationObserver(function(){if(!timer)look();})"
    ".observe(document.documentElement,{childList:true,subtree:true,attributes:true,attributeFilter:['data-kx-picture']});};"
    "if(document.readyState==='loading')document.addEventListener('DOMContentLoaded',start);else start();})();";

// A page written to collects its garbage this often. The collection waits for the page's idle
// time, so it does not hold up the frame of a write.
constexpr qint64 kCollectEveryMs = 60 * 1000;
const char* const kCollect = "self.gc&&requestIdleCallback(function(){gc();},{timeout:5000});";

// Once the document's channel is up, the write function listens to the writer's writes and tells
// the control so (qwebchannel.js comes first in the same script); the page's report (the
// attribute data-kx-report of its root) goes to the control as it is and whenever it changes.
// Whether the document is ready to be seen: its fonts and pictures loaded, what was written
// before the question laid out and fitted (the page's own fitting runs on the next frame after a
// change), a page whose entrances were let go showing the first of them (data-kx-entering gone:
// before it the page shows only its background), and the frame after that drawn. The first
// entrance is waited for however late a busy machine begins it; the window bounds the wait (a
// page that never begins it is not shown). The answer goes over the channel once it is up.
const char* const kReadyFunction =
    "var kxTell=null,kxTold=[],kxStep='';"
    "var kxReady=function(t){var at=function(s){return function(){kxStep=s+' (question '+t+')';};};"
    "var say=function(){at(kxTell?'answered':'answered, the channel not up')();if(kxTell)kxTell(t);else kxTold.push(t);};"
    "var frames=function(n){at(n+' frames to draw')();if(n<=0)say();else requestAnimationFrame(function(){frames(n-1);});};"
    "var fonts=function(){if(document.body)void document.body.offsetHeight;"
    "return document.fonts?document.fonts.ready:Promise.resolve();};"
    "var pictures=function(){return Promise.all(Array.prototype.map.call(document.images,"
    "function(i){return i.decode().catch(function(){});}));};"
    "var entered=function(){var r=document.documentElement;return new Promise(function(done){"
    "var o=new MutationObserver(function(){check();}),check=function(){if(r.hasAttribute('data-kx-hold')||"
    "!r.hasAttribute('data-kx-entering')){o.disconnect();done();}};"
    "o.observe(r,{attributes:true,attributeFilter:['data-kx-hold','data-kx-entering']});check();});};"
    "at('fonts')();fonts().then(at('pictures')).then(pictures).then(at('fonts again')).then(fonts)"
    ".then(at('first entrance')).then(entered).then(function(){frames(3);},function(){frames(3);});};";

// A held document marks its root with data-kx-hold before its own scripts start it: the board
// pages' entrances (kx_enter.js) wait until the mark is taken away, when the page is shown.
const char* const kHold =
    "document.addEventListener('DOMContentLoaded',function(){"
    "document.documentElement.setAttribute('data-kx-hold','');},true);";
const char* const kRelease = "if(document.documentElement)document.documentElement.removeAttribute('data-kx-hold');";

const char* const kListen =
    "new QWebChannel(qt.webChannelTransport,function(c){var k=c.objects.kxWriter;"
    "k.write.connect(kxWrite);k.listening();"
    "kxTell=function(t){k.ready(t);};kxTold.forEach(kxTell);kxTold=[];"
    "var r=document.documentElement,said=null,say=function(){var v=r.getAttribute('data-kx-report')||'';"
    "if(v!==said){said=v;k.report(v);}};"
    "new MutationObserver(say).observe(r,{attributes:true,attributeFilter:['data-kx-report']});say();});";

QString channelLibrary() {
  QFile f(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QUrl toUrl(const QString& pathOrUrl) {
  if (pathOrUrl.isEmpty()) return QUrl(QStringLiteral("about:blank"));
  // An absolute local path (also one with Windows separators written by older code).
  QString p = pathOrUrl;
  if (p.startsWith('/') || QFileInfo(p).isAbsolute()) return QUrl::fromLocalFile(QFileInfo(p).absoluteFilePath());
  const QUrl url(pathOrUrl);
  if (url.isValid() && !url.scheme().isEmpty()) return url;
  return QUrl::fromLocalFile(QFileInfo(p).absoluteFilePath());
}

// The same document, whatever the encoding of its address or its fragment.
bool samePage(const QUrl& a, const QUrl& b) {
  const auto plain = [](const QUrl& u) {
    const QUrl n = u.adjusted(QUrl::RemoveFragment | QUrl::NormalizePathSegments);
    return QStringList{n.scheme().toLower(), n.host(QUrl::FullyDecoded).toLower(), QString::number(n.port()),
                       n.path(QUrl::FullyDecoded), n.query(QUrl::FullyDecoded)};
  };
  return plain(a) == plain(b);
}

// Every local file a page asks for (the page itself, and whatever its markup, style sheets or
// scripts name: pictures, videos, fonts, style sheets, scripts) is first checked to be a file,
// by the one check of the program's readers. The engine opens such a file on a thread of its
// own: a FIFO there waits for a writer until the program's end, and holds that end; a device
// such as /dev/zero is read without end. Refused, the request fails as a missing file does.
// Set on the profile, so it holds for every page of the program, whoever made its view.
class RegularFileGuard : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const QUrl& url = info.requestUrl();
    if (url.isLocalFile() && !isRegularFile(url.toLocalFile())) info.block(true);
  }
};

void guardLocalFiles() {
  QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
  static QPointer<QWebEngineProfile> guarded;
  if (guarded == profile) return;
  profile->setUrlRequestInterceptor(new RegularFileGuard(profile));
  guarded = profile;
}

// What a page from outside the program may load of the local files: what it shows as it is
// (pictures, videos, sound, fonts, style sheets) and scripts, never a file as data that a
// script reads (XMLHttpRequest, fetch, workers, frames, objects, JSON modules...). The engine
// cannot keep local pages from reading local files without keeping them from showing them too.
class LocalFileGuard : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    if (!info.requestUrl().isLocalFile()) return;
    switch (info.resourceType()) {
      case QWebEngineUrlRequestInfo::ResourceTypeMainFrame:  // the navigation guard decides
      case QWebEngineUrlRequestInfo::ResourceTypeImage:
      case QWebEngineUrlRequestInfo::ResourceTypeMedia:
      case QWebEngineUrlRequestInfo::ResourceTypeFontResource:
      case QWebEngineUrlRequestInfo::ResourceTypeFavicon:
      case QWebEngineUrlRequestInfo::ResourceTypeStylesheet:  // only real style sheets apply
        return;
      case QWebEngineUrlRequestInfo::ResourceTypeScript: {
        // A script file runs; any other file asked for as a script (a JSON module) is data.
        const QString file = info.requestUrl().fileName().toLower();
        if (file.endsWith(QLatin1String(".js")) || file.endsWith(QLatin1String(".mjs"))) return;
        break;
      }
      default:
        break;
    }
    info.block(true);
  }
};

}  // namespace

// An array as a script literal.
static QString arrayLiteral(const QJsonArray& array) {
  QString json = QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
  // JSON allows these two line separators inside texts; older script engines do not.
  json.replace(QChar(0x2028), QStringLiteral("\\u2028")).replace(QChar(0x2029), QStringLiteral("\\u2029"));
  return json;
}

QString scriptWithArgs(const QString& script, const QJsonValue& args) {
  // Wrap the value in an array so that any JSON value (also a bare text) is a valid document.
  return QStringLiteral("(function(args){") + script + QStringLiteral("})(") + arrayLiteral(QJsonArray{args}) +
         QStringLiteral("[0]);");
}

// What the page's write function listens to on the web channel: writes, as pairs of name and
// markup, flat. Its slots are the document's word that it listens, and its report.
class PageWriter : public QObject {
  Q_OBJECT
 public:
  explicit PageWriter(WebBrowser* owner) : QObject(owner), owner_(owner) {}

 signals:
  void write(const QJsonArray& pairs);

 public slots:
  void listening() { owner_->channelAnswered(); }
  // (A report of the document before, on its way while the next one loads, is dropped.)
  void report(const QString& value) {
    if (owner_->channelReady_) emit owner_->reported(value);
  }
  // The document's answer to askReady (the question's number); one of a document before is dropped.
  void ready(int question) {
    if (owner_->channelReady_) emit owner_->pageReady(question);
  }

 private:
  WebBrowser* owner_;
};

// The page of the control: script dialogs are answered silently or through the program's
// dialog seam, and console output stays out of the program's output.
class SilentPage : public QWebEnginePage {
 public:
  SilentPage(WebBrowser* owner) : QWebEnginePage(owner), owner_(owner) {}

 protected:
  // The page outlives its control for a moment (endWebView): without it, it is silent and stays.
  bool silent() const { return !owner_ || owner_->silent(); }

  void javaScriptAlert(const QUrl&, const QString& msg) override {
    if (!silent()) Dialogs::msgBox(msg, Dialogs::vbOKOnly);
  }
  bool javaScriptConfirm(const QUrl&, const QString& msg) override {
    if (silent()) return false;
    return Dialogs::msgBox(msg, Dialogs::vbOKCancel) == Dialogs::vbOK;
  }
  bool javaScriptPrompt(const QUrl&, const QString& msg, const QString& defaultValue, QString* result) override {
    if (silent()) return false;
    const QString typed = Dialogs::inputBox(msg, QString(), defaultValue);
    if (typed.isEmpty()) return false;
    *result = typed;
    return true;
  }
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}

  // The control shows the page it was told to load and nothing else: a page that tries to go
  // elsewhere (a link, a script setting its location, a form) stays where it is. A page from the
  // web may be redirected by its server and may hold frames of the web; a local page holds none.
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    if (!owner_) return false;
    const QUrl& target = owner_->target_;
    const bool web = target.scheme() == QLatin1String("http") || target.scheme() == QLatin1String("https");
    const bool toWeb = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    bool accept = false;
    if (!isMainFrame)
      accept = web && toWeb;
    else if (samePage(url, target))
      accept = true;
    else
      accept = web && toWeb && type == NavigationTypeRedirect;
    if (!accept) emit owner_->navigationRefused(url);
    return accept;
  }

 private:
  QPointer<WebBrowser> owner_;
};

namespace {
qint64 g_mostPageMb = 0;  // the test seam's bound; 0: WebBrowser::MostPageMb

// Every control there is: one whose renderer draws another's page too is not ended with it.
QList<WebBrowser*>& liveBrowsers() {
  static QList<WebBrowser*> browsers;
  return browsers;
}
}  // namespace

WebBrowser::WebBrowser(QWidget* parent, Pages pages) : QWidget(parent) {
  view_ = new QWebEngineView(this);
  guardLocalFiles();
  page_ = new SilentPage(this);
  view_->setPage(page_);
  view_->setContextMenuPolicy(Qt::NoContextMenu);
  view_->setGeometry(rect());

  QWebEngineSettings* s = page_->settings();
  s->setAttribute(QWebEngineSettings::ShowScrollBars, false);
  s->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);   // background videos
  // Local pages show logos and videos from any folder (navigate() turns this off for anything
  // that is not a local file; a page from outside the program reads none of them as data, see
  // LocalFileGuard); no page reaches the network from a local file.
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
  s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
  // Nothing a page shows on the stadium screen opens windows, reads the clipboard, captures the
  // screen, runs plug-ins or leaks pings.
  s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
  s->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
  s->setAttribute(QWebEngineSettings::AllowWindowActivationFromJavaScript, false);
  s->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
  s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
  s->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
  s->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
  s->setAttribute(QWebEngineSettings::AllowGeolocationOnInsecureOrigins, false);
  s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
  s->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
  page_->setBackgroundColor(Qt::black);
  if (pages == Pages::Outside) {
    page_->setUrlRequestInterceptor(new LocalFileGuard(page_));
    // A page from outside may take any memory (a script that piles it up): past a bound, it goes.
    mostPageMb_ = g_mostPageMb > 0 ? g_mostPageMb : MostPageMb;
    memoryWatch_ = new QTimer(this);
    memoryWatch_->setInterval(500);
    connect(memoryWatch_, &QTimer::timeout, this, &WebBrowser::watchMemory);
  }
  liveBrowsers().append(this);

  QWebEngineScript writer;
  writer.setName(QStringLiteral("kxWrite"));
  writer.setInjectionPoint(QWebEngineScript::DocumentCreation);
  writer.setWorldId(kWorld);
  writer.setRunsOnSubFrames(false);
  const QString library = channelLibrary();
  writerSource_ = QString::fromLatin1(kWriteFunction) + QString::fromLatin1(kReadyFunction) + QString::fromLatin1(kPictureWait) +
                  (library.isEmpty() ? QString() : library + QLatin1Char('\n') + QString::fromLatin1(kListen));
  writer.setSourceCode(writerSource_);
  page_->scripts().insert(writer);
  writer_ = new PageWriter(this);
  auto* channel = new QWebChannel(this);
  channel->registerObject(QStringLiteral("kxWriter"), writer_);
  page_->setWebChannel(channel, kWorld);

  // No input reaches the page: the whole control is disabled, like a disabled container, and
  // takes no focus. Scripts, timers and animations of the page run on regardless.
  setEnabled(false);
  setFocusPolicy(Qt::NoFocus);
  view_->setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);

  connect(view_, &QWebEngineView::loadStarted, this, [this] {
    loaded_ = false;
    ended_ = false;
    channelReady_ = false;
  });
  connect(page_, &QWebEnginePage::renderProcessTerminated, this,
          [this](QWebEnginePage::RenderProcessTerminationStatus status, int code) {
            qWarning("The process of a page ended (status %d, code %d): %s", int(status), code,
                     qUtf8Printable(target_.toString()));
            ended_ = true;
            channelReady_ = false;
            emit processEnded();
          });
  // A load that failed (not one that another navigation stopped).
  connect(page_, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
    if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus) emit loadFailed(info.url());
  });
  connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
    loaded_ = true;
    if (!ok) Err::raise(Err::PageNotLoaded, view_->url().toString());
    emit documentComplete(view_->url(), ok);
  });
}

WebBrowser::~WebBrowser() {
  // The page gives its pending answers (empty) as it goes, after this control has stopped being
  // one: nobody who asked may hear them.
  alive_.reset();
  liveBrowsers().removeAll(this);
  // The view and its page outlive the control for a moment (endWebView), and the page's channel
  // with them (a page whose channel was taken away ended the program as it went on loading); the
  // writer goes with the control.
  QWebChannel* channel = page_->webChannel();
  channel->deregisterObject(writer_);
  channel->setParent(page_);
  endWebView(view_);
}

namespace {

// The resident memory of a process, in MB; -1 when it cannot be read (it has gone).
qint64 residentMb(qint64 pid) {
  QFile statm(QStringLiteral("/proc/%1/statm").arg(pid));
  if (!statm.open(QIODevice::ReadOnly)) return -1;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  if (fields.size() < 2) return -1;
  return fields[1].toLongLong() * ::sysconf(_SC_PAGESIZE) / (1024 * 1024);
}
}  // namespace

void WebBrowser::setMostPageMb(qint64 mb) { g_mostPageMb = mb; }

qint64 WebBrowser::rendererPid() const { return page_->renderProcessPid(); }

void WebBrowser::watchMemory() {
  const qint64 pid = page_->renderProcessPid();
  if (pid <= 0 || target_.isEmpty() || target_ == QUrl(QStringLiteral("about:blank"))) return;
  const qint64 mb = residentMb(pid);
  if (mb <= mostPageMb_) return;
  const QUrl url = target_;
  // The engine may draw the pages of several controls in one process (the boards'): such a
  // process is left, and only this control's page is dropped.
  const auto& browsers = liveBrowsers();
  const bool shared = std::any_of(browsers.cbegin(), browsers.cend(),
                                  [&](const WebBrowser* b) { return b != this && b && b->rendererPid() == pid; });
  qWarning("The web page %s took %lld MB of memory, more than the %lld MB a page may take: it is ended",
           qUtf8Printable(url.toString()), mb, mostPageMb_);
  if (shared) {
    navigate(QStringLiteral("about:blank"));
  } else {
    ::kill(pid_t(pid), SIGKILL);
    target_ = QUrl(QStringLiteral("about:blank"));
    memoryWatch_->stop();
  }
  emit pageEnded(url, mb);
}

namespace {
std::function<int()> loadDelay;
}

void WebBrowser::setLoadDelay(std::function<int()> ms) { loadDelay = std::move(ms); }

void WebBrowser::navigate(const QString& pathOrUrl) {
  const QUrl target = toUrl(pathOrUrl);
  target_ = target;
  loaded_ = false;
  // Writes from here on are for the new document.
  channelReady_ = false;
  written_.clear();
  const quint64 navigation = ++navigations_;
  const int delay = loadDelay ? loadDelay() : 0;
  if (delay <= 0) {
    startLoad(target);
    return;
  }
  QTimer::singleShot(delay, this, [this, target, navigation] {
    if (navigation == navigations_) startLoad(target);
  });
}

void WebBrowser::startLoad(const QUrl& target) {
  // Watched while it holds a page (a page runs on out of sight too); a blank one wakes nothing.
  if (memoryWatch_) {
    if (target.isEmpty() || target == QUrl(QStringLiteral("about:blank"))) memoryWatch_->stop();
    else if (!memoryWatch_->isActive()) memoryWatch_->start();
  }
  // Content from elsewhere (a web item of a playlist) gets no access to local files.
  page_->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, target.isLocalFile());
  // The same address again means the file was rewritten: reload it from disk, style sheets
  // and pictures included, instead of letting the engine treat it as a same-page navigation.
  if (target == view_->url() && !target.isEmpty())
    page_->triggerAction(QWebEnginePage::ReloadAndBypassCache);
  else
    view_->load(target);
}

QUrl WebBrowser::url() const { return view_->url(); }

static QJsonArray flatPairs(const QList<QPair<QString, QString>>& writes) {
  QJsonArray flat;
  for (const auto& [name, html] : writes) flat << name << html;
  return flat;
}

void WebBrowser::holdEntrances() {
  if (holds_) return;
  holds_ = true;
  QWebEngineScript hold;
  hold.setName(QStringLiteral("kxHold"));
  hold.setInjectionPoint(QWebEngineScript::DocumentCreation);
  hold.setWorldId(kWorld);
  hold.setRunsOnSubFrames(false);
  hold.setSourceCode(QString::fromLatin1(kHold));
  page_->scripts().insert(hold);
}

void WebBrowser::releaseEntrances() { page_->runJavaScript(QString::fromLatin1(kRelease), kWorld); }

int WebBrowser::askReady() {
  const int question = ++readyQuestions_;
  // The document's fill goes with the question, in the same script: writes sent over the channel
  // may reach the document after a script sent later, and it would answer ready without its texts.
  // A document the engine created without the scripts it gives every document (seen on a busy
  // machine: the page loaded, but never asked, its board refused after its time to be ready)
  // gets them first.
  page_->runJavaScript(QStringLiteral("if(!self.kxReady){") + writerSource_ + QStringLiteral("\n}") +
                           QStringLiteral("self.kxWrite&&kxWrite(") + arrayLiteral(flatPairs(written_)) +
                           QStringLiteral(");self.kxReady&&kxReady(") + QString::number(question) +
                           QStringLiteral(");"),
                       kWorld);
  return question;
}

void WebBrowser::tellReadyStep(std::function<void(const QString&)> answer) {
  evaluateThen(QStringLiteral("return (self.kxStep||'not asked')+', '+document.visibilityState+', '+document.readyState;"),
               QJsonValue(), [answer = std::move(answer)](const QVariant& step) { answer(step.toString()); });
}

void WebBrowser::collectIfDue() {
  const qint64 now = Clock::monotonicMs();
  if (lastCollectMs_ < 0) lastCollectMs_ = now;
  if (now - lastCollectMs_ < kCollectEveryMs) return;
  lastCollectMs_ = now;
  page_->runJavaScript(QString::fromLatin1(kCollect), kWorld);
}

void WebBrowser::runWithArgs(const QString& script, const QJsonValue& args) {
  ++scriptsSent_;
  page_->runJavaScript(scriptWithArgs(script, args), kWorld);
  collectIfDue();
}

void WebBrowser::setInnerHTMLByName(const QString& name, const QString& html) {
  setInnerHTMLByName(QList<QPair<QString, QString>>{{name, html}});
}

void WebBrowser::remember(const QList<QPair<QString, QString>>& writes) {
  for (const auto& w : writes) {
    auto same = std::find_if(written_.begin(), written_.end(), [&](const auto& k) { return k.first == w.first; });
    if (same != written_.end()) same->second = w.second;
    else written_.append(w);
  }
}

void WebBrowser::channelAnswered() {
  channelReady_ = true;
  // What was written before the document listened may have come before its write function.
  if (!written_.isEmpty()) emit writer_->write(flatPairs(written_));
}

void WebBrowser::setInnerHTMLByName(const QList<QPair<QString, QString>>& writes) {
  if (writes.isEmpty()) return;
  remember(writes);
  ++scriptsSent_;
  if (channelReady_) {
    emit writer_->write(flatPairs(writes));
  } else {
    // A document still being created may not have the function yet: its answer on the channel
    // brings the writes again.
    page_->runJavaScript(QStringLiteral("self.kxWrite&&kxWrite(") + arrayLiteral(flatPairs(writes)) + QLatin1Char(')'),
                         kWorld);
  }
  collectIfDue();
}

void WebBrowser::setStyleTextById(const QString& id, const QString& cssText) {
  runWithArgs(QStringLiteral("var e=document.getElementById(args[0]);if(e)e.style.cssText=args[1];"),
              QJsonArray{id, cssText});
}

void WebBrowser::evaluateThen(const QString& script, const QJsonValue& args,
                              std::function<void(const QVariant&)> answer) {
  const std::weak_ptr<bool> alive = alive_;
  page_->runJavaScript(scriptWithArgs(script, args), kWorld, [alive, answer = std::move(answer)](const QVariant& v) {
    if (!alive.expired()) answer(v);
  });
}

QImage WebBrowser::snapshot() { return view_->grab().toImage(); }

QImage WebBrowser::drawLatestFrame() {
  // The view draws through a Qt Quick widget, which takes the engine's latest frame when it
  // renders its scene. Through OpenGL, rendering into the widget's own picture and reading it back
  // is one call.
  auto* quick = view_->findChild<QQuickWidget*>();
  if (!quick) return view_->grab().toImage();
  if (quick->quickWindow()->rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
    return quick->grabFramebuffer();
  // In software the widget renders into its own picture on a timer of its own, a while after each
  // frame (a plain grab repaints the frame it rendered last), and a grab of its scene renders into
  // a picture apart and counts the frame drawn: the widget's own picture, the one the window
  // shows, then kept the frame before until the page changed again. It renders now, as it does
  // when resized, and its own picture is read. Rendered so, it is not marked for a paint: the
  // window's next paint left the view's area out, and a window raised then came up with that part
  // of the screen as it was (the board before). It is marked, so that paint takes the new frame.
  QResizeEvent now(quick->size(), quick->size());
  QCoreApplication::sendEvent(quick, &now);
  quick->update();
  return view_->grab().toImage();
}

namespace {

// The pixel the view's picture shows at its top left.
QColor topLeftPixel(QWidget* view) { return view->grab(QRect(0, 0, 1, 1)).toImage().pixelColor(0, 0); }

bool nearColour(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= 24 && std::abs(a.green() - b.green()) <= 24 && std::abs(a.blue() - b.blue()) <= 24;
}

int colourDistance(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

const int kMarkBoundMs = 5000;
const char* const kUnmark = "(function(){var m=document.querySelector('kx-mark');if(m)m.remove();})();";

}  // namespace

void WebBrowser::confirmLatestFrame() {
  if (!markWatch_) {
    markWatch_ = new QTimer(this);
    markWatch_->setInterval(10);
    connect(markWatch_, &QTimer::timeout, this, &WebBrowser::watchMark);
  }
  // Of two colours no page is likely to show there, the one farther from what the picture shows.
  const QColor now = topLeftPixel(view_);
  const QColor a(13, 251, 127), b(242, 4, 128);
  mark_ = colourDistance(now, a) >= colourDistance(now, b) ? a : b;
  markSeen_ = false;
  markSince_.start();
  page_->runJavaScript(QStringLiteral("(function(){var m=document.querySelector('kx-mark');if(!m){"
                                      "m=document.createElement('kx-mark');m.style.cssText='display:block;position:fixed;"
                                      "left:0;top:0;width:1px;height:1px;margin:0;padding:0;border:0;"
                                      "z-index:2147483647;pointer-events:none';"
                                      "(document.documentElement||document).appendChild(m);}"
                                      "m.style.background='%1';})();")
                           .arg(mark_.name()),
                       kWorld);
  markWatch_->start();
}

void WebBrowser::watchMark() {
  const bool late = markSince_.elapsed() > kMarkBoundMs;
  const bool showsMark = nearColour(topLeftPixel(view_), mark_);
  if (!late) {
    if (!markSeen_ && showsMark) {
      markSeen_ = true;
      page_->runJavaScript(QString::fromLatin1(kUnmark), kWorld);
    }
    if (!markSeen_ || showsMark) return;
  } else {
    page_->runJavaScript(QString::fromLatin1(kUnmark), kWorld);
  }
  markWatch_->stop();
  emit latestFrameDrawn();
}

void WebBrowser::resizeEvent(QResizeEvent* event) {
  view_->setGeometry(0, 0, event->size().width(), event->size().height());
  QWidget::resizeEvent(event);
}

}  // namespace platform

#include "WebBrowser.moc"

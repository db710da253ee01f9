#pragma once
#include <QString>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "foundation/modDatabase.h"
#include "platform/database/Database.h"
#include "platform/web/WebBrowser.h"
#include "support/WaitUntil.h"

// What the tests that load board pages in the web engine share.

// A script that runs in every document a browser loads, from its very start, beside the page's
// own scripts (the browser control reads the page from a world of its own, which sees only the
// document: what a script notes goes into the document).
inline QWebEngineScript pageStartScript(const QString& source) {
  QWebEngineScript script;
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setSourceCode(source);
  return script;
}

// Notes every script error and content-policy refusal of a page in an attribute of the document.
inline QWebEngineScript errorCollector() {
  return pageStartScript(QStringLiteral(
      "window.addEventListener('error', function (e) {"
      "  var root = document.documentElement;"
      "  root.setAttribute('data-errors', (root.getAttribute('data-errors') || '') + e.message + ' ' + e.filename + ':' + e.lineno + '\\n');"
      "});"
      // A script of the page that its content policy refused counts as an error too.
      "document.addEventListener('securitypolicyviolation', function (e) {"
      "  var root = document.documentElement;"
      "  root.setAttribute('data-errors', (root.getAttribute('data-errors') || '') + 'refused ' + e.violatedDirective + ' ' + e.blockedURI + ' ' + e.sourceFile + ':' + e.lineNumber + '\\n');"
      "});"));
}

// Makes the entrances of a page script finish at once: the board is measured at rest. It runs
// before the page's ready handler, which jQuery registers later.
inline QWebEngineScript entrancesAtOnce() {
  return pageStartScript(QStringLiteral(
      "document.addEventListener('DOMContentLoaded', function () {"
      "  if (window.jQuery && jQuery.Velocity) jQuery.Velocity.mock = true;"
      "});"));
}

// Lays a page out and runs it as it is, but paints none of it: its root clipped to nothing by a
// style sheet of its own, which no element, style or rectangle of the page shows (clip-path makes no
// box and moves none). For the tests that measure where a page puts its texts: the engine then
// draws no picture of a board of thousands of pixels frame after frame while it fits (a fifth of
// such a test's time).
inline QWebEngineScript paintsNothing() {
  return pageStartScript(QStringLiteral(
      "(function () {"
      "  var sheet = new CSSStyleSheet();"
      "  sheet.replaceSync(':root { clip-path: inset(50%) !important; }');"
      "  document.adoptedStyleSheets = document.adoptedStyleSheets.concat([sheet]);"
      "})();"));
}

// Tells a test when its page is at rest: a request on the root (data-kx-settle="n") is answered
// (data-kx-settled="n", and the document's title "kx-settled:n", which the browser signals: the
// test need not ask the page again and again) once the page has loaded with its fonts and
// pictures, no animation runs and no fit is to come, for two frames running (a fit in one frame
// may resize a box, which asks for another in the next). A root marked data-kx-fit-now is given
// the fitting script, for a page loaded without it whose design was measured first. It looks at
// the page only while a request waits: a look every frame besides asks the page for frames of its
// own all the time, each drawn, on a board of thousands of pixels, at a cost to the whole machine.
inline QWebEngineScript restWatcher() {
  return pageStartScript(QStringLiteral(
      "(function () {"
      "  var quiet = 0, asked = null, added = false, ahead = false;"
      "  function still() {"
      "    if (document.readyState !== 'complete') return false;"
      "    if (document.fonts && document.fonts.status !== 'loaded') return false;"
      "    for (var i = 0; i < document.images.length; ++i) if (!document.images[i].complete) return false;"
      "    if (window.jQuery && jQuery.Velocity && jQuery.Velocity.State && jQuery.Velocity.State.isTicking) return false;"
      "    if (added && !window.kxFit) return false;"
      "    return !(window.kxFit && window.kxFit.busy && window.kxFit.busy());"
      "  }"
      "  function look() {"
      "    if (!ahead) { ahead = true; requestAnimationFrame(tick); }"
      "  }"
      "  function tick() {"
      "    ahead = false;"
      "    var root = document.documentElement, want = root && root.getAttribute('data-kx-settle');"
      "    if (root && !added && root.hasAttribute('data-kx-fit-now') && document.head) {"
      "      var s = document.createElement('script');"
      "      s.src = 'js/kx_fit.js';"
      "      s.charset = 'UTF-8';"
      "      document.head.appendChild(s);"
      "      added = true;"
      "    }"
      "    var waits = !!want && want !== root.getAttribute('data-kx-settled');"
      "    if (waits) {"
      "      if (want !== asked) { asked = want; quiet = 0; }"
      "      quiet = still() ? quiet + 1 : 0;"
      "      if (quiet >= 2) { root.setAttribute('data-kx-settled', want); document.title = 'kx-settled:' + want; waits = false; }"
      "    }"
      // (The fitting script is added in a frame too: a root marked before its head is parsed waits.)
      "    if (waits || (root && !added && root.hasAttribute('data-kx-fit-now'))) look();"
      "  }"
      // (A request, or the mark for the fitting script, starts the looks again.)
      "  new MutationObserver(look).observe(document, {attributes: true, subtree: true, attributeFilter: ['data-kx-settle', 'data-kx-fit-now']});"
      "  look();"
      "})();"));
}

// Lets a test read what the fitting of a page cost (its own figures, in the page's world): asked
// by an event on the document, it answers in an attribute of the root.
inline QWebEngineScript fitCostReader() {
  return pageStartScript(QStringLiteral(
      "document.addEventListener('kx-fit-cost', function () {"
      "  document.documentElement.setAttribute('data-kx-fit-cost', JSON.stringify(window.kxFit ? window.kxFit.cost : null));"
      "});"));
}

// The fitting's cost of a page with the reader above: {frame, text, most} in milliseconds.
inline QVariantMap fitCost(platform::WebBrowser& browser) {
  return browser
      .evaluate("document.dispatchEvent(new Event('kx-fit-cost'));"
                "return JSON.parse(document.documentElement.getAttribute('data-kx-fit-cost') || 'null');")
      .toMap();
}

// Waits until the page of a browser with the rest watcher is at rest (see above): for the
// browser's signal of the title the watcher gives it, which costs the page nothing meanwhile.
inline bool waitForRest(platform::WebBrowser& browser, int timeoutMs = 60000) {
  static int asked = 0;
  const QString id = QString::number(++asked);
  bool settled = false;
  const QMetaObject::Connection told = QObject::connect(
      browser.view()->page(), &QWebEnginePage::titleChanged,
      [&settled, mark = QStringLiteral("kx-settled:") + id](const QString& title) { settled = settled || title == mark; });
  browser.evaluate("document.documentElement.setAttribute('data-kx-settle', args); return true;", id);
  const bool rest = waitUntil([&] { return settled; }, timeoutMs) ||
                    browser.evaluate("return document.documentElement.getAttribute('data-kx-settled');").toString() == id;
  QObject::disconnect(told);
  return rest;
}

// The board id that a TBL_SETTINGS handle names.
inline int boardId(const QString& handle) {
  return modDatabase::GetDBValue("TBL_SETTINGS", "DATA", "HANDLE=" + db::sqlText(handle)).toInt();
}

#pragma once
#include <QString>
#include <QWebEngineScript>

#include "foundation/modDatabase.h"
#include "platform/database/Database.h"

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

// The board id that a TBL_SETTINGS handle names.
inline int boardId(const QString& handle) {
  return modDatabase::GetDBValue("TBL_SETTINGS", "DATA", "HANDLE=" + db::sqlText(handle)).toInt();
}

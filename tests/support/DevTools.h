#pragma once
#include <QJsonValue>
#include <QString>

// The web engine's DevTools port of a program started with QTWEBENGINE_REMOTE_DEBUGGING set to
// 127.0.0.1:<port>, as a test reads a page of the real program from outside: a plain HTTP
// request for the list of pages and a minimal WebSocket client (one masked text frame out,
// frames in until the answer), on loopback.
namespace devtools {

// The value of a script expression evaluated in the first page whose address contains urlPart
// (returned by value, as JSON); undefined when there is no such page or no answer came.
QJsonValue evaluate(quint16 port, const QString& urlPart, const QString& expression);

}  // namespace devtools

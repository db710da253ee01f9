/*
 * Evaluates a script expression in a page of a running web engine and hands back its value.
 * evaluate first gets the page list over plain HTTP to learn the page's WebSocket address, then
 * upgrades a second connection to that address, sends one frame and reads frames until the answer
 * with its own id comes. Both connections read through fill, which grows a buffer to a wanted size
 * before anything is parsed from it. A failure on the way ends in an undefined value.
 */
#include "support/DevTools.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QUrl>

namespace devtools {

namespace {

// Each connect and each exchange after it gets this much, so an evaluate with its two connections
// can take about 40 s before it gives up.
constexpr int kAnswerMs = 10000;

// Reads until the buffer holds n bytes; false when the peer closed or the deadline passed.
bool fill(QTcpSocket& socket, QByteArray& buffer, qsizetype n, const QDeadlineTimer& deadline) {
  while (buffer.size() < n) {
    if (deadline.hasExpired()) return false;
    // waitForReadyRead waits for new data, so bytes that already arrived must be checked for first
    // or they would be waited past.
    if (!socket.bytesAvailable() && !socket.waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime()))))
      return false;
    // More than n bytes may come; the surplus stays in buffer for the next call, so callers keep
    // the buffer and cut only what they have parsed.
    buffer += socket.readAll();
  }
  return true;
}

// The body of a GET of path on the DevTools port, "" when none came.
QByteArray httpGet(quint16 port, const QByteArray& path) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  if (!socket.waitForConnected(kAnswerMs)) return {};
  // The page addresses in the answer are made from this host and port.
  socket.write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
               "\r\nConnection: close\r\n\r\n");
  const QDeadlineTimer deadline(kAnswerMs);
  QByteArray reply;
  qsizetype headEnd = -1;
  while (headEnd < 0) {
    // One byte more than held means any new data. The search then covers the whole reply, so a
    // separator split over two reads is still found.
    if (!fill(socket, reply, reply.size() + 1, deadline)) return {};
    headEnd = reply.indexOf("\r\n\r\n");
  }
  qsizetype length = -1;
  for (const QByteArray& line : reply.left(headEnd).split('\n'))
    if (line.trimmed().toLower().startsWith("content-length:")) length = line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
  if (length >= 0) {
    // The 4 is the blank line: with headEnd 100 and length 50 the reply must hold 154 bytes, and
    // the body starts at 104.
    if (!fill(socket, reply, headEnd + 4 + length, deadline)) return {};
    return reply.mid(headEnd + 4, length);
  }
  // Without a length the body ends where the peer closes, or at the deadline with what came until
  // then.
  while (fill(socket, reply, reply.size() + 1, deadline)) {}
  return reply.mid(headEnd + 4);
}

// The WebSocket address of the first page whose address contains urlPart.
QUrl pageSocket(quint16 port, const QString& urlPart) {
  const QJsonArray pages = QJsonDocument::fromJson(httpGet(port, "/json")).array();
  for (const QJsonValue& page : pages) {
    const QJsonObject p = page.toObject();
    if (p.value("url").toString().contains(urlPart) && p.contains("webSocketDebuggerUrl"))
      return QUrl(p.value("webSocketDebuggerUrl").toString());
  }
  return {};
}

// The length takes 7 bits up to 125; 126 and 127 in that place announce 2 or 8 length bytes,
// highest first. A text of 300 bytes gives 0x81 0xFE 0x01 0x2C, then the key and the masked text.
QByteArray frame(const QByteArray& text) {
  QByteArray out;
  out += char(0x81);  // one whole text frame
  const qsizetype n = text.size();
  if (n < 126) {
    out += char(0x80 | n);
  } else if (n < 65536) {
    out += char(0x80 | 126);
    out += char(n >> 8);
    out += char(n & 0xFF);
  } else {
    out += char(0x80 | 127);
    for (int shift = 56; shift >= 0; shift -= 8) out += char((quint64(n) >> shift) & 0xFF);
  }
  const quint32 mask = QRandomGenerator::global()->generate();
  const char key[4] = {char(mask >> 24), char(mask >> 16), char(mask >> 8), char(mask)};
  out.append(key, 4);
  for (qsizetype i = 0; i < n; ++i) out += char(text[i] ^ key[i % 4]);
  return out;
}

}  // namespace

QJsonValue evaluate(quint16 port, const QString& urlPart, const QString& expression) {
  const QUrl url = pageSocket(port, urlPart);
  if (!url.isValid()) return QJsonValue(QJsonValue::Undefined);
  QTcpSocket socket;
  socket.connectToHost(url.host(), static_cast<quint16>(url.port(port)));
  if (!socket.waitForConnected(kAnswerMs)) return QJsonValue(QJsonValue::Undefined);
  const QByteArray key = QByteArray::number(QRandomGenerator::global()->generate64()).toBase64();
  socket.write("GET " + url.path().toUtf8() + " HTTP/1.1\r\nHost: " + url.host().toUtf8() + ":" +
               QByteArray::number(url.port(port)) +
               "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + key +
               "\r\nSec-WebSocket-Version: 13\r\n\r\n");
  const QDeadlineTimer deadline(kAnswerMs);
  QByteArray buffer;
  qsizetype headEnd = -1;
  while (headEnd < 0) {
    if (!fill(socket, buffer, buffer.size() + 1, deadline)) return QJsonValue(QJsonValue::Undefined);
    headEnd = buffer.indexOf("\r\n\r\n");
  }
  if (!buffer.startsWith("HTTP/1.1 101")) return QJsonValue(QJsonValue::Undefined);
  // Bytes after the head already belong to the first frame, so only the head goes.
  buffer.remove(0, headEnd + 4);

  const QJsonObject call{{"id", 1},
                         {"method", "Runtime.evaluate"},
                         {"params", QJsonObject{{"expression", expression}, {"returnByValue", true}}}};
  socket.write(frame(QJsonDocument(call).toJson(QJsonDocument::Compact)));

  QByteArray message;
  for (;;) {
    if (!fill(socket, buffer, 2, deadline)) return QJsonValue(QJsonValue::Undefined);
    const quint8 b0 = quint8(buffer[0]), b1 = quint8(buffer[1]);
    qsizetype at = 2;
    quint64 length = b1 & 0x7F;
    // The bytes 0x81 0x7E 0x01 0x2C give extra 2, length 300 and at 4.
    const int extra = length == 126 ? 2 : length == 127 ? 8 : 0;
    if (!fill(socket, buffer, at + extra, deadline)) return QJsonValue(QJsonValue::Undefined);
    if (extra) {
      length = 0;
      for (int i = 0; i < extra; ++i) length = (length << 8) | quint8(buffer[at + i]);
      at += extra;
    }
    const bool masked = b1 & 0x80;
    const qsizetype payloadAt = at + (masked ? 4 : 0);
    if (!fill(socket, buffer, payloadAt + qsizetype(length), deadline)) return QJsonValue(QJsonValue::Undefined);
    QByteArray payload = buffer.mid(payloadAt, qsizetype(length));
    if (masked)
      for (qsizetype i = 0; i < payload.size(); ++i) payload[i] = char(payload[i] ^ buffer[at + i % 4]);
    buffer.remove(0, payloadAt + qsizetype(length));
    const int opcode = b0 & 0x0F;
    if (opcode == 0x8) return QJsonValue(QJsonValue::Undefined);  // closed
    // A control frame may come between two fragments, so message is left as it is.
    if (opcode != 0x0 && opcode != 0x1) continue;                  // pings and the like
    message += payload;
    if (!(b0 & 0x80)) continue;  // more fragments follow
    const QJsonObject answer = QJsonDocument::fromJson(message).object();
    message.clear();
    if (answer.value("id").toInt() != 1) continue;  // an event, not the answer
    // The outer result is the reply, the inner one describes the value.
    const QJsonObject result = answer.value("result").toObject().value("result").toObject();
    return result.contains("value") ? result.value("value") : QJsonValue(QJsonValue::Undefined);
  }
}

}  // namespace devtools

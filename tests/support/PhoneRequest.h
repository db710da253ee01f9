#pragma once
// A phone's request to the remote control of the program running in the test's own process:
// sent from a loopback address (127.0.0.x are all this machine, so each address is a phone of
// its own), the reply collected while the event loop runs, until the server closes the
// connection or waitMs has passed. Header only.
#include <QByteArray>
#include <QHostAddress>
#include <QTcpSocket>

#include "support/WaitUntil.h"

inline QByteArray phoneExchange(const QString& from, quint16 port, const QByteArray& request, int waitMs = 10000) {
  QTcpSocket socket;
  socket.bind(QHostAddress(from));
  socket.connectToHost(QHostAddress::LocalHost, port);
  socket.write(request);  // sent once connected
  QByteArray reply;
  waitUntil([&] {
    reply += socket.readAll();
    return socket.state() == QAbstractSocket::UnconnectedState;
  }, waitMs);
  return reply + socket.readAll();
}

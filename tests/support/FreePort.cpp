/*
 * Tries random ports from 10000 up to the system's outgoing range and returns the first it can
 * listen on, else one the system picks.
 */
#include "support/FreePort.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>

quint16 portForAProgram() {
  int firstOutgoing = 32768;
  QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
  if (range.open(QIODevice::ReadOnly)) firstOutgoing = range.readAll().simplified().split(' ').value(0).toInt();
  // Text that is no number gives 0; high then becomes 10001, leaving just port 10000.
  const int low = 10000, high = qBound(low + 1, firstOutgoing, 65536);
  for (int attempt = 0; attempt < 200; ++attempt) {
    QTcpServer probe;
    const auto port = static_cast<quint16>(QRandomGenerator::global()->bounded(low, high));
    if (probe.listen(QHostAddress::Any, port)) return port;
  }
  QTcpServer probe;
  return probe.listen(QHostAddress::Any, 0) ? probe.serverPort() : 0;
}

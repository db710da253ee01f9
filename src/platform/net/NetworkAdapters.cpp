/*
 * Lists the machine's network interfaces through Qt and adds each one's IPv4 gateway from the
 * kernel's routing table. GetAdaptersList reads that table once and has GatewayFromRouteTable
 * search the same text for each interface. If the table cannot be opened, the text is empty and so
 * is each gateway.
 */
#include "platform/net/NetworkAdapters.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QStringList>
#include <QtEndian>

namespace platform {

QString BytesToHexDashed(const unsigned char* bytes, int count) {
  if (count <= 0) return {};
  static const char digits[] = "0123456789ABCDEF";
  // Three characters per byte less the last dash: 6 bytes give 17. The dashes are already in
  // place, so the loop writes only the digit pairs.
  QString out(3 * count - 1, QLatin1Char('-'));
  for (int i = 0; i < count; ++i) {
    out[3 * i] = QLatin1Char(digits[bytes[i] >> 4]);
    out[3 * i + 1] = QLatin1Char(digits[bytes[i] & 15]);
  }
  return out;
}

QString StripNulls(const QString& text) {
  const qsizetype at = text.indexOf(QChar(0));
  return at < 0 ? text : text.left(at);
}

QString GatewayFromRouteTable(const QString& table, const QString& adapter) {
  constexpr unsigned kRouteGateway = 0x2;  // RTF_GATEWAY
  QString first;
  for (const QString& line : table.split(QLatin1Char('\n'))) {
    const QStringList f = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // The columns used are interface, destination, gateway and flags, in that order. The table's
    // heading line drops out here because its first word is not the adapter's name.
    if (f.size() < 4 || f[0] != adapter) continue;
    bool okGateway = false, okFlags = false, okDestination = false;
    const quint32 gateway = f[2].toUInt(&okGateway, 16);
    const unsigned flags = f[3].toUInt(&okFlags, 16);
    const quint32 destination = f[1].toUInt(&okDestination, 16);
    if (!okGateway || !okFlags || !okDestination || !(flags & kRouteGateway) || gateway == 0) continue;
    // The table prints the address bytes as a number read in the machine's own byte order.
    const QString text = QHostAddress(qFromBigEndian(gateway)).toString();
    if (destination == 0) return text;
    if (first.isEmpty()) first = text;
  }
  return first;
}

int GetAdaptersList(std::vector<AdapterEntry>& list) {
  const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
  QFile routes(QStringLiteral("/proc/net/route"));
  const QString routeTable = routes.open(QIODevice::ReadOnly) ? QString::fromLatin1(routes.readAll()) : QString();
  std::vector<AdapterEntry> out;
  for (const QNetworkInterface& nic : all) {
    if (nic.flags().testFlag(QNetworkInterface::IsLoopBack)) continue;
    AdapterEntry e;
    e.Name = StripNulls(nic.name());
    e.Index = nic.index();
    e.Type = static_cast<int>(nic.type());
    e.Description = StripNulls(nic.humanReadableName());
    const QString hw = nic.hardwareAddress();
    QByteArray raw;
    // Qt gives the address as colon-separated hex pairs, so "00:1A" becomes the bytes 0x00 and
    // 0x1A. An interface without a hardware address gives no bytes and ends up with an empty Mac.
    for (const QString& part : hw.split(QLatin1Char(':'), Qt::SkipEmptyParts)) raw.append(static_cast<char>(part.toUInt(nullptr, 16)));
    e.Mac = BytesToHexDashed(reinterpret_cast<const unsigned char*>(raw.constData()), static_cast<int>(raw.size()));
    for (const QNetworkAddressEntry& a : nic.addressEntries()) {
      if (a.ip().protocol() != QAbstractSocket::IPv4Protocol) continue;
      e.IpAddress = a.ip().toString();
      break;
    }
    e.Gateway = GatewayFromRouteTable(routeTable, e.Name);
    out.push_back(e);
  }
  if (out.empty()) return 0;
  list = std::move(out);
  return static_cast<int>(list.size());
}

}  // namespace platform

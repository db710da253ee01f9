#include "platform/net/NetworkAdapters.h"

#include <QNetworkInterface>

namespace platform {

QString BytesToHexDashed(const unsigned char* bytes, int count) {
  if (count <= 0) return {};
  static const char digits[] = "0123456789ABCDEF";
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

int GetAdaptersList(std::vector<AdapterEntry>& list) {
  const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
  if (all.isEmpty()) return 0;
  std::vector<AdapterEntry> out;
  for (const QNetworkInterface& nic : all) {
    AdapterEntry e;
    e.Name = StripNulls(nic.name());
    e.Index = nic.index();
    e.Type = static_cast<int>(nic.type());
    e.Description = StripNulls(nic.humanReadableName());
    const QString hw = nic.hardwareAddress();
    QByteArray raw;
    for (const QString& part : hw.split(QLatin1Char(':'), Qt::SkipEmptyParts)) raw.append(static_cast<char>(part.toUInt(nullptr, 16)));
    e.Mac = BytesToHexDashed(reinterpret_cast<const unsigned char*>(raw.constData()), static_cast<int>(raw.size()));
    for (const QNetworkAddressEntry& a : nic.addressEntries()) {
      if (a.ip().protocol() != QAbstractSocket::IPv4Protocol) continue;
      e.IpAddress = a.ip().toString();
      break;
    }
    out.push_back(e);
  }
  list = std::move(out);
  return static_cast<int>(list.size());
}

}  // namespace platform

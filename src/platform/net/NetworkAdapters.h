#pragma once
#include <QString>
#include <vector>

namespace platform {

// One network adapter with its first IPv4 address, in the order the system reports them.
struct AdapterEntry {
  QString Name;
  int Index = 0;
  int Type = 0;
  QString Mac;
  QString IpAddress = QStringLiteral("0.0.0.0");  // "0.0.0.0" for an adapter without one
  QString Description;
  QString Gateway;
};

// Fills list (replacing what it held) and returns the number of adapters; a machine without
// adapters gives 0 and leaves the list as it was. Loopback adapters are left out: no phone
// reaches the PC through them.
int GetAdaptersList(std::vector<AdapterEntry>& list);
// The gateway of the adapter in a routing table in the form of /proc/net/route (its default
// route's gateway first, else its first route through a gateway); empty when it has none.
QString GatewayFromRouteTable(const QString& table, const QString& adapter);
// The first count bytes as upper-case hexadecimal pairs joined by "-": 00-1A-2B-3C-4D-5E.
QString BytesToHexDashed(const unsigned char* bytes, int count);
// The text before its first NUL character.
QString StripNulls(const QString& text);

}  // namespace platform

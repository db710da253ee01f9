/*
 * Checks the small network helpers on fixed inputs and the socket server and HTTP client over
 * loopback, so no outside host is needed. The decoding, address and routing cases compare returned
 * text with literals. The socket and HTTP cases run both ends in one thread: signal handlers
 * record what happened in local variables, and waitUntil polls these until a condition holds or
 * its time is up. Ports are picked by the system and read back before a client connects. Err is
 * state shared between cases, so a case that expects an error number clears it first.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include "platform/Err.h"
#include "platform/net/HttpGet.h"
#include "platform/net/NetworkAdapters.h"
#include "platform/net/SocketServer.h"
#include "platform/net/UrlDecode.h"
#include "support/WaitUntil.h"

// Each input must both succeed and give the exact text. The order of steps matters for plus signs:
// in "a%2Bb" the escape becomes "+" only after literal plus signs have turned into spaces, so the
// result is "a+b" and not "a b".
TEST(UrlDecode, DecodesLikeDecodeUriComponent) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"abc", "abc"},
      {"a+b", "a b"},
      {"a%20b", "a b"},
      {"a%2Bb", "a+b"},      // the plus signs go first, an escaped one stays
      {"%26%3D%24", "&=$"},  // reserved characters come back too
      {"%C3%A7%C4%B1", "\xC3\xA7\xC4\xB1"},
      {"%E2%82%AC", "\xE2\x82\xAC"},
      {"%F0%9F%98%80", "\xF0\x9F\x98\x80"},
      {"%41%62", "Ab"},
      {"100%25", "100%"},
  };
  for (const Case& c : cases) {
    QString out;
    EXPECT_TRUE(platform::UrlDecode(QString::fromUtf8(c.in), &out)) << c.in;
    EXPECT_EQ(out, QString::fromUtf8(c.out)) << c.in;
  }
}

// Two kinds of failure are covered: escapes that are cut short or not hexadecimal, such as "%4"
// and "%G1", and well-formed escapes whose bytes are not valid UTF-8. Among the latter, "%C3%28"
// has a lead byte followed by "(", "%C0%AF" is overlong, "%ED%A0%80" is a surrogate and
// "%F4%90%80%80" lies above U+10FFFF.
TEST(UrlDecode, RefusesMalformedEscapes) {
  for (const char* in : {"%", "%4", "abc%", "%G1", "%zz", "%C3", "%C3%28", "%80", "%FF", "%C0%AF", "%ED%A0%80",
                         "%F4%90%80%80", "%E2%82", "%E2%82%2"}) {
    // Starts out non-empty, so the check below proves that a refusal clears the output rather than
    // leaving it untouched.
    QString out = QStringLiteral("x");
    // Without this, a number left by the previous input would satisfy the last check of the loop.
    Err::clear();
    EXPECT_FALSE(platform::UrlDecode(QString::fromLatin1(in), &out)) << in;
    EXPECT_TRUE(out.isEmpty()) << in;
    EXPECT_NE(Err::number(), 0) << in;
  }
}

// U+FEFF is a character of the text wherever it stands, not a mark a decoder drops.
TEST(UrlDecode, KeepsTheCharacterU_FEFF) {
  // The expected texts are UTF-16 literals, so they pass through no UTF-8 decoder that might
  // itself drop a leading U+FEFF and hide the difference.
  for (const auto& [in, out] : {std::pair{"%EF%BB%BF", u"\uFEFF"}, std::pair{"%EF%BB%BFa", u"\uFEFFa"},
                                std::pair{"a%EF%BB%BFb%EF%BB%BF", u"a\uFEFFb\uFEFF"}}) {
    QString decoded;
    EXPECT_TRUE(platform::UrlDecode(QString::fromLatin1(in), &decoded)) << in;
    EXPECT_EQ(decoded, QStringView(out).toString()) << in;
  }
}

// Received bytes as text: UTF-8 as its characters, every other byte as its escape, which the
// decoder then refuses as it refuses the escape sent.
TEST(Utf8OrEscapes, KeepsUtf8AndEscapesTheRest) {
  // Only the offending bytes are escaped, one by one: "a" stays in front of "%C3", and "(" stays
  // after it. An overlong or surrogate sequence is escaped whole, its continuation bytes included.
  const struct {
    QByteArray bytes;
    const char16_t* text;
  } cases[] = {
      {"abc", u"abc"},
      {"\xc3\x87\xe6\x9d\xb1\xf0\x9f\x98\x80", u"\u00C7\u6771\U0001F600"},
      {"\xef\xbb\xbfx", u"\uFEFFx"},
      {"\xff\xfe\xc0", u"%FF%FE%C0"},
      {"a\xc3", u"a%C3"},               // cut short at the end
      {"\xc3(", u"%C3("},               // a lead byte without its continuation
      {"\xc0\xae", u"%C0%AE"},          // overlong
      {"\xed\xa0\x80", u"%ED%A0%80"},    // a surrogate
      {"\xf4\x90\x80\x80", u"%F4%90%80%80"},  // above U+10FFFF
      {"\x80", u"%80"},
  };
  for (const auto& c : cases) {
    // The bytes are printed percent-encoded because many of them are not printable text.
    EXPECT_EQ(platform::Utf8OrEscapes(c.bytes), QStringView(c.text).toString()) << c.bytes.toPercentEncoding().constData();
  }
}

TEST(NetworkAdapters, HexDashedAndNulls) {
  // Decimal values whose hexadecimal forms show padding and upper case: 0 gives "00", 26 gives
  // "1A" and 94 gives "5E". The second argument is the number of bytes used, so 1 yields "00" with
  // no dash and 0 yields an empty string.
  const unsigned char mac[] = {0, 26, 43, 60, 77, 94};
  EXPECT_EQ(platform::BytesToHexDashed(mac, 6), QStringLiteral("00-1A-2B-3C-4D-5E"));
  EXPECT_EQ(platform::BytesToHexDashed(mac, 0), QString());
  EXPECT_EQ(platform::BytesToHexDashed(mac, 1), QStringLiteral("00"));
  EXPECT_EQ(platform::StripNulls(QStringLiteral("eth0") + QChar(0) + QStringLiteral("junk")), QStringLiteral("eth0"));
  EXPECT_EQ(platform::StripNulls(QStringLiteral("lo")), QStringLiteral("lo"));
}

// The adapters are those of the machine running the test, so only rules that hold for any list are
// checked; an empty list passes too. The gateway lookup uses a fixed table instead.
TEST(NetworkAdapters, LeavesLoopbackOutAndFindsTheGateway) {
  std::vector<platform::AdapterEntry> list;
  const int n = platform::GetAdaptersList(list);
  ASSERT_EQ(n, static_cast<int>(list.size()));
  for (const auto& a : list) {
    EXPECT_FALSE(a.IpAddress.isEmpty());
    EXPECT_FALSE(a.IpAddress.startsWith(QLatin1String("127."))) << a.Name.toStdString();
    EXPECT_NE(a.Name, QLatin1String("lo"));
  }
  // A routing table as the system prints it (addresses as little-endian numbers here).
  const QString table = QStringLiteral(
      "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
      "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
      "eth0\t0000000A\tFE0200C0\t0003\t0\t0\t0\t000000FF\t0\t0\t0\n"
      "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
      "wlan0\t0000000A\t0101A8C0\t0003\t0\t0\t0\t000000FF\t0\t0\t0\n"
      "wlan0\t00000000\t0201A8C0\t0001\t0\t0\t0\t00000000\t0\t0\t0\n"
      "eth1\t0001A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n");
  // The addresses are numbers in the machine's own byte order, so these texts hold only on
  // little-endian machines: 010200C0 is stored as the bytes C0 00 02 01, which is 192.0.2.1.
  if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
    EXPECT_EQ(platform::GatewayFromRouteTable(table, "eth0"), QStringLiteral("192.0.2.1"));    // the default route's
    // The wlan0 default row names a gateway, but its flags are 0001 without the gateway bit 0002,
    // so it does not count and the row with flags 0003 supplies the answer.
    EXPECT_EQ(platform::GatewayFromRouteTable(table, "wlan0"), QStringLiteral("192.168.1.1"));  // the first through a gateway
  }
  EXPECT_EQ(platform::GatewayFromRouteTable(table, "eth1"), QString());  // no gateway
  // The interface name must match as a whole: "eth" is a prefix of names in the table and still
  // finds nothing.
  EXPECT_EQ(platform::GatewayFromRouteTable(table, "eth"), QString());
  EXPECT_EQ(platform::GatewayFromRouteTable(QString(), "eth0"), QString());
}

// Connection indexes start at 1, and the element count of 3 includes one element beside the two
// connections. The third client therefore gets -1 from Accept and the count does not grow.
TEST(SocketServer, AcceptsReusesElementsAndBoundsThem) {
  platform::SocketServer server;
  server.MaxElements = 3;  // two connections
  server.setLocalPort(0);
  ASSERT_TRUE(server.Listen(QHostAddress::LocalHost));
  EXPECT_EQ(server.State(), platform::SocketServer::Listening);
  EXPECT_TRUE(server.Listen(QHostAddress::LocalHost));  // already listening: stays so
  std::vector<int> accepted;
  QObject::connect(&server, &platform::SocketServer::ConnectionRequest, [&] { accepted.push_back(server.Accept()); });
  QList<QTcpSocket*> clients;
  for (int i = 0; i < 3; ++i) {
    // The server is the parent, so the client sockets are deleted along with it.
    auto* c = new QTcpSocket(&server);
    c->connectToHost(QHostAddress::LocalHost, server.LocalPort());
    clients << c;
  }
  ASSERT_TRUE(waitUntil([&] { return accepted.size() == 3; }));
  EXPECT_EQ(accepted, (std::vector<int>{1, 2, -1}));
  EXPECT_EQ(server.ElementCount(), 3);
  EXPECT_EQ(server.RemoteHostIP(1), QStringLiteral("127.0.0.1"));

  // Data arrives on its element; a closed element is the next one taken.
  int arrivedOn = -1;
  // The second client is expected on element 2, as connections were given elements 1 and 2 in
  // turn.
  QObject::connect(&server, &platform::SocketServer::DataArrival, [&](int index, qint64) { arrivedOn = index; });
  clients[1]->write("hello");
  ASSERT_TRUE(waitUntil([&] { return arrivedOn == 2; }));
  EXPECT_EQ(server.Read(2), QByteArray("hello"));
  // Frees element 1 while element 2 stays in use. The next Accept must return 1 with the count
  // still 3, which shows that the element was reused and not added.
  server.CloseConnection(1);
  EXPECT_EQ(server.ConnectionState(1), platform::SocketServer::Closed);
  auto* again = new QTcpSocket(&server);
  again->connectToHost(QHostAddress::LocalHost, server.LocalPort());
  ASSERT_TRUE(waitUntil([&] { return accepted.size() == 4; }));
  EXPECT_EQ(accepted.back(), 1);
  EXPECT_EQ(server.ElementCount(), 3);
}

TEST(SocketServer, APortInUseIsRefusedWithItsReason) {
  // Holds a port chosen by the system for the whole case, so the server's attempt to listen on the
  // same number has to fail.
  QTcpServer taken;
  ASSERT_TRUE(taken.listen(QHostAddress::AnyIPv4, 0));
  platform::SocketServer server;
  server.setLocalPort(taken.serverPort());
  Err::clear();
  EXPECT_FALSE(server.Listen());
  EXPECT_EQ(server.State(), platform::SocketServer::Closed);
  EXPECT_FALSE(server.ListenError().isEmpty());
  EXPECT_NE(Err::number(), 0);
}

// The limit handed to get is 400 ms, and the callback must report failure once it runs out. The
// bound of 3000 ms leaves room for a slow machine while still showing that the request's own limit
// ended it.
TEST(HttpGet, GivesUpOnAPeerThatNeverAnswers) {
  // A loopback port that accepts and then stays silent.
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
  QList<QTcpSocket*> held;
  QObject::connect(&silent, &QTcpServer::newConnection, [&] {
    while (silent.hasPendingConnections()) held << silent.nextPendingConnection();
  });
  platform::HttpGet get;
  // Starts as true, so the false expected later can only come from the callback.
  bool done = false, ok = true;
  QElapsedTimer timer;
  timer.start();
  get.get(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort())), 400,
          [&](bool success, const QString&, const QString&) {
            done = true;
            ok = success;
          });
  // The request is already running when get returns, and no longer once its callback has been
  // seen.
  EXPECT_TRUE(get.running());
  ASSERT_TRUE(waitUntil([&] { return done; }, 5000));
  EXPECT_FALSE(ok);
  EXPECT_LT(timer.elapsed(), 3000);
  EXPECT_FALSE(get.running());
}

TEST(HttpGet, ReadsTheAnswerOfALoopbackServer) {
  QTcpServer echo;
  ASSERT_TRUE(echo.listen(QHostAddress::LocalHost, 0));
  QObject::connect(&echo, &QTcpServer::newConnection, [&] {
    QTcpSocket* s = echo.nextPendingConnection();
    QObject::connect(s, &QTcpSocket::readyRead, [s] {
      s->readAll();
      // The stated length of 12 is the 11 characters of the address plus the newline. The reply
      // goes out as soon as any data arrives, without looking at the request.
      s->write("HTTP/1.1 200 OK\r\nContent-Length: 12\r\nConnection: close\r\n\r\n203.0.113.7\n");
      s->disconnectFromHost();
    });
  });
  platform::HttpGet get;
  bool done = false, ok = false;
  QString body;
  get.get(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(echo.serverPort())), 3000,
          [&](bool success, const QString& text, const QString&) {
            done = true;
            ok = success;
            body = text;
          });
  ASSERT_TRUE(waitUntil([&] { return done; }));
  EXPECT_TRUE(ok);
  // Trimmed, so the comparison does not depend on the trailing newline.
  EXPECT_EQ(body.trimmed(), QStringLiteral("203.0.113.7"));
}

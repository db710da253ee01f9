// The server's safe forms: the PIN test, the log, wrong-PIN limits, the bounds on connections.
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFile>
#include <QApplication>
#include <QAbstractTextDocumentLayout>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextLayout>
#include <QTcpSocket>
#include <QTimer>
#include <cerrno>
#include <memory>
#include <thread>

#include "RemoteFixture.h"
#include "bench/LanLoad.h"
#include "foundation/MatchState.h"
#include "foundation/Subsystem.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "platform/Clock.h"
#include "platform/FlatEdit.h"
#include "platform/FlatLabel.h"
#include "remote/CommandInterface.h"
#include "remote/RemoteProtocol.h"
#include "remote/RemoteServer.h"
#include "remote/frmCP_S_Remote.h"

namespace {
// Built with AddressSanitizer (GCC says so with __SANITIZE_ADDRESS__, Clang with __has_feature).
#if defined(__SANITIZE_ADDRESS__)
#define KX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KX_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef KX_ADDRESS_SANITIZER
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

const QByteArray kPinErrorStart = "<html><br>?PIN/SYNTAX ERROR";
const QByteArray kUsagePage =
    "<html><br>?Undefined</br><br><b>Usage Example :</b></br><br>http://127.0.0.1:1907/api.html?pin=YOUR_PIN&cmd=set_home_score&value=1$"
    "</br><br>Please use $ char at the end of your command</br></html>";
// What an address held back for wrong PINs is answered, whatever it asks (the phone's page gets
// its log-on page saying the same).
const QByteArray kHeldStart = "<html>?REFUSED: TOO MANY WRONG PINS, TRY AGAIN IN ";

// A raw client in its own thread (the server needs this thread's event loop): sends the
// pieces with a pause between them, optionally ends its side of the connection, and reads
// until the server closes. Records whether the server reset the connection.
struct RawClient {
  QByteArray reply;
  bool reset = false;
  std::atomic<bool> done{false};
  std::thread thread;

  void run(quint16 port, const QList<QByteArray>& pieces, int pauseMs, bool halfClose) {
    thread = std::thread([=, this] {
      const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_port = htons(port);
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      const int one = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);  // one segment per piece
      timeval tv{5, 0};
      ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
      if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        for (const QByteArray& p : pieces) {
          if (::send(fd, p.constData(), static_cast<size_t>(p.size()), MSG_NOSIGNAL) < 0) reset = true;
          if (pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        }
        if (halfClose) ::shutdown(fd, SHUT_WR);
        char buf[4096];
        for (;;) {
          const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
          if (n < 0 && errno == ECONNRESET) reset = true;
          if (n <= 0) break;
          reply.append(buf, n);
        }
      }
      ::close(fd);
      done = true;
    });
  }
  ~RawClient() {
    if (thread.joinable()) thread.join();
  }
};

QList<QByteArray> bytesOf(const QByteArray& text) {
  QList<QByteArray> out;
  for (const char c : text) out << QByteArray(1, c);
  return out;
}
}  // namespace

TEST_F(RemoteTest, PinBypassAttemptsAreRefusedAndTheirPinIsNotLogged) {
  remote::server().MaxPinFailures = 1000;  // this test counts refusals, not blocks
  remote::server().MaxStrangerPinFailures = 1000;
  const char* attempts[] = {
      "pin=8041790000&cmd=set_home_score&value=9",          // stored PIN as a prefix
      "pin=0804179&cmd=set_home_score&value=9",             // as a suffix
      "pin=80417&cmd=set_home_score&value=9",               // shorter
      "xpin=804179&cmd=set_home_score&value=9",             // another parameter name ending in pin
      "PIN=804179&cmd=set_home_score&value=9",              // name in capitals
      "Pin=804179&cmd=set_home_score&value=9",
      "pin =804179x&cmd=set_home_score&value=9",
      "cmd=set_home_score&value=pin=804179",                // in a value
      "cmd=set_home_score&value=9&x=pin%3D804179",          // encoded in a value
      "value=9&cmd=set_home_score&pinx=804179",
      "pin=%38%30%34%31%37%39%30&cmd=set_home_score&value=9",  // encoded, one digit too many
      "pin=&cmd=set_home_score&value=9",                    // empty
      "pin&cmd=set_home_score&value=9",                     // no value at all
      "cmd=set_home_score&value=9",                         // missing
      "pin=804179 0&cmd=set_home_score&value=9",
      "pin=1%26pin%3D804179&cmd=set_home_score&value=9",    // %26 injection of a second pin
      "pin=1&pin=804179&cmd=set_home_score&value=9",        // two pins
      "pin=804179&pin=1&cmd=set_home_score&value=9",
      "pin=%2B804179&cmd=set_home_score&value=9",
      "pin=804179%00&cmd=set_home_score&value=9",
      "pin=%zz&pin=804179&cmd=set_home_score&value=9",      // malformed escape beside the PIN
      "pin=80%34179%&cmd=set_home_score&value=9",
      "cmd=set_home_score&value=9&web=yes&pin=804179%20x",
  };
  const QByteArray settingsBefore = readBytes("kx_open.ini");
  for (const char* q : attempts) {
    SCOPED_TRACE(q);
    MatchState::fallback() = MatchState::Record();
    const Exchange e = get(QByteArray("/api.html?") + q + "$");
    const QByteArray b = body(e.reply);
    EXPECT_TRUE(b.startsWith(kPinErrorStart) || b.startsWith("\r\n<!DOCTYPE html>")) << b.constData();
    EXPECT_EQ(MatchState::get(MatchState::HomeScore), QStringLiteral("0"));
    EXPECT_TRUE(panel.calls.isEmpty());
  }
  // Nor does any attempt reach a file: the settings stay as they were (no PIN an attempt gave is
  // stored), and no file of the program folder holds a PIN that only an attempt gave.
  EXPECT_EQ(readBytes("kx_open.ini"), settingsBefore);
  QDirIterator files(folder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile file(files.next());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QByteArray bytes = file.readAll();
    for (const QString& given : {QStringLiteral("8041790000"), QStringLiteral("0804179")})
      for (const QByteArray& written : {given.toUtf8(), QByteArray(reinterpret_cast<const char*>(given.utf16()), given.size() * 2)})
        EXPECT_FALSE(bytes.contains(written)) << file.fileName().toStdString() << " holds " << given.toStdString();
  }
  // Split segments: the PIN in a second segment before the "$" is collected, not guessed.
  const Exchange split = exchange({"GET /api.html?pi", "n=80417", "9&cmd=set_home_score&value=5$ HTTP/1.1\r\n\r\n"}, 3000, 50);
  EXPECT_EQ(body(split.reply), QByteArray("<html>!set_home_score</html>"));

  EXPECT_FALSE(log().contains(QStringLiteral("804179")));
  EXPECT_TRUE(log().contains(QStringLiteral("127.0.0.1 - pin=***&cmd=set_home_score&value=5")));
}

// With no PIN stored (the operator saved an empty field, or the start found none) no phone is let
// in, and each is told why, the page included; none of it counts as a guess. So the moment the
// operator saves a PIN, every phone that has it is in: those that tapped meanwhile (more often
// than an address may guess wrong) and one that never tapped.
TEST_F(RemoteTest, WithNoPinStoredNoPhoneIsLetInAndTheSaveLetsEveryPhoneIn) {
  frmCP_S_Remote* settings = frmCP_S_Remote::get();
  settings->ShowForm();
  settings->fe_PIN->clear();
  settings->ai_Save_Click();
  ASSERT_TRUE(modMain::RemotePin.isEmpty());
  EXPECT_FALSE(settings->lStatus->text().isEmpty());  // the operator sees why no phone gets in
  const QByteArray locked = "<html>?REFUSED: NO PIN IS SET ON THE SCOREBOARD PC</html>";
  const QStringList phones{"127.0.3.1", "127.0.3.2", "127.0.3.3"};
  for (int round = 0; round < 3; ++round)
    for (const QString& phone : phones) {
      SCOPED_TRACE(phone.toStdString());
      for (const QByteArray q : {QByteArray("pin=&cmd=set_home_score&value=4"), QByteArray("pin=804179&cmd=set_home_score_up"),
                                 QByteArray("cmd=set_guest_score&value=4"), QByteArray("pin=135790&cmd=match")})
        EXPECT_EQ(body(get("/api.html?" + q + "$", 3000, phone).reply), locked) << q.constData();
      const QByteArray page = body(get("/api.html?pin=135790&web=yes$", 3000, phone).reply);
      EXPECT_TRUE(page.contains("data-notice>The remote control lets no phone in: no PIN is set on the scoreboard PC."))
          << page.left(400).toStdString();
      EXPECT_TRUE(body(get("/logon.html", 3000, phone).reply).contains("data-notice>The remote control lets no phone in"));
    }
  EXPECT_EQ(MatchState::get(MatchState::HomeScore), QStringLiteral("0"));
  EXPECT_EQ(MatchState::get(MatchState::GuestScore), QStringLiteral("0"));

  // The operator types a PIN and saves it: every phone with it is in at once.
  settings->fe_PIN->setText(QStringLiteral("135790"));
  settings->ai_Save_Click();
  EXPECT_TRUE(settings->lStatus->text().isEmpty());
  int score = 0;
  for (const QString& phone : phones + QStringList{"127.0.3.9"}) {
    SCOPED_TRACE(phone.toStdString());
    EXPECT_EQ(body(get("/api.html?pin=135790&cmd=set_home_score_up$", 3000, phone).reply), QByteArray("<html>!set_home_score_up</html>"));
    EXPECT_EQ(MatchState::get(MatchState::HomeScore), QString::number(++score));
    EXPECT_TRUE(body(get("/logon.html", 3000, phone).reply).contains("data-notice hidden></p>"));
  }
}

TEST_F(RemoteTest, EscapedAmpersandsStayInsideTheirValue) {
  EXPECT_EQ(body(get("/api.html?pin=804179&cmd=set_home_team&value=A%26cmd%3Dset_home_score%26value%3D7$").reply),
            QByteArray("<html>!set_home_team</html>"));
  EXPECT_EQ(MatchState::get(MatchState::HomeName), QStringLiteral("A&cmd=set\r\nhome\r\nscore&value=7"));
  EXPECT_EQ(MatchState::get(MatchState::HomeScore), QStringLiteral("0"));
  // A "$" sent escaped is part of the value, not the end of the command.
  get("/api.html?pin=804179&cmd=line_text_1&value=US%24_5$");
  EXPECT_EQ(MatchState::get(MatchState::Line1), QStringLiteral("US$\r\n5"));
}

TEST_F(RemoteTest, WrongPinsFromOneAddressAreRefusedForAMinuteAndLoggedOnce) {
  Clock::setNow(QDateTime(QDate(2026, 5, 1), QTime(20, 0)));
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(body(get("/api.html?pin=1&cmd=match$").reply).startsWith(kPinErrorStart));
  EXPECT_EQ(log().count(QStringLiteral("Too many wrong PINs")), 1);
  // Refused now, even with the right PIN: answered with the reason and when to try again, and
  // closed; the phone's log-on page is still served, saying the same.
  const Exchange refused = get("/api.html?pin=804179&cmd=set_home_score&value=3$");
  EXPECT_TRUE(refused.closedByServer);
  EXPECT_EQ(body(refused.reply), kHeldStart + "60 S</html>");
  Clock::advanceMs(20500);
  modMain::LangCode = "EN";
  for (const QByteArray path : {QByteArray("/logon.html"), QByteArray("/api.html?pin=804179&web=yes$")}) {
    const Exchange page = get(path);
    EXPECT_TRUE(page.closedByServer);
    EXPECT_TRUE(body(page.reply).contains("data-notice>Too many wrong PINs. Try again in 40 s.</p>")) << path.constData();
    EXPECT_TRUE(body(page.reply).contains("id=\"go\"")) << path.constData();
  }
  EXPECT_EQ(MatchState::get(MatchState::HomeScore), QStringLiteral("0"));
  EXPECT_EQ(log().count(QStringLiteral("Too many wrong PINs")), 1);
  Clock::advanceMs(40500);
  EXPECT_EQ(body(get("/api.html?pin=804179&cmd=set_home_score&value=3$").reply), QByteArray("<html>!set_home_score</html>"));
  EXPECT_EQ(MatchState::get(MatchState::HomeScore), QStringLiteral("3"));
}

// A request that carries the right PIN is never a wrong guess, whatever else is wrong with it:
// it gets its syntax error and the phone stays served. A PIN that is wrong, malformed or beside
// a wrong one still counts.
TEST_F(RemoteTest, OnlyAWrongPinCountsAsAGuess) {
  Clock::setNow(QDateTime(QDate(2026, 5, 1), QTime(20, 0)));
  remote::server().MaxStrangerPinFailures = 1000;  // each address on its own
  QByteArray manyParameters = "pin=804179";
  for (int i = 0; i < 120; ++i) manyParameters += "&x=" + QByteArray::number(i);
  const struct Case {
    QByteArray query;
    bool guess;
  } cases[] = {
      {"pin=804179&cmd=line_text_1&value=100%", false},         // malformed escape in the value
      {"pin=804179&cmd=set_home_team&value=%E0%A4&web=yes", false},  // escapes of no character
      {"pin=804179&pin=804179&cmd=set_home_score&value=9", false},    // the PIN given twice
      {"pin=804179&c%md=match", false},                           // malformed name
      {"cmd=match&pin=%38%30%34%31%37%39&pin=804179%20&x=%", false},
      {manyParameters.mid(11) + "&pin=804179&cmd=match", false},  // the PIN after the parameters read
      {"pin=804179&pin=1&cmd=match", true},                       // beside a wrong PIN
      {"pin=80417%&cmd=match", true},                             // the PIN's own escape malformed
      {"pin&cmd=match", true},
      {"cmd=match&value=1", true},                                // no PIN at all
  };
  int address = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query.constData());
    const QString from = QStringLiteral("127.0.5.%1").arg(++address);
    for (int i = 0; i < remote::server().MaxPinFailures; ++i) {
      const QByteArray b = body(get("/api.html?" + c.query + "$", 3000, from).reply);
      EXPECT_TRUE(b.startsWith(kPinErrorStart) || b.startsWith("\r\n<!DOCTYPE html>")) << b.constData();
    }
    const Exchange next = get("/api.html?pin=804179&cmd=set_home_score&value=" + QByteArray::number(address) + "$", 3000, from);
    if (c.guess) {
      EXPECT_TRUE(body(next.reply).startsWith(kHeldStart));
    } else {
      EXPECT_EQ(body(next.reply), QByteArray("<html>!set_home_score</html>"));
      EXPECT_EQ(MatchState::get(MatchState::HomeScore), QString::number(address));
    }
  }
  EXPECT_EQ(MatchState::get(MatchState::HomeName), QString());
}

// Wrong PINs spread over many addresses, each below its own limit, still come to few guesses
// a minute; the phone that gave the right PIN before is served all the while.
TEST_F(RemoteTest, WrongPinsSpreadOverAddressesHoldBackOnlyAddressesWithoutTheRightPin) {
  Clock::setNow(QDateTime(QDate(2026, 5, 1), QTime(20, 0)));
  const QString phone = QStringLiteral("127.0.0.4");
  const auto served = [&](const QString& from, int score) {
    const QByteArray q = "/api.html?pin=804179&cmd=set_home_score&value=" + QByteArray::number(score) + "$";
    return body(get(q, 3000, from).reply) == "<html>!set_home_score</html>" &&
           MatchState::get(MatchState::HomeScore) == QString::number(score);
  };
  ASSERT_TRUE(served(phone, 1));

  // A hundred addresses, one guess each: the first twenty are answered, then such addresses are
  // refused with the reason, their PIN untried (and logged once).
  int answered = 0;
  for (int i = 0; i < 100; ++i) {
    const Exchange e = get("/api.html?pin=" + QByteArray::number(1000 + i) + "&cmd=set_home_score&value=9$", 3000,
                           QStringLiteral("127.0.1.%1").arg(i + 1));
    answered += body(e.reply).startsWith(kPinErrorStart);
    EXPECT_TRUE(body(e.reply).startsWith(kPinErrorStart) || body(e.reply).startsWith(kHeldStart));
    EXPECT_TRUE(e.closedByServer);
  }
  EXPECT_EQ(answered, remote::server().MaxStrangerPinFailures);
  EXPECT_EQ(log().count(QStringLiteral("Too many wrong PINs from the network")), 1);
  EXPECT_EQ(MatchState::get(MatchState::HomeScore), QStringLiteral("1"));

  // The right PIN from an address that has not given it before is refused too; the phone is served.
  const Exchange newcomer = get("/api.html?pin=804179&cmd=set_home_score&value=5$", 3000, QStringLiteral("127.0.2.1"));
  EXPECT_TRUE(body(newcomer.reply).startsWith(kHeldStart));
  EXPECT_TRUE(newcomer.closedByServer);
  EXPECT_TRUE(served(phone, 2));

  // The phone is still under the rule of its own address.
  for (int i = 0; i < remote::server().MaxPinFailures; ++i) get("/api.html?pin=1&cmd=match$", 3000, phone);
  EXPECT_TRUE(body(get("/api.html?pin=804179&cmd=set_home_score&value=3$", 3000, phone).reply).startsWith(kHeldStart));

  // A minute on, the newcomer is served; the phone, hours after its last right PIN, counts as
  // new again.
  Clock::advanceMs(61000);
  EXPECT_TRUE(served(QStringLiteral("127.0.2.1"), 4));
  EXPECT_TRUE(served(phone, 5));
  // The known phone's own typos are not counted with the strangers' guesses.
  for (int i = 0; i < remote::server().MaxPinFailures - 1; ++i) get("/api.html?pin=1&cmd=match$", 3000, phone);
  for (int i = 0; i < remote::server().MaxStrangerPinFailures - 1; ++i)
    get("/api.html?pin=1&cmd=match$", 3000, QStringLiteral("127.0.4.%1").arg(i + 1));
  EXPECT_TRUE(served(QStringLiteral("127.0.4.200"), 7));
  Clock::advanceMs(remote::server().KnownAddressMs);
  for (int i = 0; i < remote::server().MaxStrangerPinFailures; ++i)
    get("/api.html?pin=1&cmd=match$", 3000, QStringLiteral("127.0.3.%1").arg(i + 1));
  EXPECT_TRUE(body(get("/api.html?pin=804179&cmd=set_home_score&value=6$", 3000, phone).reply).startsWith(kHeldStart));
}

// The operator changes the PIN while five phones are logged on. Each phone's taps with the PIN
// it had (the page it shows sends it) bring the log-on page asking for the new PIN and count as
// no guess, however many: each phone logs on with the new PIN at once and is served. Strangers'
// guesses are held as before: one that tries the old PIN, never given from its address, guesses,
// and while the network's guesses hold strangers back the phones go on. A phone's own other
// wrong PINs still count against its address.
TEST_F(RemoteTest, PhonesLoggedOnBeforeAPinChangeAreAskedForTheNewPin) {
  Clock::setNow(QDateTime(QDate(2026, 5, 1), QTime(20, 0)));
  modMain::LangCode = "EN";
  QStringList phones;
  for (int i = 1; i <= 5; ++i) phones << QStringLiteral("127.0.6.%1").arg(i);
  const auto controlPage = [&](const QByteArray& reply) { return body(reply).contains("id=\"score_home\""); };
  for (const QString& phone : phones) ASSERT_TRUE(controlPage(get("/api.html?pin=804179&web=yes$", 3000, phone).reply));
  frmCP_S_Remote* settings = frmCP_S_Remote::get();
  settings->ShowForm();
  settings->fe_PIN->setText(QStringLiteral("271828"));
  settings->ai_Save_Click();
  ASSERT_EQ(modMain::RemotePin, QStringLiteral("271828"));

  // Strangers' guesses up to one below the network's limit, the old PIN among them.
  for (int i = 0; i < remote::server().MaxStrangerPinFailures - 2; ++i)
    EXPECT_TRUE(body(get("/api.html?pin=" + QByteArray::number(1000 + i) + "&cmd=match$", 3000,
                         QStringLiteral("127.0.1.%1").arg(i + 1)).reply).startsWith(kPinErrorStart));
  EXPECT_TRUE(body(get("/api.html?pin=804179&cmd=match$", 3000, QStringLiteral("127.0.2.1")).reply).startsWith(kPinErrorStart));

  int score = 0;
  for (const QString& phone : phones) {
    SCOPED_TRACE(phone.toStdString());
    // More taps with the old PIN than an address may guess wrong in a minute.
    for (const QByteArray tap : {QByteArray("&cmd=set_home_score_up"), QByteArray("&cmd=click&value=playpause"),
                                 QByteArray("&cmd=set_guest_score_up"), QByteArray(""), QByteArray("&cmd=set_home_score_up"),
                                 QByteArray("&cmd=match")}) {
      const Exchange e = get("/api.html?pin=804179" + tap + "&web=yes$", 3000, phone);
      EXPECT_TRUE(body(e.reply).contains("data-notice>The PIN has been changed on the scoreboard PC. Enter the new PIN.</p>"))
          << body(e.reply).left(200).toStdString();
      EXPECT_TRUE(e.closedByServer);
    }
    // A tap without the page's web=yes: the PIN error, no more.
    EXPECT_TRUE(body(get("/api.html?pin=804179&cmd=match$", 3000, phone).reply).startsWith(kPinErrorStart));
    // The new PIN at once: served.
    EXPECT_TRUE(controlPage(get("/api.html?pin=271828&web=yes$", 3000, phone).reply));
    EXPECT_EQ(body(get("/api.html?pin=271828&cmd=set_home_score&value=" + QByteArray::number(++score) + "$", 3000, phone).reply),
              QByteArray("<html>!set_home_score</html>"));
  }
  EXPECT_EQ(MatchState::get(MatchState::HomeScore), QString::number(score));
  EXPECT_EQ(MatchState::get(MatchState::GuestScore), QStringLiteral("0"));
  EXPECT_EQ(modMain::ChronoRunning, 0);

  // One more stranger's guess reaches the network's limit: strangers are held (told so), the
  // phones are served.
  get("/api.html?pin=1&cmd=match$", 3000, QStringLiteral("127.0.2.2"));
  EXPECT_TRUE(body(get("/api.html?pin=271828&cmd=match$", 3000, QStringLiteral("127.0.2.3")).reply).startsWith(kHeldStart));
  EXPECT_EQ(body(get("/api.html?pin=271828&cmd=set_home_score&value=9$", 3000, phones[0]).reply),
            QByteArray("<html>!set_home_score</html>"));

  // A phone's own wrong PINs (neither the new one nor the one it had) count against its address.
  for (int i = 0; i < remote::server().MaxPinFailures; ++i) get("/api.html?pin=1&cmd=match$", 3000, phones[1]);
  EXPECT_TRUE(body(get("/api.html?pin=271828&cmd=match$", 3000, phones[1]).reply).startsWith(kHeldStart));
  EXPECT_FALSE(log().contains(QStringLiteral("271828")));
}

// A client without the PIN cannot write a log line of its own: the request is its first line,
// and nothing a client sent breaks a log line.
TEST_F(RemoteTest, ALogLineIsOneLineOfTheRealPeer) {
  struct Case {
    const char* name;
    QByteArray request;
    QString logged;  // the line the request leaves, after "127.0.0.1 - "
  } cases[] = {
      {"forged lines in the headers", "GET /api.html?a=1\r\n127.0.0.4 - pin=***&cmd=set_home_score&value=9\r\nX: y$\r\n\r\n", ""},
      {"a bare CR", "GET /api.html?a=1\r127.0.0.4 - pin=***&cmd=set_home_score&value=9$\r\n\r\n", ""},
      {"controls on the request line", "GET /api.html?a=1\x0b" "127.0.0.4\x1b[2K\x7f$ HTTP/1.1\r\n\r\n",
       QStringLiteral("a=1%0B127.0.0.4%1B[2K%7F")},
      {"line and paragraph separators, NEL", "GET /api.html?a=\xe2\x80\xa8" "b\xe2\x80\xa9" "c\xc2\x85" "d$ HTTP/1.1\r\n\r\n",
       QStringLiteral("a=%E2%80%A8b%E2%80%A9c%C2%85d")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frmCP_S_Remote::get()->txt_log_DblClick();
    waitNotBusy();
    const Exchange e = exchange({c.request});
    EXPECT_TRUE(body(e.reply).startsWith(kPinErrorStart)) << e.reply.constData();
    EXPECT_EQ(log().toStdString(), ("127.0.0.1 - " + c.logged + "\r\n").toStdString());
  }
  EXPECT_EQ(MatchState::get(MatchState::HomeScore), QStringLiteral("0"));

  // Nor does the log box break a long line where the operator reads it, so that no row of it
  // starts with text a client sent.
  frmCP_S_Remote* panel = frmCP_S_Remote::get();
  panel->ShowForm();
  panel->zTab_Click(2);
  waitNotBusy();
  exchange({"GET /api.html?a=" + QByteArray(400, ' ') + "127.0.0.4 - pin=***&cmd=set_home_score&value=9$ HTTP/1.1\r\n\r\n"});
  const QTextBlock newest = panel->txt_log->document()->firstBlock();
  ASSERT_TRUE(newest.text().startsWith(QLatin1String("127.0.0.1 - a=")));
  panel->txt_log->document()->documentLayout()->blockBoundingRect(newest);  // lays the line out
  EXPECT_EQ(newest.layout()->lineCount(), 1);
}

TEST_F(RemoteTest, FiltersOfTheServer) {
  // The log-on page, with its extra CR LF and its texts filled in, and its log line.
  const QByteArray logon = get("/logon.html").reply;
  EXPECT_TRUE(logon.startsWith(header() + "\r\n<!DOCTYPE html>"));
  EXPECT_TRUE(logon.contains("id=\"go\">LOG ON</button>"));
  EXPECT_FALSE(logon.contains("[["));
  EXPECT_TRUE(log().startsWith(QStringLiteral("127.0.0.1 - Open LogOn Page\r\n")));

  // The usage example: logged as received (PIN masked), answered and closed.
  const Exchange e = get("/api.html?pin=804179&cmd=set_home_score&value=1$ HTTP/1.1");
  EXPECT_EQ(e.reply, header() + "<html>!set_home_score</html>");
  EXPECT_TRUE(e.closedByServer);
  EXPECT_TRUE(log().startsWith(QStringLiteral("127.0.0.1 - pin=***&cmd=set_home_score&value=1\r\n")));

  // Root path, lower-case method: the PIN error page.
  EXPECT_TRUE(body(get("/").reply).startsWith(kPinErrorStart));
  waitNotBusy();
  EXPECT_TRUE(body(exchange({"get /api.html?pin=804179&cmd=match$\r\n\r\n"}).reply).startsWith(kPinErrorStart));

  // A request is told by its path: the site icon is answered that there is none, without a log
  // line; a fragment, which no browser sends, is no part of the request. Words in the parameters
  // ask for nothing: a team called "favicon FC" is a name like any other, from the page too.
  const Exchange icon = exchange({"GET /favicon.ico HTTP/1.1\r\n\r\n"});
  EXPECT_EQ(icon.reply, "HTTP/1.0 404 Not Found\r\nServer: kexora6\r\nContent-Length: 0\r\n\r\n");
  EXPECT_TRUE(icon.closedByServer);
  EXPECT_FALSE(log().contains(QStringLiteral("favicon")));
  waitNotBusy();
  const Exchange fragment = exchange({"GET /api.html?pin=804179#container$\r\n\r\n"});
  EXPECT_EQ(body(fragment.reply), kUsagePage);
  EXPECT_TRUE(fragment.closedByServer);
  EXPECT_EQ(body(get("/api.html?pin=804179&cmd=set_home_team&value=favicon%20FC$").reply), QByteArray("<html>!set_home_team</html>"));
  EXPECT_EQ(MatchState::get(MatchState::HomeName), QStringLiteral("favicon FC"));
  const QByteArray page = body(get("/api.html?pin=804179&cmd=set_guest_team&value=GET%20/logon.html%20favicon&web=yes$").reply);
  EXPECT_TRUE(page.contains("id=\"score_home\"")) << page.left(300).toStdString();
  EXPECT_EQ(MatchState::get(MatchState::GuestName), QStringLiteral("GET /logon.html favicon"));

  // Switched off in the INI file: on a connection already open /api.html is logged and told so,
  // and nothing runs (the log-on page still is served); new connections are refused.
  waitNotBusy();
  remote::server().IdleTimeoutMs = 1500;
  QTcpSocket open;
  open.connectToHost(QHostAddress::LocalHost, port());
  ASSERT_TRUE(waitFor([&] { return remote::server().Sck.OpenConnectionCount() == 1; }));
  modINI::WriteINI(modINI::OpenIniPath(), QStringLiteral("BOARD"), QStringLiteral("RemoteOnOff"), QStringLiteral("1"));
  open.write("GET /api.html?pin=804179&cmd=set_home_score&value=7$\r\n\r\n");
  QByteArray got;
  ASSERT_TRUE(waitFor([&] {
    got += open.readAll();
    return open.state() == QAbstractSocket::UnconnectedState;
  }));
  EXPECT_EQ(body(got), QByteArray("<html>?NOT RUN: THE REMOTE CONTROL IS SWITCHED OFF</html>"));
  EXPECT_TRUE(log().contains(QStringLiteral("127.0.0.1 - pin=***&cmd=set_home_score&value=7\r\n")));
  EXPECT_TRUE(get("/logon.html").reply.isEmpty());  // a new connection is refused
  const Exchange off = get("/api.html?pin=804179&cmd=set_home_score&value=5$");
  EXPECT_TRUE(off.reply.isEmpty());
  EXPECT_EQ(MatchState::get(MatchState::HomeScore), QStringLiteral("1"));
}

// Phones tapping a moment apart: each phone's double tap runs once, another phone's tap runs,
// and every request is answered at once, also one that runs nothing.
TEST_F(RemoteTest, TheBusyWindowHoldsBackOnlyThePhoneThatTapped) {
  remote::server().BusyWindowMs = 500;  // as in the program
  remote::server().IdleTimeoutMs = 5000;
  const QString phoneA = QStringLiteral("127.0.0.1"), phoneB = QStringLiteral("127.0.0.2");
  const auto tap = [](const char* query) { return "GET /api.html?" + QByteArray(query) + "$ HTTP/1.1\r\n\r\n"; };
  const auto pause = [](int ms) {
    QDeadlineTimer until(ms);
    waitFor([&] { return until.hasExpired(); }, ms + 1000);
  };

  // Two phones, each tapping its side's score up, the other phone 0.1 to 0.3 s after it. A
  // phone taps again only half a second after its last answer, so no tap is its own double tap.
  const int gapsMs[] = {100, 300, 150, 250};
  for (const int gap : gapsMs) {
    SCOPED_TRACE(gap);
    PendingReply a(phoneA, port(), tap("pin=804179&cmd=set_home_score_up"));
    pause(gap);
    PendingReply b(phoneB, port(), tap("pin=804179&cmd=set_guest_score_up"));
    ASSERT_TRUE(waitFor([&] { return a.done() && b.done(); }));
    EXPECT_EQ(body(a.reply), QByteArray("<html>!set_home_score_up</html>"));
    EXPECT_EQ(body(b.reply), QByteArray("<html>!set_guest_score_up</html>"));
    pause(600);
  }
  EXPECT_EQ(MatchState::get(MatchState::HomeScore), QStringLiteral("4"));
  EXPECT_EQ(MatchState::get(MatchState::GuestScore), QStringLiteral("4"));

  // One phone's double tap (here a triple one, all sent at once) runs once, and the other taps
  // are told why; what runs nothing in the window is answered as ever: a request without the
  // PIN its error, the control page and the log-on page themselves. Sent at once, the taps may
  // still reach the server more than half a second apart on a busy machine (a sanitized build
  // beside a busy loop per core ran two of them): the window is opened wide for them, and they
  // come from a third phone, which no window holds back yet.
  remote::server().BusyWindowMs = 60000;
  const QString phoneC = QStringLiteral("127.0.0.3");
  const QByteArray notRun = "NOT RUN: SENT AGAIN WITHIN HALF A SECOND";
  std::vector<std::unique_ptr<PendingReply>> taps, others;
  for (const char* q : {"pin=804179&cmd=set_home_score_up", "pin=804179&cmd=set_home_score_up&web=yes",
                        "pin=804179&cmd=set_home_score_up"})
    taps.push_back(std::make_unique<PendingReply>(phoneC, port(), tap(q)));
  for (const QByteArray& r : {tap("cmd=set_home_score_up"), tap("pin=804179&web=yes"), QByteArray("GET /logon.html HTTP/1.1\r\n\r\n")})
    others.push_back(std::make_unique<PendingReply>(phoneC, port(), r));
  ASSERT_TRUE(waitFor([&] {
    return std::all_of(taps.begin(), taps.end(), [](auto& t) { return t->done(); }) &&
           std::all_of(others.begin(), others.end(), [](auto& t) { return t->done(); });
  }));
  int ran = 0;
  for (const auto& t : taps) {
    const QByteArray b = body(t->reply);
    const bool page = b.startsWith("\r\n<!DOCTYPE html>");
    // The control page says why on its top; a plain reply in its one line.
    if (page ? !b.contains(notRun) : b == "<html>!set_home_score_up</html>") ++ran;
    else EXPECT_TRUE(page || b == "<html>?" + notRun + "</html>") << b.left(200).constData();
  }
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(MatchState::get(MatchState::HomeScore), QStringLiteral("5"));
  EXPECT_TRUE(body(others[0]->reply).startsWith("<html><br>?PIN/SYNTAX ERROR"));
  for (int i : {1, 2}) EXPECT_TRUE(body(others[i]->reply).startsWith("\r\n<!DOCTYPE html>")) << i;
  // The log says which requests did not run.
  EXPECT_EQ(log().count(phoneC + " - " + QString::fromLatin1(notRun) + QStringLiteral(": pin=***&cmd=set_home_score_up")), 2);
}

TEST_F(RemoteTest, IdleOversizedAndManyConnectionsAreBounded) {
  remote::server().IdleTimeoutMs = 300;
  remote::server().Sck.MaxElements = 11;  // ten connections

  // Sends nothing: closed by the idle time-out. (Waited for well past it: a sanitized build
  // beside a busy loop per core once took more than 3 s to close it.)
  EXPECT_TRUE(exchange({}, 15000).closedByServer);
  // A command whose headers never end, its client keeping the connection: answered, then
  // closed by the idle time-out like any other.
  const Exchange unended = exchange({"GET /api.html?pin=804179&cmd=set_home_score&value=4$ HTTP/1.1\r\n"}, 15000);
  EXPECT_EQ(body(unended.reply), QByteArray("<html>!set_home_score</html>"));
  EXPECT_TRUE(unended.closedByServer);
  // A request line longer than the server takes, or headers that do not end in time: refused
  // with the reason, and closed once the request has been read to its end; nothing runs.
  const QByteArray longLine = "GET /api.html?pin=804179&cmd=set_home_team&value=" +
                              QByteArray(remote::server().MaxRequestLineBytes, 'a') + "$ HTTP/1.1\r\n\r\n";
  const QByteArray longHeaders = "GET /logon.html HTTP/1.1\r\nX-A: " + QByteArray(remote::server().MaxRequestBytes, 'b') + "\r\n\r\n";
  for (const QByteArray& request : {longLine, longHeaders}) {
    const Exchange big = exchange({request.left(request.size() / 2), request.mid(request.size() / 2)}, 15000, 50);
    EXPECT_TRUE(big.closedByServer);
    EXPECT_TRUE(body(big.reply).startsWith("<html>?REFUSED: REQUEST LONGER THAN ")) << big.reply.left(200).toStdString();
  }
  EXPECT_EQ(MatchState::get(MatchState::HomeName), QString());
  EXPECT_TRUE(log().contains(QStringLiteral("Refused: request longer than")));

  // Twenty connections that never send: the array stops at its maximum and elements come back.
  QList<QTcpSocket*> hold;
  for (int i = 0; i < 20; ++i) {
    auto* s = new QTcpSocket();
    s->connectToHost(QHostAddress::LocalHost, port());
    hold << s;
  }
  waitFor([&] { return remote::server().Sck.OpenConnectionCount() >= 10; }, 3000);
  EXPECT_LE(remote::server().Sck.ElementCount(), 11);
  EXPECT_TRUE(waitFor([&] { return remote::server().Sck.OpenConnectionCount() == 0; }, 5000));
  qDeleteAll(hold);
  // A legitimate request is answered afterwards, in a reused element.
  remote::server().IdleTimeoutMs = 1500;
  EXPECT_EQ(body(get("/api.html?pin=804179&cmd=set_home_score&value=2$").reply), QByteArray("<html>!set_home_score</html>"));
  EXPECT_LE(remote::server().Sck.ElementCount(), 11);
}

// One address holds exactly as many connections as it may: each up to the cap is taken, the one
// past it is closed at the gate, and the address's own command, and another's, still run.
TEST_F(RemoteTest, OneAddressHoldsExactlyItsCapOfConnections) {
  remote::server().IdleTimeoutMs = 60000;
  remote::server().RequestDeadlineMs = 60000;
  const QString host = QStringLiteral("127.0.0.9");
  for (const int cap : {1, 3, 16}) {
    SCOPED_TRACE(cap);
    remote::server().MaxConnectionsPerAddress = cap;
    std::vector<std::unique_ptr<QTcpSocket>> held;
    const auto open = [&] {
      auto s = std::make_unique<QTcpSocket>();
      s->bind(QHostAddress(host));
      s->connectToHost(QHostAddress::LocalHost, port());
      held.push_back(std::move(s));
      return held.back().get();
    };
    // Up to the cap, one at a time: each is taken.
    for (int i = 1; i <= cap; ++i) {
      open();
      ASSERT_TRUE(waitFor([&] { return remote::server().Sck.OpenConnectionCount(host) == i; }))
          << "connection " << i << " of " << cap << " not taken";
    }
    // The next is turned away: once a later connection, from another address, has been taken
    // and answered, the address still holds its cap and no more, and those connections stay.
    open();
    EXPECT_EQ(body(get("/api.html?pin=804179&cmd=set_home_score&value=3$", 3000, QStringLiteral("127.0.0.10")).reply),
              QByteArray("<html>!set_home_score</html>"));
    EXPECT_EQ(remote::server().Sck.OpenConnectionCount(host), cap) << "connections held from one address";
    for (int i = 0; i < cap; ++i) EXPECT_EQ(held[i]->state(), QAbstractSocket::ConnectedState) << "connection " << i + 1;
    // The server lets go of them before the next cap.
    held.clear();
    remote::server().Reset();
    ASSERT_TRUE(remote::server().Start(port()));
    ASSERT_TRUE(waitFor([&] { return remote::server().Sck.OpenConnectionCount() == 0; }));
  }
}

// A listening server with nobody connected does not wake the program; its sweep of unanswered
// connections runs while one is open.
TEST_F(RemoteTest, TheServerSweepsOnlyWhileAConnectionIsOpen) {
  struct TimerTicks : QObject {
    int count = 0;
    bool eventFilter(QObject* receiver, QEvent* event) override {
      count += event->type() == QEvent::Timer && receiver->parent() == &remote::server();
      return false;
    }
  } ticks;
  qApp->installEventFilter(&ticks);
  remote::server().RequestDeadlineMs = 500;
  // Watched for several times the sweep's interval.
  const auto watch = [] {
    QDeadlineTimer quiet(700);
    waitFor([&] { return quiet.hasExpired(); }, 2000);
  };
  watch();
  EXPECT_EQ(ticks.count, 0) << "wake-ups while only listening";

  // A connection that trickles a byte now and then but never a whole request: swept, and
  // closed by the deadline for its request long before the idle time-out.
  remote::server().IdleTimeoutMs = 60000;
  QTcpSocket client;
  client.connectToHost(QHostAddress::LocalHost, port());
  ASSERT_TRUE(waitFor([&] { return remote::server().Sck.OpenConnectionCount() == 1; }));
  QTimer trickle;
  QObject::connect(&trickle, &QTimer::timeout, &client, [&] { client.write("G"); });
  trickle.start(100);
  EXPECT_TRUE(waitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }, 3000));
  trickle.stop();
  EXPECT_GT(ticks.count, 0);

  // Quiet again once it is gone (one last tick finds nobody).
  ticks.count = 0;
  watch();
  EXPECT_LE(ticks.count, 1);
  qApp->removeEventFilter(&ticks);
}

TEST_F(RemoteTest, ARequestIsCollectedAcrossSegments) {
  const Exchange e = exchange({"GET /api.html?pin=804179&cmd=set_", "home_score&val", "ue=6$ HTTP/1.1\r\n\r\n"}, 3000, 80);
  EXPECT_EQ(body(e.reply), QByteArray("<html>!set_home_score</html>"));
  EXPECT_EQ(MatchState::get(MatchState::HomeScore), QStringLiteral("6"));
}

TEST_F(RemoteTest, EveryCompleteRequestIsAnsweredBeforeTheServerCloses) {
  const QByteArray request = "GET /api.html?pin=804179&cmd=set_home_score&value=4$ HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                             "User-Agent: phone\r\nAccept: */*\r\n\r\n";
  struct Case {
    const char* name;
    QList<QByteArray> pieces;
    int pauseMs;
    bool halfClose;
  } cases[] = {
      {"1-byte writes, headers after $", bytesOf(request), 2, false},
      {"whole request, then half-close", {request}, 0, true},
      {"1-byte writes, then half-close", bytesOf(request), 2, true},
      {"request line only, $ then half-close", {"GET /api.html?pin=804179&cmd=set_home_score&value=4$"}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    waitNotBusy();
    MatchState::set(MatchState::HomeScore, QStringLiteral("0"));
    RawClient client;
    client.run(port(), c.pieces, c.pauseMs, c.halfClose);
    ASSERT_TRUE(waitFor([&] { return client.done.load(); }, 15000));
    client.thread.join();
    EXPECT_EQ(client.reply, header() + "<html>!set_home_score</html>");
    EXPECT_FALSE(client.reset);
    EXPECT_EQ(MatchState::get(MatchState::HomeScore), QStringLiteral("4"));
  }
}

TEST_F(RemoteTest, TheUsageExampleShowsNoPin) {
  for (const QString pin : {QStringLiteral("804179"), QStringLiteral("271828")}) {
    modMain::RemotePin = pin;
    for (const QByteArray q : {QByteArray("/api.html?cmd=match$"), QByteArray("/api.html?pin=") + pin.toUtf8() + "&cmd=nothing$",
                               QByteArray("/")}) {
      const QByteArray b = body(get(q).reply);
      EXPECT_TRUE(b.contains("Usage Example")) << q.constData();
      EXPECT_FALSE(b.contains(pin.toUtf8())) << q.constData();
    }
  }
}

// Hosts of the stadium network that keep slow connections open, and one that loops requests
// without a PIN, leave the phone its commands: one host with hundreds of connections, or
// hosts all over the network with as many as each may hold, far more than the server holds.
TEST_F(RemoteTest, HostileHostsCannotTakeTheRemoteFromThePhone) {
  // It measures the server's speed, which the sanitizers change: the plain pass runs it.
  if (kSanitized) GTEST_SKIP() << "a measure of speed, not run in a sanitized build";
  struct Case {
    const char* name;
    int hosts, perHost, phoneCommands, minAnsweredPercent;
    const char* first;  // what each slow connection sends at once (see LanLoadOptions::slowFirst)
    bool kept;          // the server keeps the connections open (their requests never end)
  } cases[] = {
      {"one host, 600 connections", 1, 600, 12, 100, "", true},
      {"248 hosts, 16 connections each", 248, 16, 20, 90, "", true},
      // Requests the server has taken (answered, or dropped without an answer) on connections
      // their clients keep open: each would hold its element until the idle time-out.
      {"32 hosts, answered requests whose headers never end", 32, 16, 20, 90, "GET /$ HTTP/1.1\r\n", true},
      // Whole requests: each is answered and its connection closed, and the hosts come back.
      {"32 hosts, site-icon requests kept open", 32, 16, 20, 90, "GET /favicon.ico HTTP/1.1\r\n\r\n", false},
  };
  // Every slow connection is a descriptor of this process, beside the server's own.
  rlimit files{};
  ::getrlimit(RLIMIT_NOFILE, &files);
  const rlim_t wanted = 8192;
  if (files.rlim_cur < wanted) {
    const rlimit more{wanted, std::max(files.rlim_max, wanted)};  // a higher hard limit only as root
    if (::setrlimit(RLIMIT_NOFILE, &more) != 0) {
      files.rlim_cur = files.rlim_max;
      ::setrlimit(RLIMIT_NOFILE, &files);
    }
    ::getrlimit(RLIMIT_NOFILE, &files);
  }
  ASSERT_GE(files.rlim_cur, 248u * 16 + 1024) << "too few file descriptors allowed for the load";

  remote::RemoteServer& server = remote::server();
  server.BusyWindowMs = 500;  // as in the program
  server.IdleTimeoutMs = 5000;
  // The phone alone first, in the same run: what the machine itself does to it (a busy machine
  // loses or delays a command now and then), against which the load is measured.
  const auto phoneAlone = [&] {
    LanLoadOptions o;
    o.port = port();
    o.phoneCommands = 8;
    LanLoad load(o);
    load.startPhone();
    waitFor([&] { return load.phoneDone(); }, o.phoneCommands * (o.phoneIntervalMs + o.phoneWaitMs) + 10000);
    return load.stop();
  };
  const LanLoadFigures alone = phoneAlone();
  ASSERT_GT(alone.phoneAnswered, 0);
  const double aloneAnswered = double(alone.phoneAnswered) / alone.phoneSent;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LanLoadOptions o;
    o.port = port();
    o.slowHosts = c.hosts;
    o.slowConnections = c.perHost;
    o.slowReconnectMs = 100;  // each comes back 100 ms after it was closed or refused
    o.slowFirst = c.first;
    o.phoneCommands = c.phoneCommands;
    LanLoad load(o);
    load.start();
    // What the server holds, looked at on each of its connections and requests: a server that
    // answers and closes between two looks of a wait would hide its peaks from the wait.
    int slowHeld = 0;  // most connections the server held for the first slow host
    int mostHeld = 0;  // most connections it held in all
    int offered = 0;   // connections the hosts offered it
    const auto watch = [&] {
      slowHeld = std::max(slowHeld, server.Sck.OpenConnectionCount(QString::fromStdString(o.slowHost)));
      mostHeld = std::max(mostHeld, server.Sck.OpenConnectionCount());
    };
    QObject watcher;
    QObject::connect(&server.Sck, &platform::SocketServer::ConnectionRequest, &watcher, [&] {
      ++offered;
      watch();
    });
    QObject::connect(&server.Sck, &platform::SocketServer::DataArrival, &watcher, watch);
    // The hostile hosts are in before the phone starts: holding as many connections as the server
    // keeps, or, where it answers and closes them, having offered it as many.
    const int held = std::min(c.hosts * server.MaxConnectionsPerAddress, 200);
    ASSERT_TRUE(waitFor([&] { return (c.kept ? mostHeld : offered) >= held; }, 10000))
        << "the server held at most " << mostHeld << " of " << offered << " offered";
    load.startPhone();
    // The phone has every command's time, however slow the machine: it is done in the end.
    const bool finished = waitFor([&] { return load.phoneDone(); }, o.phoneCommands * (o.phoneIntervalMs + o.phoneWaitMs) + 10000);
    const LanLoadFigures f = load.stop();
    ASSERT_TRUE(finished);
    EXPECT_EQ(f.phoneSent, o.phoneCommands);
    // The phone keeps what it has alone on this machine: answered as often, within the few seconds
    // a tap waits.
    EXPECT_GE(f.phoneAnswered * 100, aloneAnswered * f.phoneSent * c.minAnsweredPercent)
        << f.phoneAnswered << " of " << f.phoneSent << " answered (alone " << alone.phoneAnswered << " of "
        << alone.phoneSent << "); " << f.phoneLost << " worst answered " << f.phoneWorstMs << " ms";
    // Only the phone set the score (one of its values; a tap it gave up on may still have run).
    const int score = MatchState::get(MatchState::HomeScore).toInt();
    EXPECT_TRUE(score >= 1 && score <= o.phoneCommands) << score;
    EXPECT_LE(slowHeld, server.MaxConnectionsPerAddress);
    EXPECT_GT(f.slowConnects, static_cast<long>(c.hosts) * c.perHost);  // the hosts did reconnect
    EXPECT_GT(f.noPinSent, 0);
    std::printf("%s: the phone was answered %d of %d times (median %.0f ms, worst %.0f ms; alone %d of %d, median %.0f ms: "
                "%.1f times as long); %ld slow connects\n",
                c.name, f.phoneAnswered, f.phoneSent, f.phoneMedianMs, f.phoneWorstMs, alone.phoneAnswered, alone.phoneSent,
                alone.phoneMedianMs, f.phoneMedianMs / std::max(1.0, alone.phoneMedianMs), f.slowConnects);
    // The server lets go of the load before the next case.
    server.Reset();
    ASSERT_TRUE(server.Start(o.port));
    waitFor([&] { return server.Sck.OpenConnectionCount() == 0; }, 2000);
  }
}

TEST(RemoteParser, SurvivesRandomHostileQueries) {
  // Fixed seed: the same 100,000 queries every run, built from the pieces that matter. A quarter
  // start with the right PIN and a command, a quarter with a command and no PIN, so that both
  // roads are taken often.
  QRandomGenerator rng(20260501);
  const QStringList atoms{"pin", "=", "&", "804179", "cmd", "value", "set_home_score", "start_playlist", "click",
                          "%", "%2", "%26", "%3D", "%24", "%C3", "%A7", "%FF", "+", "$", "#", "web=yes", "_",
                          "!", "!!", ":", "9999999999", "-1e308", "1e308", "nan", "@PIN", "<script>", "'", "\"",
                          "set_home_score_up", "set_guest_score", "set_chronometer", "play", "clear_events_history"};
  subsystem::forgetAll();
  RecordingPanel panel;
  RecordingAd ad;
  ad.calls = &panel.calls;
  subsystem::provide<IMatchPanel>(&panel);
  subsystem::provide<IMedia>(&panel);
  subsystem::provide<IAdScreen>(&ad);
  remote::CommandInterface commands;
  modMain::RemotePin = QStringLiteral("804179");
  MatchState::install(nullptr);
  MatchState::fallback() = MatchState::Record();
  const QByteArray refusedPage = (remote::ReplyHeader() + remote::PinErrorPage()).toUtf8();
  const auto state = [] {
    QStringList out;
    for (int f = 0; f < MatchState::FieldCount; ++f) out << MatchState::get(static_cast<MatchState::Field>(f));
    return out;
  };
  int accepted = 0, ran = 0;
  for (int i = 0; i < 100000; ++i) {
    QString q;
    const int kind = static_cast<int>(rng.bounded(4));
    if (kind < 2) {
      static const QStringList commandsRun{"set_home_score", "set_guest_score_up", "set_home_team", "click",
                                           "set_chronometer", "clear_events_history", "start_playlist", "volume"};
      q = (kind == 0 ? QStringLiteral("pin=804179&cmd=") : QStringLiteral("cmd=")) +
          commandsRun[static_cast<int>(rng.bounded(commandsRun.size()))] + QStringLiteral("&value=");
    }
    const int n = static_cast<int>(rng.bounded(12));
    for (int k = 0; k < n; ++k) {
      if (rng.bounded(5) == 0) q += QChar(static_cast<char16_t>(rng.bounded(1, 0xFFFF)));
      else q += atoms[static_cast<int>(rng.bounded(atoms.size()))];
    }
    SCOPED_TRACE(q.toStdString());
    const QStringList before = state();
    panel.calls.clear();
    remote::CommandInterface::Outcome outcome;
    const QString reply = commands.ParseGet(q, &outcome);
    const bool changed = state() != before || !panel.calls.isEmpty();
    // Without the PIN's digits nothing runs: no field changes, no panel is asked, and the reply
    // is the refusal (or the log-on page that a phone's web=yes asks for).
    if (!q.contains(QLatin1String("804179"))) {
      ASSERT_TRUE(outcome.pinRefused);
      ASSERT_FALSE(changed);
      // (Without the page templates of a program folder: the short reply saying so.)
      ASSERT_TRUE(reply.toUtf8().startsWith(refusedPage.chopped(7)) || reply.contains(QLatin1String("<!DOCTYPE html>")));
    }
    // The right PIN as the one "pin" of a query without escapes is always taken.
    if (q.startsWith(QLatin1String("pin=804179&")) && q.count(QLatin1String("pin")) == 1 && !q.contains(QLatin1Char('%')))
      ASSERT_FALSE(outcome.pinRefused);
    if (outcome.pinRefused) ASSERT_FALSE(changed);
    accepted += !outcome.pinRefused;
    ran += changed;
    // The scores stay whole numbers from 0 to 99 whatever came in.
    for (const MatchState::Field f : {MatchState::HomeScore, MatchState::GuestScore}) {
      bool number = false;
      const int score = MatchState::get(f).toInt(&number);
      ASSERT_TRUE(number && score >= 0 && score <= 99) << MatchState::get(f).toStdString();
    }
    // The log never shows the PIN; extracting a query takes any text, up to its first "$".
    ASSERT_FALSE(remote::MaskQuery(q, modMain::RemotePin).contains(QLatin1String("804179")));
    int pos = 1;
    const QString line = QStringLiteral("GET /api.html?") + q + QStringLiteral("$ HTTP/1.1");
    ASSERT_EQ(remote::GetBetween(line, QStringLiteral("GET"), QStringLiteral("$"), pos),
              QStringLiteral(" /api.html?") + q.left(q.indexOf(QLatin1Char('$'))));
    ASSERT_EQ(pos, 4);
    commands.Timer_Request_Timer();
  }
  // Both roads were taken often enough to mean something.
  EXPECT_GT(accepted, 10000);
  EXPECT_GT(ran, 1000);
  MatchState::fallback() = MatchState::Record();
  subsystem::forgetAll();
}

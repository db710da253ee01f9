// The remote settings panel, the QR picture and the API document.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextLayout>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>

#include "RemoteFixture.h"
#include "controls/zCommand.h"
#include "foundation/MatchState.h"
#include "foundation/Notice.h"
#include "foundation/Subsystem.h"
#include "foundation/interfaces/IRemote.h"
#include "foundation/modDatabase.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "foundation/modSettings.h"
#include "foundation/vb.h"
#include "platform/FlatCheckBox.h"
#include "platform/FlatComboBox.h"
#include "platform/FlatEdit.h"
#include "platform/FlatLabel.h"
#include "platform/Shell.h"
#include "remote/ApiDocument.h"
#include "remote/RemoteServer.h"
#include "remote/clsQRGen.h"
#include "remote/frmCP_S_Remote.h"
#include "platform/Palette.h"
#include "platform/WinColor.h"

namespace {
QString ini(const QString& key) { return modINI::ReadINI(modINI::OpenIniPath(), QStringLiteral("BOARD"), key); }
void setIni(const QString& key, const QString& value) { modINI::WriteINI(modINI::OpenIniPath(), QStringLiteral("BOARD"), key, value); }

// What a real QR reader makes of a picture; empty when zbarimg is missing or reads nothing.
QString decodeQr(const QImage& image, const QString& folder) {
  const QString file = folder + "/qr.png";
  image.save(file);
  QProcess zbar;
  zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), file});
  if (!zbar.waitForFinished(20000)) return {};
  return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}
}  // namespace

// With no PIN stored, showing the panel offers the built-in PIN in its field without writing it
// or putting it in force; switching the remote on stores it. An empty PIN saved lets no phone in
// until a PIN is saved again; the panel offers the built-in one once more when shown.
TEST_F(RemoteTest, ShowFormOffersTheBuiltInPinWithoutWritingIt) {
  const QByteArray locked = "<html>?REFUSED: NO PIN IS SET ON THE SCOREBOARD PC</html>";
  setIni("Password", QString());
  setIni("RemoteOnOff", QStringLiteral("1"));
  modSettings::LoadSettings();  // as the start reads it
  frmCP_S_Remote* p = frmCP_S_Remote::get();
  p->ShowForm();
  EXPECT_EQ(p->fe_PIN->text(), QStringLiteral("804179"));
  EXPECT_TRUE(modMain::RemotePin.isEmpty());
  EXPECT_TRUE(p->ai_Save->isHidden());
  EXPECT_EQ(ini("Password"), QString());
  // Switched on, the PIN shown is stored and in force: the next start has it too.
  p->CheckRemote->setValue(0);
  EXPECT_EQ(ini("Password"), QStringLiteral("804179"));
  EXPECT_EQ(modMain::RemotePin, QStringLiteral("804179"));

  // Typing keeps digits only, at most six; saving stores it and the server takes it.
  p->fe_PIN->clear();
  QTest::keyClicks(p->fe_PIN, QStringLiteral("12a3456789"));
  EXPECT_EQ(p->fe_PIN->text(), QStringLiteral("123456"));
  EXPECT_FALSE(p->ai_Save->isHidden());
  p->ai_Save_Click();
  EXPECT_EQ(ini("Password"), QStringLiteral("123456"));
  EXPECT_EQ(modMain::RemotePin, QStringLiteral("123456"));
  EXPECT_EQ(body(get("/api.html?pin=123456&cmd=set_home_score&value=2$").reply), QByteArray("<html>!set_home_score</html>"));
  EXPECT_TRUE(body(get("/api.html?pin=804179&cmd=set_home_score&value=3$").reply).startsWith("<html><br>?PIN/SYNTAX ERROR"));

  // An empty PIN saved: no phone is let in, the built-in PIN neither, and the panel says why.
  p->fe_PIN->clear();
  p->ai_Save_Click();
  EXPECT_TRUE(modMain::RemotePin.isEmpty());
  EXPECT_TRUE(p->ai_Save->isHidden());
  EXPECT_FALSE(p->lStatus->text().isEmpty());
  for (const QByteArray pin : {QByteArray(), QByteArray("804179"), QByteArray("123456")})
    EXPECT_EQ(body(get("/api.html?pin=" + pin + "&cmd=set_home_score&value=4$").reply), locked) << pin.constData();
  // Shown again, the panel offers the built-in PIN, not in force until saved.
  p->ShowForm();
  EXPECT_EQ(p->fe_PIN->text(), QStringLiteral("804179"));
  EXPECT_FALSE(p->ai_Save->isHidden());
  EXPECT_EQ(body(get("/api.html?pin=804179&cmd=set_home_score&value=4$").reply), locked);
  p->ai_Save_Click();
  EXPECT_EQ(body(get("/api.html?pin=804179&cmd=set_home_score&value=4$").reply), QByteArray("<html>!set_home_score</html>"));
  EXPECT_EQ(ini("Password"), QStringLiteral("804179"));
  // The PIN never reaches the log.
  EXPECT_FALSE(log().contains(QStringLiteral("123456")));
}

// The PIN field keeps whole characters of a paste, and a key it refuses leaves the caret and the
// selection where they were: a PIN selected with Shift and the arrows, or with the mouse, is
// replaced by the digits typed next (not kept with them added, or refused at six).
TEST_F(RemoteTest, ThePinFieldKeepsWholeCharactersAndTheSelectionForTheDigitsTypedNext) {
  frmCP_S_Remote* p = frmCP_S_Remote::get();
  p->ShowForm();
  FlatEdit* pin = p->fe_PIN;
  const struct {
    const char* what;
    std::function<void()> enter;
    QString kept;
  } cases[] = {
      {"a pasted flag that does not fit whole",
       [&] {
         pin->clear();
         QApplication::clipboard()->setText(QString::fromUtf8("12345\U0001F1E9\U0001F1EA"));
         pin->paste();
       },
       "12345"},
      {"the PIN selected with Shift+Home, then typed over",
       [&] {
         pin->setText("804179");
         QTest::keyClick(pin, Qt::Key_Home, Qt::ShiftModifier);
         QTest::keyClicks(pin, "123456");
       },
       "123456"},
      {"a letter typed over a selection, then digits",
       [&] {
         pin->setText("804179");
         pin->setSelection(2, 2);
         QTest::keyClicks(pin, "x12");
       },
       "801279"},
      {"a blank typed in the middle, then digits",
       [&] {
         pin->setText("8041");
         pin->setCursorPosition(2);
         QTest::keyClicks(pin, " 55");
       },
       "805541"},
      {"a paste of digits and blanks with Ctrl+V in the middle, then a digit",
       [&] {
         pin->setText("12");
         pin->setCursorPosition(1);
         QApplication::clipboard()->setText("3 4");
         QTest::keyClick(pin, Qt::Key_V, Qt::ControlModifier);
         QTest::keyClicks(pin, "5");
       },
       "13452"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.enter();
    EXPECT_EQ(pin->text(), c.kept);
    p->ai_Save_Click();
    EXPECT_EQ(ini("Password"), c.kept);
    EXPECT_EQ(modMain::RemotePin, c.kept);
  }
}

// The PIN the panel shows is the PIN phones log on with, before and after a restart: the operator
// switches the remote on (the box cleared) with the PIN as the panel shows it, or with one typed
// and not saved, and the program is started again from its saved file. Without a PIN in force no
// phone is let in.
TEST_F(RemoteTest, ThePinThePanelShowsIsThePinInForceBeforeAndAfterARestart) {
  const auto logsOn = [&](const QString& pin) {
    const QByteArray page = body(get("/api.html?pin=" + pin.toUtf8() + "&web=yes$").reply);
    return page.contains("id=\"score_home\"") && !page.contains("data-wrong-pin>");
  };
  // The program's start: its settings read from the saved file, the server started when the
  // file says it is on; the panel is made afresh when it is first shown.
  const auto restart = [&] {
    remote::server().Reset();
    frmCP_S_Remote::unload();
    modMain::RemotePin = QStringLiteral("stale");
    modSettings::LoadSettings();
    const QString onOff = ini("RemoteOnOff");
    if (!onOff.isEmpty() && vb::Val(onOff) == 0) subsystem::get<IRemote>().StartServer();
  };
  const auto setDefaultPin = [](const QString& pin) {
    modDatabase::SetDBValue("TBL_SETTINGS", "DATA", "HANDLE='REMOTE_DEFAULT_PIN'", pin);
  };
  const struct Case {
    const char* what;
    QString stored, builtIn, typed;  // typed: what the operator types into the field before switching on
    QString inForce;                 // the PIN shown and taken after switching on
  } cases[] = {
      {"nothing stored: the built-in PIN as shown", "", "804179", "", "804179"},
      {"a PIN typed and not saved", "", "804179", "271828", "271828"},
      {"a PIN stored before", "1234", "804179", "", "1234"},
      {"a built-in PIN of the installation's own", "", "555000", "", "555000"},
      {"no PIN at all: one typed and saved first", "", "", "3141", "3141"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    setIni("Password", c.stored);
    setIni("RemoteOnOff", QStringLiteral("1"));
    setDefaultPin(c.builtIn);
    restart();
    ASSERT_FALSE(remote::server().Listening());
    frmCP_S_Remote* p = frmCP_S_Remote::get();
    subsystem::get<IRemote>().ShowSettings();
    ASSERT_EQ(p->CheckRemote->Value(), 1);
    EXPECT_EQ(p->fe_PIN->text(), c.stored.isEmpty() ? c.builtIn : c.stored);
    if (c.builtIn.isEmpty() && c.stored.isEmpty()) {
      // Switched on with no PIN: it lets no phone in, and the panel says why.
      p->CheckRemote->setValue(0);
      EXPECT_FALSE(logsOn(QString()));
      EXPECT_FALSE(p->lStatus->text().isEmpty());
      p->fe_PIN->setText(c.typed);
      p->ai_Save_Click();
    } else {
      if (!c.typed.isEmpty()) p->fe_PIN->setText(c.typed);
      p->CheckRemote->setValue(0);
    }
    ASSERT_TRUE(remote::server().Listening());
    EXPECT_TRUE(p->lStatus->text().isEmpty());
    EXPECT_EQ(p->fe_PIN->text(), c.inForce);
    EXPECT_TRUE(p->ai_Save->isHidden());
    EXPECT_TRUE(logsOn(c.inForce));
    EXPECT_EQ(ini("Password"), c.inForce);
    // The next start, the panel not opened: the same PIN, and no other.
    restart();
    ASSERT_TRUE(remote::server().Listening());
    EXPECT_TRUE(logsOn(c.inForce));
    for (const QString& other : {QStringLiteral("804179"), QString()})
      if (other != c.inForce) EXPECT_FALSE(logsOn(other)) << other.toStdString();
    subsystem::get<IRemote>().ShowSettings();
    EXPECT_EQ(frmCP_S_Remote::get()->fe_PIN->text(), c.inForce);
  }
  EXPECT_FALSE(log().contains(QStringLiteral("271828")));
}

// A saved file with the remote on and no PIN of its own (empty, or written by an earlier
// version): the start puts no PIN in force, not the built-in one either, and no phone is let in,
// also at the start after that; the operator is told. Shown, the panel offers the built-in PIN
// (the file still holds none), which lets phones in once it is saved.
TEST_F(RemoteTest, TheBuiltInPinWorksOnlyOnceThePanelShowedItAndItWasSaved) {
  const QByteArray locked = "<html>?REFUSED: NO PIN IS SET ON THE SCOREBOARD PC</html>";
  for (const bool keyLeft : {true, false}) {
    SCOPED_TRACE(keyLeft ? "Password=" : "no Password line");
    ASSERT_TRUE(modINI::WriteTextFile(modINI::OpenIniPath(), keyLeft ? QStringLiteral("[BOARD]\r\nRemoteOnOff=0\r\nPassword=\r\n")
                                                                     : QStringLiteral("[BOARD]\r\nRemoteOnOff=0\r\n")));
    for (int start = 0; start < 2; ++start) {
      remote::server().Reset();
      frmCP_S_Remote::unload();
      Notice::clearTold();
      modSettings::LoadSettings();
      subsystem::get<IRemote>().StartServer();
      ASSERT_TRUE(remote::server().Listening());
      for (const QByteArray pin : {QByteArray("804179"), QByteArray()})
        EXPECT_EQ(body(get("/api.html?pin=" + pin + "&cmd=set_home_score&value=2$").reply), locked);
      EXPECT_EQ(MatchState::get(MatchState::HomeScore), QStringLiteral("0"));
      EXPECT_EQ(Notice::told().size(), 1) << Notice::told().join(" | ").toStdString();
    }
  }
  frmCP_S_Remote* p = frmCP_S_Remote::get();
  p->ShowForm();
  EXPECT_EQ(p->fe_PIN->text(), QStringLiteral("804179"));
  EXPECT_FALSE(p->ai_Save->isHidden());
  EXPECT_FALSE(p->lStatus->text().isEmpty());
  EXPECT_EQ(ini("Password"), QString());
  EXPECT_EQ(body(get("/api.html?pin=804179&cmd=set_home_score&value=2$").reply), locked);
  p->ai_Save_Click();
  EXPECT_EQ(body(get("/api.html?pin=804179&cmd=set_home_score&value=2$").reply), QByteArray("<html>!set_home_score</html>"));
  EXPECT_EQ(ini("Password"), QStringLiteral("804179"));
  EXPECT_TRUE(p->lStatus->text().isEmpty());
}

TEST_F(RemoteTest, TheSwitchStopsAndStartsTheServer) {
  frmCP_S_Remote* p = frmCP_S_Remote::get();
  setIni("RemoteOnOff", QStringLiteral("0"));
  p->ShowForm();
  EXPECT_EQ(p->CheckRemote->Value(), 0);
  EXPECT_TRUE(remote::server().Listening());
  p->CheckRemote->setValue(1);
  EXPECT_EQ(ini("RemoteOnOff"), QStringLiteral("1"));
  EXPECT_FALSE(remote::server().Listening());
  EXPECT_TRUE(log().startsWith(QStringLiteral("Remote Control Disabled...\r\n")));
  p->CheckRemote->setValue(0);
  EXPECT_TRUE(remote::server().Listening());
  EXPECT_TRUE(log().startsWith(QStringLiteral("Remote Control Ready...\r\n")));
  EXPECT_TRUE(p->lStatus->text().isEmpty());
  // The log keeps its newest lines; a double-click empties it.
  for (int i = 0; i < frmCP_S_Remote::MaxLogLines + 5; ++i) p->AddLogLine(QString::number(i));
  EXPECT_EQ(log().count(QStringLiteral("\r\n")), frmCP_S_Remote::MaxLogLines);
  EXPECT_TRUE(log().startsWith(QString::number(frmCP_S_Remote::MaxLogLines + 4) + QStringLiteral("\r\n")));
  p->txt_log_DblClick();
  EXPECT_TRUE(log().isEmpty());
}

// Requests of thousands of characters, one after another: the log keeps the start of each, and
// nothing of the lines it let go (an undo history would keep every line ever written).
TEST_F(RemoteTest, TheLogStaysSmallWhateverClientsSend) {
  frmCP_S_Remote* p = frmCP_S_Remote::get();
  const QString longLine = QStringLiteral("127.0.0.1 - pin=***&cmd=set_home_team&value=") + QString(3800, QLatin1Char('x'));
  // A character outside the first plane right where a line is cut is not split.
  const QString cutInPair = QString(frmCP_S_Remote::MaxLogLineLength - 1, QLatin1Char('y')) + QString::fromUtf8("\xF0\x9F\x98\x80") + "z";
  // Nor a family of four joined by zero-width joiners.
  const QString cutInFamily = QString(frmCP_S_Remote::MaxLogLineLength - 3, QLatin1Char('f')) +
                              QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466") + "z";
  for (int i = 0; i < frmCP_S_Remote::MaxLogLines + 200; ++i) p->AddLogLine(i % 3 == 2 ? longLine : i % 3 == 1 ? cutInFamily : cutInPair);
  const QStringList lines = log().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), frmCP_S_Remote::MaxLogLines);
  EXPECT_EQ(lines[0], longLine.left(frmCP_S_Remote::MaxLogLineLength) + QChar(0x2026));
  EXPECT_EQ(lines[1], cutInFamily.left(frmCP_S_Remote::MaxLogLineLength - 3) + QChar(0x2026));
  EXPECT_EQ(lines[2], cutInPair.left(frmCP_S_Remote::MaxLogLineLength - 1) + QChar(0x2026));
  EXPECT_EQ(p->txt_log->document()->availableUndoSteps(), 0);
  // Nor does it keep the glyphs of lines nobody looks at: the hidden log has none laid out.
  int laidOut = 0;
  for (QTextBlock b = p->txt_log->document()->begin(); b.isValid(); b = b.next()) laidOut += b.layout()->lineCount() > 0;
  EXPECT_EQ(laidOut, 0);
  // A line that fits is shown whole.
  p->AddLogLine(QStringLiteral("127.0.0.1 - Open LogOn Page"));
  EXPECT_TRUE(log().startsWith(QStringLiteral("127.0.0.1 - Open LogOn Page\r\n")));
  const QString longest(frmCP_S_Remote::MaxLogLineLength, QLatin1Char('w'));
  p->AddLogLine(longest);
  EXPECT_TRUE(log().startsWith(longest + QStringLiteral("\r\n")));
}

// Open Local Test opens this PC's log-on page on the port the server listens on; while it is off,
// also before it has listened once since the start, on the port it is set to.
TEST_F(RemoteTest, OpenLocalTestOpensTheLogOnPageOnTheServersPort) {
  QStringList opened;
  Shell::setOpener([&opened](const QUrl& url) {
    opened << url.toString();
    return true;
  });
  const auto desktopBack = qScopeGuard([] { Shell::setOpener({}); });
  frmCP_S_Remote* p = frmCP_S_Remote::get();
  const quint16 listening = port();
  p->zHelp_Click(1);
  remote::server().Reset();
  remote::server().Sck.setLocalPort(0);  // as at the start, before any listening
  modDatabase::SetDBValue(QStringLiteral("TBL_SETTINGS"), QStringLiteral("DATA"), QStringLiteral("HANDLE='REMOTE_PORT'"),
                          QStringLiteral("24680"));
  p->zHelp_Click(1);
  EXPECT_EQ(opened, (QStringList{QStringLiteral("http://127.0.0.1:%1/logon.html").arg(listening),
                                 QStringLiteral("http://127.0.0.1:24680/logon.html")}));
}

TEST_F(RemoteTest, APortInUseIsShownAndNeverClaimedOn) {
  remote::server().Reset();
  QTcpServer taken;
  ASSERT_TRUE(taken.listen(QHostAddress::AnyIPv4, 0));
  modDatabase::SetDBValue(QStringLiteral("TBL_SETTINGS"), QStringLiteral("DATA"), QStringLiteral("HANDLE='REMOTE_PORT'"),
                          QString::number(taken.serverPort()));
  frmCP_S_Remote* p = frmCP_S_Remote::get();
  p->txt_log_DblClick();
  setIni("RemoteOnOff", QStringLiteral("1"));
  p->ShowForm();
  p->CheckRemote->setValue(0);
  EXPECT_FALSE(remote::server().Listening());
  EXPECT_FALSE(log().contains(QStringLiteral("Remote Control Ready...")));
  EXPECT_TRUE(p->lStatus->text().contains(QString::number(taken.serverPort())));
  EXPECT_TRUE(p->CheckRemote->styleSheet().contains(WinColor::toQColor(Palette::TabRed).name()));  // white on red
  // The reason shows whole on every tab, in a panel of the main window's client area at its
  // start size (555 x 368), above the help buttons.
  p->resize(555, 368);
  for (int tab = 0; tab < 3; ++tab) {
    p->zTab_Click(tab);
    SCOPED_TRACE(tab);
    EXPECT_TRUE(p->lStatus->isVisibleTo(p));
    const QRect text(p->lStatus->mapTo(p, QPoint(0, 0)), p->lStatus->size());
    EXPECT_TRUE(p->rect().contains(text));
    EXPECT_GE(text.height(), p->lStatus->heightForWidth(text.width()));
    for (zCommand* b : {p->zHelp[0], p->zHelp[1], p->zTab[2]}) EXPECT_FALSE(text.intersects(b->geometry())); // children of the panel
  }
}

TEST_F(RemoteTest, AddressesAndTheQrCodeAReaderDecodes) {
  frmCP_S_Remote* p = frmCP_S_Remote::get();
  ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) << "zbar-tools is not installed";
  // The panel was loaded before the server started: the address and its code follow the
  // server's port at once, without another click.
  const QString local = QStringLiteral("http://%1:%2/logon.html").arg(platform::SocketServer::LocalIP()).arg(port());
  EXPECT_EQ(p->fe_GlobalIp->text(), local);
  EXPECT_EQ(decodeQr(p->Image1->pixmap().toImage(), folder()), local);

  // Every adapter with an IPv4 address is offered, loopback ones left out; choosing one shows
  // its address.
  for (int i = 0; i < p->cb_net->count(); ++i) EXPECT_FALSE(p->cb_net->itemData(i).toString().startsWith("127.")) << i;
  if (p->cb_net->count() == 0) GTEST_SKIP() << "no network adapter besides loopback";
  const int last = p->cb_net->count() - 1;
  p->cb_net->setCurrentIndex(last);
  p->cb_net_Click();
  const QString address = QStringLiteral("http://%1:%2/logon.html").arg(p->cb_net->itemData(last).toString()).arg(port());
  EXPECT_EQ(p->fe_GlobalIp->text(), address);
  EXPECT_EQ(decodeQr(p->Image1->pixmap().toImage(), folder()), address);
  if (!qEnvironmentVariableIsEmpty("KX_SCREENSHOT_DIR")) {
    p->ShowForm();
    p->grab().save(qEnvironmentVariable("KX_SCREENSHOT_DIR") + "/remote_panel.png");
  }
  // LOCAL NETWORK shows the machine's address again.
  p->zTab_Click(0);
  EXPECT_EQ(p->fe_GlobalIp->text(), frmCP_S_Remote::AddressOf(platform::SocketServer::LocalIP()));
  EXPECT_FALSE(p->cb_net->isHidden());
  p->zTab_Click(2);
  EXPECT_FALSE(p->txt_log->isHidden());
  EXPECT_EQ(p->txt_log->x(), 0);
}

TEST_F(RemoteTest, InternetTabGivesUpOnASilentServiceWithoutFreezing) {
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
  QList<QTcpSocket*> held;
  QObject::connect(&silent, &QTcpServer::newConnection, [&] {
    while (silent.hasPendingConnections()) held << silent.nextPendingConnection();
  });
  modDatabase::SetDBValue(QStringLiteral("TBL_SETTINGS"), QStringLiteral("DATA"), QStringLiteral("HANDLE='REMOTE_PUBLIC_IP_URL'"),
                          QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()));
  frmCP_S_Remote* p = frmCP_S_Remote::get();
  // (A click that waited on the service would take its whole timeout; the bound is far below it
  // and far above what a busy machine makes of the click's own work.)
  p->PublicIpTimeoutMs = 2000;
  QElapsedTimer t;
  t.start();
  p->zTab_Click(1);
  EXPECT_LT(t.elapsed(), 1000);  // the click returns at once
  EXPECT_TRUE(p->cb_net->isHidden());
  EXPECT_TRUE(p->Image1->pixmap().isNull());  // no address yet
  ASSERT_TRUE(waitFor([&] { return p->fe_GlobalIp->text() == QLatin1String("No Internet Connection"); }, 5000));
  EXPECT_TRUE(p->Image1->pixmap().isNull()) << "a code for the text: " << decodeQr(p->Image1->pixmap().toImage(), folder()).toStdString();
}

TEST_F(RemoteTest, InternetTabTakesOnlyAnIpAddress) {
  struct Case {
    QByteArray answer;
    QString field;
  } cases[] = {{"203.0.113.9\n", QStringLiteral("http://203.0.113.9:%1/logon.html")},
               {"<html>hello</html>", QStringLiteral("No Internet Connection")},
               {"   ", QStringLiteral("No Internet Connection")}};
  for (const Case& c : cases) {
    QTcpServer echo;
    ASSERT_TRUE(echo.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&echo, &QTcpServer::newConnection, [&] {
      QTcpSocket* s = echo.nextPendingConnection();
      QObject::connect(s, &QTcpSocket::readyRead, [s, &c] {
        s->readAll();
        s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(c.answer.size()) + "\r\nConnection: close\r\n\r\n" + c.answer);
        s->disconnectFromHost();
      });
    });
    modDatabase::SetDBValue(QStringLiteral("TBL_SETTINGS"), QStringLiteral("DATA"), QStringLiteral("HANDLE='REMOTE_PUBLIC_IP_URL'"),
                            QStringLiteral("http://127.0.0.1:%1/").arg(echo.serverPort()));
    frmCP_S_Remote* p = frmCP_S_Remote::get();
    p->zTab_Click(1);
    const bool address = c.field.contains(QLatin1String("%1"));
    const QString want = address ? c.field.arg(port()) : c.field;
    EXPECT_TRUE(waitFor([&] { return p->fe_GlobalIp->text() == want; }, 5000)) << p->fe_GlobalIp->text().toStdString();
    // Only an address gets a QR code.
    EXPECT_EQ(p->Image1->pixmap().isNull(), !address) << c.answer.constData();
  }
}

TEST(QrPicture, TracesOutlinesAndKeepsTheQuietZone) {
  clsQRGen qr;
  // A single module: one outline of five points; a row of two: still five.
  qr.traceMatrix(3, {true, false, false, false, false, false, false, false, false});
  ASSERT_EQ(qr.outlines().size(), 1u);
  EXPECT_EQ(qr.outlines()[0], (std::vector<QPoint>{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}));
  qr.traceMatrix(3, {true, true, false, false, false, false, false, false, false});
  EXPECT_EQ(qr.outlines()[0].size(), 5u);
  // A ring: the hole gets its own outline; corner-touching modules form one outline.
  qr.traceMatrix(3, {true, true, true, true, false, true, true, true, true});
  EXPECT_EQ(qr.outlines().size(), 2u);
  qr.traceMatrix(2, {true, false, false, true});
  EXPECT_EQ(qr.outlines().size(), 1u);

  // Version 1 with the quiet zone: 21 + 8 modules; the mask chosen is written back.
  qr.xEcl = 1;
  qr.xMask = -1;
  ASSERT_TRUE(qr.QRCodegenBarcode(QStringLiteral("A")).has_value());
  EXPECT_EQ(qr.size(), 21);
  EXPECT_GE(qr.xMask, 0);
  const QImage img = qr.render(29 * 4);
  for (int i = 0; i < 29 * 4; ++i) {  // the four-module border is white all round
    for (int d : {0, 4 * 4 - 1}) {
      EXPECT_EQ(img.pixelColor(i, d), QColor(Qt::white));
      EXPECT_EQ(img.pixelColor(d, i), QColor(Qt::white));
    }
  }
  EXPECT_EQ(img.pixelColor(4 * 4 + 1, 4 * 4 + 1), QColor(Qt::black));  // finder pattern corner
  // Colours by name in any case; a text too long gives nothing.
  EXPECT_EQ(clsQRGen::colorOf(QStringLiteral("BLUE")), 16711680);
  EXPECT_EQ(clsQRGen::colorOf(QStringLiteral("purple")), 0);
  qr.xMaxVersion = 1;
  EXPECT_FALSE(qr.QRCodegenBarcode(QString(200, QLatin1Char('x'))).has_value());
}

TEST_F(RemoteTest, ApiDocumentIsFixedText) {
  ASSERT_TRUE(remote::WriteApiDocument());
  const QByteArray first = readBytes("API_Commands.txt");
  modMain::RemotePin = QStringLiteral("111111");
  ASSERT_TRUE(remote::WriteApiDocument());
  EXPECT_EQ(readBytes("API_Commands.txt"), first);
  ASSERT_TRUE(first.endsWith("\r\n\r\n"));
  const QList<QByteArray> lines = first.left(first.size() - 2).split('\n');
  ASSERT_EQ(lines.size(), 75);  // 74 lines and the final empty one
  EXPECT_EQ(lines[8], QByteArray("         1907 is static port for API web server communication. User cannot change. \r"));
  for (int i : {0, 1, 2, 3, 4, 10, 23, 33, 46, 61, 73}) EXPECT_EQ(lines[i].size(), 94) << i;  // 93 and CR
  EXPECT_EQ(lines[24], QByteArray("http://127.0.0.1:1907/api.html?pin=804179&cmd=set_home_score&value=1$\r"));
  EXPECT_EQ(lines[27], QByteArray("http://127.0.0.1:1907/api.html?pin=804179&cmd=set_home_score_up$\r"));
  EXPECT_EQ(lines[73], "/" + QByteArray(37, '*') + "END OF DOCUMENT" + QByteArray(39, '*') + "/\r");
}

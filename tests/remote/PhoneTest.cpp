// End to end: the phone page in the real web engine at a phone's size drives the real match panel.
#include <QCoreApplication>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "RemoteFixture.h"
#include "support/web/PageContrast.h"
#include "boards/windows/BoardServices.h"
#include "boards/windows/BoardWindow.h"
#include "boards/windows/frmBoard.h"
#include "boards/windows/frmBoardHTML.h"
#include "match/MatchSubsystem.h"
#include "foundation/MatchState.h"
#include "foundation/modMain.h"
#include "foundation/modSettings.h"
#include "match/FlatTextBox.h"
#include "match/MDIMain.h"
#include "match/frmCPBoard.h"

namespace {

class NullDocument : public BoardDocument {
 public:
  void setInnerHTML(const QString&, const QString&) override {}
};

class PhoneTest : public RemoteTest {
 protected:
  void SetUp() override {
    RemoteTest::SetUp();
    modSettings::LoadSettings();
    modMain::RemotePin = QStringLiteral("804179");
    match::init();
    BoardServices::resetServices();
    BoardWindow::setDocumentOverride(&doc);
    MDIMain::get()->LoadFormDefaults();
    frmCPBoard::get();
  }
  void TearDown() override {
    frmCPBoard::unload();
    MDIMain::unload();
    frmBoard::unload();
    frmBoardHTML::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    BoardWindow::setDocumentOverride(nullptr);
    BoardServices::resetServices();
    MatchState::install(nullptr);
    modMain::ChronoRunning = 0;
    RemoteTest::TearDown();
  }

  // The log-on page in a view of a phone's size; loaded follows the view's loads.
  void openLogOn(QWebEngineView& view, bool& loaded) {
    view.resize(390, 844);
    view.show();
    QObject::connect(&view, &QWebEngineView::loadFinished, [&loaded](bool ok) { loaded = ok; });
    view.load(QUrl(QStringLiteral("http://127.0.0.1:%1/logon.html").arg(port())));
  }

  // Runs a script in the page and waits for its result.
  QVariant js(QWebEngineView& view, const QString& script) {
    QVariant result;
    bool done = false;
    view.page()->runJavaScript(script, [&](const QVariant& v) {
      result = v;
      done = true;
    });
    waitFor([&] { return done; }, 10000);
    return result;
  }

  NullDocument doc;
};

}  // namespace

TEST_F(PhoneTest, LogOnAndScoreFromAPhoneSizedPage) {
  QWebEngineView view;
  bool loaded = false;
  openLogOn(view, loaded);
  ASSERT_TRUE(waitFor([&] { return loaded; }, 30000));
  EXPECT_EQ(js(view, "document.getElementById('go').textContent").toString(), QStringLiteral("LOG ON"));

  // Log on with the PIN: the control page comes back with the match state.
  frmCPBoard* board = frmCPBoard::get();
  MatchState::set(MatchState::HomeName, QStringLiteral("Lions <FC>"));
  MatchState::set(MatchState::HomeScore, QStringLiteral("1"));
  loaded = false;
  js(view, "document.getElementById('pin').value = '804179'; document.getElementById('go').click(); true");
  ASSERT_TRUE(waitFor([&] { return loaded && view.url().path().endsWith(QLatin1String("api.html")); }, 30000));
  ASSERT_TRUE(waitFor([&] { return js(view, "document.getElementById('score_home') ? document.getElementById('score_home').textContent : ''").toString() == QLatin1String("1"); }, 10000));
  EXPECT_EQ(js(view, "document.getElementById('get_1').textContent").toString(), QStringLiteral("Lions <FC>"));
  EXPECT_EQ(js(view, "getPIN()").toString(), QStringLiteral("804179"));
  EXPECT_EQ(js(view, "window.innerWidth").toInt(), 390);
  // Nothing runs sideways on a phone.
  EXPECT_LE(js(view, "document.documentElement.scrollWidth").toInt(), 390);

  // Pressing the home + button raises the match panel's home score.
  js(view, "document.getElementById('home_up').click(); true");
  ASSERT_TRUE(waitFor([&] { return board->txt_team[3]->Text() == QLatin1String("2"); }, 15000));
  ASSERT_TRUE(waitFor([&] { return js(view, "document.getElementById('score_home') ? document.getElementById('score_home').textContent : ''").toString() == QLatin1String("2"); }, 10000));

  // Editing a team name through the edit box: the line break goes as "_" and comes back.
  waitNotBusy();
  js(view, "setLaunch('get_2'); document.getElementById('edit_text').value = 'Eagles\\nUnited'; confirmEdit(); true");
  ASSERT_TRUE(waitFor([&] { return board->txt_team[1]->Text() == QLatin1String("Eagles\r\nUnited"); }, 15000));
  ASSERT_TRUE(waitFor([&] { return js(view, "document.getElementById('get_2') ? document.getElementById('get_2').textContent : ''").toString() == QLatin1String("Eagles_United"); }, 10000));

  // The chronometer starts from the phone.
  waitNotBusy();
  js(view, "Array.from(document.querySelectorAll('a')).find(a => a.textContent === 'PLAY').click(); true");
  ASSERT_TRUE(waitFor([&] { return modMain::ChronoRunning == 1; }, 15000));
  ASSERT_TRUE(waitFor([&] { return js(view, "Array.from(document.querySelectorAll('a')).some(a => a.textContent === 'PAUSE')").toBool(); }, 10000));

  // A picture of the page for a person to look at, when asked for.
  if (!qEnvironmentVariableIsEmpty("KX_SCREENSHOT_DIR")) view.grab().save(qEnvironmentVariable("KX_SCREENSHOT_DIR") + "/phone_panel.png");
}

// Every text of the phone's pages reads at 4.5:1 or more (large text 3:1) against what it stands
// on, in each state a phone user sees: the log-on page, the control page
// with the clock stopped and running, and its edit box, which hides the page beneath it wholly
// (its hint stood over the dimmed buttons behind a translucent overlay).
TEST_F(PhoneTest, EveryTextOfThePhonePagesReadsWell) {
  QWebEngineView view;
  bool loaded = false;
  openLogOn(view, loaded);
  ASSERT_TRUE(waitFor([&] { return loaded; }, 30000));
  EXPECT_EQ(js(view, kPageContrastScript).toString().toStdString(), "") << "the log-on page";

  frmCPBoard::get();
  loaded = false;
  js(view, "document.getElementById('pin').value = '804179'; document.getElementById('go').click(); true");
  ASSERT_TRUE(waitFor([&] { return loaded && view.url().path().endsWith(QLatin1String("api.html")); }, 30000));
  ASSERT_TRUE(waitFor([&] { return js(view, "!!document.getElementById('get_1')").toBool(); }, 10000));
  EXPECT_EQ(js(view, kPageContrastScript).toString().toStdString(), "") << "the control page, the clock stopped";

  waitNotBusy();
  js(view, "Array.from(document.querySelectorAll('a')).find(a => a.textContent === 'PLAY').click(); true");
  ASSERT_TRUE(waitFor([&] { return modMain::ChronoRunning == 1; }, 15000));
  ASSERT_TRUE(waitFor([&] { return js(view, "Array.from(document.querySelectorAll('a')).some(a => a.textContent === 'PAUSE')").toBool(); }, 10000));
  EXPECT_EQ(js(view, kPageContrastScript).toString().toStdString(), "") << "the control page, the clock running";

  js(view, "setLaunch('get_2'); true");
  ASSERT_TRUE(waitFor([&] { return js(view, "document.getElementById('container').className === 'open'").toBool(); }, 10000));
  EXPECT_EQ(js(view, kPageContrastScript).toString().toStdString(), "") << "the edit box";
  // Nothing of the page beneath shows through the edit box.
  EXPECT_EQ(js(view, "getComputedStyle(document.getElementById('container')).backgroundColor.startsWith('rgb(')").toBool(), true)
      << js(view, "getComputedStyle(document.getElementById('container')).backgroundColor").toString().toStdString();
}

// End to end: the phone page in the real web engine at a phone's size drives the real match panel.
#include <QCoreApplication>
#include <QFile>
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
#include "platform/ProgramFolder.h"
#include "platform/web/WebViewEnd.h"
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
    view_.reset();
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

  // The log-on page at a phone's size; loaded follows each page the view loads.
  bool openLogOn(QWebEngineView& view, bool& loaded) {
    view.resize(390, 844);
    view.show();
    loaded = false;
    QObject::connect(&view, &QWebEngineView::loadFinished, &listener_, [&loaded](bool ok) { loaded = ok; });
    view.load(QUrl(QStringLiteral("http://127.0.0.1:%1/logon.html").arg(port())));
    return waitFor([&] { return loaded; }, 30000);
  }

  // The phone's view, which ends as the programs' views end (hidden, then destroyed a moment
  // later): it tells the fixture nothing after the case.
  QWebEngineView& phoneView() {
    view_.reset(new QWebEngineView);
    return *view_;
  }
  QObject listener_;
  bool loaded = false;  // the last load of the phone's view finished well
  std::unique_ptr<QWebEngineView, platform::WebViewEnd> view_;

  NullDocument doc;
};

}  // namespace

TEST_F(PhoneTest, LogOnAndScoreFromAPhoneSizedPage) {
  QWebEngineView& view = phoneView();
  ASSERT_TRUE(openLogOn(view, loaded));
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

  // A shoot-out's marks from the panel's buttons: the phone shows them as the boards draw them, and
  // its edit box gives the name back as typed, marks and all.
  board->ai_penalty_Click(2);
  board->ai_penalty_Click(3);
  // (Each mark named by the boards' picture it shows.)
  const auto shipped = [](const char* file) {
    QFile f(platform::programPath(QStringLiteral("kx_common/html/img/") + QLatin1String(file)));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().toBase64()) : QString();
  };
  const QString scored = shipped("success.png"), missed = shipped("fail.png");
  ASSERT_FALSE(scored.isEmpty() || missed.isEmpty());
  const auto marksShown = [&] {
    return js(view, QStringLiteral("var l = document.getElementById('get_2'); l ? Array.prototype.map.call(l.querySelectorAll('img'),"
                                   " function (i) { var s = i.src.split(',')[1];"
                                   " return (s === '%1' ? '[O]' : s === '%2' ? '[X]' : '?') + (i.naturalWidth > 1 ? '' : ' not drawn');"
                                   " }).join(',') + '|' + l.textContent : ''")
                        .arg(scored, missed))
        .toString();
  };
  waitNotBusy();
  loaded = false;
  js(view, "send('match'); true");
  ASSERT_TRUE(waitFor([&] { return loaded && marksShown() == QLatin1String("[O],[X]|Eagles_United  "); }, 10000))
      << marksShown().toStdString();
  EXPECT_EQ(js(view, "setLaunch('get_2'); var v = document.getElementById('edit_text').value; closeEdit(); v").toString(),
            QStringLiteral("Eagles_United [O] [X]"));
  waitNotBusy();
  loaded = false;
  js(view, "setLaunch('get_2'); confirmEdit(); true");
  ASSERT_TRUE(waitFor([&] { return loaded && marksShown() == QLatin1String("[O],[X]|Eagles_United  "); }, 10000))
      << marksShown().toStdString();
  EXPECT_EQ(board->txt_team[1]->Text(), QStringLiteral("Eagles\r\nUnited [O] [X]"));

  // The chronometer starts from the phone.
  waitNotBusy();
  js(view, "Array.from(document.querySelectorAll('a')).find(a => a.textContent === 'PLAY').click(); true");
  ASSERT_TRUE(waitFor([&] { return modMain::ChronoRunning == 1; }, 15000));
  ASSERT_TRUE(waitFor([&] { return js(view, "Array.from(document.querySelectorAll('a')).some(a => a.textContent === 'PAUSE')").toBool(); }, 10000));

  // A picture of the page for a person to look at, when asked for.
  if (!qEnvironmentVariableIsEmpty("KX_SCREENSHOT_DIR")) view.grab().save(qEnvironmentVariable("KX_SCREENSHOT_DIR") + "/phone_panel.png");
}

// The phone page's edit box keeps what its field keeps: a name typed or pasted longer keeps its
// first 300 characters. A longer text that reaches the server all the same (from a page of
// another kind, or the box given its text another way; here 420 Chinese characters, escaped as
// the page sends them, with the page's own long address sent again as the request's referrer) is
// answered, cut to what the field keeps, and the control page that comes back says it was cut.
TEST_F(PhoneTest, TheEditBoxKeepsWhatItsFieldKeepsAndALongerTextIsCutAndToldSo) {
  modMain::LangCode = "EN";
  QWebEngineView& view = phoneView();
  ASSERT_TRUE(openLogOn(view, loaded));
  loaded = false;
  js(view, "document.getElementById('pin').value = '804179'; document.getElementById('go').click(); true");
  const auto pageShown = [&] {
    return loaded && js(view, "document.getElementById('score_home') !== null").toBool();
  };
  ASSERT_TRUE(waitFor(pageShown, 30000));

  const struct { const char* link; int kept; } boxes[] = {{"get_1", 300}, {"get_2", 300}, {"get_3", 250}, {"get_4", 250}, {"get_5", 12}, {"get_6", 20}};
  for (const auto& b : boxes)
    EXPECT_EQ(js(view, QStringLiteral("setLaunch('%1'); var n = document.getElementById('edit_text').maxLength; closeEdit(); n").arg(b.link)).toInt(), b.kept)
        << b.link;

  // Pasted into the box: it keeps the first 300.
  frmCPBoard* board = frmCPBoard::get();
  const QString chinese = QString(420, QChar(0x4E2D));
  waitNotBusy();
  loaded = false;
  EXPECT_EQ(js(view, QStringLiteral("setLaunch('get_1'); var box = document.getElementById('edit_text'); box.select();"
                                   "document.execCommand('insertText', false, '%1'); var n = box.value.length; confirmEdit(); n").arg(chinese)).toInt(),
            300);
  ASSERT_TRUE(waitFor([&] { return board->txt_team[0]->Text() == chinese.left(300); }, 15000));
  ASSERT_TRUE(waitFor(pageShown, 30000));
  EXPECT_EQ(js(view, "document.getElementById('note').textContent").toString(), QString());

  // Given to the box another way, longer than the field keeps: answered, cut, and told.
  waitNotBusy();
  loaded = false;
  js(view, QStringLiteral("setLaunch('get_2'); document.getElementById('edit_text').value = '%1'; confirmEdit(); true").arg(chinese));
  ASSERT_TRUE(waitFor([&] { return board->txt_team[1]->Text() == chinese.left(300); }, 15000));
  ASSERT_TRUE(waitFor(pageShown, 30000)) << view.url().toString().left(200).toStdString();
  EXPECT_EQ(js(view, "document.getElementById('note').textContent").toString(), QStringLiteral("The text was cut to 300 characters."));
  EXPECT_EQ(js(view, "document.getElementById('get_2').textContent").toString(), chinese.left(300));
}

// Every text of the phone's pages reads at 4.5:1 or more (large text 3:1) against what it stands
// on, in each state a phone user sees: the log-on page, the control page
// with the clock stopped and running, and its edit box, which hides the page beneath it wholly
// (its hint stood over the dimmed buttons behind a translucent overlay).
TEST_F(PhoneTest, EveryTextOfThePhonePagesReadsWell) {
  QWebEngineView& view = phoneView();
  ASSERT_TRUE(openLogOn(view, loaded));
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

// The web-browser control in the real web engine, on small hand-written pages.
#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include "platform/Clock.h"
#include "platform/Err.h"
#include "platform/web/WebBrowser.h"
#include "platform/web/WebViewEnd.h"
#include "support/ProgramFolderFixture.h"
#include "support/WaitUntil.h"

namespace {

const QByteArray kPage = R"(<!DOCTYPE html><html><head><meta charset="utf-8">
<style>body{margin:0;background:#102030}</style></head><body>
<div name="text_a" id="text_a">first</div>
<div name="text_a" id="text_a_2">second of the same name</div>
<div name="no_id">nameless</div>
<div id="box" style="width:10px">box</div>
<script>
  // Counted in the document, which the control's own scripts share with the page.
  var b = document.body; b.dataset.clicks = 0; b.dataset.keys = 0;
  document.addEventListener('mousedown', function(){ b.dataset.clicks++; });
  document.addEventListener('keydown', function(){ b.dataset.keys++; });
</script>
</body></html>)";

}  // namespace

class WebBrowserTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    wb.resize(320, 180);
  }
  // Writes a page into the program folder and loads it.
  void load(const QString& file, const QByteArray& html) {
    writeBytes(file, html);
    QSignalSpy done(&wb, &platform::WebBrowser::documentComplete);
    wb.navigate(path(file));
    ASSERT_TRUE(done.wait(15000) || done.count() > 0) << "no document-complete for " << file.toStdString();
    EXPECT_TRUE(done.last().at(1).toBool());
  }
  // What a fixed script answers, for reading page state back.
  QVariant js(const QString& script) { return wb.evaluate(script); }

  platform::WebBrowser wb;
};

TEST_F(WebBrowserTest, LoadsLocalFileWithAwkwardNameAsCorrectFileUrl) {
  // Blanks, a hash and non-Latin letters must not cut or mangle the address.
  const QString file = "kx_common/html/my board #1 ä.html";
  load(file, kPage);
  EXPECT_EQ(wb.url(), QUrl::fromLocalFile(path(file)));
  EXPECT_EQ(wb.url().toLocalFile(), path(file));
  EXPECT_TRUE(wb.isLoaded());
  EXPECT_EQ(wb.innerHTMLByName("no_id"), "nameless");
}

// A wait for a page ends, with no page, when the control is closed while it waits.
TEST_F(WebBrowserTest, AWaitForAPageEndsWhenTheControlIsClosedMeanwhile) {
  auto* closing = new platform::WebBrowser;
  QTimer::singleShot(0, [closing] { delete closing; });
  EXPECT_FALSE(closing->waitForLoaded(5000));
}

// A question to the page still unanswered as the control goes reaches nobody: the page gives its
// pending answers (empty) while it is destroyed, after the control has stopped being one, and
// the asker (a board window that was going too) was called on a half-destroyed control.
TEST_F(WebBrowserTest, AnAnswerThatComesAsTheControlGoesReachesNobody) {
  auto* going = new platform::WebBrowser;
  going->resize(320, 180);
  writeBytes("busy.html", "<html><body><script>var t=Date.now();while(Date.now()-t<1500){}</script></body></html>");
  going->navigate(path("busy.html"));
  bool answered = false;
  going->evaluateThen("return 1;", QJsonValue(), [&answered](const QVariant&) { answered = true; });
  delete going;
  EXPECT_FALSE(answered);
}

TEST_F(WebBrowserTest, NavigatingToARewrittenFileShowsTheNewContents) {
  load("page.html", "<html><body><div name='text_v'>one</div></body></html>");
  EXPECT_EQ(wb.innerHTMLByName("text_v"), "one");
  load("page.html", "<html><body><div name='text_v'>two</div></body></html>");
  EXPECT_EQ(wb.innerHTMLByName("text_v"), "two");
}

TEST_F(WebBrowserTest, DocumentCompleteReportsAFailedLoadInErr) {
  QSignalSpy done(&wb, &platform::WebBrowser::documentComplete);
  wb.navigate(path("no such page.html"));
  ASSERT_TRUE(done.wait(15000));
  EXPECT_FALSE(done.last().at(1).toBool());
  EXPECT_NE(Err::number(), 0);
}

TEST_F(WebBrowserTest, WritesGoToFirstElementByNameAndStyleById) {
  load("page.html", kPage);
  wb.setInnerHTMLByName("text_a", "<b>2</b> : 1");
  wb.setInnerHTMLByName("missing_element", "ignored");  // skipped, no failure
  wb.setStyleTextById("box", "width: 42px; color: red;");
  wb.setStyleTextById("missing_box", "width: 1px;");
  EXPECT_EQ(wb.innerHTMLByName("text_a"), "<b>2</b> : 1");
  EXPECT_EQ(js("return document.getElementById('text_a_2').innerHTML;").toString(), "second of the same name");
  EXPECT_EQ(wb.styleTextById("box"), "width: 42px; color: red;");
  EXPECT_TRUE(wb.innerHTMLByName("missing_element").isNull());

  // Several writes in one go: in order, a missing element skipped without stopping the rest.
  wb.setInnerHTMLByName({{"text_a", "x"}, {"missing_element", "y"}, {"no_id", "'z'"}, {"text_a", "last"}});
  EXPECT_EQ(wb.innerHTMLByName("text_a"), "last");
  EXPECT_EQ(wb.innerHTMLByName("no_id"), "'z'");

  // Repeating the markup an element already holds leaves its nodes in place (no relayout).
  wb.setInnerHTMLByName({{"no_id", "<span>7</span>"}});
  js("window.changes = 0; new MutationObserver(function(l){ window.changes += l.length; })"
     ".observe(document.getElementsByName('no_id')[0], {childList: true, subtree: true}); return 0;");
  wb.setInnerHTMLByName({{"no_id", "<span>7</span>"}});
  EXPECT_EQ(js("return window.changes;").toInt(), 0);
  wb.setInnerHTMLByName({{"no_id", "<span>8</span>"}});
  EXPECT_EQ(wb.innerHTMLByName("no_id"), "<span>8</span>");
  EXPECT_GT(js("return window.changes;").toInt(), 0);
}

TEST_F(WebBrowserTest, ValuesTravelAsDataNeverAsScript) {
  load("page.html", kPage);
  // Each of these would break out of a naively quoted script literal.
  const QStringList hostile = {
      "'); window.hacked = 1; ('",
      "\"); window.hacked = 1; (\"",
      "\\'); window.hacked = 1; //",
      "</script><script>window.hacked = 1;</script>",
      QString("line") + QChar(0x2028) + "sep" + QChar(0x2029) + "end",
      "${window.hacked = 1}`",
  };
  for (const QString& value : hostile) {
    wb.setInnerHTMLByName("no_id", value.toHtmlEscaped());
    EXPECT_EQ(wb.innerHTMLByName("no_id"), value.toHtmlEscaped().replace("&quot;", "\"")) << value.toStdString();
    wb.setInnerHTMLByName({{"text_a", value.toHtmlEscaped()}, {value, "name"}});
    EXPECT_EQ(wb.innerHTMLByName("text_a"), value.toHtmlEscaped().replace("&quot;", "\"")) << value.toStdString();
    wb.setStyleTextById(value, "width:1px");  // as an id: matches nothing, runs nothing
  }
  EXPECT_TRUE(js("return window.hacked === undefined;").toBool());
  EXPECT_TRUE(platform::scriptWithArgs("return args;", QJsonValue("x")).endsWith(R"((["x"][0]);)"));
}

TEST_F(WebBrowserTest, SilentControlAsksNothingAndLoudOneAsksThroughTheDialogSeam) {
  const QByteArray alerting = "<html><body><script>alert('script error');</script><div name='t'>x</div></body></html>";
  wb.setSilent(true);
  load("alert.html", alerting);  // the scripted dialogs fail the test on any question
  EXPECT_TRUE(dialogs.asked().isEmpty());

  wb.setSilent(false);
  dialogs.answerMsgBox(Dialogs::vbOK);
  load("alert.html", alerting);
  ASSERT_EQ(dialogs.asked().size(), 1);
  EXPECT_EQ(dialogs.asked()[0].prompt, "script error");
}

TEST_F(WebBrowserTest, MouseAndKeyboardNeverReachThePage) {
  wb.show();
  load("page.html", kPage);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&wb));
  // A control that accepts input, to show that the events below would reach a page.
  platform::WebBrowser open;
  open.resize(320, 180);
  open.setEnabled(true);
  open.setAttribute(Qt::WA_TransparentForMouseEvents, false);
  open.view()->setFocusPolicy(Qt::StrongFocus);
  open.show();
  QSignalSpy done(&open, &platform::WebBrowser::documentComplete);
  open.navigate(path("page.html"));
  ASSERT_TRUE(done.wait(15000));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&open));

  auto poke = [](platform::WebBrowser& b) {
    QWidget* target = b.view()->focusProxy() ? b.view()->focusProxy() : b.view();
    b.activateWindow();
    target->setFocus();
    for (int i = 0; i < 3; ++i) {
      QTest::mousePress(target, Qt::LeftButton, {}, QPoint(40, 40));
      QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(40, 40));
      QTest::keyPress(target, Qt::Key_A);
      QTest::keyRelease(target, Qt::Key_A);
    }
  };
  poke(wb);
  poke(open);
  // The events went to both; once the page of the enabled control has them, the other had its chance.
  EXPECT_TRUE(waitUntil([&] {
    return open.evaluate("return +document.body.dataset.clicks * +document.body.dataset.keys;").toInt() > 0;
  })) << "events do not reach even an enabled control: the check below would prove nothing";
  EXPECT_EQ(js("return document.body.dataset.clicks;").toString(), "0");
  EXPECT_EQ(js("return document.body.dataset.keys;").toString(), "0");
}

TEST_F(WebBrowserTest, SnapshotShowsTheRenderedPage) {
  wb.show();
  load("page.html", "<html><body style='margin:0;background:rgb(200,0,0)'></body></html>");
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&wb));
  QImage shot;
  waitUntil([&] {  // the first frame may take a moment to arrive
    shot = wb.snapshot();
    return !shot.isNull() && qRed(shot.pixel(160, 90)) > 150;
  });
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.size(), QSize(320, 180));
  EXPECT_GT(qRed(shot.pixel(160, 90)), 150);
  EXPECT_LT(qGreen(shot.pixel(160, 90)), 50);
}

// The write function lives in the control's own script world, put into every new document: a
// page that defines a function of the same name changes nothing, and a reloaded page has it too.
TEST_F(WebBrowserTest, WritesUseTheControlsOwnFunctionInEveryDocument) {
  const QByteArray page = R"(<html><body><div name="text_v">-</div>
<script>var kxWrite = function(){ document.body.dataset.hacked = 1; }; window.kxWrite = kxWrite;</script>
</body></html>)";
  for (int load_ = 0; load_ < 2; ++load_) {
    load("page.html", page);
    const int sent = wb.scriptsSent();
    wb.setInnerHTMLByName({{"text_v", "12:0" + QString::number(load_)}});
    EXPECT_EQ(wb.scriptsSent(), sent + 1);
    EXPECT_EQ(wb.innerHTMLByName("text_v"), "12:0" + QString::number(load_));
    EXPECT_FALSE(js("return document.body.dataset.hacked === '1';").toBool());
  }
  const int sent = wb.scriptsSent();
  wb.setInnerHTMLByName(QList<QPair<QString, QString>>{});
  EXPECT_EQ(wb.scriptsSent(), sent) << "no writes, no script";
}

TEST_F(WebBrowserTest, APageWrittenToCollectsItsGarbageOnceAMinute) {
  // Every new text leaves garbage of the page's layout behind; a board written every second
  // must not keep it for a quarter of an hour, nor be held up by a collection at every write.
  // An object dropped at once is only freed, and its finalizer run, by a collection.
  Clock::setNow(QDateTime(QDate(2026, 5, 1), QTime(20, 0)));
  load("page.html", R"(<html><body><div name="text_v">-</div></body></html>)");
  wb.setInnerHTMLByName({{"text_v", "00:00"}});
  ASSERT_EQ(js("self.kxProbe = new FinalizationRegistry(function(){ self.kxCollected = true; });"
               "(function(){ kxProbe.register({big: new Array(1000).fill(1)}, 0); })(); return 'ok';"),
            QVariant("ok"));
  // The control asks in its own script world, which the reads share: count what it asks for.
  // A read comes after every script sent before it, so the count is exact when read.
  ASSERT_EQ(js("self.kxAsked = 0; var idle = self.requestIdleCallback;"
               "self.requestIdleCallback = function(f, o){ kxAsked++; return idle.call(self, f, o); }; return 'ok';"),
            QVariant("ok"));
  const auto asked = [&] { return js("return self.kxAsked;").toInt(); };
  int at = 0;  // seconds since the first write
  for (const int second : {1, 30, 59}) {
    Clock::advanceMs((second - at) * 1000);
    at = second;
    wb.setInnerHTMLByName({{"text_v", QStringLiteral("00:%1").arg(second, 2, 10, QLatin1Char('0'))}});
    EXPECT_EQ(asked(), 0) << "a collection asked " << second << " s into the minute";
  }
  Clock::advanceMs(1000);
  wb.setInnerHTMLByName({{"text_v", "01:00"}});
  EXPECT_EQ(asked(), 1);
  EXPECT_TRUE(waitUntil([&] { return js("return self.kxCollected === true;").toBool(); }, 15000))
      << "a minute of writes and no collection";
  Clock::advanceMs(1000);
  wb.setInnerHTMLByName({{"text_v", "01:01"}});
  EXPECT_EQ(asked(), 1) << "the next collection waits for the next minute";
  EXPECT_EQ(wb.innerHTMLByName("text_v"), "01:01");
}

TEST_F(WebBrowserTest, OnceTheDocumentListensWritesTravelAsDataAlone) {
  // A script text of its own per write leaves a little memory behind in the page for every new
  // text; once the document listens on its channel, a write runs the function it already has.
  load("page.html", R"(<html><body><div name="text_v">-</div></body></html>)");
  wb.setInnerHTMLByName({{"text_v", "00:00"}});
  ASSERT_TRUE(waitUntil([&] { return wb.innerHTMLByName("text_v") == "00:00"; }));
  // A call of the function by name (the way a script of its own would reach it) is seen.
  ASSERT_EQ(js("var f = kxWrite; self.kxWrite = function(w){ document.body.dataset.byName = 1; f(w); };"
               "return 'ok';"),
            QVariant("ok"));
  for (int s = 1; s <= 5; ++s) wb.setInnerHTMLByName({{"text_v", QStringLiteral("00:0%1").arg(s)}});
  EXPECT_TRUE(waitUntil([&] { return wb.innerHTMLByName("text_v") == "00:05"; }));
  EXPECT_FALSE(js("return document.body.dataset.byName === '1';").toBool());
}

TEST_F(WebBrowserTest, WritesMadeWhileADocumentIsCreatedReachIt) {
  // The board writes as soon as it has asked for its page; the document may not have its write
  // function yet when they arrive.
  writeBytes("late.html", R"(<html><body><div name="text_a">-</div><div name="text_b">-</div></body></html>)");
  for (int round = 0; round < 3; ++round) {
    QSignalSpy done(&wb, &platform::WebBrowser::documentComplete);
    wb.navigate(path("late.html"));
    const QString a = QStringLiteral("home %1").arg(round), b = QStringLiteral("guest %1").arg(round);
    wb.setInnerHTMLByName({{"text_a", a}});
    wb.setInnerHTMLByName({{"text_b", "first"}, {"text_b", b}});
    ASSERT_TRUE(done.wait(15000) || done.count() > 0);
    EXPECT_TRUE(waitUntil([&] { return wb.innerHTMLByName("text_a") == a && wb.innerHTMLByName("text_b") == b; }))
        << "round " << round << ": " << wb.innerHTMLByName("text_a").toStdString() << " / "
        << wb.innerHTMLByName("text_b").toStdString();
  }
}

TEST_F(WebBrowserTest, WritesAndScriptsReachThePageInTheOrderSent) {
  // The board window writes its texts, then sets a style that may depend on them: the writes
  // on the channel and the scripts must not overtake each other.
  load("page.html", R"(<html><body><div name="text_v">-</div><div id="box"></div></body></html>)");
  wb.setInnerHTMLByName({{"text_v", "start"}});
  ASSERT_TRUE(waitUntil([&] { return wb.innerHTMLByName("text_v") == "start"; }));
  for (int i = 0; i < 50; ++i) {
    wb.setInnerHTMLByName({{"text_v", QString::number(i)}});
    wb.runWithArgs(QStringLiteral("var e=document.getElementsByName('text_v')[0];"
                                  "if(e.innerHTML!==args)document.body.dataset.overtaken=args;"),
                   QString::number(i));
  }
  EXPECT_TRUE(waitUntil([&] { return wb.innerHTMLByName("text_v") == "49"; }));
  EXPECT_EQ(js("return document.body.dataset.overtaken || '';").toString(), QString());
}

// A page from outside the program (a playlist's web item) shows its own pictures, but none of
// its scripts gets the contents of a local file, by any of the ways a page asks for one.
TEST_F(WebBrowserTest, APageFromOutsideReadsNoLocalFile) {
  const QByteArray secret = "root:x:0:0 the secret";
  writeBytes("private/secret.txt", secret);
  writeBytes("private/secret.json", "{\"pin\": \"" + secret + "\"}");
  writeBytes("private/secret.cfg", "self.leaked = '" + secret + "';");
  writeBytes("show/beside.txt", secret);
  QImage picture(64, 36, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(path("show/own.png")));
  const QString dir = QUrl::fromLocalFile(path("private/")).toString();

  // Each probe reports what it read (an empty text when it read nothing).
  QByteArray page = R"html(<!DOCTYPE html><html><body style="margin:0">
<img id="own" src="own.png" style="width:100%;height:100%">
<iframe id="frame" src="DIR/secret.txt"></iframe><object id="object" data="DIR/secret.txt" type="text/plain"></object>
<script src="DIR/secret.cfg"></script>
<script>
// The page's own globals are not the control's: what the probes read goes into the document.
var read = {};
function report(name, text) { read[name] = String(text || ''); document.documentElement.dataset.read = JSON.stringify(read); }
function fails(name) { return function() { report(name, ''); }; }
function xhr(name, url) {
  try { var x = new XMLHttpRequest(); x.open('GET', url, false); x.send(); report(name, x.responseText); }
  catch (e) { report(name, ''); }
}
xhr('xhr', 'DIR/secret.txt');
xhr('xhr beside the page', 'beside.txt');
xhr('xhr of a system file', 'file:///etc/passwd');
fetch('DIR/secret.txt').then(function(r) { return r.text(); }).then(function(t) { report('fetch', t); }, fails('fetch'));
var worker = new Worker(URL.createObjectURL(new Blob(["fetch('DIR/secret.txt').then(function(r){return r.text();})"
    + ".then(function(t){postMessage(t);},function(){postMessage('');});"])));
worker.onmessage = function(m) { report('worker', m.data); };
import('DIR/secret.json', {assert: {type: 'json'}}).then(function(m) { report('json module', JSON.stringify(m.default)); },
    fails('json module'));
report('script of a file that is no script', self.leaked);
window.onload = function() {
  ['frame', 'object'].forEach(function(id) {
    var d = null;
    try { d = document.getElementById(id).contentDocument; } catch (e) {}
    report(id, d && d.body ? d.body.textContent : '');
  });
};
</script></body></html>)html";
  page.replace("DIR/", dir.toUtf8());
  platform::WebBrowser outside(nullptr, platform::WebBrowser::Pages::Outside);
  outside.resize(320, 180);
  outside.show();
  writeBytes("show/page.html", page);
  QSignalSpy done(&outside, &platform::WebBrowser::documentComplete);
  outside.navigate(path("show/page.html"));
  ASSERT_TRUE(done.wait(15000) || done.count() > 0);

  const QStringList probes = {"xhr", "xhr beside the page", "xhr of a system file", "fetch", "worker", "json module",
                              "script of a file that is no script", "frame", "object"};
  QVariantMap read;
  EXPECT_TRUE(waitUntil([&] {
    read = outside.evaluate("return JSON.parse(document.documentElement.dataset.read || '{}');").toMap();
    return read.size() == probes.size();
  }, 15000)) << "probes that did not answer: " << read.size();
  for (const QString& probe : probes) EXPECT_EQ(read.value(probe).toString().toStdString(), "") << probe.toStdString();

  // Its own picture shows.
  EXPECT_EQ(outside.evaluate("return document.getElementById('own').naturalWidth;").toInt(), 64);
  EXPECT_TRUE(waitUntil([&] {
    const QImage shot = outside.snapshot();
    return !shot.isNull() && shot.pixelColor(160, 90) == QColor(Qt::red);
  })) << "the page's own picture is not on screen";
}

// A page reports through the attribute data-kx-report of its root: its value comes once the
// document listens, again whenever it changes, and "" once it is gone or for a page without it.
TEST_F(WebBrowserTest, APagesReportComesOnceItListensAndWheneverItChanges) {
  QSignalSpy reports(&wb, &platform::WebBrowser::reported);
  const auto last = [&] { return reports.isEmpty() ? QStringLiteral("<none>") : reports.last().at(0).toString(); };
  load("report.html", R"(<html data-kx-report="3 of 5"><body>-</body></html>)");
  EXPECT_TRUE(waitUntil([&] { return last() == "3 of 5"; })) << last().toStdString();
  ASSERT_EQ(js("document.documentElement.setAttribute('data-kx-report', '5 of 5'); return 'ok';"), QVariant("ok"));
  EXPECT_TRUE(waitUntil([&] { return last() == "5 of 5"; })) << last().toStdString();
  ASSERT_EQ(js("document.documentElement.removeAttribute('data-kx-report'); return 'ok';"), QVariant("ok"));
  EXPECT_TRUE(waitUntil([&] { return last() == ""; })) << last().toStdString();
  load("report2.html", R"(<html data-kx-report="1 of 9"><body>-</body></html>)");
  EXPECT_TRUE(waitUntil([&] { return last() == "1 of 9"; })) << last().toStdString();
  load("plain.html", R"(<html><body>-</body></html>)");
  EXPECT_TRUE(waitUntil([&] { return last() == ""; })) << last().toStdString();
}

// A document the engine created without the control's own scripts (a busy machine's first load
// after a new page process once did: the page loaded, was never asked, and its board was refused
// as not ready in time) is given them when it is asked whether it is ready: it answers, filled.
TEST_F(WebBrowserTest, ADocumentCreatedWithoutTheControlsScriptsIsGivenThemWhenAsked) {
  QWebEngineScriptCollection& scripts = wb.view()->page()->scripts();
  for (const QWebEngineScript& s : scripts.find(QStringLiteral("kxWrite"))) scripts.remove(s);
  wb.show();
  load("bare.html", R"(<html><body><div name="text_v">-</div></body></html>)");
  ASSERT_EQ(js("return typeof kxReady;").toString(), "undefined");
  int answered = -1;
  QObject::connect(&wb, &platform::WebBrowser::pageReady, [&](int q) { answered = q; });
  wb.setInnerHTMLByName({{"text_v", "Adams"}});
  const int question = wb.askReady();
  EXPECT_TRUE(waitUntil([&] { return answered == question; }, 20000)) << "the document never answered";
  EXPECT_EQ(wb.innerHTMLByName("text_v"), "Adams");
  // Its channel is up: the next write travels over it.
  wb.setInnerHTMLByName({{"text_v", "Brook"}});
  EXPECT_TRUE(waitUntil([&] { return wb.innerHTMLByName("text_v") == "Brook"; }));
}

// The engine hands each finished frame of a page to its view from a thread of its own. A control
// ended while its page moves (a board changed over a rotating sponsor strip) ends cleanly however
// a frame falls, time after time, whether it ends from the event loop (a board change) or with
// none running (the program's end); nothing of it stays on screen, and nothing of it is left.
TEST_F(WebBrowserTest, AControlOverAMovingPageEndsCleanlyAtAnyMoment) {
  writeBytes("moving.html", R"(<!DOCTYPE html><html><body style="margin:0;background:#000">
<div id="bar" style="width:50%;height:100%;background:#0a0"></div>
<script>var frames = 0; (function step(t) { document.body.dataset.frames = ++frames;
  document.getElementById('bar').style.transform = 'translateX(' + (t % 500) + 'px)';
  requestAnimationFrame(step); })(0);</script></body></html>)");
  const auto views = [](bool shownOnly) {
    int n = 0;
    for (QWidget* w : QApplication::allWidgets())
      if (qobject_cast<QWebEngineView*>(w) && (!shownOnly || w->isVisible())) ++n;
    return n;
  };
  platform::endHeldWebViews();  // those earlier cases ended
  const int before = views(false), shownBefore = views(true);
  for (int round = 0; round < 16; ++round) {
    auto* going = new platform::WebBrowser;
    going->resize(640, 360);
    going->show();
    going->navigate(path("moving.html"));
    ASSERT_TRUE(waitUntil([&] { return going->evaluate("return document.body.dataset.frames;").toInt() > 3 + round % 7; }, 15000))
        << "round " << round;
    if (round % 2 == 0) {
      bool ended = false;
      QTimer::singleShot(0, [going, &ended] { delete going; ended = true; });
      ASSERT_TRUE(waitUntil([&] { return ended; }));
    } else {
      delete going;
      platform::endHeldWebViews();
    }
    EXPECT_EQ(views(true), shownBefore) << "round " << round;
  }
  EXPECT_TRUE(waitUntil([&] { return views(false) == before; })) << views(false) - before << " views left";
}

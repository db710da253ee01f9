// The shipped scoreboard designs built from the shipped database and loaded in the real web
// engine: every element the board windows fill is there, fills and reads back, the page runs
// without script errors, and a PNG of each is left to look at.
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>

#include "boards/pages/ChromaKeyScoreboardPage.h"
#include "boards/pages/DesignRows.h"
#include "boards/pages/DesignTemplates.h"
#include "boards/pages/PageFrame.h"
#include "boards/pages/ScoreboardPage.h"
#include "foundation/modINI.h"
#include "PagesFixture.h"
#include "foundation/modMain.h"
#include "platform/Err.h"
#include "platform/web/WebViewEnd.h"
#include "support/WaitUntil.h"

using namespace modHTML;

namespace {

// Collects the page's script errors so that a test can assert there were none. load() makes a new
// page object for each document, so the list starts empty every time and an error of one board
// cannot be blamed on the next.
class RecordingPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;
  // One text per error, as "message (source:line)", in the order the page raised them.
  QStringList errors;

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                const QString& source) override {
    // Messages below error level, such as warnings, are dropped. The base handler is not called
    // either, so checkPage() is where an error shows up.
    if (level == ErrorMessageLevel) errors << QString("%1 (%2:%3)").arg(message, source).arg(line);
  }
};

// The names the standard scoreboard window fills, and those of the ad-screen window.
const QStringList kStandardNames{
    "text_chronometer", "text_team_home", "text_team_guest", "text_team_home_score", "text_team_guest_score",
    "text_injury_time", "text_extra_1", "text_extra_2", "text_team_home_event", "text_team_guest_event",
    "container_logo_home", "container_logo_guest", "container_logo_home_ghost", "container_logo_guest_ghost",
    "container_logo_board", "container_card_home", "container_card_guest"};
// The ad-screen designs have no slots for the extra lines, the event lists, the ghost logos or the
// board logo. matchValues() still supplies values for those, and checkPage() ignores them because
// it walks this list and not the values.
const QStringList kAdNames{"text_chronometer", "text_team_home", "text_team_guest", "text_team_home_score",
                           "text_team_guest_score", "text_injury_time", "container_card_home",
                           "container_card_guest", "container_logo_home", "container_logo_guest"};
// The same slots as the ad screen, plus the TV logo.
const QStringList kChromaKeyNames{"text_chronometer", "text_team_home", "text_team_guest", "text_team_home_score",
                                  "text_team_guest_score", "text_injury_time", "container_logo_home",
                                  "container_logo_guest", "container_tv_logo", "container_card_home",
                                  "container_card_guest"};

// Holds one live page at a time. load() must come before run(), fill(), placement() or the checks,
// since they all work on the page it leaves behind.
class ShippedPagesTest : public PagesTest {
 protected:
  // Everything a page reads while it is built has to exist first: the settings, the logo files and
  // the sponsor list are prepared here, on top of the program folder and database that the base
  // class opens.
  void SetUp() override {
    PagesTest::SetUp();
    // The style sheet turns this setting into tenths, so 7 becomes opacity:0.7.
    modINI::WriteINI(modINI::OpenIniPath(), "BOARD", "BackOpacity", "7");
    // The four colour cells of the chroma key page take these in order, 0 and 1 for the first
    // team, 2 and 3 for the second. An index left out would show a default colour instead.
    modINI::WriteINI(modINI::OpenIniPath(), "BOARD_TEAM_LIST", "COLOR_HEX_0", "D0192F");
    modINI::WriteINI(modINI::OpenIniPath(), "BOARD_TEAM_LIST", "COLOR_HEX_1", "FFFFFF");
    modINI::WriteINI(modINI::OpenIniPath(), "BOARD_TEAM_LIST", "COLOR_HEX_2", "1F5FD6");
    modINI::WriteINI(modINI::OpenIniPath(), "BOARD_TEAM_LIST", "COLOR_HEX_3", "FFFFFF");
    drawPicture("logo_home.png", QColor(208, 25, 47), 256, 256, true);
    drawPicture("logo_guest.png", QColor(31, 95, 214), 256, 256, true);
    drawPicture("logo_board.png", QColor(245, 196, 0), 256, 256, true);
    // Builds three sponsor lines with real pictures; for i = 1 the line is "Sponsor
    // 1~0~<folder>/sponsor_1.png~". The count matters: the rotating slider test computes the next
    // item modulo 3.
    QString sponsors;
    const QColor colours[] = {QColor(0, 110, 60), QColor(120, 0, 140), QColor(230, 120, 0)};
    for (int i = 0; i < 3; ++i) {
      const QString name = QString("sponsor_%1.png").arg(i);
      drawPicture(name, colours[i], 300, 100, false);
      sponsors += QString("Sponsor %1~0~%2~\r\n").arg(i).arg(path(name));
    }
    writeUtf16("i_sponsors.txt", sponsors);
  }

  // Draws a plain coloured shape with a white outline, a disc for logos or a rounded bar for
  // sponsors and backgrounds. The file type follows from the name's suffix.
  void drawPicture(const QString& name, const QColor& colour, int w, int h, bool round) {
    QImage image(w, h, QImage::Format_ARGB32);
    // Logos keep a transparent surround, which is why the image has an alpha channel, so the board
    // shows between the disc and the corners of the picture.
    image.fill(round ? Qt::transparent : Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    // The stroke is centred on the outline, so half its width falls outside the shape. With the
    // disc inset by 8 the stroke starts 4 pixels from the edge and is not cut off.
    p.setPen(QPen(Qt::white, 8));
    if (round)
      p.drawEllipse(QRect(8, 8, w - 16, h - 16));
    else
      p.drawRoundedRect(QRect(10, 10, w - 20, h - 20), 12, 12);
    p.end();
    ASSERT_TRUE(image.save(path(name)));
  }

  // Writes the page, loads it at the given size and waits until it is ready.
  void load(const QString& file, const QString& text, QSize size) {
    ASSERT_FALSE(text.isEmpty()) << Err::description().toStdString();
    // The page links its style sheet and scripts by relative names, so it has to be written into
    // the same folder as those and loaded from there, not passed to the view as text.
    ASSERT_TRUE(modINI::WriteTextFile(HtmlFolder() + "/" + file, text));
    // Ends the previous view before the new one exists. From here until the next line the page
    // pointer still names the old page and must not be used.
    view.reset(new QWebEngineView);
    // The view is the parent of the page, so the page goes when its view does and needs no
    // deletion of its own.
    page = new RecordingPage(view.get());
    view->setPage(page);
    view->resize(size);
    // The engine treats a page in a hidden view as hidden and holds back its animation, while the
    // tests wait for moving strips, fades and fitted text.
    view->show();
    QEventLoop loop;
    bool ok = false;
    // The local loop is the context object of the connection, so the handler is cut off when
    // load() returns and a later loadFinished cannot reach these locals. It is connected before
    // the load starts so that the signal cannot be missed.
    QObject::connect(page, &QWebEnginePage::loadFinished, &loop, [&](bool finished) {
      ok = finished;
      loop.quit();
    });
    // Ends the wait after 30 seconds. ok is then still false, so a page that hangs fails the test
    // in the same way as one that reports a failed load.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    view->load(QUrl::fromLocalFile(HtmlFolder() + "/" + file));
    loop.exec();
    ASSERT_TRUE(ok) << "page did not load: " << file.toStdString();
  }

  // Makes the asynchronous script call synchronous by spinning a local event loop until the result
  // arrives.
  QVariant run(const QString& script) {
    QEventLoop loop;
    QVariant result;
    page->runJavaScript(script, [&](const QVariant& v) {
      result = v;
      loop.quit();
    });
    // With no answer in 10 seconds the result stays an invalid QVariant, which callers see as 0,
    // an empty text or an empty map, so their comparisons fail instead of hanging.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
  }

  // Fills elements by name as the board windows do (values passed as data) and reads them back.
  QJsonObject fill(const QJsonObject& values) {
    // Compact JSON is also a valid script literal, so quotes and markup in the values, such as
    // "12' Marsh<br>58' Okafor", reach the page unchanged without further escaping.
    const QString data = QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact));
    // A name the page lacks comes back as null, which reads as an empty text later. For a name
    // that exists the first element is filled, and the engine's own serialisation of the new
    // content is returned, not the text that was sent.
    const QVariant back = run("(function(v){var out={};for(var n in v){var e=document.getElementsByName(n)[0];"
                              "if(!e){out[n]=null;continue;}e.innerHTML=v[n];out[n]=e.innerHTML;}return out;})(" +
                              data + ")");
    return QJsonObject::fromVariantMap(back.toMap());
  }

  // How many elements carry each name (each should be exactly one).
  QMap<QString, int> nameCounts(const QStringList& names) {
    const QString data = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(names)).toJson(QJsonDocument::Compact));
    // A name that is absent counts 0. If the script gives no result the map is empty and value()
    // also yields 0, so either case fails the comparison with 1.
    const QVariantMap m = run("(function(v){var out={};v.forEach(function(n){out[n]=document.getElementsByName(n).length;});"
                              "return out;})(" + data + ")").toMap();
    QMap<QString, int> out;
    for (auto it = m.begin(); it != m.end(); ++it) out[it.key()] = it.value().toInt();
    return out;
  }

  // One match situation as the board windows would send it. The home card is left without a value
  // on purpose of the check below, which skips empty picture slots. Every text_ name in the lists
  // above needs a value here, because texts are compared even when the expected one is empty.
  QJsonObject matchValues(bool chromaKey) {
    auto logo = [&](const QString& img, const QString& file) {
      // %1 appears twice, so one argument sets both the name and the id of the picture.
      return QString("<img name=\"%1\" id=\"%1\" src=\"%2\">").arg(img, FileUrl(path(file)));
    };
    QJsonObject v{{"text_chronometer", "67:42"},           {"text_team_home", "Northbridge"},
                  {"text_team_guest", "Calder Rovers"},    {"text_team_home_score", "2"},
                  {"text_team_guest_score", "1"},          {"text_injury_time", "+3"},
                  {"container_logo_home", logo("img_logo_home", "logo_home.png")},
                  {"container_logo_guest", logo("img_logo_guest", "logo_guest.png")},
                  {"container_card_guest", "<img class=\"img_card\" src=\"img/rc.png\">"}};
    // The chroma key page has no extra, event, ghost or board logo slots, so it gets the TV logo
    // and leaves early.
    if (chromaKey) {
      v["container_tv_logo"] = logo("img_tv_logo", "logo_board.png");
      return v;
    }
    v["text_extra_1"] = "Next home match: Saturday 15:30";
    v["text_extra_2"] = "Attendance 24,512";
    v["text_team_home_event"] = "12' Marsh<br>58' Okafor";
    v["text_team_guest_event"] = "33' Lindqvist";
    v["container_logo_home_ghost"] = logo("img_logo_home_ghost", "logo_home.png");
    v["container_logo_guest_ghost"] = logo("img_logo_guest_ghost", "logo_guest.png");
    v["container_logo_board"] = logo("img_logo_board", "logo_board.png");
    return v;
  }

  // Checks the names, fills them, reads them back and saves a picture of the page.
  void checkPage(const QStringList& names, bool chromaKey, const QString& picture) {
    const QMap<QString, int> counts = nameCounts(names);
    for (const QString& n : names) EXPECT_EQ(counts.value(n), 1) << n.toStdString();
    const QJsonObject values = matchValues(chromaKey);
    const QJsonObject back = fill(values);
    for (const QString& n : names) {
      const QString want = values.value(n).toString();
      const QString got = back.value(n).toString();
      // Plain texts must come back exactly. Pictures are checked by their opening tag alone, since
      // the engine may write the attributes back in another form than they were given.
      if (n.startsWith("text_")) EXPECT_EQ(got, want) << n.toStdString();
      else if (!want.isEmpty()) EXPECT_TRUE(got.startsWith("<img")) << n.toStdString() << ": " << got.toStdString();
    }
    pauseForPageShot(1200);  // for the picture: pictures decode, the strip moves, the slider turns
    // Read after the pause, so errors raised by timers and animations count as well as those from
    // loading and filling.
    EXPECT_TRUE(page->errors.isEmpty()) << page->errors.join("\n").toStdString();
    // The file names are fixed, so each run replaces the pictures of the one before.
    const QString dir = QDir::tempPath() + "/kexora6-pages";
    QDir().mkpath(dir);
    EXPECT_TRUE(view->grab().save(dir + "/" + picture));
  }

  // Where a filled text stands against the box it sits in, once the page has fitted it:
  // "fits" when its glyphs stay inside the box's content (half a pixel of slack), "shrunk" when
  // it had to be made smaller than its design.
  QVariantMap placement(const QString& name) {
    // A range measures the text itself, while the element's own box could be larger. The limits
    // are the parent's content box: with its left edge at 100, a border of 2, padding of 5 on both
    // sides and clientWidth 200, the text may run from 106.5 to 297.5. An inline font size marks a
    // shrunk text, because the design's size comes from the style sheet and leaves
    // e.style.fontSize empty. The name travels inside an array because a QJsonDocument holds an
    // array or object, not a bare text.
    return run("(function(n){var e=document.getElementsByName(n)[0];if(!e)return null;var b=e.parentElement;"
               "var r=document.createRange();r.selectNodeContents(e);var t=r.getBoundingClientRect();"
               "var o=b.getBoundingClientRect(),s=getComputedStyle(b);"
               "var l=o.left+b.clientLeft+parseFloat(s.paddingLeft),tp=o.top+b.clientTop+parseFloat(s.paddingTop);"
               "var w=b.clientWidth-parseFloat(s.paddingLeft)-parseFloat(s.paddingRight);"
               "var h=b.clientHeight-parseFloat(s.paddingTop)-parseFloat(s.paddingBottom);"
               "return {fits:t.left>=l-0.5&&t.right<=l+w+0.5&&t.top>=tp-0.5&&t.bottom<=tp+h+0.5,"
               "shrunk:e.style.fontSize!=='',text:[t.left,t.top,t.right,t.bottom].map(Math.round).join(','),"
               "box:[l,tp,l+w,tp+h].map(Math.round).join(',')};})(" +
               QString::fromUtf8(QJsonDocument(QJsonArray{name}).toJson(QJsonDocument::Compact)) + "[0])")
        .toMap();
  }

  // Fills long and two-line names and the clock of extra time, and checks each fits its box;
  // the clock fits "120:00" at the size of its design.
  void checkFit(const QString& picture) {
    struct Case {
      const char* name;
      const char* html;
      bool mayShrink;
    };
    // Long names may be made smaller; the clock and a two-digit score must fit at their designed
    // size, as these are values a match really reaches.
    const Case cases[] = {
        {"text_team_home", "Northbridge United Football Club", true},
        {"text_team_guest", "Calder Rovers<br>Athletic", true},
        {"text_chronometer", "120:00", false},
        {"text_team_home_score", "10", false},
    };
    QJsonObject values;
    for (const Case& c : cases) values[c.name] = c.html;
    fill(values);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      QVariantMap at;
      // Keeps the last measurement, so a failure message reports where the text finally stood.
      // Polling is needed because the page fits a new text some time after it was filled, and a
      // first look may still see it overflowing.
      waitUntil([&] {
        at = placement(c.name);
        return at.value("fits").toBool();
      }, 5000);
      if (at.isEmpty()) continue;  // a board without this slot
      EXPECT_TRUE(at.value("fits").toBool()) << "text " << at.value("text").toString().toStdString() << " box "
                                             << at.value("box").toString().toStdString();
      // Taken from the same measurement as the fit, so the two results describe one state of the
      // page.
      if (!c.mayShrink) EXPECT_FALSE(at.value("shrunk").toBool()) << c.html << " needs a smaller font than its design";
    }
    const QString dir = QDir::tempPath() + "/kexora6-pages";
    QDir().mkpath(dir);
    EXPECT_TRUE(view->grab().save(dir + "/" + picture));
  }

  std::unique_ptr<QWebEngineView, platform::WebViewEnd> view;  // ends as the programs' views end
  // Not owned here: it belongs to the view, is replaced by each load() and is null until the first
  // one.
  RecordingPage* page = nullptr;
};

TEST_F(ShippedPagesTest, StandardScoreboard) {
  modMain::DisplayType = 0;
  load("board_st.html", BuildScoreboardPage(1, BoardIdOfHandle("ST_Scoreboard"), "", "", "*"), QSize(960, 540));
  checkPage(kStandardNames, false, "board_st.png");
}

TEST_F(ShippedPagesTest, StandardScoreboardWithBackgroundPicture) {
  // The picture must exist before the page is built, because a missing background picture is left
  // out of the markup. At 800 by 450 it has the shape of the 1280 by 720 view, so it scales by 1.6
  // and fills it without cropping.
  drawPicture("back.png", QColor(20, 90, 40), 800, 450, false);
  load("board_st.html", BuildScoreboardPage(1, 1, path("back.png"), "", "*"), QSize(1280, 720));
  checkPage(kStandardNames, false, "board_st_back.png");
  EXPECT_EQ(run("$('#back_viewport').width()").toInt(), 1280);
  // Rounded because the scaled width may be a fraction of a pixel off.
  EXPECT_EQ(run("Math.round($('#background_media').width())").toInt(), 1280);
}

TEST_F(ShippedPagesTest, MasterDesigns) {
  for (int design : {101, 102, 103}) {
    // The template goes into the database first; the standard handle then builds whatever design
    // was loaded last.
    ASSERT_TRUE(LoadBoardTemplate(design));
    load("board_st.html", BuildScoreboardPage(1, BoardIdOfHandle("ST_Scoreboard"), "", "", "*"), QSize(960, 540));
    checkPage(kStandardNames, false, QString("design_%1.png").arg(design));
  }
}

TEST_F(ShippedPagesTest, SponsorScoreboardRotating) {
  // Both settings are read while the page is built, so they have to be set before
  // BuildScoreboardPage() runs.
  modMain::DisplayType = 3;
  modMain::SponsorType = 0;
  load("board_st.html", BuildScoreboardPage(1, BoardIdOfHandle("SP_Scoreboard"), "", "", "*"), QSize(960, 540));
  checkPage(kStandardNames, false, "board_sp_rotation.png");
  EXPECT_EQ(run("$('.rotateslider-item.now').length").toInt(), 1);
  // Read directly before the click and not before checkPage(), because the slider also turns on
  // its own timer. From the last item, index 2, the click must wrap round to 0.
  const int before = run("$('.rotateslider-item').index($('.rotateslider-item.now'))").toInt();
  run("$('#nextslide').click()");
  EXPECT_EQ(run("$('.rotateslider-item').index($('.rotateslider-item.now'))").toInt(), (before + 1) % 3);
}

TEST_F(ShippedPagesTest, SponsorScoreboardEndlessStrip) {
  modMain::DisplayType = 3;
  modMain::SponsorType = 1;
  load("board_st.html", BuildScoreboardPage(1, BoardIdOfHandle("SP_Scoreboard"), "", "", "*"), QSize(960, 540));
  // Sampled before checkPage(), whose pause already gives the strip time to move. The wait
  // afterwards covers a slow start.
  const QString first = run("$('.slider').css('transform')").toString();
  checkPage(kStandardNames, false, "board_sp_strip.png");
  EXPECT_TRUE(waitUntil([&] { return run("$('.slider').css('transform')").toString() != first; }))  // the strip moves
      << first.toStdString();
}

TEST_F(ShippedPagesTest, AdScreenScoreboards) {
  // The shapes are those of the screens: 8 to 1 for the horizontal board, 1 to 3 for the vertical
  // one.
  load("board_adH.html", BuildScoreboardPage(2, BoardIdOfHandle("Ad_Scoreboard_H"), "", "", "*"), QSize(1280, 160));
  checkPage(kAdNames, false, "board_adH.png");
  load("board_adV.html", BuildScoreboardPage(2, BoardIdOfHandle("Ad_Scoreboard_V"), "", "", "*"), QSize(300, 900));
  checkPage(kAdNames, false, "board_adV.png");
}

TEST_F(ShippedPagesTest, ChromaKeyScoreboard) {
  load("board_ck.html", BuildChromaKeyScoreboardPage(1, BoardIdOfHandle("CK_Scoreboard"), "", "", "*"), QSize(960, 540));
  checkPage(kChromaKeyNames, true, "board_ck.png");
  // The page stays keyable: magenta all round the score bug.
  const QImage shot = view->grab().toImage();
  // The corner is taken from the picture's own size, because on a high-density screen a grabbed
  // image has more pixels than the view's 960 by 540.
  EXPECT_EQ(shot.pixelColor(shot.width() - 5, shot.height() - 5), QColor(255, 0, 255));
  // show() runs to its end.
  EXPECT_TRUE(waitUntil([&] { return run("$('#container_board').css('opacity')").toString() == "1"; }))
      << run("$('#container_board').css('opacity')").toString().toStdString();
}

// A font picked for the chronometer in a design editor is the font the board draws: a family as
// the picker shows one that two foundries make ("C059 [urw]"), and one whose second word is no
// CSS name.
TEST_F(ShippedPagesTest, TheChronometerDrawsThePickedFont) {
  const struct {
    const char* handle;
    int kind;
    QSize size;
  } boards[] = {{"ST_Scoreboard", 1, {960, 540}}, {"Ad_Scoreboard_H", 2, {1280, 160}}};
  // The bracketed foundry is no part of the family name and has to be gone from the style. In the
  // second font a word starts with a digit, which CSS does not accept in an unquoted family, so
  // the browser would drop the declaration.
  const struct {
    const char* picked;
    const char* family;
  } fonts[] = {{"DSEG7 Classic [PfEd]", "DSEG7 Classic"}, {"DSEG7 7SEGGCHAN", "DSEG7 7SEGGCHAN"}};
  for (const auto& b : boards) {
    for (const auto& f : fonts) {
      SCOPED_TRACE(std::string(b.handle) + " " + f.picked);
      const int board = BoardIdOfHandle(b.handle);
      // Stays 0 if the design has no such declaration, and then there is no row to update.
      qint64 row = 0;
      GetDesignCssValue(board, "Chronometer", "#text_chronometer", "font-family", &row);
      ASSERT_NE(row, 0);
      ASSERT_TRUE(UpdateCSSRow(QString::number(row), "data", f.picked));  // as the design editor saves it
      load("board_font.html", BuildScoreboardPage(b.kind, board, "", "", "*"), b.size);
      fill({{"text_chronometer", "88:88"}});
      // The computed family, against the family set through the style object; and the face drawn,
      // against the browser's default face.
      const QVariantMap font =
          run("(function(family){var e=document.getElementsByName('text_chronometer')[0];"
              "var r=document.createElement('span');r.style.fontFamily=JSON.stringify(family);document.body.appendChild(r);"
              "var width=function(f){var t=document.createElement('span');"
              "t.style.cssText='position:absolute;white-space:nowrap;font-size:40px';t.style.fontFamily=f;"
              "t.textContent='88:88';document.body.appendChild(t);var w=t.getBoundingClientRect().width;t.remove();return w;};"
              "var c=getComputedStyle(e).fontFamily;"
              "return {family:c,wanted:getComputedStyle(r).fontFamily,drawn:width(c),plain:width('serif')};})(" +
              QString::fromUtf8(QJsonDocument(QJsonArray{f.family}).toJson(QJsonDocument::Compact)) + "[0])")
              .toMap();
      EXPECT_EQ(font.value("family").toString().toStdString(), font.value("wanted").toString().toStdString());
      EXPECT_NE(font.value("drawn").toDouble(), font.value("plain").toDouble()) << "the picked face is not drawn";
    }
  }
}

TEST_F(ShippedPagesTest, NamesAndTheExtraTimeClockFitTheirBoxes) {
  struct Board {
    const char* picture;
    int displayType;
    int design;  // a template loaded first, or 0
    std::function<QString()> build;
    QSize size;
  };
  // The builders are functions because each page must be built after its display type and template
  // are set. The templates come last, since loading one changes the design behind ST_Scoreboard,
  // which the first entry needs as shipped.
  const Board boards[] = {
      {"fit_board_st.png", 0, 0, [] { return BuildScoreboardPage(1, BoardIdOfHandle("ST_Scoreboard"), "", "", "*"); }, {960, 540}},
      {"fit_board_sp.png", 3, 0, [] { return BuildScoreboardPage(1, BoardIdOfHandle("SP_Scoreboard"), "", "", "*"); }, {960, 540}},
      {"fit_board_adH.png", 0, 0, [] { return BuildScoreboardPage(2, BoardIdOfHandle("Ad_Scoreboard_H"), "", "", "*"); }, {1280, 160}},
      {"fit_board_adV.png", 0, 0, [] { return BuildScoreboardPage(2, BoardIdOfHandle("Ad_Scoreboard_V"), "", "", "*"); }, {300, 900}},
      {"fit_board_ck.png", 0, 0, [] { return BuildChromaKeyScoreboardPage(1, BoardIdOfHandle("CK_Scoreboard"), "", "", "*"); }, {960, 540}},
      {"fit_design_101.png", 0, 101, [] { return BuildScoreboardPage(1, BoardIdOfHandle("ST_Scoreboard"), "", "", "*"); }, {960, 540}},
      {"fit_design_102.png", 0, 102, [] { return BuildScoreboardPage(1, BoardIdOfHandle("ST_Scoreboard"), "", "", "*"); }, {960, 540}},
      {"fit_design_103.png", 0, 103, [] { return BuildScoreboardPage(1, BoardIdOfHandle("ST_Scoreboard"), "", "", "*"); }, {960, 540}},
  };
  for (const Board& b : boards) {
    SCOPED_TRACE(b.picture);
    modMain::DisplayType = b.displayType;
    if (b.design) ASSERT_TRUE(LoadBoardTemplate(b.design));
    load("board_fit.html", b.build(), b.size);
    checkFit(b.picture);
  }
}

}  // namespace

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QProcess>
#include <QWidget>
#include <sys/stat.h>

#include "foundation/modFonts.h"
#include "foundation/modMain.h"
#include "platform/Err.h"
#include "support/ProgramFolderFixture.h"

using namespace modFonts;

namespace {

class FontsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    modMain::FontName = "Liberation Sans";
    modMain::FontSize = 10;
  }
  QFont font(const QString& family, int size, bool bold = false) {
    QFont f(family);
    f.setPointSize(size);
    f.setBold(bold);
    return f;
  }
};

TEST_F(FontsTest, ApplyFormFontSkipsTitleLabelsAndDisplayFonts) {
  QWidget window;
  auto* title = new QLabel("Select Color", &window);
  title->setObjectName("NO");
  title->setFont(font("Tahoma", 14));
  auto* clock = new QLineEdit(&window);
  clock->setFont(font("DS-Digital", 30));
  auto* almost = new QLineEdit(&window);
  almost->setFont(font("ds-digital", 30));  // not exactly a display font name
  auto* bold = new QLabel(&window);
  bold->setFont(font("Tahoma", 20, true));

  ApplyFormFont(&window);
  EXPECT_EQ(window.font().family(), "Liberation Sans");
  EXPECT_EQ(title->font().family(), "Tahoma");
  EXPECT_EQ(title->font().pointSize(), 14);
  EXPECT_EQ(clock->font().family(), "DS-Digital");
  EXPECT_EQ(clock->font().pointSize(), 30);
  EXPECT_EQ(almost->font().family(), "Liberation Sans");
  EXPECT_EQ(almost->font().pointSize(), 10);
  EXPECT_EQ(bold->font().family(), "Liberation Sans");
  EXPECT_TRUE(bold->font().bold());

  ApplyFormFontSmall(&window);
  EXPECT_EQ(window.font().pointSize(), 10);
  EXPECT_EQ(almost->font().pointSize(), 8);
  EXPECT_EQ(clock->font().pointSize(), 30);
}

TEST_F(FontsTest, RightEdge) {
  QWidget parent;
  auto* c = new QWidget(&parent);
  const struct { int left, width, offset, expected; bool overflow; } cases[] = {
      {120, 1000, 60, 1180, false}, {0, 0, 0, 0, false}, {10, 20, -40, -10, false}, {32000, 700, 100, 0, true},
  };
  for (const auto& k : cases) {
    c->setGeometry(k.left, 0, k.width, 10);
    Err::clear();
    EXPECT_EQ(RightEdge(c, k.offset), k.expected) << k.left;
    EXPECT_EQ(Err::number() != 0, k.overflow) << k.left;
  }
}

TEST_F(FontsTest, LoadFontsRegistersTheShippedFacesForWidgetsAndPages) {
  qunsetenv("FONTCONFIG_FILE");
  writeBytes("kx_common/font/readme.txt", "not a font");  // passed over
  EXPECT_GE(LoadFonts(), 10);
  const QStringList families = QFontDatabase::families();
  EXPECT_TRUE(families.contains("DSEG7 Classic"));
  EXPECT_TRUE(families.contains("Liberation Sans"));
  // The clock face the panels name is drawn with the shipped seven-segment face.
  EXPECT_EQ(QFontInfo(QFont("DS-Digital")).family(), "DSEG7 Classic");
  EXPECT_EQ(qEnvironmentVariable("FONTCONFIG_FILE"), path("kx_common/fonts.conf"));
  qunsetenv("FONTCONFIG_FILE");
}

TEST_F(FontsTest, LoadFontsWithoutAFolderAddsNothing) {
  ASSERT_TRUE(QDir(path("kx_common/font")).removeRecursively());
  EXPECT_EQ(LoadFonts(), 0);
  qunsetenv("FONTCONFIG_FILE");
}

}  // namespace

// What is no file in the font folder (a FIFO, a link to a device, a socket) is read by neither
// the widgets' fonts nor fontconfig, through which the board pages and the media player find
// the folder's fonts: fontconfig opens every file there, and a FIFO would hold its scan, and the
// start with it, for ever. fontconfig's own lister scans the folder as the program's would, in a
// process of its own that the case watches with a deadline.
TEST_F(FontsTest, WhatIsNoFileInTheFontFolderHoldsNoFontLookup) {
  qunsetenv("FONTCONFIG_FILE");
  const QString fonts = path("kx_common/font");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fonts + "/fifo.ttf").constData(), 0644), 0);
  ASSERT_TRUE(QFile::link("/dev/zero", fonts + "/zero.ttf"));
  ASSERT_TRUE(QDir().mkpath(fonts + "/more"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fonts + "/more/fifo.otf").constData(), 0644), 0);
  QLocalServer socket;
  ASSERT_TRUE(socket.listen(fonts + "/socket.ttf"));
  EXPECT_GE(LoadFonts(), 10);
  QProcess lister;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("FONTCONFIG_FILE", qEnvironmentVariable("FONTCONFIG_FILE"));
  env.insert("XDG_CACHE_HOME", path("cache"));  // no cache: the folder is scanned
  lister.setProcessEnvironment(env);
  lister.start("fc-list", {":", "file"});
  ASSERT_TRUE(lister.waitForStarted(10000)) << "fontconfig's fc-list is needed";
  const bool ended = lister.waitForFinished(20000);
  if (!ended) lister.kill();
  EXPECT_TRUE(ended) << "fontconfig's scan of the font folder did not end within 20 s";
  // The folder's fonts are found all the same.
  EXPECT_TRUE(QString::fromUtf8(lister.readAllStandardOutput()).contains("/DSEG7Classic-Regular.ttf"));
  qunsetenv("FONTCONFIG_FILE");
}

// The program's start points FONTCONFIG_FILE into the case's program folder, which goes with the
// case: the cases after it, and the web engines and programs they start, would be handed a file
// that is no more (fontconfig then says so in every log, leaves the program's faces out and
// scans afresh). Each case leaves the variable as it found it: the run's own, which stays.
TEST(FontconfigOfTheRun, ACaseLeavesItAsItFoundIt) {
  struct Case : ProgramFolderTest {
    void TestBody() override {}
    using ProgramFolderTest::path;
    using ProgramFolderTest::SetUp;
    using ProgramFolderTest::TearDown;
  };
  const QString before = qEnvironmentVariable("FONTCONFIG_FILE");
  ASSERT_TRUE(QFile::exists(before)) << "the run's fontconfig file: \"" << before.toStdString() << "\"";
  {
    Case c;
    c.SetUp();
    qunsetenv("FONTCONFIG_FILE");
    EXPECT_GE(LoadFonts(), 10);
    EXPECT_EQ(qEnvironmentVariable("FONTCONFIG_FILE").toStdString(), c.path("kx_common/fonts.conf").toStdString());
    c.TearDown();
  }
  EXPECT_EQ(qEnvironmentVariable("FONTCONFIG_FILE").toStdString(), before.toStdString());
}

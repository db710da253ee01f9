#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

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

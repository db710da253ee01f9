// The pages built from the shipped designs come out exactly as recorded in golden/: a change to
// how design rows are read must not move a single byte of any page or of the scoreboards' style
// file. After an intended change of a page, KX_UPDATE_GOLDEN=1 writes the files anew.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "ShippedPageCases.h"
#include "boards/pages/PageFrame.h"
#include "foundation/UnicodeFile.h"
#include "foundation/modSettings.h"
#include "platform/database/Database.h"
#include "platform/Err.h"
#include "support/ProgramFolderFixture.h"

class ShippedPageTextTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(db::open(path("kx6.db"))) << Err::description().toStdString();
    modSettings::LoadSettings();
    modMain::AlwaysRefreshCSS = 1;
  }
  void TearDown() override {
    db::close();
    ProgramFolderTest::TearDown();
  }

  // The page and, for a scoreboard, its style file, with the program folder written as {HOME}.
  QString pageText(const ShippedPageCase& c) {
    const BoardServices::BuiltPage built = buildShippedPage(c);
    QString text = built.page;
    const QString css = path("kx_common/html/board_st.css");
    if (c.builder == QLatin1String("BuildScoreboardPage") && QFile::exists(css))
      text += QStringLiteral("\n---- board_st.css ----\n") + UnicodeFile::ReadFileContents(css, true);
    return text.replace(folder(), QStringLiteral("{HOME}"));
  }
};

TEST_F(ShippedPageTextTest, EveryShippedPageIsByteForByteAsRecorded) {
  const QString goldenDir = sourceFolder() + "/tests/boards/windows/golden";
  const bool update = qEnvironmentVariableIntValue("KX_UPDATE_GOLDEN") == 1;
  for (const ShippedPageCase& c : shippedPageCases()) {
    SCOPED_TRACE(c.name.toStdString());
    const QString text = pageText(c);
    ASSERT_FALSE(text.isEmpty()) << Err::description().toStdString();
    EXPECT_EQ(pageText(c), text) << "a second build differs";
    QFile golden(goldenDir + "/" + c.name + ".txt");
    if (update) {
      QDir().mkpath(goldenDir);
      ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
      golden.write(text.toUtf8());
      continue;
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    EXPECT_TRUE(QString::fromUtf8(golden.readAll()) == text) << "page differs from " << golden.fileName().toStdString();
  }
}

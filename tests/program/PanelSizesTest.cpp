// Every panel value that becomes a size in a board's style, by one rule: what the panel takes,
// the page takes, in the unit typed (a bare number in the page's own unit); what the panel
// refuses, it refuses with its reason and stores nothing, so no size it took can fail a board.
#include "adscreen/AdPanelPages.h"
#include "adscreen/BannerLists.h"
#include "adscreen/MarqueePage.h"
#include "adscreen/frmCPBoardAd.h"
#include "boards/pages/PageFrame.h"
#include "boards/windows/frmBoardHTML.h"
#include "foundation/Notice.h"
#include "foundation/UnicodeFile.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "info/frmCP_I_Events.h"
#include "match/frmCPBoard.h"
#include "platform/FlatComboBox.h"
#include "platform/FlatEdit.h"
#include "tour/ProgramFixture.h"

namespace {

// A field of a panel whose value goes into a board's style.
struct Field {
  const char* name;
  std::function<FlatEdit*()> edit;
  std::function<void()> save;         // the panel's button that stores the value (and shows the board)
  std::function<QString()> stored;    // what the panel stored
  std::function<QString()> style;     // the style text of the page the value went into
  // What each typed size becomes there, in the order of kSizes.
  std::vector<QStringList> expected;
};

// Sizes in every form a panel takes: bare, a unit in any case, a comma, pixels, a share.
const char* const kSizes[] = {"12", "8vh", " 5,5 VH ", "48px", "120%"};
// Texts that are no size: a panel refuses each.
const char* const kNoSizes[] = {"8 vh!", "abc", "-3px", "calc(8vh + 2px)", "5;color:red"};

class PanelSizesTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(startIn("EN"));
    modMain::AlwaysRefreshCSS = 1;  // the scoreboard's style file follows every change
  }
  QString file(const QString& relative) { return UnicodeFile::ReadFileContents(path(relative), true); }
};

TEST_F(PanelSizesTest, WhatAPanelTakesAsASizeThePageTakesAndWhatItRefusesItSaysWhy) {
  frmCP_I_Events* events = frmCP_I_Events::get();
  frmCPBoard* match = frmCPBoard::get();
  const auto sponsor = [](const char* property) {
    return modHTML::GetDesignCssValue(22, "Sponsors", ".rotateslider-container", property);
  };
  const auto glitch = [events] {
    events->cbAnimate->setCurrentIndex(events->cbAnimate->findText("Glitch"));
    return events->zCmdShow_Click();
  };
  BannerLists* banners = frmCPBoardAd::get()->pages->banners;

  const Field fields[] = {
      {"event text: font size", [events] { return events->feH; }, [glitch] { glitch(); },
       [] { return modHTML::GetDesignCssValue(21, "Event Text", "#text_kick", "font-size"); },
       [this] { return file("kx_common/html/board_gen_kick.html"); },
       {{"font-size:12vh;", "h1 {font-size:10.9090909090909vh !important"},
        {"font-size:8vh;", "h1 {font-size:7.27272727272727vh !important"},
        {"font-size:5.5vh;", "h1 {font-size:4.54545454545454vh !important"},
        {"font-size:48px;", "h1 {font-size:43.6363636363636px !important"},
        {"font-size:120%;", "h1 {font-size:109.090909090909% !important"}}},
      {"event text: line height", [events] { return events->feLH; }, [glitch] { glitch(); },
       [] { return modHTML::GetDesignCssValue(21, "Event Text", "#text_kick", "line-height"); },
       [this] { return file("kx_common/html/board_gen_kick.html"); },
       {{"line-height:12vh;", "line-height:10.9090909090909vh !important"},
        {"line-height:8vh;", "line-height:7.27272727272727vh !important"},
        {"line-height:5.5vh;", "line-height:4.54545454545454vh !important"},
        {"line-height:48px;", "line-height:43.6363636363636px !important"},
        {"line-height:120%;", "line-height:109.090909090909% !important"}}},
      // The rotating slider: its pictures' height (with the strip's height a bare 12).
      {"sponsor strip: picture height", [match] { return match->feSpCSS[2]; },
       [match] {
         match->cbSp->setCurrentText("Rotation");
         match->feSpCSS[1]->setText("12");
         match->zSet_Click();
       },
       [sponsor] { return sponsor("image-height"); }, [this] { return file("kx_common/html/1_22.css"); },
       {{"img{height:12vh;}"}, {"img{height:8vh;}"}, {"img{height:5.5vh;}"}, {"img{height:48px;}"},
        {"img{height:120%;}"}}},
      // The endless strip: the pictures' left space.
      {"sponsor strip: picture margin", [match] { return match->feSpCSS[3]; },
       [match] {
         match->cbSp->setCurrentText("Infinity");
         match->feSpCSS[1]->setText("12");
         match->feSpCSS[2]->setText("40");
         match->zSet_Click();
       },
       [sponsor] { return sponsor("image-padding"); }, [this] { return file("kx_common/html/1_22.css"); },
       {{"img{padding-left:12vw;height:38vh;}"}, {"img{padding-left:8vh;height:38vh;}"},
        {"img{padding-left:5.5vh;height:38vh;}"}, {"img{padding-left:48px;height:38vh;}"},
        {"img{padding-left:120%;height:38vh;}"}}},
      {"ad banner: margin", [banners] { return banners->feSpCSS[1]; }, [banners] { banners->zSet_Click(0); },
       [] { return modINI::ReadINI(modINI::OpenIniPath(), "BOARD_AD", MarqueePage::MarginKey(0)); },
       [] {
         const QString ini = modINI::OpenIniPath();
         return MarqueePage::Build(modINI::ReadINI(ini, "BOARD_AD", MarqueePage::MarginKey(0)),
                                   modINI::ReadINI(ini, "BOARD_AD", MarqueePage::LoopKey(0)), "left");
       },
       {{"padding-left:12vw;"}, {"padding-left:8vh;"}, {"padding-left:5.5vh;"}, {"padding-left:48px;"},
        {"padding-left:120%;"}}},
  };

  for (const Field& field : fields) {
    SCOPED_TRACE(field.name);
    for (size_t i = 0; i < std::size(kSizes); ++i) {
      SCOPED_TRACE(kSizes[i]);
      field.edit()->setText(kSizes[i]);
      field.save();
      EXPECT_TRUE(dialogs.asked().isEmpty()) << dialogs.asked().value(0).prompt.toStdString();
      const QString style = field.style();
      for (const QString& css : field.expected[i]) EXPECT_TRUE(style.contains(css)) << css.toStdString();
      // The field shows what was stored.
      EXPECT_EQ(field.edit()->text(), field.stored());
    }
    if (frmBoardHTML::isLoaded()) EXPECT_TRUE(frmBoardHTML::get().lastError().isEmpty());

    const QString before = field.stored();
    for (const char* typed : kNoSizes) {
      SCOPED_TRACE(typed);
      Notice::clearTold();
      field.edit()->setText(typed);
      field.save();
      EXPECT_TRUE(dialogs.asked().isEmpty());
      ASSERT_EQ(Notice::told().size(), 1);
      EXPECT_TRUE(Notice::told()[0].contains("is no size")) << Notice::told()[0].toStdString();
      EXPECT_EQ(field.stored(), before);
    }
    field.edit()->setText(before);  // mended, so the next field's button stores it again
    dialogs.clearAsked();
    dialogs.expectAllAnswered();
  }
}

// An event-text size field left empty stands for the design's size: the Glitch heading is made
// from it rather than the board failing.
TEST_F(PanelSizesTest, AnEmptyEventTextSizeIsTheDesignsSize) {
  frmCP_I_Events* events = frmCP_I_Events::get();
  events->feH->setText("9vh");
  events->cbAnimate->setCurrentIndex(events->cbAnimate->findText("Glitch"));
  ASSERT_TRUE(events->zCmdShow_Click());
  events->feH->clear();
  ASSERT_TRUE(events->zCmdShow_Click());
  EXPECT_EQ(events->feH->text(), "9vh");
  EXPECT_TRUE(frmBoardHTML::get().lastError().isEmpty()) << frmBoardHTML::get().lastError().toStdString();
  EXPECT_TRUE(file("kx_common/html/board_gen_kick.html").contains("h1 {font-size:8.18181818181818vh !important"));
  EXPECT_TRUE(dialogs.asked().isEmpty());
}

}  // namespace

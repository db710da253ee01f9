// What the info, event-text and VAR panels share: the sponsor pictures from the sponsor list,
// the preview pictures with their clear buttons, and the background file with its preview.
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <functional>

#include "boards/pages/PageInputs.h"
#include "boards/windows/frmBoard.h"
#include "boards/windows/frmBoardHTML.h"
#include "controls/zCommand.h"
#include "foundation/SponsorFile.h"
#include "foundation/interfaces/IInfo.h"
#include "foundation/interfaces/IMedia.h"
#include "foundation/modINI.h"
#include "info/frmCP_I_Events.h"
#include "info/frmCP_I_Info.h"
#include "info/frmCP_I_VAR.h"
#include "platform/FlatEdit.h"
#include "platform/FlatRadioButton.h"
#include "platform/ImageControl.h"
#include "InfoFixture.h"

namespace {

// The media window as the background preview sees it.
struct PreviewLog : IMedia {
  QStringList calls;
  void PreviewMedia(const QString& path, int seconds, int type) override {
    calls << QStringLiteral("%1 %2 %3").arg(QFileInfo(path).fileName()).arg(seconds).arg(type);
  }
};

// One panel as the template sees it.
struct Panel {
  const char* name;
  const char* section;
  std::function<InfoPanelFrame*()> open;
  int sponsorPreview;  // the preview that shows the chosen sponsor
  bool strip;          // the five sponsor pictures
  std::function<QString()> text;  // the text that clear button 1 empties ("" for none)
};

const Panel kPanels[] = {
    {"info", "BOARD_INFO",
     [] {
       subsystem::get<IInfo>().StartInfoDisplay();
       return static_cast<InfoPanelFrame*>(frmCP_I_Info::get());
     },
     0, true, [] { return frmCP_I_Info::get()->InfoText(); }},
    {"event text", "BOARD_EVENT",
     [] {
       subsystem::get<IInfo>().StartEventText();
       return static_cast<InfoPanelFrame*>(frmCP_I_Events::get());
     },
     0, true, [] { return frmCP_I_Events::get()->Text(); }},
    {"VAR", "BOARD_VAR",
     [] {
       subsystem::get<IInfo>().StartVar();
       return static_cast<InfoPanelFrame*>(frmCP_I_VAR::get());
     },
     1, false, nullptr},
};

}  // namespace

class InfoTemplateTest : public InfoPanelTest {
 protected:
  PreviewLog media;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(InfoPanelTest::SetUp());
    subsystem::provide<IMedia>(&media);
    modMain::ImagePlayDuration = 7;
    modMain::CurrentSponsorImage.clear();
  }
  void unloadPanels() override {
    frmCP_I_Info::unload();
    frmCP_I_Events::unload();
    frmCP_I_VAR::unload();
    frmBoardHTML::unload();
    frmBoard::unload();
    PageInputs::reset();
    modMain::CurrentSponsorImage.clear();
  }
  static void closeAll() {
    frmCP_I_Info::unload();
    frmCP_I_Events::unload();
    frmCP_I_VAR::unload();
    modMain::CurrentSponsorImage.clear();
  }

  QString picture(const QString& name) {
    QImage image(32, 18, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.save(path(name));
    return path(name);
  }
  QString file(const QString& name) {
    QFile f(path(name));
    f.open(QIODevice::WriteOnly);
    f.write("x");
    return path(name);
  }
  // The sponsor list: (picture, current) in order.
  static void sponsors(const QList<std::pair<QString, bool>>& lines) {
    QList<SponsorFile::Entry> entries;
    int n = 1;
    for (const auto& [picture, current] : lines)
      entries << SponsorFile::Entry{QString::number(n++), current ? "-1" : "0", picture, picture};
    ASSERT_TRUE(SponsorFile::Write(entries));
  }
  // The strip as "name:shown" per place ("-" for an empty place), shown being "full" or "faded".
  static QStringList strip(const InfoPanelFrame* f) {
    QStringList out;
    for (const ImageControl* place : f->ai_sponsor)
      out << (place->Tag.isEmpty() ? QStringLiteral("-")
                                   : QFileInfo(place->Tag).fileName() + (place->Opacity() == 100 ? ":full" : ":faded"));
    return out;
  }
  static QString name(const QString& path) { return QFileInfo(path).fileName(); }
  static void setIniText(const QString& section, const QString& key, const QString& value) {
    ASSERT_TRUE(modINI::WriteINI(modINI::OpenIniPath(), section, key, value));
  }
  static QString iniText(const QString& section, const QString& key) {
    return modINI::ReadINI(modINI::OpenIniPath(), section, key);
  }
};

// The first five pictures that exist fill the strip; the current sponsor among them is drawn
// fully and becomes the sponsor preview; a click chooses another; the panel without a strip
// shows the last current sponsor of the whole list.
TEST_F(InfoTemplateTest, SponsorPicturesComeFromTheSponsorList) {
  sponsors({{picture("a.png"), false},
            {path("gone.png"), true},
            {picture("b.png"), true},
            {picture("c.png"), false},
            {picture("d.png"), false},
            {picture("e.png"), false},
            {picture("f.png"), true}});
  for (const Panel& p : kPanels) {
    SCOPED_TRACE(p.name);
    closeAll();
    InfoPanelFrame* f = p.open();
    if (!p.strip) {
      EXPECT_EQ(f->ai_sponsor[0], nullptr);
      EXPECT_EQ(name(f->aiPreview[p.sponsorPreview]->Tag), "f.png");
      EXPECT_EQ(name(modMain::CurrentSponsorImage), "f.png");
      continue;
    }
    EXPECT_EQ(strip(f), (QStringList{"a.png:faded", "b.png:full", "c.png:faded", "d.png:faded", "e.png:faded"}));
    EXPECT_EQ(name(f->aiPreview[p.sponsorPreview]->Tag), "b.png");
    EXPECT_FALSE(f->aiPreview[p.sponsorPreview]->Picture().isNull());
    EXPECT_EQ(name(modMain::CurrentSponsorImage), "b.png");

    f->ai_sponsor[3]->Click();
    EXPECT_EQ(strip(f), (QStringList{"a.png:faded", "b.png:faded", "c.png:faded", "d.png:full", "e.png:faded"}));
    EXPECT_EQ(name(f->aiPreview[p.sponsorPreview]->Tag), "d.png");
    EXPECT_EQ(name(modMain::CurrentSponsorImage), "d.png");
  }

  // A shorter list: the places left over stay empty and do nothing when clicked; with no
  // current sponsor the preview keeps its picture.
  sponsors({{path("a.png"), false}, {path("c.png"), false}});
  for (const Panel& p : kPanels) {
    if (!p.strip) continue;
    SCOPED_TRACE(p.name);
    closeAll();
    InfoPanelFrame* f = p.open();
    f->aiPreview[p.sponsorPreview]->Tag = path("b.png");
    EXPECT_EQ(strip(f), (QStringList{"a.png:faded", "c.png:faded", "-", "-", "-"}));
    f->ai_sponsor[2]->Click();
    EXPECT_EQ(name(f->aiPreview[p.sponsorPreview]->Tag), "b.png");
    EXPECT_EQ(modMain::CurrentSponsorImage, "");
  }
}

// The clear buttons: the sponsor preview's clear also forgets the current sponsor; another
// preview's clear keeps it; the second clear of a panel with one preview empties its text.
TEST_F(InfoTemplateTest, ClearButtonsEmptyTheirPreviewOrText) {
  sponsors({{picture("s.png"), true}});
  const QString logo = picture("logo.png");
  setIniText("BOARD_INFO", "L_2", "the info text");
  setIniText("BOARD_EVENT", "E_2", "the event text");
  for (const Panel& p : kPanels) {
    SCOPED_TRACE(p.name);
    closeAll();
    InfoPanelFrame* f = p.open();
    ASSERT_EQ(name(modMain::CurrentSponsorImage), "s.png");
    const int other = 1 - p.sponsorPreview;
    if (f->aiPreview[other]) {
      InfoPanelFrame::ShowPreview(f->aiPreview[other], logo);
      f->ai_windows[other]->Click();
      EXPECT_EQ(f->aiPreview[other]->Tag, "");
      EXPECT_TRUE(f->aiPreview[other]->Picture().isNull());
      EXPECT_EQ(name(modMain::CurrentSponsorImage), "s.png");
    } else {
      ASSERT_TRUE(p.text);
      EXPECT_FALSE(p.text().isEmpty());
      f->ai_windows[other]->Click();
      EXPECT_EQ(p.text(), "");
      EXPECT_EQ(name(f->aiPreview[p.sponsorPreview]->Tag), "s.png");
    }
    f->ai_windows[p.sponsorPreview]->Click();
    EXPECT_EQ(f->aiPreview[p.sponsorPreview]->Tag, "");
    EXPECT_TRUE(f->aiPreview[p.sponsorPreview]->Picture().isNull());
    EXPECT_EQ(modMain::CurrentSponsorImage, "");
  }
}

// A click on a preview picks a picture for it: a picture is shown and kept as its path, a file
// that is no picture empties the preview, a missing picture keeps the old one on view with the
// new path, a cancel changes nothing. The sponsor choice is not touched.
TEST_F(InfoTemplateTest, APreviewClickPicksAPicture) {
  const QString first = picture("first.png"), second = picture("second.jpg"), clip = file("clip.mp4");
  for (const Panel& p : kPanels) {
    for (int i = 0; i < 2; ++i) {
      closeAll();
      InfoPanelFrame* f = p.open();
      ImageControl* preview = f->aiPreview[i];
      if (!preview) continue;
      SCOPED_TRACE(std::string(p.name) + " preview " + std::to_string(i));
      modMain::CurrentSponsorImage = "kept";
      dialogs.answerOpenFile(first);
      f->aiPreview_Click(i);
      EXPECT_EQ(preview->Tag, first);
      EXPECT_EQ(preview->FileName(), first);
      dialogs.answerOpenFile(QString());  // cancelled
      f->aiPreview_Click(i);
      EXPECT_EQ(preview->Tag, first);
      dialogs.answerOpenFile(path("missing.png"));
      f->aiPreview_Click(i);
      EXPECT_EQ(preview->Tag, path("missing.png"));
      EXPECT_EQ(preview->FileName(), first);
      dialogs.answerOpenFile(second);
      f->aiPreview_Click(i);
      EXPECT_EQ(preview->FileName(), second);
      dialogs.answerOpenFile(clip);
      f->aiPreview_Click(i);
      EXPECT_EQ(preview->Tag, "");
      EXPECT_TRUE(preview->Picture().isNull());
      EXPECT_EQ(modMain::CurrentSponsorImage, "kept");
    }
  }
}

// The background file: chosen, previewed on the media window for the picture time (a clip or
// a file of no listed kind to its end), forgotten; the choice of Use stays through it all.
TEST_F(InfoTemplateTest, TheBackgroundFileIsChosenPreviewedAndForgotten) {
  const QString back = picture("back.png"), clip = file("clip.mp4"), other = file("notes.txt");
  for (const Panel& p : kPanels) {
    SCOPED_TRACE(p.name);
    closeAll();
    media.calls.clear();
    InfoPanelFrame* f = p.open();
    f->rb_2->setValue(true);
    EXPECT_TRUE(f->pHide->isVisibleTo(f));
    EXPECT_EQ(iniText(p.section, "Use"), "1");
    dialogs.answerOpenFile(back);
    f->zCmdSelect->Click();
    EXPECT_EQ(f->fe_Path->text(), back);
    EXPECT_EQ(iniText(p.section, "Path"), back);
    EXPECT_EQ(f->ChosenBackground(), back);
    f->zCmdPlay->Click();
    for (const QString& played : {clip, other, path("gone.png"), QString()}) {
      f->fe_Path->setText(played);
      f->zCmdPlay->Click();
    }
    EXPECT_EQ(media.calls, (QStringList{"back.png 7 2", "clip.mp4 0 1", "notes.txt 0 0"}));
    f->ai_del->Click();
    EXPECT_EQ(f->fe_Path->text(), "");
    EXPECT_EQ(iniText(p.section, "Path"), "");
    EXPECT_EQ(iniText(p.section, "Use"), "1");
    f->rb_3->setValue(true);
    EXPECT_FALSE(f->pHide->isVisibleTo(f));
    EXPECT_EQ(f->ChosenBackground(), "");
  }
}

// The boards and the design preview read the panels' fields: before a panel was ever opened,
// reading them loads it hidden, so they show its stored values, not start values.
TEST_F(InfoTemplateTest, TheBoardsReadTheStoredValuesOfPanelsNotYetOpened) {
  const QString logo = picture("logo.png");
  setIniText("BOARD_INFO", "TAG_0", "abc");
  setIniText("BOARD_INFO", "L_0", "Kick-off 18:30");
  setIniText("BOARD_INFO", "L_2", "Welcome\u00A8to the stadium");
  setIniText("BOARD_EVENT", "E_2", "Jean-Pierre's day");
  setIniText("BOARD_EVENT", "Animate", "Waving");
  setIniText("BOARD_VAR", "LOGO_PATH", logo);
  ASSERT_FALSE(frmCP_I_Info::isLoaded());

  const PageInputs::InfoDisplayState& info = PageInputs::info();
  EXPECT_EQ(info.Layout(), "abc");
  EXPECT_EQ(info.Line1Text(), "Kick-off 18:30");
  EXPECT_EQ(info.InfoText(), "Welcome\r\nto the stadium");
  const PageInputs::KickTextState& kick = PageInputs::kick();
  EXPECT_EQ(kick.Text(), "Jean-Pierre's day");
  EXPECT_EQ(kick.Animation(), "Waving");
  EXPECT_EQ(PageInputs::var().LogoPath(), logo);
  EXPECT_EQ(PageInputs::var().DecisionHandle(), "CG");
  for (QWidget* panel : std::initializer_list<QWidget*>{frmCP_I_Info::get(), frmCP_I_Events::get(), frmCP_I_VAR::get()})
    EXPECT_FALSE(panel->isVisible()) << panel->objectName().toStdString();

  // The panels' edits reach the readers; unloaded, the next read loads them again.
  frmCP_I_Events::get()->fe_txt->setPlainText("edited");
  EXPECT_EQ(PageInputs::kick().Text(), "edited");
  frmCP_I_Events::unload();
  EXPECT_EQ(PageInputs::kick().Text(), "Jean-Pierre's day");
}

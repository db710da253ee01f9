// A picture of a board that is no file (a FIFO, a device, a socket, a folder) is left out as a
// missing picture is: the page never names it, so the web engine is never asked to open it. Each
// role of a picture on the boards, with each kind of no file, beside a picture that is a file.
#include <QDir>
#include <QLocalServer>
#include <functional>
#include <sys/stat.h>

#include "BoardTestSupport.h"
#include "boards/pages/PageFrame.h"
#include "boards/pages/PageInputs.h"
#include "boards/windows/frmBoardGoal.h"
#include "boards/windows/frmBoardHTML.h"
#include "foundation/modMain.h"

namespace {

class NoFilePicturesTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    BoardWindow::setDocumentOverride(&doc);
    modMain::FileTypeImage = "png";  // a background or layer is a picture by its extension
  }
  RecordingDocument doc;
};

}  // namespace

TEST_F(NoFilePicturesTest, APictureThatIsNoFileIsLeftOutAsAMissingOne) {
  writeBytes("logos/file.png", "png");
  const QString file = path("logos/file.png");
  QLocalServer socket;
  ASSERT_TRUE(socket.listen(path("socket.png")));
  const struct {
    const char* kind;
    std::function<QString()> make;
  } kinds[] = {
      {"a FIFO", [&] { ::mkfifo(QFile::encodeName(path("fifo.png")).constData(), 0644); return path("fifo.png"); }},
      {"a link to /dev/zero", [&] { QFile::link("/dev/zero", path("zero.png")); return path("zero.png"); }},
      {"a socket", [&] { return path("socket.png"); }},
      {"a folder", [&] { QDir().mkpath(path("folder.png")); return path("folder.png"); }},
  };
  PageInputs::Record& in = PageInputs::fallback();  // the panels' values
  // Each role: puts the picture in its place and tells what the board makes of it.
  const struct {
    const char* role;
    std::function<QString(const QString& picture)> shows;
  } roles[] = {
      {"a background behind the scoreboard",
       [](const QString& p) { return modHTML::BackgroundMarkup(p, true).join(""); }},
      {"a layer over a page", [](const QString& p) { return modHTML::LayerMarkup(p).join(""); }},
      {"the info board's logo",
       [&](const QString& p) {
         in.infoLogoPath = p;
         frmBoardHTML::get().SetLogos("Info", "");
         return doc.last["container_logo_board"];
       }},
      {"the VAR board's logo",
       [&](const QString& p) {
         in.varLogoPath = p;
         frmBoardHTML::get().SetLogos("VAR", "");
         return doc.last["container_logo_board"];
       }},
      {"the event text's sponsor",
       [&](const QString& p) {
         in.kickSponsorPath = p;
         frmBoardHTML::get().SetLogos("Kick", "H");
         return doc.last["container_sponsor"];
       }},
      {"a side's logo on the event text",
       [&](const QString& p) {
         MatchState::set(MatchState::HomeLogo, p);
         frmBoardHTML::get().SetLogos("Kick", "H");
         return doc.last["container_logo"];
       }},
      {"the scorer's picture on the goal board",
       [&](const QString& p) {
         frmBoardGoal::get().SetLogos("H", "9", "Adams", p, "23'");
         return doc.last.value("container_player_goal_img");
       }},
  };
  for (const auto& k : kinds) {
    const QString noFile = k.make();
    for (const auto& r : roles) {
      doc.clear();
      EXPECT_FALSE(r.shows(noFile).contains(QFileInfo(noFile).fileName())) << r.role << " as " << k.kind;
      doc.clear();
      EXPECT_TRUE(r.shows(file).contains("file.png")) << r.role << " as a file";
    }
  }
}

#pragma once
#include <QHash>
#include <QImage>
#include <QList>
#include <QPair>

#include "adscreen/AdPlaylists.h"
#include "adscreen/AdScreen.h"
#include "adscreen/frmBoardAd.h"
#include "adscreen/frmCPBoardAd.h"
#include "boards/windows/BoardWindow.h"
#include "foundation/Subsystem.h"
#include "foundation/interfaces/IMainWindow.h"
#include "foundation/interfaces/PlaylistOwner.h"
#include "foundation/modMain.h"
#include "platform/database/Database.h"
#include "support/PlaylistFiles.h"
#include "support/ProgramFolderFixture.h"

// A main window stand-in that keeps the tab texts the ad playlists write.
struct AdMainWindow : IMainWindow {
  QString tabText[6];
  void SetTabText(int index, const QString& text) override { tabText[index] = text; }
  void SetTabStatus(int index, const QString& text) override { tabText[index] = text; }
  QString TabTag(int index) override { return QString(); }
  QWidget* ClientArea() override { return nullptr; }
};

// The small scoreboard's page has been drawn: most of its frame (every fourth pixel each way)
// is not the window's black.
inline bool mostlyPainted(const QImage& frame) {
  int painted = 0, all = 0;
  for (int y = 0; y < frame.height(); y += 4)
    for (int x = 0; x < frame.width(); x += 4, ++all) painted += frame.pixelColor(x, y) != QColor(Qt::black);
  return painted > all / 2;
}

// What a board window wrote into its page, by element name.
class AdDocument : public BoardDocument {
 public:
  void setInnerHTML(const QString& name, const QString& html) override { last[name] = html; }
  QHash<QString, QString> last;
};

// Each case: a fresh program folder with the shipped database, the ad screen registered, a
// 1920 x 1080 board at 0, 0.
class AdScreenTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(db::open(path("kx6.db")));
    PlaylistOwners::clear();
    adscreen::init();
    subsystem::provide<IMainWindow>(&main);
    playlistFiles::setProgramValues(1920, 1080, 5);
  }
  void TearDown() override {
    frmCPBoardAd::unload();
    frmBoardAd::unload();
    subsystem::forgetAll();
    PlaylistOwners::clear();
    db::close();
    ProgramFolderTest::TearDown();
  }
  // A list file line of a media file, as the panel writes it.
  static QString line(int n, const QString& path, const QString& type, const QString& seconds) {
    return playlistFiles::line(n, path, type, seconds);
  }
  void writeAdList(int n, const QString& text) {
    writeBytes(QStringLiteral("i_addlist_%1.txt").arg(n), playlistFiles::listBytes(text));
  }
  AdMainWindow main;
};

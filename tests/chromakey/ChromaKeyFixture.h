#pragma once
#include <QDir>
#include <QImage>

#include "chromakey/ChromaKey.h"
#include "chromakey/frmBoardCK.h"
#include "chromakey/frmBoardSC.h"
#include "chromakey/frmCPBoardCK.h"
#include "controls/zCommand.h"
#include "platform/FlatCheckBox.h"
#include "platform/FlatEdit.h"
#include "platform/ImageControl.h"
#include "platform/web/WebBrowser.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "foundation/modSettings.h"
#include "platform/database/Database.h"
#include "support/FakeSubsystems.h"
#include "support/ProgramFolderFixture.h"

// A fresh program folder with the chroma-key subsystem on top of recording stand-ins, the
// chroma-key board kind chosen and the board rectangle at a known place.
class ChromaKeyTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(db::open(path("kx6.db")));
    modSettings::LoadSettings();
    fakes.install();
    chromakey::init();
    modMain::DisplayType = 2;
    modMain::BoardLeft = 900;
    modMain::BoardTop = 80;
    modMain::BoardWidth = 800;
    modMain::BoardHeight = 450;
    // A short delay keeps the tests quick: overlays are revealed after one and a half times it,
    // here 150 ms.
    writeIni("BOARD", "TimerBeforeShow", "100");
  }
  // The board windows go first, while the folder and database are still there.
  void TearDown() override {
    frmBoardSC::unload();
    frmBoardCK::unload();
    ProgramFolderTest::TearDown();
    db::close();
  }

  static QString ini(const QString& section, const QString& key) {
    return modINI::ReadINI(modINI::OpenIniPath(), section, key);
  }
  static void writeIni(const QString& section, const QString& key, const QString& value) {
    modINI::WriteINI(modINI::OpenIniPath(), section, key, value);
  }
  static QRect captureRect() {
    using namespace modMain;
    return QRect(CaptureLeft, CaptureTop, CaptureWidth, CaptureHeight);
  }
  // A picture file of one colour in the program folder.
  QString picture(const QString& name, const QColor& colour) const {
    QImage img(48, 48, QImage::Format_RGB32);
    img.fill(colour);
    // QImage::save creates no folders, so a name such as "logos/home.png" needs its folder made
    // first.
    QDir().mkpath(QFileInfo(path(name)).path());
    img.save(path(name));
    return path(name);
  }

  FakeSubsystems fakes;
};

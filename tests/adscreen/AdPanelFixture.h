#pragma once
#include <QFile>

#include "foundation/Subsystem.h"
#include "foundation/UnicodeFile.h"
#include "foundation/modMain.h"
#include "platform/database/Database.h"
#include "support/PlaylistFiles.h"
#include "support/ProgramFolderFixture.h"
#include "support/TestClips.h"

// Each case: a fresh program folder with its database open and the program values the ad panel
// reads set to known numbers.
class AdPanelTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(db::open(path("kx6.db")));
    modMain::LangCode = "EN";
    modMain::ImagePlayDuration = 5;
    modMain::PlaylistMaxFileCount = 10;
    modMain::FileTypeImage = "jpg,png,bmp";
    modMain::FileTypeVideo = "mp4,avi";
    modMain::FileTypeHTML = "htm,html";
  }
  void TearDown() override {
    ProgramFolderTest::TearDown();
    db::close();
  }

  // One list-file line: ten fields, each followed by "~".
  static QString line(const QString& no, const QString& path, const QString& type, const QString& seconds) {
    const QString name = path.mid(path.lastIndexOf('/') + 1);
    return no + "~" + name + "~" + type + "~" + seconds + "~~~~" + path + "~~~\r\n";
  }
  void writeList(const QString& file, const QString& text) {
    writeBytes(file, playlistFiles::listBytes(text));
  }
  QString readList(const QString& file) {
    return playlistFiles::listText(readBytes(file));
  }
};

#pragma once
#include <QFile>

#include "foundation/Subsystem.h"
#include "foundation/UnicodeFile.h"
#include "foundation/modMain.h"
#include "platform/database/Database.h"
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
    QByteArray bytes("\xFF\xFE", 2);
    bytes += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    writeBytes(file, bytes);
  }
  QString readList(const QString& file) {
    const QByteArray bytes = readBytes(file);
    if (bytes.size() < 2) return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
  }
};

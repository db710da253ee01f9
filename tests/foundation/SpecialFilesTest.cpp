#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/GridRowFile.h"
#include "foundation/Notice.h"
#include "foundation/SponsorFile.h"
#include "foundation/UnicodeFile.h"
#include "foundation/UnicodeReader.h"
#include "foundation/modFiles.h"
#include "foundation/modINI.h"
#include "platform/PictureFile.h"
#include "support/Bounded.h"
#include "support/ProgramFolderFixture.h"

class SpecialFilesTest : public ProgramFolderTest {};

// A FIFO or a device in the place of a file the program reads (a list, the settings, a picture)
// reads as no content at once: opening a FIFO waits for a writer, reading a device may never end.
TEST_F(SpecialFilesTest, AFifoOrDeviceInAFilesPlaceIsNeverWaitedOn) {
  struct Reader {
    const char* name;
    QString file;
    std::function<bool()> readsNothing;
    int told = 0;  // a list file that holds no list is set aside and told
  };
  const QString events = path("i_events.txt"), sponsors = SponsorFile::Path(), ini = modINI::OpenIniPath();
  const QString any = path("some_file.txt"), picture = path("logo.png");
  const QList<Reader> readers = {
      {"a list", events, [&] { return GridRowFile::Read(events, GridRowFile::Events).isEmpty(); }, 1},
      {"the sponsor list", sponsors, [&] { return SponsorFile::Read().isEmpty() && SponsorFile::Lines().isEmpty(); }, 1},
      {"the list reader", any,
       [&] {
         UnicodeReader reader;
         reader.OpenFile(any, "\r\n");
         const bool none = reader.AtEOF();
         reader.CloseFile();
         return none;
       }},
      {"the settings file", ini, [&] { return modINI::ReadINI(ini, "BOARD", "Home").isEmpty(); }},
      {"a whole text file", any, [&] { return UnicodeFile::ReadFileContents(any, true).isEmpty(); }},
      {"an 8-bit text file", any,
       [&] {
         bool ok = true;
         return modFiles::ReadTextFile(any, &ok).isEmpty() && !ok;
       }},
      {"a picture", picture, [&] { return !platform::isPicture(picture) && platform::readPicture(picture).isNull(); }},
  };
  for (const Reader& r : readers) {
    for (const bool fifo : {true, false}) {
      const std::string name = std::string(r.name) + (fifo ? " as a FIFO" : " as a link to /dev/zero");
      QFile::remove(r.file);
      for (const QString& aside : QDir(folder()).entryList({"*.not-a-list*"})) QFile::remove(path(aside));
      if (fifo) ASSERT_EQ(::mkfifo(QFile::encodeName(r.file).constData(), 0644), 0);
      else ASSERT_TRUE(QFile::link("/dev/zero", r.file));
      // Read in a process of its own, bounded: without the check, the FIFO's open waits for a
      // writer for ever and /dev/zero is read until the memory is gone.
      const QString failure = runBounded(
          [&]() -> QString {
            Notice::clearTold();
            if (!r.readsNothing()) return "it read something";
            if (!dialogs.asked().isEmpty()) return QString("a box was opened");
            if (Notice::told().size() != r.told)
              return QString("it was told %1 times, not %2").arg(Notice::told().size()).arg(r.told);
            if (r.told && !QFileInfo(r.file + ".not-a-list").isSymLink() && !QFileInfo::exists(r.file + ".not-a-list"))
              return "it was not set aside";
            return {};
          },
          3000);
      EXPECT_TRUE(failure.isEmpty()) << name << ": " << failure.toStdString();
    }
  }
}

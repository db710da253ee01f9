#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <condition_variable>
#include <mutex>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "foundation/GridRowFile.h"
#include "foundation/SponsorFile.h"
#include "foundation/UnicodeFile.h"
#include "foundation/UnicodeReader.h"
#include "foundation/modFiles.h"
#include "foundation/modINI.h"
#include "platform/PictureFile.h"
#include "support/ProgramFolderFixture.h"

namespace {

// Opens a FIFO for writing and closes it again once the reader has waited longer than any read
// may take, so a reader stuck in its open comes free and the case fails on its time instead of
// hanging the test run.
class FifoRescue {
 public:
  explicit FifoRescue(const QString& fifo) : fifo_(QFile::encodeName(fifo)) {
    thread_ = std::thread([this] {
      std::unique_lock lock(mutex_);
      if (finished_.wait_for(lock, std::chrono::seconds(3), [this] { return done_; })) return;
      // Past any read's time: a writer's open frees a reader blocked in its open, again until the
      // case ends (a reader may open the FIFO more than once).
      do {
        const int fd = ::open(fifo_.constData(), O_RDWR | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
      } while (!finished_.wait_for(lock, std::chrono::milliseconds(20), [this] { return done_; }));
    });
  }
  ~FifoRescue() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    finished_.notify_all();
    thread_.join();
  }

 private:
  QByteArray fifo_;
  std::mutex mutex_;
  std::condition_variable finished_;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace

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
      {"the settings file", ini, [&] { return modINI::ReadINI(ini, "BOARD", "Home Name").isEmpty(); }},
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
      SCOPED_TRACE(std::string(r.name) + (fifo ? " as a FIFO" : " as a link to /dev/zero"));
      QFile::remove(r.file);
      for (const QString& aside : QDir(folder()).entryList({"*.not-a-list*"})) QFile::remove(path(aside));
      if (fifo) ASSERT_EQ(::mkfifo(QFile::encodeName(r.file).constData(), 0644), 0);
      else ASSERT_TRUE(QFile::link("/dev/zero", r.file));
      dialogs.clearAsked();
      for (int i = 0; i < r.told; ++i) dialogs.answerMsgBox(Dialogs::vbOK);
      QElapsedTimer took;
      took.start();
      {
        std::unique_ptr<FifoRescue> rescue(fifo ? new FifoRescue(r.file) : nullptr);
        EXPECT_TRUE(r.readsNothing());
      }
      EXPECT_LT(took.elapsed(), 2000);
      EXPECT_EQ(dialogs.asked().size(), r.told);
      if (r.told) EXPECT_TRUE(QFileInfo(r.file + ".not-a-list").isSymLink() || QFileInfo::exists(r.file + ".not-a-list"));
    }
  }
}

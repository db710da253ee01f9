#include <QDir>
#include <QFileSystemModel>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <malloc.h>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "platform/ProcessSetup.h"
#include "platform/EndSignals.h"
#include <QSet>

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/DialogRules.h"
#include "platform/Err.h"
#include "platform/ProgramFolder.h"
#include "support/Bounded.h"
#include "support/FileDialogProbe.h"
#include "support/ProgramFolderFixture.h"

class PlatformBaseTest : public ProgramFolderTest {};

TEST_F(PlatformBaseTest, ProgramFolderFollowsKexoraHome) {
  EXPECT_EQ(platform::programFolder(), QDir::cleanPath(folder()));
  EXPECT_EQ(platform::programPath("kx_open.ini"), QDir::cleanPath(folder()) + "/kx_open.ini");
}

TEST_F(PlatformBaseTest, ClockCanBeFixedAndMoved) {
  Clock::setNow(QDateTime(QDate(2026, 5, 1), QTime(23, 59, 59, 500)));
  EXPECT_DOUBLE_EQ(Clock::timer(), 86399.5);
  Clock::advanceMs(1000);
  EXPECT_EQ(Clock::date(), QDate(2026, 5, 2));
  EXPECT_DOUBLE_EQ(Clock::timer(), 0.5);
}

TEST_F(PlatformBaseTest, SteadyClockIgnoresChangesOfTheTimeOfDay) {
  Clock::setNow(QDateTime(QDate(2026, 5, 1), QTime(12, 0)));
  const qint64 start = Clock::monotonicMs();
  Clock::setNow(QDateTime(QDate(2026, 5, 1), QTime(11, 0)));  // the system time set back
  EXPECT_EQ(Clock::monotonicMs(), start);
  Clock::advanceMs(1500);  // time passes
  EXPECT_EQ(Clock::monotonicMs(), start + 1500);
  EXPECT_EQ(Clock::time(), QTime(11, 0, 1, 500));
  Clock::useRealTime();
  const qint64 a = Clock::monotonicMs();
  EXPECT_GE(Clock::monotonicMs(), a);
}

// The orderly end on SIGTERM, SIGINT and SIGHUP: the handler runs on the event loop, one call
// per signal, and the process goes on (it is the handler that ends it).
TEST_F(PlatformBaseTest, WebEngineFlagsOfferGcAndKeepTheOperatorsOwn) {
  const struct {
    const char* given;
    const char* expected;
  } cases[] = {
      {"", "--js-flags=--expose-gc"},
      {"  ", "--js-flags=--expose-gc"},
      {"--disable-gpu --no-sandbox", "--disable-gpu --no-sandbox --js-flags=--expose-gc"},
      // The engine takes one script-engine flag: the operator's stands.
      {"--no-sandbox --js-flags=--max-old-space-size=64", "--no-sandbox --js-flags=--max-old-space-size=64"},
      {"--js-flags", "--js-flags"},
      // Only the flag itself counts, not a flag that merely begins alike.
      {"--js-flags-extra=1", "--js-flags-extra=1 --js-flags=--expose-gc"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::webEngineFlags(c.given), QByteArray(c.expected)) << c.given;
}

// Threads that come and go (a media player's, made afresh with each player) keep their memory
// in the program's two arenas: without the bound each took an arena of its own, up to eight per
// core, and what they freed stayed there when they ended. (An entry of its own: in a process that
// already holds more than eight arenas the C library keeps its own bound whatever is set later;
// the program sets its bound first thing.)
TEST_F(PlatformBaseTest, ThreadsKeepTheirMemoryInTwoArenas) {
  const QString result = runBounded(
      [] {
        // The arenas the C library holds, as its own report counts them.
        const auto arenas = [] {
          char* text = nullptr;
          size_t size = 0;
          FILE* report = open_memstream(&text, &size);
          malloc_info(0, report);
          fclose(report);
          const int count = QByteArray(text, int(size)).count("<heap nr=");
          free(text);
          return count;
        };
        platform::boundMemoryArenas();
        const int before = arenas();
        // Sixteen threads at once, each allocating while the others do.
        std::atomic<int> started{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 16; ++t)
          threads.emplace_back([&started] {
            std::vector<void*> blocks;
            ++started;
            while (started < 16) std::this_thread::yield();
            for (int i = 0; i < 64; ++i) blocks.push_back(malloc(4096));
            for (void* b : blocks) free(b);
          });
        for (std::thread& t : threads) t.join();
        const int after = arenas();
        return after <= std::max(2, before) ? QString()
                                            : QString("%1 arenas before the threads, %2 after").arg(before).arg(after);
      },
      20000, 2048);
  EXPECT_EQ(result.toStdString(), "");
}

TEST_F(PlatformBaseTest, EndSignalsReachTheHandlerOnTheEventLoop) {
  QList<int> got;
  platform::onEndSignals([&got](int number) { got << number; });
  for (int number : {SIGTERM, SIGINT, SIGHUP}) {
    ASSERT_EQ(::raise(number), 0);
    EXPECT_TRUE(got.isEmpty() || got.last() != number);  // not inside the signal handler
    ASSERT_TRUE(QTest::qWaitFor([&] { return got.contains(number); }, 5000)) << number;
  }
  EXPECT_EQ(got, (QList<int>{SIGTERM, SIGINT, SIGHUP}));
  platform::onEndSignals({});
}

// The real open-file dialog shows the program's plain patterns and matches them whatever the
// letter case of the file names.
TEST_F(PlatformBaseTest, FileDialogFilterIgnoresLetterCase) {
  for (const char* name : {"a.jpg", "B.JPG", "c.Jpg", "d.txt"}) writeBytes(QString("pics/") + name, "x");
  QStringList shown;
  QString filterShown;
  const QStringList chosen = Dialogs::runFileDialog(
      nullptr, QString(), "Medias (*.jpg)", path("pics"), QFileDialog::ExistingFile, [&](QFileDialog* d) {
        filterShown = d->selectedNameFilter();
        shown = namesListed(d, path("pics"), 3);
        d->reject();
      });
  EXPECT_TRUE(chosen.isEmpty());
  EXPECT_EQ(filterShown, "Medias (*.jpg)");
  shown.sort();
  EXPECT_EQ(shown, (QStringList{"B.JPG", "a.jpg", "c.Jpg"}));
}

// Names typed into the file box of a multiple choice are chosen, also those the filter hides: the
// dialog itself returns only the typed names it lists as soon as one of them is listed.
TEST_F(PlatformBaseTest, TypedNamesTheFilterHidesAreChosenToo) {
  for (const char* name : {"a.jpg", "b.jpg", "d.txt", "e.mkv"}) writeBytes(QString("pics/") + name, "x");
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("pics/f.mp4")).constData(), 0600), 0);
  struct Case {
    const char* typed;
    QStringList chosen;
  };
  const QList<Case> cases = {
      {R"("a.jpg" "d.txt" "e.mkv")", {"a.jpg", "d.txt", "e.mkv"}},
      {R"("e.mkv" "b.jpg")", {"b.jpg", "e.mkv"}},
      {"d.txt", {"d.txt"}},
      // A hidden name of no file is no choice.
      {R"("e.mkv" "gone.mkv" "b.jpg")", {"b.jpg", "e.mkv"}},
      // What is there but is no file (a FIFO) is chosen too: Add Clip names it.
      {R"("a.jpg" "f.mp4" "e.mkv")", {"a.jpg", "f.mp4", "e.mkv"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const QStringList chosen = Dialogs::runFileDialog(
        nullptr, QString(), "Medias (*.jpg)", path("pics"), QFileDialog::ExistingFiles, [&](QFileDialog* d) {
          auto* model = d->findChild<QFileSystemModel*>();
          ASSERT_NE(model, nullptr);
          ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(model->index(path("pics"))) >= 2; }, 20000))
              << "the folder's files were never listed";
          auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
          ASSERT_NE(edit, nullptr);
          // Typed as the operator types, into the box that has the focus.
          d->activateWindow();
          ASSERT_TRUE(QTest::qWaitForWindowActive(d));
          edit->setFocus();
          edit->clear();
          QTest::keyClicks(edit, c.typed);
          QTest::keyClick(edit, Qt::Key_Return);
        });
    QStringList names;
    for (const QString& file : chosen) names << QFileInfo(file).fileName();
    EXPECT_EQ(names, c.chosen);
  }
}

// Every form of pattern text the program hands to an open dialog becomes one Qt filter whose
// dialog lists the pictures: the system's "NAME(patterns)|patterns" (one or several pairs), a
// plain list and Qt's own form, the patterns split at ";", "," or blanks.
TEST_F(PlatformBaseTest, OpenDialogPatternsOfEveryFormListThePictures) {
  enum Lists { Other, Pictures, Everything };
  const struct {
    const char* pattern;
    const char* filter;
    Lists lists;
  } cases[] = {
      {"MEDIA(*.kxq;*.mp4;*.jpg;*.png;*.webp)|*.kxq;*.mp4;*.jpg;*.png;*.webp", "MEDIA (*.kxq *.mp4 *.jpg *.png *.webp)",
       Pictures},
      {"IMAGE(*.jpg;*.png;*.webp)|*.jpg;*.png;*.webp", "IMAGE (*.jpg *.png *.webp)", Pictures},
      {"*.jpg;*.jpeg;*.png;*.webp", "Medias (*.jpg *.jpeg *.png *.webp)", Pictures},
      {"IMAGE(*.jpg,*.jpeg,*.png,*.webp)|*.jpg,*.jpeg,*.png,*.webp", "IMAGE (*.jpg *.jpeg *.png *.webp)", Pictures},
      {"Pictures (*.jpg *.png *.webp);;Videos (*.mp4)", "Pictures (*.jpg *.png *.webp);;Videos (*.mp4)", Pictures},
      {"All Files (*.*)|*.*", "All Files (*)", Everything},
      {"All Files (*)", "All Files (*)", Everything},
      {"*.*", "Medias (*)", Everything},
      {"Videos|*.mp4|Pictures|*.jpg;*.png", "Videos (*.mp4);;Pictures (*.jpg *.png)", Other},
      {"*.mp4;*.avi", "Medias (*.mp4 *.avi)", Other},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(Dialogs::FileFilter(c.pattern).toStdString(), c.filter);
    if (c.lists == Other) continue;
    const QStringList expected = c.lists == Pictures ? pictures() : pictures() << "notes.txt";
    EXPECT_EQ(listedByFileDialog(Dialogs::FileFilter(c.pattern), path("pics")).join(' ').toStdString(),
              expected.join(' ').toStdString());
  }
  // What the program passes reaches the dialog as that filter.
  dialogs.answerOpenFile("");
  Dialogs::openFile(nullptr, QString(), "IMAGE(*.jpg;*.png)|*.jpg;*.png");
  EXPECT_EQ(dialogs.asked().last().filter, "IMAGE (*.jpg *.png)");
}

// The real message and input boxes: the prompt is plain text (a name with markup shows as typed)
// and the box stands centred over the main window, wherever the active window is.
TEST_F(PlatformBaseTest, BoxesShowPlainTextCentredOverTheMainWindow) {
  QWidget main, board;
  main.setGeometry(100, 80, 600, 400);
  main.show();
  board.setGeometry(1000, 600, 300, 200);  // a board window elsewhere, active
  board.show();
  board.activateWindow();
  Dialogs::setMainWindow(&main);
  Dialogs::setProvider(nullptr);
  const QString prompt = "City United's <b>FC</b>";
  struct Seen {
    QWidget* owner = nullptr;
    bool plain = false;
    bool centred = false;
  };
  // Once the box is up: what it shows and where it stands; then it is closed.
  auto inspect = [&](Seen& seen, bool accept) {
    QTimer::singleShot(0, [&seen, &main, &prompt, accept] {
      QDialog* box = nullptr;
      (void)QTest::qWaitFor([&] { return (box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) != nullptr; }, 20000);
      if (!box) return;
      seen.owner = box->parentWidget();
      seen.centred = QTest::qWaitFor(
          [&] { return (box->frameGeometry().center() - main.frameGeometry().center()).manhattanLength() <= 2; }, 2000);
      for (QLabel* label : box->findChildren<QLabel*>())
        if (label->text() == prompt) seen.plain = label->textFormat() == Qt::PlainText;
      accept ? box->accept() : box->reject();
    });
  };
  Seen message, input;
  inspect(message, true);
  Dialogs::msgBox(prompt, Dialogs::vbOKOnly, "Save to Teams");
  inspect(input, false);
  Dialogs::inputBox(prompt, "Save to Teams");
  Dialogs::setProvider(&dialogs);
  Dialogs::setMainWindow(nullptr);
  for (const Seen* seen : {&message, &input}) {
    EXPECT_EQ(seen->owner, &main);
    EXPECT_TRUE(seen->plain);
    EXPECT_TRUE(seen->centred);
  }
}

// A message of many lines (Add Clip's list of 200 files it did not add) fits the screen, its OK
// button on it, over a main window at the screen's bottom: the lines scroll, and each is there.
TEST_F(PlatformBaseTest, AMessageOfManyLinesFitsTheScreen) {
  const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget main;
  main.setGeometry(room.right() - 560, room.bottom() - 120, 540, 100);
  main.show();
  Dialogs::setMainWindow(&main);
  Dialogs::setProvider(nullptr);
  // Short names, and paths each far wider than the screen (a folder deep in a season's archive).
  const QString deep = QStringLiteral("/media/operator/archive/").append(QStringLiteral("season_2026_matchday_clips/").repeated(11));
  const struct {
    const char* what;
    int lines;
    QString name;
  } cases[] = {{"200 short names", 200, QStringLiteral("/home/operator/Videos/season/clip_%1_of_the_match.mp4")},
               {"60 long paths", 60, deep + QStringLiteral("clip_%1_of_the_match.mp4")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QStringList lines = {"These files cannot be played and were not added:"};
    for (int i = 0; i < c.lines; ++i) lines << c.name.arg(i);
    const QString prompt = lines.join("\r\n");
    QString failure = "no box";
    QTimer::singleShot(0, [&] {
      QDialog* box = nullptr;
      (void)QTest::qWaitFor([&] { return (box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) != nullptr; }, 20000);
      if (!box) return;
      // Once it stands where it stays.
      (void)QTest::qWaitFor([&] { return room.contains(box->frameGeometry()); }, 20000);  // (checked below)
      failure.clear();
      if (!room.contains(box->frameGeometry()))
        failure += QStringLiteral(" the box stands off the screen (%1x%2 at %3,%4);")
                       .arg(box->frameGeometry().width())
                       .arg(box->frameGeometry().height())
                       .arg(box->frameGeometry().x())
                       .arg(box->frameGeometry().y());
      auto* ok = box->findChild<QPushButton*>();
      if (!ok || !room.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()))) failure += " its OK button is off the screen;";
      QString shown;
      for (QLabel* label : box->findChildren<QLabel*>()) shown += label->text();
      if (!shown.contains(lines.last()) || !shown.contains(lines.first())) failure += " a line is missing;";
      box->accept();
    });
    Dialogs::msgBox(prompt, Dialogs::vbOKOnly | Dialogs::vbExclamation);
    EXPECT_EQ(failure.toStdString(), "");
  }
  Dialogs::setProvider(&dialogs);
  Dialogs::setMainWindow(nullptr);
}

TEST_F(PlatformBaseTest, ScriptedDialogsAnswerInOrderAndRecordQuestions) {
  dialogs.answerMsgBox(Dialogs::vbNo);
  dialogs.answerInputBox("YES");
  EXPECT_EQ(Dialogs::msgBox("Delete?", Dialogs::vbYesNo | Dialogs::vbDefaultButton2, "/* Please Confirm */"), Dialogs::vbNo);
  EXPECT_EQ(Dialogs::inputBox("Type YES"), "YES");
  ASSERT_EQ(dialogs.asked().size(), 2);
  EXPECT_EQ(dialogs.asked()[0].title, "/* Please Confirm */");
}

TEST_F(PlatformBaseTest, EachErrorNumberHasOneTextAndADetailFollowsIt) {
  const Err::Code codes[] = {Err::InvalidCall,      Err::Overflow,       Err::ObjectNotSet,    Err::TypeMismatch,
                             Err::BadFileNumber,    Err::FileNotFound,   Err::PastEndOfFile,   Err::PathFileAccess,
                             Err::InvalidUseOfNull, Err::InvalidPicture, Err::NoCurrentRecord, Err::DatabaseFailed,
                             Err::ItemNotFound,     Err::PageNotLoaded,  Err::BoardPageNotShown};
  QSet<QString> texts;
  for (Err::Code c : codes) {
    EXPECT_FALSE(Err::text(c).isEmpty()) << c;
    texts << Err::text(c);
  }
  EXPECT_EQ(texts.size(), int(std::size(codes)));
  EXPECT_EQ(Err::text(12345), "");

  Err::raise(Err::ItemNotFound, "TBL_X.nme");
  EXPECT_EQ(Err::number(), 3265);
  EXPECT_EQ(Err::description(), "Item cannot be found in the collection: TBL_X.nme");
  Err::raise(Err::Overflow);
  EXPECT_EQ(Err::number(), 6);
  EXPECT_EQ(Err::description(), "Overflow");
}

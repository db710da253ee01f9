// A notice holds nothing: it never goes through the modal path, no question is open while it
// shows, and what is told while it shows is added to the one box, the same text not again.
#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "foundation/Notice.h"
#include "platform/DialogRules.h"
#include "platform/Dialogs.h"
#include "support/ProgramFolderFixture.h"

namespace {

class NoticeTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    main.resize(800, 600);
    Dialogs::setMainWindow(&main);
  }
  void TearDown() override {
    Notice::closeAll();
    Dialogs::setMainWindow(nullptr);
    ProgramFolderTest::TearDown();
  }
  static int boxes() {
    int n = 0;
    for (QWidget* w : QApplication::allWidgets())
      if (w->objectName() == QLatin1String("Notice") && w->isVisible()) ++n;
    return n;
  }
  QWidget main;
};

}  // namespace

TEST_F(NoticeTest, ToldBeforeTheMainWindowShowsItWaitsThenAllShowInOneBox) {
  Notice::tell("first", "title");
  Notice::tell("first", "title");  // waiting already: not again
  Notice::tell("second", "title", Notice::Look::Warning);
  EXPECT_FALSE(Notice::isShowing());
  EXPECT_EQ(Notice::told(), (QStringList{"first", "second"}));
  main.show();
  Notice::ShowWaiting();
  EXPECT_TRUE(Notice::isShowing());
  EXPECT_EQ(boxes(), 1);
  EXPECT_EQ(Notice::showing(), (QStringList{"first", "second"}));
  // Nothing was asked, and no question is open while it shows.
  EXPECT_TRUE(dialogs.asked().isEmpty());
  EXPECT_FALSE(Dialogs::questionOpen());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(NoticeTest, WhatIsToldWhileItShowsIsAddedTheSameTextNotAgain) {
  main.show();
  Notice::tell("a board could not be shown", "/* Error */", Notice::Look::Warning);
  for (int i = 0; i < 5; ++i) Notice::tell("a board could not be shown", "/* Error */", Notice::Look::Warning);
  Notice::tell("a save was refused", " ", Notice::Look::Error);
  EXPECT_EQ(boxes(), 1);
  EXPECT_EQ(Notice::showing(), (QStringList{"a board could not be shown", "a save was refused"}));
  EXPECT_EQ(Notice::told().size(), 2);
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  EXPECT_EQ(box, nullptr);
  for (QWidget* w : QApplication::allWidgets())
    if (auto* b = qobject_cast<QMessageBox*>(w); b && b->objectName() == QLatin1String("Notice")) box = b;
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->icon(), QMessageBox::Critical);  // the most serious of what it holds
  EXPECT_EQ(box->windowTitle(), " ");             // the newest's title
  EXPECT_TRUE(box->text().contains("a board could not be shown\n\na save was refused"));
  EXPECT_TRUE(box->testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_EQ(box->windowModality(), Qt::NonModal);
  // A lighter text told after it: the box keeps the look of the most serious it holds.
  Notice::tell("a list was read again", " ", Notice::Look::Information);
  EXPECT_EQ(box->icon(), QMessageBox::Critical);

  // Many more: the newest stay, the oldest give way.
  for (int i = 0; i < Notice::kMostTexts + 5; ++i) Notice::tell(QString("fault %1").arg(i), "t");
  const QStringList shown = Notice::showing();
  EXPECT_EQ(shown.size(), Notice::kMostTexts);
  EXPECT_EQ(shown.last(), QString("fault %1").arg(Notice::kMostTexts + 4));
  EXPECT_TRUE(box->text().startsWith(QString::fromUtf8("\u2026")));

  // Closed (the operator's OK): the same text is told again.
  box->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(Notice::isShowing());
  Notice::tell("a board could not be shown", "/* Error */", Notice::Look::Warning);
  EXPECT_TRUE(Notice::isShowing());
  EXPECT_EQ(Notice::showing(), QStringList{"a board could not be shown"});
}

#pragma once
#include <QDialog>
#include <QTimer>
#include <functional>

#include "foundation/modMain.h"
#include "platform/database/Database.h"
#include "support/ProgramFolderFixture.h"

// A fresh program folder with its database open in English, for the dialogs' captions.
class DialogTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(db::open(path("kx6.db")));
    modMain::LangCode = "EN";
  }
  void TearDown() override {
    db::close();
    ProgramFolderTest::TearDown();
  }

  // Runs step once the next modal dialog is up; a dialog the step leaves open is closed after
  // it (stillOpen tells the test), so a failing test never hangs.
  template <class Form>
  void whileModal(std::function<void(Form*)> step, bool* stillOpen = nullptr) {
    QTimer::singleShot(0, [step, stillOpen] {
      Form* f = Form::get();
      step(f);
      if (stillOpen) *stillOpen = Form::isLoaded() && f->isVisible();
      if (Form::isLoaded() && f->isVisible()) f->done(QDialog::Rejected);
    });
  }
};

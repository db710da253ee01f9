#pragma once
#include "foundation/modMain.h"
#include "foundation/modSettings.h"
#include "platform/database/Database.h"
#include "support/ProgramFolderFixture.h"

// A fresh program folder with its database open, the settings loaded and the language English;
// the database closes again before the folder goes. Fixtures build their subsystems on it.
class EnglishProgramTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(db::open(path("kx6.db")));
    modSettings::LoadSettings();
    modMain::LangCode = "EN";
  }
  void TearDown() override {
    db::close();
    ProgramFolderTest::TearDown();
  }
};

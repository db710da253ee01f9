#pragma once
#include <QCoreApplication>

#include "foundation/Subsystem.h"
#include "foundation/modMain.h"
#include "match/MDIMain.h"
#include "match/MatchSubsystem.h"
#include "support/EnglishProgramFixture.h"
#include "teams/TeamsSubsystem.h"

// The panels' fixture: a fresh program folder in English with the main window loaded and shown
// (the panels live in its client area) and the teams subsystem registered. A case's panels
// unload in unloadPanels(), before the main window goes.
class MainWindowTest : public EnglishProgramTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EnglishProgramTest::SetUp());
    modMain::ChronoRunning = 0;
    subsystem::forgetAll();
    match::init();
    MDIMain* main = MDIMain::get();
    main->LoadFormDefaults();
    main->resize(1280, 720);
    main->show();
    teams::init();
  }
  void TearDown() override {
    unloadPanels();
    MDIMain::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    subsystem::forgetAll();
    EnglishProgramTest::TearDown();
  }
  virtual void unloadPanels() {}
};

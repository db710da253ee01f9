// Entry point of every test executable: a QApplication on the offscreen platform, then GoogleTest.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/ProcessSetup.h"
#include "support/ProgramFolderFixture.h"

int main(int argc, char** argv) {
  // Only the list of cases (the entries' check reads every program's): no application to start.
  if (listsCasesOnly(argc, argv)) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The web engine starts with the program's own flags.
  platform::addWebEngineFlags();
  useBuiltFontconfig();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

// Entry point of every test executable: a QApplication on the offscreen platform, then GoogleTest.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/ProcessSetup.h"
#include "support/CrashStacks.h"
#include "support/ProgramFolderFixture.h"

namespace {

QtMessageHandler g_passOn = nullptr;

// The program says on its error output when it reads or writes a key of its own settings files'
// sections that it does not know (modINI's keysOf): the next start would set that line aside as a
// damaged one. The test that made it say so fails.
void failOnUnknownKey(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("is no key the program knows in")) &&
      ::testing::UnitTest::GetInstance()->current_test_info())
    ADD_FAILURE() << message.toStdString();
  if (g_passOn) g_passOn(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  // Only the list of cases (the entries' check reads every program's): no application to start.
  if (listsCasesOnly(argc, argv)) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
  }
  crashstacks::sayWhereACrashIs();
  g_passOn = qInstallMessageHandler(failOnUnknownKey);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The web engine starts with the program's own flags.
  platform::addWebEngineFlags();
  useBuiltFontconfig();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return endThroughTheEventLoop(RUN_ALL_TESTS());
}

#pragma once
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/ScriptedDialogs.h"

// Each test case runs in a fresh temporary program folder made from the built kx6.db and
// kx_common; KEXORA_HOME points at it, the clock is real time until the test fixes it, and
// modal questions go to a scripted Dialogs provider that fails the test on anything unexpected.
// Set-up puts the program context (modMain), the match record and every seam back to their
// start (subsystem::forgetAll: no subsystem provided, every test stand-in gone); tear-down
// unloads every form the case left loaded.
class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The temporary program folder and a path inside it.
  QString folder() const { return dir_.path(); }
  QString path(const QString& relative) const { return dir_.path() + "/" + relative; }

  // Writes bytes to a file of the program folder (making folders as needed).
  void writeBytes(const QString& relative, const QByteArray& bytes) const;
  QByteArray readBytes(const QString& relative) const;

  ScriptedDialogs dialogs;

 private:
  QTemporaryDir dir_;
  // FONTCONFIG_FILE as the case found it: the program's start points it into this folder, which
  // goes with the case.
  QByteArray fontconfig_;
};

// The built program folder (build/bin) and the source tree, as CTest passes them.
QString builtProgramFolder();
QString sourceFolder();
// Copies the built program folder's database, settings and kx_common into the folder to.
void copyBuiltProgramFolder(const QString& to);
// Gives every process of the run (web engine, media player, started programs) the built program
// folder's fontconfig file, unless one is set: a file that stays for the whole run, whose font
// folder fontconfig caches once. Called by the test executables' entry points.
void useBuiltFontconfig();
// Whether the executable is asked only for its list of cases (--gtest_list_tests), which its
// entry point gives without starting an application or a display.
bool listsCasesOnly(int argc, char** argv);
// Runs the application's event loop to its end once, as the programs end: what is due at that
// end (web views still ending, see platform/web/WebViewEnd.h) is done while the application
// stands. Returns rc.
int endThroughTheEventLoop(int rc);
// Whether a web view is still ending (hidden, waiting to be destroyed: platform/web/WebViewEnd.h).
bool webViewsEnding();

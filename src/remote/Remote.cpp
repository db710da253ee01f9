/*
 * Ties the program's remote-control interface to the settings panel and the server. Start, display
 * and log lines go through the panel, while the end of the program goes straight to the server.
 */
#include "remote/Remote.h"

#include "foundation/interfaces/IRemote.h"
#include "remote/RemoteServer.h"
#include "remote/frmCP_S_Remote.h"

namespace remote {

namespace {

class RemoteImpl : public IRemote {
 public:
  void StartServer() override { frmCP_S_Remote::get()->StartAtProgramStart(); }
  void ShowSettings() override {
    frmCP_S_Remote* panel = frmCP_S_Remote::get();
    panel->ShowForm();
    panel->show();
    panel->raise();
    panel->setFocus();
  }
  void Log(const QString& line) override { frmCP_S_Remote::get()->AddLogLine(line); }
  void EndOfProgram() override { server().EndOfProgram(); }
};

}  // namespace

void init() {
  // Static, so that the object outlives this call, which hands out its address.
  static RemoteImpl impl;
  subsystem::provide<IRemote>(&impl);
  server().log = [](const QString& line) { frmCP_S_Remote::get()->AddLogLine(line); };
}

}  // namespace remote

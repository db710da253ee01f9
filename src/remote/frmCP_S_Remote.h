#pragma once
#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>
#include <array>
#include <vector>

#include "foundation/FormInstance.h"
#include "platform/net/NetworkAdapters.h"
#include "remote/clsQRGen.h"

class FlatCheckBox;
class FlatComboBox;
class FlatEdit;
class FlatLabel;
class QFrame;
class zCommand;
namespace platform {
class HttpGet;
}

// The remote settings panel: the address a phone opens (as text and as a QR code) from the
// local network adapters or the public address, the PIN, the server switch and the log.
class frmCP_S_Remote : public QWidget, public FormInstance<frmCP_S_Remote> {
  Q_OBJECT
  friend class FormInstance<frmCP_S_Remote>;

 public:

  void ShowForm();
  void GetLocalIp();
  void GetGlobalIp();
  // Puts a line and CR LF in front of the log (the newest line first; the log keeps the
  // newest MaxLogLines lines, each cut to MaxLogLineLength characters and an ellipsis).
  void AddLogLine(const QString& line);
  static constexpr int MaxLogLines = 1000;
  static constexpr int MaxLogLineLength = 500;
  // The log as text: lines newest first, each followed by CR LF.
  QString LogText() const;

  // Handlers.
  void zTab_Click(int Index);
  void zHelp_Click(int Index);
  void ai_Save_Click();
  void ai_back_Click();
  void fe_PIN_Change();
  void fe_PIN_KeyUp();
  void CheckRemote_Click();
  void cb_net_Click();
  void txt_log_DblClick();
  // Starts the listener and writes "Remote Control Ready..." when it listens; when the port
  // cannot be listened on the panel says so. True while listening.
  bool StartListening();
  // The start's step: listens when the settings file says the remote is on, and tells the
  // operator when it lets no phone in for want of a stored PIN.
  void StartAtProgramStart();

  // The address on an address source ("http://" + ip + ":" + port + "/logon.html").
  static QString AddressOf(const QString& ip);
  // The port the address names: the one the server listens on, else the one it will listen on.
  static int AddressPort();
  // The port of the setting REMOTE_PORT (1907 when it is empty).
  static int ConfiguredPort();
  int PublicIpTimeoutMs = 4000;

  // Controls.
  FlatLabel* lTitle = nullptr;
  zCommand* ai_back = nullptr;
  std::array<zCommand*, 3> zTab{};
  std::array<zCommand*, 2> zHelp{};
  QWidget* pWork = nullptr;
  QWidget* pFields = nullptr;  // the work area's address and PIN fields, which the LOG tab hides
  QFrame* ShapeBorder = nullptr;
  FlatComboBox* cb_net = nullptr;
  QLabel* Image1 = nullptr;
  FlatLabel* Label1 = nullptr;
  FlatEdit* fe_GlobalIp = nullptr;
  FlatLabel* Label2 = nullptr;
  FlatEdit* fe_PIN = nullptr;
  zCommand* ai_Save = nullptr;
  FlatCheckBox* CheckRemote = nullptr;
  FlatLabel* lStatus = nullptr;  // why the server is not listening
  QPlainTextEdit* txt_log = nullptr;

  clsQRGen QrMaker;
  std::vector<platform::AdapterEntry> AdapterList;
  int AdapterCount = 0;
  int SelectedTab = 0;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  frmCP_S_Remote();
  void Form_Load();
  void buildControls();
  void FillAdapterList();
  void DrawUrlQr();
  void showListenState(bool listening);
  void showAddress(const QString& host);
  void showPinInForce();
  void keepShownPin();
  // [BOARD] RemoteOnOff reads as switched on.
  static bool remoteSwitchedOn();

  platform::HttpGet* publicIp_ = nullptr;
  QString shownHost_;  // the host of the address shown; empty when the field holds no address
  int shownPort_ = 0;  // the port of the address shown
  bool showing_ = false;  // ShowForm sets the switch as the file has it
};

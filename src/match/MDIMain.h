#pragma once
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <vector>

class QLabel;

// The main window: a borderless strip of title, tab bar and panel area at the right edge of the
// primary screen. Its start sequence loads the control panels hidden, one after the other, and
// shows the match control panel.
//
// The panels of other subsystems are reached through FormRegistry, each absent until built.
// Members the start and the end call (a form implements those that apply to it):
//   frmCPMediaPlayer, frmCPBoardCK, frmCP_I_Card, frmCP_I_Goal, frmCP_I_Subst, frmCPBoardAd
//                     "Load" (create and load the panel hidden)
//   frmCPMediaPlayer  "StopTimerCurrentPosition"
//   frmCPBoard        "Show"
//   frmBoardMedia     "StartForm", "Hide", "PlayListStop"
//   frmCP_S_Remote    "StartServer" (listen on the remote port, log "Remote Control Ready...")
// MDIMain registers itself with "SetFifthTabText", "SetFifthTabTag", "ShowFifthTab", "HideFifthTab".
class MDIMain : public QWidget {
  Q_OBJECT
 public:
  // The one main window: created and loaded on first touch (not shown).
  static MDIMain* get();
  static bool isLoaded();
  static void unload();
  // Registers the main window with the form registry and its start sequence with the splash.
  static void Register();

  void StartForm();
  void LoadFormDefaults();
  void ApplicationEnd();
  void Timer1_Timer();
  // Gives a docked window back its own handling. Nothing docks windows on this platform, so
  // there is never anything to undo; kept as the single place the end sequence calls.
  int UndockWindow(QWidget* form);

  // Size of the window in twips and its distance from the screen edges.
  static constexpr int kWidthTwips = 8325, kHeightTwips = 6664, kMarginTwips = 120;

  QWidget* pWindowTitle = nullptr;
  QLabel* lTitle = nullptr;
  QPushButton* ai_title_close = nullptr;
  QWidget* pMenu = nullptr;
  std::vector<QPushButton*> zCommand;  // the six tabs
  QWidget* pBottom = nullptr;
  QTimer Timer1;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // Any close request other than the close button (a session ending, the window manager):
  // every loaded form is unloaded with its own handler, then the program ends.
  void closeEvent(QCloseEvent* event) override;

 private:
  MDIMain();
  void Form_Load();
  void progress(const QString& text);
  void layoutTabs();
};

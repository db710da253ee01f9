#pragma once
#include <QHash>
#include <QTimer>
#include <QWidget>
#include <array>
#include <vector>

#include "foundation/FormInstance.h"
#include "match/Placement.h"

class QFrame;
class QLabel;
class ImageControl;
class WindowFrame;
class zCommand;

// The main window: a borderless frame of title strip, tab bar, panel area and bottom grip. It is
// moved, sized, docked against the screen edges, minimised and closed through its own controls.
// Its start sequence loads the control panels hidden, one after the other, and shows the match
// control panel.
//
// The panels of other subsystems are reached through their interfaces (foundation/interfaces),
// each doing nothing until its subsystem is built; other subsystems reach the tab bar through
// IMainWindow (match::init() provides it).
// Panels are children of ClientArea(); the layout keeps each, shown or hidden, filling it.
// The one main window is created and loaded on first touch (not shown).
class MDIMain : public QWidget, public FormInstance<MDIMain, kWindowFormRules> {
  Q_OBJECT
  friend class FormInstance<MDIMain, kWindowFormRules>;

 public:
  void StartForm();
  void LoadFormDefaults();
  void ApplicationEnd();
  // The system asks the program to end (shutdown, logout, Ctrl+C): the end runs as the close
  // button's YES runs it, once the questions open at that moment are closed as cancelled and
  // the handlers that asked them have returned. Before the start is done, the start ends.
  static void EndSignal();
  // The same once the start is done.
  static void EndOnceQuestionsClosed();
  void Timer1_Timer();
  // Gives a docked window back its own handling. Nothing docks windows on this platform, so
  // there is never anything to undo; kept as the single place the end sequence calls.
  int UndockWindow(QWidget* form);

  // The panel area: every control panel is a child of it.
  QWidget* ClientArea() const { return pClient; }

  // Tabs: a click, or the same from other forms and the remote control.
  void zCommand_Click(int Index);
  void SelectToTab(int x);
  // Lights the tab of the panel shown, opening nothing: a panel shown by another road than its
  // tab (the phone's board switch shows the match panel) keeps the tab bar true.
  void MarkTab(int Index);
  int MarkedTab() const { return markedTab_; }
  // What the MATCH tab does besides showing the match panel: the picture show ended, the overlay
  // boards closed, the changes sent and the MEDIA PLAYER tab's caption back.
  void MatchTabEffects();
  // The last tab shows the running clock (the chronometer's tick) or its caption; while it shows
  // the clock it opens nothing, and neither does the match panel's language button.
  void ShowClockOnLastTab(const QString& clock);
  void ShowLastTabCaption();
  bool LastTabShowsClock() const { return clockOnLastTab_; }
  // The tab captions in the language in use (at the start, and once a language is saved).
  void SetTabCaptions();

  // Frame handlers.
  void ai_title_Click(int Index);            // 0 minimise, 1 maximise or restore, 2 close
  void ai_resize_cross_MouseDown(int Index);  // 1 width toggle, 0 height toggle
  void ai_move_DblClick();
  // The Resize handling: minimum size, panels filling the client area, title buttons, tabs.
  void Layout();

  // The virtual desktop in pixels, the number of monitors, and 1 when they share one format.
  int VirtualScreenWidth() const;
  int VirtualScreenHeight() const;
  int DisplayMonitorCount() const;
  int AllMonitorsSame() const;

  // Placement in twips, and the screen values the placements use.
  Placement::Metrics metrics() const;
  Placement::Rect rectTwips() const;
  void setRectTwips(const Placement::Rect& r);
  void applyPlacement(Placement::Kind kind);

  // Size of the window in twips and its distance from the screen edges.
  static constexpr int kWidthTwips = Placement::kMinWidth, kHeightTwips = Placement::kMinHeight,
                       kMarginTwips = Placement::kMargin;

  QWidget* pWindowTitle = nullptr;
  std::array<QLabel*, 3> NO{};
  QFrame* Line1 = nullptr;
  QWidget* ai_move = nullptr;
  QWidget* pTitle = nullptr;
  std::array<ImageControl*, 2> ai_resize_cross{};
  std::array<ImageControl*, 9> ai_title{};
  QWidget* pMenu = nullptr;
  std::vector<::zCommand*> zCommand;  // the six tabs
  QWidget* pBottom = nullptr;
  QTimer Timer1;
  // While the database as shipped stands in for a kx6.db another program held at the start: asks
  // every second whether it is free, and takes it (HeldDatabase_Timer).
  QTimer TimerHeldDatabase;
  void HeldDatabase_Timer();
  // Moves, sizes and minimises the window by the drag area, the grips and the minimise button.
  WindowFrame* frame = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // A maximise or full screen of the window manager's becomes the program's own maximise.
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Any close request other than the close button (a session ending, the window manager):
  // every loaded form is unloaded with its own handler, then the program ends.
  void closeEvent(QCloseEvent* event) override;

 private:
  MDIMain();
  void Form_Load();
  void Form_Unload() {
    Timer1.stop();
    TimerHeldDatabase.stop();
  }
  void progress(const QString& text);
  void layoutTabs();
  // The remote control: on only when [BOARD] RemoteOnOff holds a value whose number is 0.
  void startRemote();
  // kx6.db taken: its settings, captions, board designs and rectangle and the phone's port.
  void databaseTaken();
  QHash<QString, QString> standInTexts_;  // the captions' texts of the database that stood in

  QWidget* pClient = nullptr;
  bool ending_ = false;  // ApplicationEnd is running
  bool clockOnLastTab_ = false;
  int markedTab_ = 0;
};

#pragma once
#include <QWidget>
#include <array>

#include "foundation/FormInstance.h"

class zCommand;
class ImageControl;
class QFrame;
class QLabel;

class WindowFrame;

namespace player {

// The placements of the player's main window, in twips. SW is the primary screen's width, VW
// the virtual desktop's width, B the bottom of the primary work area.
namespace placement {
struct Metrics {
  int SW = 0, VW = 0, B = 0;
};
struct Rect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const Rect&) const = default;
};
// The smallest size, which is also the start size.
constexpr int kWidth = 7125, kHeight = 6664;
// Where the window starts; a second copy stands one window width further right.
Rect start(const Metrics& m, bool secondCopy);
// The double-click on the drag strip: from the left inset of a monitor the tall placement, from
// the top inset the normal one (bottom right), from anywhere else the wide one.
Rect next(const Rect& current, const Metrics& m);
}  // namespace placement

// The player's main window: a borderless frame with its own title strip (drag strip, minimise,
// maximise, close), a strip of six buttons (display profiles 1 to 4, show or hide the output
// window, player settings) and a client area that holds the playlist panel or the settings.
class MDIMain : public QWidget, public FormInstance<MDIMain, kWindowFormRules> {
  Q_OBJECT
  friend class FormInstance<MDIMain, kWindowFormRules>;

 public:
  static constexpr int DisplayButton = 4, SettingsButton = 5;

  int VirtualScreenWidth() const;
  void SelectToTab(int i) { zCommand_Click(i); }
  // The display button shows the output window (its caption then offers to hide it).
  bool DisplayShown() const { return displayShown_; }
  // A caption, or a status shown in its place: while the settings button shows the playback's
  // status it opens nothing.
  void ShowOnButton(int index, const QString& text, bool status);
  bool SettingsShowsStatus() const { return settingsShowsStatus_; }
  void LoadFormDefaults();
  // The orderly end: playing stopped, the output window and the panels unloaded, the program ended.
  void ApplicationEnd();
  // The system asks the player to end: as the close button's YES, once the questions open at
  // that moment are closed as cancelled and the handlers that asked them have returned.
  static void EndSignal();
  // Lays out the strips and the buttons and fits the panels to the client area.
  void Layout();

  void zCommand_Click(int Index);
  void ai_title_Click(int Index);
  void ai_move_DblClick();

  placement::Metrics metrics() const;
  placement::Rect rectTwips() const;
  void setRectTwips(const placement::Rect& r);

  QWidget* pWindowTitle = nullptr;
  QWidget* ai_move = nullptr;
  QLabel* lblTitle = nullptr;
  QWidget* pTitle = nullptr;
  std::array<ImageControl*, 9> ai_title{};
  QFrame* Line1 = nullptr;
  QWidget* pMenu = nullptr;
  std::array<::zCommand*, 6> zCommand{};
  QWidget* client = nullptr;  // the area the panels fill
  QWidget* pBottom = nullptr;
  // Moves, sizes, minimises and maximises the window by the drag strip, the grips and the buttons.
  WindowFrame* frame = nullptr;

  void Form_Load();
  void Form_Unload();

 protected:
  void resizeEvent(QResizeEvent*) override;
  void closeEvent(QCloseEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MDIMain();
  bool ending_ = false;
  bool displayShown_ = false;
  bool settingsShowsStatus_ = false;  // the settings button shows the playback's status
};

}  // namespace player

#pragma once
#include <QWidget>
#include <array>

#include "foundation/FormInstance.h"

class zCommand;
class FlexGrid;
class QLabel;

namespace player {

// The player's settings panel: one page with the grid of the selected display profile's
// rectangle. Every confirmed change is written into the profile file and rebuilds the output
// window at once; a value the rectangle cannot take is refused.
class frmCPSettings : public QWidget, public FormInstance<frmCPSettings> {
  Q_OBJECT
  friend class FormInstance<frmCPSettings>;

 public:
  // Loads the panel (first touch), selects its page and shows it in front of the playlists.
  static void ShowForm();
  void LoadFormDefaults();

  void zCmd_Click(int Index);
  void zCmdLink_Click();
  void fgProp_AfterEdit(int row, int col);

  std::array<::zCommand*, 1> zCmd{};
  std::array<QWidget*, 1> pWork{};
  std::array<QWidget*, 1> ShapeBorder{};
  ::zCommand* zCmdLink = nullptr;
  std::array<QLabel*, 1> lTitle{};
  FlexGrid* fgProp = nullptr;

  // The address the link button shows and opens.
  static constexpr const char* LinkAddress = "https://mpv.io/manual/stable/";

  void Form_Load();

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  frmCPSettings();
  void FillValues();
};

}  // namespace player

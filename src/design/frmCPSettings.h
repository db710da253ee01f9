#pragma once
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "foundation/FormInstance.h"

class FlexGrid;
class FlatLabel;
class ImageControl;
class PictureBox;
class QFrame;
class QLabel;
class zCommand;

// The panel of the SETTINGS tab: a column of buttons that open the other settings and design
// forms, and one page, DISPLAY PROPERTIES, whose grid fgProp shows the display settings and
// applies each edit at once (stored, program-wide value set, board window restarted where the
// rectangle or the background opacity changed).
class frmCPSettings : public QWidget, public FormInstance<frmCPSettings> {
  Q_OBJECT
  friend class FormInstance<frmCPSettings>;

 public:
  // The rows of fgProp, top to bottom.
  enum PropRow {
    RowTop, RowLeft, RowWidth, RowHeight, RowPeriod1, RowPeriod2, RowPeriod3, RowPeriod4,
    RowNonStop, RowOpacity, RowBeforeWait, RowRefreshCSS, RowShowCKMP, RowScoreSeparator, kPropRows
  };


  // Every button unmarked, no page shown, the panel shown.
  void ShowForm();
  void LoadFormDefaults();
  void FillPropertyGrid();

  void zCmd_Click(int Index);
  void aiHelp_Click();
  void lver_Click();
  void fgProp_AfterEdit(int Row, int Col);

  // The address of the help page: [BOARD] HelpPage of kx_open.ini, else the shipped local page.
  static QString HelpAddress();
  // Opens an address in the user's browser, true when the desktop took it (tests replace it;
  // an empty function puts the desktop back). HELP shows the page in the program's own help
  // window when the desktop cannot.
  static void setShellOpener(std::function<bool(const QString&)> opener);

  // The version of the web engine that draws the boards.
  static QString WebEngineVersion();

  std::array<zCommand*, 7> zCmd{};  // 1..6
  std::array<PictureBox*, 2> pWork{};  // 1
  std::array<QLabel*, 2> lTitle{};
  std::array<QFrame*, 2> ShapeBorder{};
  FlexGrid* fgProp = nullptr;
  FlatLabel* lver = nullptr;
  ImageControl* aiHelp = nullptr;
  ImageControl* ai_flag0 = nullptr;

 protected:
  void resizeEvent(QResizeEvent*) override;
  void changeEvent(QEvent* e) override;

 private:
  // The controls sized by their captions, and those placed beside them.
  void placeByCaptions();
  frmCPSettings();
  void Form_Load();
  void buildControls();
  void unmarkAll();
  // The row's value as it stands in storage (settings row or [BOARD] key), as the grid shows it.
  QString storedText(int row) const;
  // Puts text into the value cell without raising the edit handling.
  void setCell(int row, const QString& text);
};

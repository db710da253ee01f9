#pragma once
#include <QDialog>
#include <QPointer>
#include <vector>

class QLabel;
class FlexGrid;
class ImageControl;
class WindowDragArea;

// The frame both pickers share: a borderless dark window with a black title strip holding the
// title (by its language-table key), a drag area and the close button, a black border around the other three sides,
// Esc as Cancel. The picker decides what Enter does.
class PickerDialog : public QDialog {
  Q_OBJECT
 public:
  PickerDialog(const QString& title, int width, int height);

  QWidget* pWindowTitle = nullptr;
  QLabel* NO0 = nullptr;       // the title label, which keeps its own font
  QWidget* pTitle = nullptr;   // holder of the title buttons
  std::vector<ImageControl*> ai_title;  // only ai_title[2], the close button, is used
  WindowDragArea* ai_move = nullptr;

 protected:
  // Shows the picker modally, owned by and centred over the main window.
  void execOverMainWindow();
  // The caller's grid cell that OK writes to.
  void keepGridCell(FlexGrid* grid, int row, int col);
  // OK in grid mode: writes the cell, lets the grid's after-edit handling run for it, closes
  // and gives the grid the keyboard focus.
  void writeGridCellAndClose(const QString& text);

  QPointer<FlexGrid> oFLX;
  int lRow = 0, lCol = 0;

  // Leaves the caller's object untouched and closes.
  virtual void Cancel() = 0;
  // Enter anywhere in the window.
  virtual void EnterKey() {}

  void keyPressEvent(QKeyEvent*) override;
  // The window sees every key first (Esc and Enter reach it whatever control has the focus).
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent*) override;
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
};

#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class FlexGrid;
class ImageControl;
class QLabel;
class zCommand;

// The frame every list panel shares (match and stored players, referees): a title strip that
// closes the panel when clicked, a red square with the back arrow, a bottom bar for the
// buttons, the grid with its look, the head highlight of the current row and column and a red
// frame around the current cell while the grid has the focus. Esc closes the panel too, wherever
// the focus is in it (the panel sees the keys before its controls, also a cell's editor).
class ListPanel : public QWidget {
  Q_OBJECT
 public:
  // Controls, named as the panels name them.
  QLabel* lTitle = nullptr;
  QWidget* pBack = nullptr;  // the red square at the top left
  ImageControl* ai_back = nullptr;
  QWidget* pBottom = nullptr;
  FlexGrid* fg = nullptr;
  QWidget* pFrTop = nullptr;
  QWidget* pFrBtm = nullptr;
  QWidget* pFrLeft = nullptr;
  QWidget* pFrRight = nullptr;

  virtual void lTitle_Click();
  // The grid's focus: the frame shows where it last was, or hides.
  virtual void fg_GotFocus();
  virtual void fg_LostFocus();
  // A key went down in the grid while no cell is edited (Esc has closed the panel already).
  virtual void fg_KeyDown(int KeyCode) {}

 protected:
  // columns: the grid's column count, the fixed first column included.
  ListPanel(QWidget* parent, int columns);

  // Closes the panel (back arrow, Esc, the title).
  virtual void ClosePanel() = 0;
  // Lays out what lies inside the grid once the grid has its new size.
  virtual void ResizeColumns() {}
  // Height of the bottom bar in twips (one row of buttons unless a panel says otherwise).
  int m_bottomTwips = 510;

  // Keeps the title's text clear of controls standing on the left of its strip: the text is
  // centred in the room right of them.
  void SetTitleLeftRoom(int pixels);
  // A button of the bottom bar.
  zCommand* AddButton(int index, qint64 backColour, qint64 textColour, bool bold = false);
  // A row of the bottom bar: widths to fit the captions, then left to right from the bar's left
  // edge with gaps of 8, narrowed where the bar is narrower.
  void LayOutButtons(const QList<zCommand*>& leftToRight);

  // Draws the current row in these colours, also while the grid has not the focus, for a list
  // whose buttons act on its current row (without it, only the frame and the heads mark it).
  void ShowCurrentRow(qint64 backColour, qint64 textColour);
  // Head highlight of the new cell (the old cell's heads go back), and the frame around it.
  void HighlightAndFrame(int oldRow, int oldCol, int newRow, int newCol);
  // The head highlight of the current cell undone (after a scroll, on focus loss).
  virtual void UndoHighlights();
  // A cell's place in the grid's own coordinates.
  QRect CellRect(int row, int col) const;
  // Shows a failed database step: its number, a line break and its text.
  static void ShowError(int number, const QString& description);
  // After a save the store refused, once the operator has been told: when the database cannot be
  // written at all nothing typed here can be kept in this run, so the grid shows what is stored
  // again rather than rows that look saved (other failures keep the rows for another try).
  void RefusedSave();
  // Fills the grid from the store again.
  virtual void ShowStored() {}

  void resizeEvent(QResizeEvent*) override;
  // A language saved: the buttons' rows at their new captions' widths.
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  static void FillColour(QWidget* w, qint64 colour);

 private:
  void PlaceButtons();

  bool m_framed = false;
  QList<QList<QPointer<zCommand>>> m_buttonRows;
};

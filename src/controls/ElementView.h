#pragma once
#include <QString>
#include <array>
#include <functional>
#include <span>

class FlatComboBox;
class FlexGrid;
class ImageControl;
class QEvent;
class QLabel;
class QObject;
class QWidget;
class zCommand;

// The element view that the design editors share: the element list (fge: name, position class,
// style class, id), the declaration list of the chosen class (fgc: property, value, id) with the
// property combo (cbCSS) over the current row's property cell and the colour or font picker
// button (zCmdSelect) at the end of its value cell, the tab, declaration and reset buttons above
// the lists. Each editor holds these controls (Parts) beside its own and keeps its own handlers,
// stores and messages; these are the steps they take alike.
namespace ElementView {

// The controls and state both editors hold alike.
struct Parts {
  QString Tag;  // the iType of the last ShowForm
  qint32 CurrentBoardId = 0;
  qint32 CurrentClassId = 0;

  QLabel* lTitle = nullptr;
  ImageControl* ai_back = nullptr;
  std::array<zCommand*, 2> zCmdAct{};  // factory reset of the board, of the element
  FlexGrid* fge = nullptr;
  std::array<zCommand*, 2> zCmdTab{};  // the position and style class of the element
  FlexGrid* fgc = nullptr;
  FlatComboBox* cbCSS = nullptr;
  zCommand* zCmdSelect = nullptr;
};

// A grid of cols columns in the editors' look: no fixed rows or columns, one row selected at a
// time, rows 25 pixels high, white on the panel grey.
void styleGrid(FlexGrid* grid, int cols);

// The element list fge: read-only, whole rows selected, only the name column shown.
FlexGrid* elementGrid(QWidget* parent);
// The declaration list fgc: editable, property and value shown, the id column hidden.
FlexGrid* declarationGrid(QWidget* parent);
// The property combo cbCSS over fgc's viewport, hidden; keyFilter sees its key presses (and its
// line edit's), so that Enter can store the property.
FlatComboBox* propertyCombo(FlexGrid* fgc, QObject* keyFilter);
// The picker button zCmdSelect ("...") over fgc's viewport, hidden.
zCommand* pickerButton(FlexGrid* fgc);
// Esc anywhere in the editor calls close (the window sees Esc before its controls, also before
// the editor of a declaration being typed).
void closeOnEsc(QWidget* editor, const std::function<void()>& close);

// The property names of TBL_PAGE_CSS in cbCSS, in a size one point smaller than fgc's.
void loadPropertyNames(FlatComboBox* cbCSS, FlexGrid* fgc);
// The key when event is Enter or Return pressed in cbCSS or its line edit, else 0.
int enterKeyIn(FlatComboBox* cbCSS, QObject* watched, QEvent* event);

// The declarations of class id_cls (TBL_KX_DOM_CLS_CSS, in the order row, nme) appended to fgc.
void listDeclarations(FlexGrid* fgc, qint64 id_cls);
// A write of fgc's row was refused: its property and value cells show the stored declaration
// again (the row's id in column 2; a row never stored keeps what it shows).
void showStoredDeclaration(FlexGrid* fgc, int row);
// The property combo over the property cell of fgc's row, showing its property.
void showPropertyCombo(FlexGrid* fgc, FlatComboBox* cbCSS, int row);
// The picker button at the end of the value cell of fgc's row when its property takes a colour
// (Tag "color") or is font-family (Tag "font"); nothing otherwise.
void showPicker(FlexGrid* fgc, zCommand* zCmdSelect, int row);
// Opens the picker that zCmdSelect's Tag names on fgc's current row; the colour picker starts
// from the value cell, the font picker from column fontStartCol.
void openPicker(FlexGrid* fgc, zCommand* zCmdSelect, int fontStartCol);

// "+": a new empty row at the end of fgc, unless its last row has no property yet or no class
// is listed (classId 0: an element without that class), where a declaration would belong to no
// class and never reach a board.
void addDeclarationRow(FlexGrid* fgc, qint64 classId);
// "-" takes two clicks: disarmDelete puts it back to its first state; armDelete arms it and
// gives false on the first click, true on the second (the declaration is then to be deleted).
void disarmDelete(zCommand* minus);
bool armDelete(zCommand* minus);

// Title and back button along the top, the element list from (170, 64) to the foot (less
// belowElements), the declaration list right of it from y 96 with the value column taking the
// room the property column leaves; the tabs and then the declaration buttons zCmdCSS ("+", "-"
// and, where there is one, "?") in a row right of the element list, the reset buttons above the
// two lists.
void layOut(QWidget* editor, const Parts& parts, std::span<zCommand* const> zCmdCSS, int belowElements = 0);

}  // namespace ElementView

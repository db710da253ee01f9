#pragma once
#include <QPointer>
#include <QString>

#include "controls/PickerDialog.h"
#include "foundation/FormInstance.h"

class FlatLabel;
class FlexGrid;
class zCommand;

// The modal font picker of the design editors: lists every font family of the machine, each
// drawn in its own face, shows a sample in the current row's face, and on OK writes the face
// name into the caller's grid cell. Each opening lists the families afresh.
class frmSelectFont : public PickerDialog, public FormInstance<frmSelectFont> {
  Q_OBJECT
  friend class FormInstance<frmSelectFont>;

 public:
  // Keeps the caller's cell and makes the row whose text equals sFont exactly the current one.
  void ShowColor4FlexGrid(FlexGrid* oFLX, int lRow, int lCol, const QString& sFont);
  // Shows the loaded picker modally over the main window; it has unloaded when this returns.
  static void ShowModal();

  FlexGrid* fgf = nullptr;
  FlatLabel* lSample = nullptr;
  zCommand* Cmd0 = nullptr;  // Cancel
  zCommand* Cmd1 = nullptr;  // OK

  void Cmd_Click(int index);
  void fgf_AfterRowColChange(int newRow, int newCol);

 protected:
  void Cancel() override { Cmd_Click(0); }
  void EnterKey() override { Cmd_Click(1); }

 private:
  frmSelectFont();
  void Form_Load();
  void Form_Unload() {}
};

namespace modFontLoad {
// Fills the first column of a grid with one row per font family of the machine, in the order
// the font database reports them: each family once, by the name the pages know it by, drawn in its
// own face where that face shows its name in letters (a symbol font's name is drawn in the grid's
// own font).
void FillFontGrid(FlexGrid* grid);
// A family's name without the foundry the font database adds where several foundries make one
// family ("C059 [urw]" is C059).
QString FamilyName(const QString& reported);
// Whether the face draws its own name in letters (a font of symbols draws it in symbols).
bool NameReadableInOwnFace(const QString& family);
}  // namespace modFontLoad

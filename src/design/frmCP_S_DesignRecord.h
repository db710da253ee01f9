#pragma once
#include <QTimer>
#include <QWidget>
#include <array>

#include "foundation/FormInstance.h"

class FlexGrid;
class ImageControl;
class PictureBox;
class QFrame;
class QLabel;
class zCommand;

// The list of saved designs: the master designs, then the user's designs by name. A design is
// opened (it becomes the standard scoreboard's design), renamed or deleted from here.
inline constexpr FormRules kDesignRecordFormRules{.loadOnGet = true, .deferDelete = true};

class frmCP_S_DesignRecord : public QWidget, public FormInstance<frmCP_S_DesignRecord, kDesignRecordFormRules> {
  Q_OBJECT
  friend class FormInstance<frmCP_S_DesignRecord, kDesignRecordFormRules>;

 public:

  // Fills the list afresh and shows the form.
  void StartForm();
  // Renames design id to Name and clears the edit marker of grid row iRow; id, or -id on failure.
  qint32 Update_Record(qint32 id, const QString& Name, int iRow);
  // Deletes design id_selected everywhere (refused for master designs and the design in use) and
  // fills the list again.
  void Del2Design(qint32 id_selected);
  bool RowCheck(int iRow) const;
  void LoadFormDefaults();

  void zCmd_Click(int Index);
  void Timer1_Timer();
  void ai_back_Click();
  // The Delete key on the grid: asks, then clears the current cell (Shift alone: nothing).
  void fg_DeleteKey(Qt::KeyboardModifiers modifiers);

  QLabel* lTitle = nullptr;
  ImageControl* ai_back = nullptr;
  FlexGrid* fg = nullptr;
  PictureBox* pBottom = nullptr;
  QFrame* Line1 = nullptr;
  std::array<zCommand*, 3> zCmd{};
  QTimer Timer1;
  bool ListLoading = false;

 protected:
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The controls sized by their captions, and those placed beside them.
  void placeByCaptions();
  frmCP_S_DesignRecord();
  void Form_Load();
  void fg_RowColChange();
  qint32 idOfRow(int row) const;
};

#pragma once
#include <QString>
#include <QWidget>
#include <array>

#include "controls/ElementView.h"
#include "foundation/FormInstance.h"

// The board design editor: a board button lists the named elements of that board's design, an
// element lists the CSS declarations of its position or style class, and the board is shown on
// the stadium screen with the element framed in red. Every change is written at once.
// It closes itself from its own handlers (back arrow, Esc), so it is deleted once control is back
// in the event loop.
inline constexpr FormRules kDesignFormRules{.loadOnGet = true, .deferDelete = true};

class frmCP_S_Design : public QWidget,
                       public ElementView::Parts,
                       public FormInstance<frmCP_S_Design, kDesignFormRules> {
  Q_OBJECT
  friend class FormInstance<frmCP_S_Design, kDesignFormRules>;

 public:
  static constexpr int kBoardButtons = 14;
  // The settings handle of board button index in editor kind iType ("" when it has none there).
  static QString BoardHandle(int iType, int index);

  void SetDisplayNone(qint32 id_cls, const QString& sNone);
  void LoadFormDefaults();
  void ShowForm(int iType, int iBoard);
  void GetBoardStyle(qint32 iBoard);
  void GetCSS(qint32 id);
  // False when the row stays stored (reported to the operator).
  bool DelCSS(qint32 id);
  // The stored id, or -1 when nothing was stored (reported to the operator).
  qint32 AddCSS(qint32 id, const QString& nme, const QString& Data);
  void SaveDesign2DB(const QString& sDesignName);
  bool Save2Design(qint32 id_kx);
  void PreviewDesign();

  // Handlers.
  void ai_back_Click();
  void zCmd_Click(int Index);
  void fge_RowChange(int newRow);
  void zCmdTab_Click(int Index);
  void fgc_RowColChange();
  void fgc_AfterEdit(int row, int col);
  void cbCSS_KeyDown(int key);
  void zCmdCSS_Click(int Index);
  void zCmdSelect_Click();
  void aiDisplay_Click();
  void zCmdAct_Click(int Index);
  void aiGame_Click(int Index);

  // Tag: the editor kind, "1" standard, "3" chroma key.
  // The board kind last previewed, so that closing takes its red frame off the screen.
  QString PreviewedHandle;

  std::array<zCommand*, kBoardButtons> zCmd{};
  std::array<ImageControl*, 2> aiGame{};
  std::array<ImageControl*, 3> aiDisplay{};
  std::array<zCommand*, 3> zCmdCSS{};  // "+", "-", "?"

  // Test seam: where "?" sends its address (nullptr: the user's browser).
  static void setReferenceOpener(void (*opener)(const QString&));
  static const char* const kCssReference;

 protected:
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The controls sized by their captions, and those placed beside them.
  void placeByCaptions();
  frmCP_S_Design();
  void Form_Load();
  void Form_Unload();
  void buildControls();
  int editorKind() const;
  void placeBoardButtons();
  // The selector of the position class of element row row ("" when none).
  QString selectorOfRow(int row) const;
};

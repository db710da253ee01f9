#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>

#include "foundation/FormInstance.h"

class FlexGrid;
class ImageControl;
class PictureBox;
class QFrame;
class QLabel;
class zCommand;

// The language text editor: the board titles (TBL_LANG_TITLE) and the program's own texts
// (TBL_LANG). A flag, in either view, loads one language's texts into the Application view's
// editable column, so that saving switches the program to that language after a restart (and
// the board titles at once, but those the operator typed himself). Only DATA is ever written. Texts
// edited and not saved are never dropped without a word: before another view, a flag or the
// closing replaces them, the operator is asked whether to save them.
// It closes itself from its own handlers (back arrow, Esc), so it is deleted once control is back
// in the event loop.
inline constexpr FormRules kLangFormRules{.loadOnGet = true, .deferDelete = true};

class frmCP_S_Lang : public QWidget, public FormInstance<frmCP_S_Lang, kLangFormRules> {
  Q_OBJECT
  friend class FormInstance<frmCP_S_Lang, kLangFormRules>;

 public:
  // The language columns of TBL_LANG by flag index.
  static constexpr const char* kFlagTags[12] = {"EN", "ES", "PT", "IT", "DE", "FR", "TR", "SA", "RU", "BE", "CN", "HU"};
  // Flag indexes from left to right.
  static constexpr int kFlagOrder[12] = {0, 9, 10, 4, 1, 5, 11, 3, 2, 8, 7, 6};
  // The language whose texts are in use: the column of TBL_LANG that the most rows' DATA equals
  // (SAVE CHANGES copies a whole column into DATA, edits then change single rows); EN on a tie.
  static QString ActiveLanguage();


  void LoadFormDefaults();
  void ShowForm();
  void SelectApplication();
  void GetBoardTitles();
  void GetAppLang(bool sDef);
  // Fills the texts grid with one language column of TBL_LANG, the key from keyColumn.
  void ShowLanguageColumn(const QString& column, const QString& keyColumn);
  // Writes the grids' texts; false when a row could not be written (the grid keeps the edits,
  // unless the database cannot be written at all: it shows the stored texts again).
  bool SaveBoardTitles();
  bool SaveAppLang();
  // Sets one field of one row; returns id, or -id when the row could not be written.
  static qint32 Update_Record(const QString& table, qint32 id, const QString& field, const QString& datavalue);

  void ai_back_Click();
  void ai_flag_Click(int Index);
  void zCmd_Click(int Index);
  void zCmdAct_Click(int Index);

  QLabel* lTitle = nullptr;
  ImageControl* ai_back = nullptr;
  std::array<zCommand*, 2> zCmd{};
  FlexGrid* fgb = nullptr;
  FlexGrid* fge = nullptr;
  PictureBox* pLang = nullptr;
  std::array<ImageControl*, 12> ai_flag{};
  PictureBox* pBottom = nullptr;
  std::array<zCommand*, 1> zCmdAct{};
  QFrame* Line1 = nullptr;

 protected:
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  // The controls sized by their captions, and those placed beside them.
  void placeByCaptions();
  frmCP_S_Lang();
  void Form_Load();
  void buildControls();
  void styleGrid(FlexGrid* grid);
  // Writes column 1 of grid into table, all or nothing; reports the rows that failed.
  bool saveGrid(FlexGrid* grid, const QString& table, bool keepEnglish);
  // The texts a grid was last filled with or saved from, to tell the operator's edits.
  void rememberTexts(FlexGrid* grid);
  FlexGrid* shownGrid() const;
  // Marks the view shown: the view marker and the view buttons' colours.
  void markView(int Index);
  // Before the shown view's texts are replaced: edited ones are saved when the operator says so.
  // False when that save failed; the editor then stays as it is, with the edits.
  bool settleUnsavedEdits();

  QStringList loadedTitles_, loadedTexts_;
  QString fgeColumn_ = QStringLiteral("DATA"), fgeKeyColumn_ = QStringLiteral("EN");  // what fge shows
};

#pragma once
#include "foundation/LangCaption.h"
#include <QTimer>
#include <array>

#include "foundation/FormInstance.h"
#include "foundation/interfaces/PlaylistOwner.h"
#include "teams/ListPanel.h"

// The player picture show: one section of a side's match player list (starting players,
// substitutes or the trainer) with the picture each shows and for how long. A row's picture
// is played on the media window with Play; Start Playlist plays them all in turn, from row 1
// again after the last, until the show is ended.
//
// Grid: row 0 heads; column 0 empty; 1 shirt number; 2 name; 3 picture path; 4 showing time
// in seconds; 5 the row's id (hidden); 6 hidden and empty. The grid's tag is the section code.
//
// The show skips rows whose picture is missing or of no known type; when a whole pass over the
// list finds nothing to play the show ends and the operator is told. Closing the panel in any
// way ends the show, so no flag stays set behind it.
class frmCP_I_ShowPic : public ListPanel, public PlaylistOwner, public FormInstance<frmCP_I_ShowPic> {
  Q_OBJECT
  friend class FormInstance<frmCP_I_ShowPic>;

 public:
  enum { colNo = 1, colName = 2, colImage = 3, colDuration = 4, colId = 5, colSpare = 6, colCount = 7 };

  std::array<zCommand*, 2> zCmd{};  // 0 Start / End Playlist, 1 EDIT
  std::array<zCommand*, 3> zPT{};   // role buttons: starting, substitutes, coach
  zCommand* cmdBrowse = nullptr;
  zCommand* cmdPlay = nullptr;
  QTimer TimerNext;             // 100 ms one-shot: the advance
  QTimer TimerCurrentPosition;  // 450 ms: the status timer while an item of this panel plays
  int showPosition = 0;         // the data row put on the media window last

  void StartForm(const QString& id, const LangCaption::Text& title, int status);
  void GetData(const QString& HorV);
  void LoadFormDefaults();

  void PlayListStart();
  void PlayListEnd();
  bool PlayNext() override;
  bool PlayMediaEnd() override;
  void MediaYes();
  // True when at least one data row has a picture that can be played.
  bool StartCheck() const;
  // A row whose file exists and has a known type.
  bool Playable(int row) const;
  bool IsHome() const;
  QString Section() const;

  // Handlers.
  void zPT_Click(int Index);
  void zCmd_Click(int Index);
  void cmdBrowse_Click();
  void cmdPlay_Click();
  void fg_AfterEdit(int row, int col);
  void fg_KeyDown(int KeyCode) override;
  void fg_AfterRowColChange(int newRow, int newCol);
  void TimerNext_Timer();
  void TimerCurrentPosition_Timer();

 protected:
  void changeEvent(QEvent* e) override;
  void ClosePanel() override;
  void ResizeColumns() override;

 private:
  // The controls sized by their captions, and those placed beside them.
  void placeByCaptions();
  frmCP_I_ShowPic();
  void Form_Load();
  void PlayStep();
  void MarkPlayingRow(int row);
  void MarkSection(bool enabled);
  int RoleOf(const QString& code) const;
  int DataRows() const;
  QString m_tag;
  int m_status = 0;          // 2 the visitors' side, any other the home side
  bool m_showRunning = false;  // the first button ends the show rather than starts it
  LangCaption::Text title_;     // the side's title, which the player list it opens takes
};

#pragma once
#include <QString>
#include <QWidget>
#include <array>

#include "foundation/FormInstance.h"

class FlatEdit;
class FlatRadioButton;
class ImageControl;
class PictureBox;
class zCommand;

// The INFO hub: opens every entry panel, shows the long team lists and the referee list on the
// list board with the chosen background, starts the statistics panel's boards, and keeps the
// colours of both sides and the red-card counts. It loads once and stays loaded.
class frmCPInfo : public QWidget, public FormInstance<frmCPInfo> {
  Q_OBJECT
  friend class FormInstance<frmCPInfo>;

 public:

  // Shows the hub over the other panels and gives it the focus.
  void ShowHub();
  void LoadFormDefaults();

  // The statistics panel's boards, side "H", by the board rule.
  void ShowMatchEvents();
  void ShowMatchStats();
  void ShowWeekResults();
  void ShowTable();

  // Controls, named as the hub names them.
  std::array<zCommand*, 13> zCmd{};
  std::array<zCommand*, 7> zCmdAct{};  // 1, 3, 4 SHOW; 5, 6 SHOW PICTURES; 0 and 2 unused
  std::array<PictureBox*, 4> pC{};
  zCommand* zCmdBackSelect = nullptr;
  FlatRadioButton* rb_1 = nullptr;  // scoreboard background
  FlatRadioButton* rb_2 = nullptr;  // the chosen file
  FlatRadioButton* rb_3 = nullptr;  // black
  QWidget* pHide = nullptr;
  zCommand* zCmdSelect = nullptr;
  FlatEdit* fe_Path = nullptr;
  zCommand* zCmdPlay = nullptr;
  ImageControl* ai_del = nullptr;
  QWidget* Picture1 = nullptr;
  QWidget* Picture2 = nullptr;
  std::array<zCommand*, 2> zCmdLabel{};
  std::array<FlatRadioButton*, 5> rbRedH{};
  std::array<FlatRadioButton*, 5> rbRedV{};

  // Handlers.
  void zCmd_Click(int Index);
  void zCmdAct_Click(int Index);
  void pC_Click(int Index);
  void zCmdBackSelect_Click();
  void rb_Click(int which);  // 1, 2 or 3
  void zCmdSelect_Click();
  void rbRedH_Click(int Index);
  void rbRedV_Click(int Index);

  // The background path the next board request takes.
  QString BackgroundPath() const;
  // The board rule: the list board window is closed first when kind differs from the last
  // board's, then started with kind, side, the background and no highlight.
  void StartListBoard(const QString& kind, const QString& side);

 protected:
  void changeEvent(QEvent* e) override;

 private:
  // The controls sized by their captions, and those placed beside them.
  void placeByCaptions();
  frmCPInfo();
  void Form_Load();
};

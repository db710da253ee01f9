#pragma once
#include <array>

#include "boards/pages/PageInputs.h"
#include "foundation/FormInstance.h"
#include "info/InfoPanelFrame.h"

class QCheckBox;
class QPlainTextEdit;

// The info display panel: two top lines (either may show the time of day instead), the info
// text with eight stored presets, one of three layouts, the board logo and the background. It
// is the one source of the info board's fields; the board copies the two lines every 300 ms,
// the rest at SHOW.
//
// Settings (section BOARD_INFO of kx_open.ini): L_0 and L_1 the lines and L_2..L_9 the presets
// (line feeds stored as "¨"), written at SHOW; T_0 and T_1 the clock switches (0 or 1), TAG_0
// the layout, TAG_1 the line-2 tag and LOGO_PATH, written at unload.
class frmCP_I_Info : public InfoPanelFrame, public FormInstance<frmCP_I_Info>, public PageInputs::InfoDisplayState {
  Q_OBJECT
  friend class FormInstance<frmCP_I_Info>;

 public:
  std::array<FlatEdit*, 2> fe_line{};  // the two top lines
  QPlainTextEdit* fe_info = nullptr;   // the info text
  std::array<ImageControl*, 2> ai_clock{};
  std::array<ImageControl*, 3> ai_view{};
  std::array<zCommand*, 8> zInfo{};
  QCheckBox* cbShowTeamLogo = nullptr;
  zCommand* zCmdShow = nullptr;

  ~frmCP_I_Info() override;

  void StartForm();
  void LoadFormDefaults();

  // Handlers.
  void ai_view_Click(int index);
  void ai_clock_Click(int index);
  void zInfo_Click(int index);
  void zCmdShow_Click();

  int preset() const { return m_preset; }
  // The clock switch of a line: 0 off, 1 on.
  int clockSwitch(int line) const { return m_clock[line]; }

  // The info board's fields.
  QString Layout() const override { return m_layout; }
  QString InfoText() const override;
  QString InfoLogoPath() const override;
  QString Line1Text() const override;
  QString Line2Text() const override;
  QString Line1Clock() const override { return QString::number(m_clock[0]); }
  QString Line2Clock() const override { return QString::number(m_clock[1]); }

 protected:
  void ClearText() override;

 private:
  frmCP_I_Info();
  void Form_Load();
  void Form_Unload();
  void SetClock(int line, int value);

  QString m_layout = QStringLiteral("ABC123");
  QString m_line2Tag = QStringLiteral("X");
  int m_preset = 0;
  std::array<int, 2> m_clock{0, 0};
};

#pragma once
#include <array>

#include "boards/pages/PageInputs.h"
#include "foundation/FormInstance.h"
#include "info/InfoPanelFrame.h"

class FlatComboBox;
class PictureBox;
class QPlainTextEdit;

// The event-text panel: a free text with an animated effect on the event-text board (board id
// 21), with eight stored presets, the font size, line height and text colour of the board's
// design, the three colours of the Glitch effect, the side whose logo the board shows and a
// sponsor picture. It is the one source of the board's text, effect, sizes and sponsor.
//
// Settings: BOARD_EVENT Animate and E_2..E_9 (the presets, line feeds stored as "¨"); KICK
// COLOR_n and COLOR_HEX_n for the colour boxes.
class frmCP_I_Events : public InfoPanelFrame, public FormInstance<frmCP_I_Events>, public PageInputs::KickTextState {
  Q_OBJECT
  friend class FormInstance<frmCP_I_Events>;

 public:
  static constexpr int kBoard = 21;

  QPlainTextEdit* fe_txt = nullptr;
  std::array<zCommand*, 8> zInfo{};
  FlatComboBox* cbAnimate = nullptr;
  FlatEdit* feH = nullptr;
  FlatEdit* feLH = nullptr;
  std::array<PictureBox*, 4> pC{};  // 0 text colour of the design; 1..3 Glitch text, back, shadow
  QWidget* pGli = nullptr;
  std::array<ImageControl*, 2> ai_logo{};
  zCommand* zCmdShow = nullptr;

  ~frmCP_I_Events() override;

  void StartForm();
  void LoadFormDefaults();
  // The font size, line height and text colour of the event-text design into their fields.
  void ShowDesignValues();

  // Handlers.
  void ai_logo_Click(int index);
  void zInfo_Click(int index);
  void cbAnimate_Click();
  void pC_Click(int index);
  // Stores sizes and colour into the design, shows the board, stores preset and effect. False
  // when a size was refused (the operator is told; nothing is shown or stored).
  bool zCmdShow_Click();

  QString side() const { return m_side; }
  int preset() const { return m_preset; }

  // The board's fields.
  QString Text() const override;
  QString Animation() const override;
  QString FontSize() const override;
  QString LineHeight() const override;
  QString KickSponsorPath() const override;

 protected:
  void ClearText() override;

 private:
  frmCP_I_Events();
  void Form_Load();
  // The effect list, always the same five names.
  void LoadEffects();

  QString m_side = QStringLiteral("H");
  int m_preset = 0;
  qint64 m_sizeId = 0, m_heightId = 0, m_colourId = 0;
};

#pragma once
#include <array>

#include "boards/pages/PageInputs.h"
#include "foundation/FormInstance.h"
#include "info/InfoPanelFrame.h"

class FlatComboBox;
class FlexGrid;

// The VAR panel: one of six decision kinds, the text lines the VAR board shows for it and each
// line's own inline style, a factory reset of all line styles, and SHOW, which puts the VAR
// board on the stadium screen. The panel is the one source of the VAR board's fields: the kind
// on show, the board logo (aiPreview 0) and the sponsor picture (aiPreview 1).
//
// fgv: the lines, column 0 the text, 1 the line's TBL_VAR id (hidden). fgc: the declarations
// of the line on show, column 0 the property, 1 the value, 2 the row's id (hidden; empty for a
// row not stored yet).
class frmCP_I_VAR : public InfoPanelFrame, public FormInstance<frmCP_I_VAR>, public PageInputs::VarDisplayState {
  Q_OBJECT
  friend class FormInstance<frmCP_I_VAR>;

 public:
  std::array<ImageControl*, 6> aiVAR{};
  std::array<zCommand*, 6> zVAR{};  // the decisions' names beside their icons
  std::array<QLabel*, 2> lbl_cap{};
  FlexGrid* fgv = nullptr;
  FlexGrid* fgc = nullptr;
  FlatComboBox* cbCSS = nullptr;
  zCommand* zCmdSelectCSS = nullptr;
  std::array<zCommand*, 2> zCmdCSS{};  // 0 "+", 1 "-"
  zCommand* zCmdShow = nullptr;        // SHOW
  zCommand* zCmdAct = nullptr;         // factory reset of the line styles

  ~frmCP_I_VAR() override;

  // Puts the current sponsor of the sponsor list into the sponsor preview, then shows the panel.
  void StartForm();
  void LoadDefaultSponsorImages();
  // Shows the lines of kind 0 to 5 and the declarations of its first line. False when they
  // could not be read (the operator is told).
  bool GetVar(int index);
  // Shows the declarations of one line.
  bool GetVARCSS(qint64 lineId);
  void LoadFormDefaults();

  // Handlers.
  void fgv_AfterEdit(int row);
  void fgc_RowColChange();
  void fgc_AfterEdit(int row);
  void cbCSS_Confirm();
  void zCmdSelectCSS_Click();
  void zCmdCSS_Click(int index);
  void zCmdAct_Click();
  void zCmdShow_Click();
  bool minusArmed() const { return m_armed; }

  // The VAR board's fields.
  QString DecisionHandle() const override { return m_handle; }
  QString LogoPath() const override;
  QString SponsorPath() const override;

  qint64 lineOnShow() const { return m_lineId; }

 private:
  frmCP_I_VAR();
  void Form_Load();
  void Form_Unload();
  void PlaceEditingAids();
  // After a refused write: the declaration row shows its stored property and value again.
  void ShowStoredDeclaration(int row);
  void Disarm();
  // Shows a stored line of the decision in row.
  void showLine(int row, const QString& stored);
  void StoreLogoPath();
  static void ReportFailure();

  QString m_handle;
  qint64 m_lineId = 0;
  bool m_armed = false;
  bool m_filling = false;
};

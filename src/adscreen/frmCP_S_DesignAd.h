#pragma once
#include <QString>
#include <QWidget>
#include <array>

#include "controls/ElementView.h"
#include "foundation/FormInstance.h"

// The ad design editor: the segments of the current ad-screen layout (edge, size, full flag,
// order, factory reset) and the CSS declarations of the ad screen's small scoreboard, each change
// written at once and previewed by restarting the ad-screen window (segments as coloured blocks,
// an element framed in red). Opened from the settings; closed by its back arrow or Esc, which
// leave the preview look until the next send of changes.
inline constexpr FormRules kDesignAdFormRules{.loadOnGet = true, .deferDelete = true};

class frmCP_S_DesignAd : public QWidget,
                         public ElementView::Parts,
                         public FormInstance<frmCP_S_DesignAd, kDesignAdFormRules> {
  Q_OBJECT
  friend class FormInstance<frmCP_S_DesignAd, kDesignAdFormRules>;

 public:
  void ShowForm(int iType, int iBoard);
  void LoadFormDefaults();
  void GetBoardStyle(qint32 iBoard);
  void GetCSS(qint32 id);
  void GetSegments();
  // The stored layout values (align, size, full) of a segment of the segments view into fgc.
  void GetSegmentValues(const QString& element);
  // False (the operator told) when the layout row could not be changed.
  bool UpdateObjSegments(qint64 id, const QString& sType, const QString& sValue);
  void SetFactorySettingsSegments();
  qint64 AddCSS(qint64 id, const QString& nme, const QString& Data);
  bool DelCSS(qint64 id);

  // Handlers.
  void ai_back_Click();
  void ai_u_Click() { moveSegment(false); }
  void ai_d_Click() { moveSegment(true); }
  void zCmd_Click(int Index);
  void zCmdTab_Click(int Index);
  void zCmdAct_Click(int Index);
  void zCmdCSS_Click(int Index);
  void zCmdSelect_Click();
  void fge_RowChange(int newRow);
  void fgc_RowColChange();
  void fgc_AfterEdit(int row, int col);
  void cbCSS_KeyDown(int key);
  void cbAlign_Click();

  // Tag: previews run only while it reads 2.
  bool AlignBusy = false;

  std::array<zCommand*, 2> zCmd{};
  QWidget* pUpDw = nullptr;
  ImageControl* ai_u = nullptr;
  ImageControl* ai_d = nullptr;
  std::array<zCommand*, 2> zCmdCSS{};  // "+", "-"
  FlatComboBox* cbAlign = nullptr;

 protected:
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The controls sized by their captions, and those placed beside them.
  void placeByCaptions();
  frmCP_S_DesignAd();
  void Form_Load();
  void buildControls();
  bool previewing() const;
  bool segmentView() const;
  QString selectorOfRow(int row) const;
  void preview(bool closeOverlays);
  void moveSegment(bool down);
  void report(const QString& what);
};

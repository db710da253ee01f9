#pragma once
#include <QDialog>
#include <QString>

#include "foundation/FormInstance.h"

class QLabel;
class FlatEdit;
class zCommand;

// The one question box before the larger destructive actions. It covers the main window's
// panel area and leaves the answer in modMain::GuardAnswer, true only after a confirmed YES.
// Only the mouse answers it: Enter and Esc do nothing.
class frmGuard : public QDialog, public FormInstance<frmGuard> {
  Q_OBJECT
  friend class FormInstance<frmGuard>;
 public:
  // Asks and waits. iType 1 gives YES and NO, any other value OK alone; bYes makes YES
  // require the word YES typed into the text box: the operator's language's, as the YES button
  // reads, or the Latin one. The box starts with the language's NO; a wrong word says which
  // word confirms.
  static void ShowForm(const QString& sMessage, qint64 lBackColor, qint64 lColor, int iType, bool bYes);

  void LoadFormDefaults();

  // Controls, named as the form names them.
  QLabel* lTitle = nullptr;
  QWidget* pWork = nullptr;
  QLabel* L = nullptr;
  FlatEdit* txtInput = nullptr;
  zCommand* zCmdYes = nullptr;
  zCommand* zCmdNo = nullptr;
  zCommand* zCmdOk = nullptr;

  void zCmdYes_Click();
  void zCmdNo_Click();
  void zCmdOk_Click();

 protected:
  void resizeEvent(QResizeEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  frmGuard();
  void Form_Load();
};

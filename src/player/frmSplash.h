#pragma once
#include <QTimer>
#include <QWidget>

#include "foundation/FormInstance.h"

namespace player {

// The player's start window: shown by Main, it opens the main window half a second later and
// closes. An error while the main window opens is shown and ends the program.
class frmSplash : public QWidget, public FormInstance<frmSplash, kWindowFormRules> {
  Q_OBJECT
  friend class FormInstance<frmSplash, kWindowFormRules>;

 public:
  QTimer TimerFake;
  void Form_Load();
  void Form_Unload() { TimerFake.stop(); }
  void TimerFake_Timer();

 protected:
  void paintEvent(QPaintEvent*) override;
  void showEvent(QShowEvent*) override;

 private:
  frmSplash();
};

}  // namespace player

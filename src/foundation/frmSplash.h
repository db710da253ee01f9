#pragma once
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "foundation/FormInstance.h"

class QLabel;

// The start window: shown by Main, registers the fonts, then after two seconds (KX_SPLASH_MS, for
// tests, may make it shorter) runs the main window's start sequence, which writes its progress into lblProgress and closes the splash.
// The one splash is created and loaded on first touch (its load shows it); unload() closes and
// destroys it, safely from inside its own handlers.
class frmSplash : public QWidget, public FormInstance<frmSplash, kWindowFormRules> {
  Q_OBJECT
  friend class FormInstance<frmSplash, kWindowFormRules>;

 public:
  // The main window's start sequence, which the timer runs once. Set by the program before Main.
  static void setStartSequence(std::function<void()> start);

  // Writes a progress text into lblProgress (and keeps it in progressLog).
  void SetProgress(const QString& text);

  QLabel* lblProgress = nullptr;
  QTimer TimerFake;
  // Every text lblProgress has shown, in order.
  QStringList progressLog;

  void Form_Load();
  void Form_Unload() { TimerFake.stop(); }
  void TimerFake_Timer();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  frmSplash();
  bool started_ = false;
};

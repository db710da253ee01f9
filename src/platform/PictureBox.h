#pragma once
#include <QWidget>

// A borderless panel filled with one colour (a colour number), with the free Tag text the
// panels keep beside it (the colour boxes keep the colour's hex digits there).
class PictureBox : public QWidget {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr);
  qint64 BackColor() const { return m_BackColor; }
  void setBackColor(qint64 color);
  QString Tag;

 signals:
  void Click();

 protected:
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  qint64 m_BackColor = 4210752;
};

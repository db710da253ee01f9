#pragma once
#include <QLabel>

// The panels' label: text colour and an optional background (transparent by default).
class FlatLabel : public QLabel {
  Q_OBJECT
 public:
  explicit FlatLabel(const QString& text = QString(), QWidget* parent = nullptr);
  qint64 BackColor() const { return m_BackColor; }
  qint64 ForeColor() const { return m_ForeColor; }
  // A background colour makes the label opaque.
  void setBackColor(qint64 color);
  void setForeColor(qint64 color);
  void setTransparent(bool transparent);
  QString Tag;

 signals:
  void Click();

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void paintColors();
  qint64 m_BackColor = 4210752, m_ForeColor = 16777215;
  bool m_Transparent = true;
};

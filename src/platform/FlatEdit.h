#pragma once
#include <QLineEdit>

// The panels' flat edit field: borderless, colours as colour numbers.
class FlatEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit FlatEdit(QWidget* parent = nullptr);
  qint64 BackColor() const { return m_BackColor; }
  qint64 ForeColor() const { return m_ForeColor; }
  void setColors(qint64 backColor, qint64 foreColor);
  QString Tag;

 private:
  qint64 m_BackColor = 0, m_ForeColor = 16777215;
};

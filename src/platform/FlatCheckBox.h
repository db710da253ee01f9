#pragma once
#include <QCheckBox>

// The panels' check box. Value is 0 (clear), 1 (ticked) or 2 (grey, set only by code).
// Click runs on every change of the value, by the operator or by code, as the panels expect.
class FlatCheckBox : public QCheckBox {
  Q_OBJECT
 public:
  explicit FlatCheckBox(const QString& text = QString(), QWidget* parent = nullptr);
  int Value() const;
  void setValue(int value);
  void setForeColor(qint64 color);
  QString Tag;

 signals:
  void Click();

 protected:
  void nextCheckState() override;
};

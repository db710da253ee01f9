#pragma once
#include <QRadioButton>

// The panels' option button. Setting Value to true, by the operator or by code, runs Click,
// which is how the panels select a mode from their stored settings.
class FlatRadioButton : public QRadioButton {
  Q_OBJECT
 public:
  explicit FlatRadioButton(const QString& text = QString(), QWidget* parent = nullptr);
  bool Value() const { return isChecked(); }
  void setValue(bool value);
  void setForeColor(qint64 color);
  QString Tag;

 signals:
  void Click();
};

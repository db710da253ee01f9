#pragma once
#include <QComboBox>

// The panels' combo box. Click fires only when the operator picks an entry; setting
// ListIndex or the text from code fires nothing.
class FlatComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit FlatComboBox(QWidget* parent = nullptr);
  int ListIndex() const { return currentIndex(); }
  void setListIndex(int index);
  void setColors(qint64 backColor, qint64 foreColor);
  QString Tag;

 signals:
  void Click();
};

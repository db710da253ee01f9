#pragma once
#include <QGroupBox>

// The panels' group box: a caption and a frame around related controls.
class FlatGroupBox : public QGroupBox {
  Q_OBJECT
 public:
  explicit FlatGroupBox(const QString& title = QString(), QWidget* parent = nullptr);
  void setColors(qint64 backColor, qint64 foreColor);
  QString Tag;
};

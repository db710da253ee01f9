#pragma once
#include <QFont>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include "platform/Palette.h"

class QLabel;

// The program's flat button: a face filled with one colour and a caption that sizes itself to
// its text. No border, no focus, no hover colour, no keys: a press shifts the caption by two
// pixels and the release, wherever the pointer is by then, raises Click.
class zCommand : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString text READ Text WRITE setText)
 public:
  explicit zCommand(QWidget* parent = nullptr);
  // A button with white caption at a place on its form, as the forms lay theirs out.
  static zCommand* place(QWidget* parent, const QRect& geometry, qint64 backColor);

  // The width that fits the caption: 2 x Padding_Left + caption width, as the last ReDraw measured.
  qint16 AutoWidth() const { return m_AutoWidth; }

  bool Enabled() const { return isEnabled(); }
  void setEnabled(bool vNewValue);
  int Padding_Top() const { return m_PaddingTop; }
  void setPadding_Top(int vNewValue);
  int Padding_Left() const { return m_PaddingLeft; }
  void setPadding_Left(int vNewValue);
  qint64 BackColor() const { return m_BackColor; }
  void setBackColor(qint64 vNewValue);
  qint64 Color() const { return m_Color; }
  void setColor(qint64 vNewValue);
  // The caption font is the control's own font: a change made to it from outside (the form
  // font applied to every control) shows at the next ReDraw.
  QFont Font() const { return font(); }
  void setFont(const QFont& vNewValue);
  QString Text() const { return m_Text; }
  void setText(const QString& vNewValue);

  // Free text kept for the caller (a second caption or a mode).
  QString Tag;

  // Lays the button out and paints it again.
  void ReDraw();

  // A window layout's stored values, names compared without regard to case; missing values
  // take the layout defaults (system window colours, "zButton").
  void ReadProperties(const QVariantMap& bag);
  // The properties that differ from the layout defaults.
  QVariantMap WriteProperties() const;

  // The caption label, for tests and for forms that look at the caption's place.
  const QLabel* Label() const { return m_Label; }
  bool Pressed() const { return m_Pressed; }

 signals:
  void Click();

 protected:
  void resizeEvent(QResizeEvent*) override;
  void changeEvent(QEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  bool drawnWithOwnFont() const;

  QWidget* p = nullptr;        // the face
  QLabel* m_Label = nullptr;   // the caption
  QFont m_DrawnFont;           // font() as the last ReDraw found it
  QFont m_CaptionFont;         // the caption's font as the last ReDraw fitted it
  QString m_Text = "zButton";
  qint64 m_BackColor = Palette::TabGreen;
  qint64 m_Color = 16777215;
  int m_PaddingTop = 0;
  int m_PaddingLeft = 0;
  qint16 m_AutoWidth = 0;
  bool m_Pressed = false;
};

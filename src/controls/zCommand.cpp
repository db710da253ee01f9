#include "controls/zCommand.h"

#include <algorithm>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <cmath>

#include "platform/FittingFont.h"
#include "platform/Mirror.h"
#include "platform/FlexGrid.h"
#include "platform/WinColor.h"

namespace {

// Layout store names and the defaults a layout without the value gets.
const QString kDefaultText = "zButton";

QVariant take(const QVariantMap& bag, const QString& name) {
  for (auto it = bag.begin(); it != bag.end(); ++it)
    if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it.value();
  return {};
}

QFont defaultFont() {
  QFont f("Tahoma");
  f.setPointSizeF(11.25);
  return f;
}

}  // namespace

zCommand::zCommand(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  // The button centres its caption itself, in either direction.
  platform::setOwnLayout(this);
  QWidget::setFont(defaultFont());
  p = new QWidget(this);
  p->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_Label = new QLabel(p);
  // A caption is shown as written, also when it holds markup (a name, a language text).
  m_Label->setTextFormat(Qt::PlainText);
  m_Label->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_Label->setContentsMargins(0, 0, 0, 0);
  m_Label->setMargin(0);
  m_Label->setIndent(0);
  m_Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_Label->installEventFilter(this);
  ReDraw();
}

// The caption's font is the one ReDraw fitted to the face. A font given to it from outside (the
// form font helper walks every widget of a form, this caption among them) is put back, so that
// the caption still fits until the next ReDraw takes the button's new font.
bool zCommand::eventFilter(QObject* watched, QEvent* e) {
  if (watched == m_Label && e->type() == QEvent::FontChange && m_Label->font() != m_CaptionFont)
    m_Label->setFont(m_CaptionFont);
  return QWidget::eventFilter(watched, e);
}

zCommand* zCommand::place(QWidget* parent, const QRect& geometry, qint64 backColor) {
  auto* b = new zCommand(parent);
  b->setGeometry(geometry);
  b->setBackColor(backColor);
  b->setColor(16777215);
  return b;
}

// Enabling redraws through changeEvent, also when a panel enables the button as a plain widget.
void zCommand::setEnabled(bool vNewValue) { QWidget::setEnabled(vNewValue); }

void zCommand::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::EnabledChange) ReDraw();
}
// Each setter redraws only when the value changes (panels write captions and colours on every
// tick of their timers, mostly the same ones), or when the font was changed from outside since
// the last ReDraw, which then shows.
bool zCommand::drawnWithOwnFont() const { return m_DrawnFont == font(); }

void zCommand::setPadding_Top(int vNewValue) {
  if (vNewValue == m_PaddingTop && drawnWithOwnFont()) return;
  m_PaddingTop = vNewValue;
  ReDraw();
}
void zCommand::setPadding_Left(int vNewValue) {
  if (vNewValue == m_PaddingLeft && drawnWithOwnFont()) return;
  m_PaddingLeft = vNewValue;
  ReDraw();
}
void zCommand::setBackColor(qint64 vNewValue) {
  if (vNewValue == m_BackColor && drawnWithOwnFont()) return;
  m_BackColor = vNewValue;
  ReDraw();
}
void zCommand::setColor(qint64 vNewValue) {
  if (vNewValue == m_Color && drawnWithOwnFont()) return;
  m_Color = vNewValue;
  ReDraw();
}
void zCommand::setFont(const QFont& vNewValue) {
  QWidget::setFont(vNewValue);
  ReDraw();
}
void zCommand::setText(const QString& vNewValue) {
  if (vNewValue == m_Text && drawnWithOwnFont()) return;
  m_Text = vNewValue;
  ReDraw();
}

void zCommand::ReDraw() {
  // The caption takes the button's font (smaller when the caption would not fit the face) and
  // measures to its text. AutoWidth counts with the button's own font.
  m_DrawnFont = font();
  m_AutoWidth = qint16(std::nearbyint(double(m_PaddingLeft) + QFontMetrics(m_DrawnFont).size(0, m_Text).width() + m_PaddingLeft));
  const QFont f = fittingFont(m_DrawnFont, m_Text, width() - 2 * std::abs(m_PaddingLeft));
  m_CaptionFont = f;
  m_Label->setFont(f);
  m_Label->setText(m_Text);
  // The caption reads in its own direction ("V.A.R." in panels that run right to left too).
  if (const QString::const_iterator strong = std::find_if(m_Text.begin(), m_Text.end(), [](QChar c) {
        const QChar::Direction d = c.direction();
        return d == QChar::DirL || d == QChar::DirR || d == QChar::DirAL;
      });
      strong != m_Text.end())
    m_Label->setLayoutDirection(strong->direction() == QChar::DirL ? Qt::LeftToRight : Qt::RightToLeft);
  else
    m_Label->unsetLayoutDirection();
  const QSize text = QFontMetrics(f).size(0, m_Text);
  const int w = text.width(), h = text.height();
  m_Label->resize(w, h);

  p->setGeometry(0, 0, width(), height());
  // Centred with the offsets added once; a caption wider than the face is cut on both sides.
  const double top = m_PaddingTop + (height() - h) / 2.0;
  const double left = m_PaddingLeft + (width() - w) / 2.0;
  const int shift = m_Pressed ? 2 : 0;
  m_Label->move(int(std::floor(left)) + shift, int(std::floor(top)) + shift);

  WinColor::apply(p, m_BackColor, m_Color);
  WinColor::apply(m_Label, m_BackColor, m_Color);
  setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

void zCommand::ReadProperties(const QVariantMap& bag) {
  const QVariant font = take(bag, "Font");
  QWidget::setFont(font.isValid() ? font.value<QFont>() : defaultFont());
  const QVariant back = take(bag, "BackColor"), color = take(bag, "Color"), text = take(bag, "Text");
  const QVariant enabled = take(bag, "Enabled"), top = take(bag, "Padding_Top"), left = take(bag, "Padding_Left");
  m_BackColor = back.isValid() ? back.toLongLong() : WinColor::SysWindowBackground;
  m_Color = color.isValid() ? color.toLongLong() : WinColor::SysWindowText;
  m_Text = text.isValid() ? text.toString() : kDefaultText;
  QWidget::setEnabled(enabled.isValid() ? enabled.toBool() : true);
  m_PaddingTop = top.isValid() ? top.toInt() : 0;
  m_PaddingLeft = left.isValid() ? left.toInt() : 0;
  ReDraw();
}

QVariantMap zCommand::WriteProperties() const {
  QVariantMap bag;
  if (font() != defaultFont()) bag["Font"] = font();
  if (m_BackColor != WinColor::SysWindowBackground) bag["BackColor"] = m_BackColor;
  if (m_Color != WinColor::SysWindowText) bag["Color"] = m_Color;
  if (m_Text != kDefaultText) bag["Text"] = m_Text;
  if (!isEnabled()) bag["Enabled"] = false;
  if (m_PaddingTop != 0) bag["Padding_Top"] = m_PaddingTop;
  if (m_PaddingLeft != 0) bag["Padding_Left"] = m_PaddingLeft;
  return bag;
}

void zCommand::resizeEvent(QResizeEvent*) { ReDraw(); }

void zCommand::mousePressEvent(QMouseEvent* e) {
  e->accept();
  if (m_Pressed) return;  // a further button while pressed does nothing
  m_Pressed = true;
  m_Label->move(m_Label->pos() + QPoint(2, 2));
}

void zCommand::mouseReleaseEvent(QMouseEvent* e) {
  e->accept();
  if (!m_Pressed) return;
  // The button keeps the mouse until the release, so the release counts wherever it happens.
  m_Pressed = false;
  m_Label->move(m_Label->pos() - QPoint(2, 2));
  FlexGrid::CommitFocusedEdit(this);
  emit Click();
}

/*
 * Gives panels, title strips and back buttons one shared look. Widgets made here belong to the
 * parent passed in, and no state is kept between calls.
 */
#include "controls/PanelLook.h"

#include <QFont>
#include <QLabel>

#include "controls/PanelPictures.h"
#include "platform/ImageControl.h"
#include "platform/Palette.h"
#include "platform/WinColor.h"

namespace PanelLook {

void setUpPanel(QWidget* panel) {
  panel->setFont(QFont(QStringLiteral("Tahoma"), 11));
  WinColor::apply(panel, Palette::PanelGrey, Palette::White);
  panel->setAutoFillBackground(true);
}

QLabel* titleStrip(QWidget* parent) {
  auto* title = new QLabel(parent);
  // Without this QLabel guesses the format, and a title holding something like <b> would be shown
  // as markup.
  title->setTextFormat(Qt::PlainText);
  title->setAlignment(Qt::AlignCenter);
  title->setAutoFillBackground(true);
  WinColor::apply(title, Palette::ButtonGrey, Palette::White);
  return title;
}

ImageControl* backButton(QWidget* parent) {
  auto* back = new ImageControl(parent);
  back->setPicture(PanelPictures::backArrow());
  back->setMirroredRightToLeft(true);  // back points to the start of the line
  back->setCursor(Qt::PointingHandCursor);
  return back;
}

void bringForward(QWidget* panel) {
  panel->show();
  // show() alone leaves the panel in its old place in the stack, possibly beneath a sibling.
  panel->raise();
  panel->setFocus();
}

}  // namespace PanelLook

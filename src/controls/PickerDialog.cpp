/*
 * Builds the frameless window the pickers derive from and routes its keys and results. Esc and the
 * close button both end in the derived class's Cancel(), Enter in its EnterKey(). A picker that
 * edits a grid cell first records it with keepGridCell(), is then run modally by
 * execOverMainWindow(), and finishes through writeGridCellAndClose().
 */
#include "controls/PickerDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "controls/DialogHost.h"
#include "platform/Dialogs.h"
#include "platform/Mirror.h"
#include "platform/FlexGrid.h"
#include "platform/ImageControl.h"
#include "platform/WinColor.h"
#include "platform/WindowDragArea.h"

namespace {

// The close button's pictures: a light cross, brighter on a red ground while hovered.
QPixmap closePicture(bool hover) {
  QPixmap pix(34, 26);
  pix.fill(hover ? QColor(200, 30, 30) : Qt::black);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(hover ? Qt::white : QColor(192, 192, 192), 2));
  p.drawLine(12, 8, 22, 18);
  p.drawLine(22, 8, 12, 18);
  return pix;
}

}  // namespace

PickerDialog::PickerDialog(const QString& title, int width, int height)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool) {
  resize(width, height);
  WinColor::apply(this, 4210752, 16777215);

  pWindowTitle = new QWidget(this);
  WinColor::apply(pWindowTitle, 0, 12632256);

  // The title by its key, in the operator's language (the player's is the key itself).
  NO0 = new QLabel(DialogHost::caption(title), pWindowTitle);
  NO0->setObjectName("NO");
  QFont tahoma("Tahoma");
  tahoma.setPointSizeF(11.25);
  NO0->setFont(tahoma);
  WinColor::apply(NO0, 0, 12632256);
  NO0->move(10, 5);
  NO0->adjustSize();

  ai_move = new WindowDragArea(pWindowTitle);

  pTitle = new QWidget(pWindowTitle);
  pTitle->resize(97, 25);
  WinColor::apply(pTitle, 0, 12632256);
  // Button i shows its picture from slot i, with the normal one stored at i + 3 and the hover one
  // at i + 6; for the close button these are 2, 5 and 8.
  for (int i = 0; i < 9; ++i) {
    auto* a = new ImageControl(pTitle);
    a->hide();
    ai_title.push_back(a);
  }
  // Members 3..5 keep the normal pictures and 6..8 the hover pictures of buttons 0..2.
  ai_title[5]->setPicture(closePicture(false));
  ai_title[8]->setPicture(closePicture(true));
  ImageControl* close = ai_title[2];
  close->setGeometry(64, 0, 34, 26);
  close->setPicture(ai_title[5]->Picture());
  close->setCursor(Qt::PointingHandCursor);
  close->show();
  connect(close, &ImageControl::MouseEnter, this, [this] { ai_title[2]->setPicture(ai_title[8]->Picture()); });
  connect(close, &ImageControl::MouseLeave, this, [this] { ai_title[2]->setPicture(ai_title[5]->Picture()); });
  connect(close, &ImageControl::Click, this, [this] { Cancel(); });
}

void PickerDialog::resizeEvent(QResizeEvent*) {
  pWindowTitle->setGeometry(0, 0, width(), 31);
  pTitle->move(width() - pTitle->width() - 2, 2);
  ai_move->setGeometry(0, 0, platform::logicalX(pTitle), 31);
  // Lowered so that the title label stays above the drag area, which was created after it.
  ai_move->lower();
}

void PickerDialog::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) Cancel();
  else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) EnterKey();
  // QDialog's own key handling is not called, so its default button and its reject() on Esc play
  // no part.
  e->accept();
}

// The filters go on at show time because a derived picker adds its controls after the base
// constructor has run. The search covers nested children too, and removing first keeps a repeated
// show from filtering twice.
void PickerDialog::showEvent(QShowEvent* e) {
  for (QWidget* w : findChildren<QWidget*>()) {
    w->removeEventFilter(this);
    w->installEventFilter(this);
  }
  QDialog::showEvent(e);
}

bool PickerDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
      Cancel();
      // Returning true keeps the key from the focused control, so one press acts once.
      return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      EnterKey();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void PickerDialog::paintEvent(QPaintEvent* e) {
  QDialog::paintEvent(e);
  // The 2-pixel black border on the left, right and bottom edges.
  QPainter p(this);
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(Qt::NoBrush);
  // The pen reaches 1 pixel to each side of the line: at width 300 the right edge lies at x 299
  // and covers 298 to 300. The top edge, at y -4, falls outside the window.
  p.drawRect(QRectF(1, -4, width() - 2, height() + 3));
}

void PickerDialog::execOverMainWindow() {
  // While the program's end waits for the open questions, the picker is not shown: a Cancel.
  const Dialogs::Question question(this);
  if (question.refused()) return;
  // setParent() resets the window flags unless they are passed along; without them the dialog
  // would become a plain child widget.
  if (QWidget* owner = DialogHost::mainWindow()) setParent(owner, windowFlags());
  DialogHost::centreOnOwner(this);
  exec();
}

void PickerDialog::keepGridCell(FlexGrid* grid, int row, int col) {
  oFLX = grid;
  lRow = row;
  lCol = col;
}

void PickerDialog::writeGridCellAndClose(const QString& text) {
  if (oFLX) {
    oFLX->setTextMatrix(lRow, lCol, text);
    // Raised after the write, so the handling finds the new text in the cell.
    oFLX->RaiseAfterEdit(lRow, lCol);
  }
  done(QDialog::Accepted);
  // Tested again because the after-edit handling may have destroyed the grid, which sets the
  // QPointer to null.
  if (oFLX) oFLX->setFocus();
}

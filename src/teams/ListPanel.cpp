#include "teams/ListPanel.h"

#include <QEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>

#include "controls/ButtonRow.h"
#include "controls/PanelPictures.h"
#include "controls/zCommand.h"
#include "platform/database/Database.h"
#include "foundation/modDatabase.h"
#include "platform/Dialogs.h"
#include "platform/Err.h"
#include "platform/FlexGrid.h"
#include "platform/ImageControl.h"
#include "platform/KeyPreview.h"
#include "platform/Palette.h"
#include "platform/WinColor.h"
#include "platform/Twips.h"

namespace {

using Twips::kTwips;  // twips per pixel
constexpr int kFrame = 2;  // the focus frame's bars, in pixels: thin, and still seen on the screen

// The grids' look: white on the panel grey; the item view's own focus rectangle is not drawn
// (the red frame marks the current cell).
QString gridStyle(const QString& more = QString()) {
  return QStringLiteral("QTableWidget{background-color:#404040; color:white; gridline-color:#4b4b4b; outline:0;%1}").arg(more);
}

}  // namespace

void ListPanel::FillColour(QWidget* w, qint64 colour) { WinColor::fillBackground(w, colour); }

ListPanel::ListPanel(QWidget* parent, int columns) : QWidget(parent) {
  FillColour(this, Palette::PanelGrey);
  setFocusPolicy(Qt::StrongFocus);

  lTitle = new QLabel(this);
  lTitle->setObjectName(QStringLiteral("lTitle"));
  lTitle->setTextFormat(Qt::PlainText);  // a team's name as typed, markup and all
  lTitle->setAlignment(Qt::AlignCenter);
  SetTitleLeftRoom(0);
  lTitle->installEventFilter(this);

  pBack = new QWidget(this);
  FillColour(pBack, Palette::TabRed);
  ai_back = new ImageControl(pBack);
  ai_back->setPicture(PanelPictures::backArrow());
  ai_back->setMirroredRightToLeft(true);  // back points to the start of the line
  connect(ai_back, &ImageControl::Click, this, [this] { ClosePanel(); });

  pBottom = new QWidget(this);
  FillColour(pBottom, Palette::PanelGrey);
  auto* line = new QWidget(pBottom);
  line->setObjectName(QStringLiteral("pBottomLine"));
  FillColour(line, Palette::ButtonGrey);
  line->setGeometry(0, 0, 4000, 1);

  fg = new FlexGrid(this);
  fg->setObjectName(QStringLiteral("fg"));
  fg->setCols(columns);
  fg->setFixedRows(1);
  fg->setFixedCols(1);
  fg->setEditable(true);
  fg->setStyleSheet(gridStyle());
  fg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The red frame marks the current cell; the grid's own highlight would hide the cell's colours.
  fg->setSelectionMode(QAbstractItemView::NoSelection);
  fg->installEventFilter(this);
  // Esc closes the panel wherever the focus is in it, also while a cell is being edited.
  KeyPreview::escCloses(this, [this] { ClosePanel(); });

  for (QWidget** piece : {&pFrTop, &pFrBtm, &pFrLeft, &pFrRight}) {
    *piece = new QWidget(fg);
    FillColour(*piece, Palette::TabRed);
    (*piece)->hide();
  }
}

zCommand* ListPanel::AddButton(int index, qint64 backColour, qint64 textColour, bool bold) {
  zCommand* b = new zCommand(pBottom);
  b->setObjectName(QStringLiteral("zCmd%1").arg(index));
  b->setBackColor(backColour);
  b->setColor(textColour);
  if (bold) {
    QFont font = b->Font();
    font.setBold(true);
    b->setFont(font);
  }
  b->setGeometry(120 / kTwips, 5, 100, 25);
  return b;
}

void ListPanel::LayOutButtons(const QList<zCommand*>& leftToRight) {
  if (leftToRight.isEmpty()) return;
  // A row laid out again (new captions) replaces its earlier self.
  m_buttonRows.removeIf([&](const QList<QPointer<zCommand>>& row) { return row.first() == leftToRight.first(); });
  m_buttonRows << QList<QPointer<zCommand>>(leftToRight.begin(), leftToRight.end());
  PlaceButtons();
}

// Each row at its captions' widths; in a bar narrower than that the buttons narrow, drawing
// their captions smaller, so that every one stays whole inside the bar.
void ListPanel::PlaceButtons() {
  for (const QList<QPointer<zCommand>>& row : m_buttonRows) {
    QList<QWidget*> controls;
    QList<int> widths;
    for (zCommand* b : row) {
      if (!b) continue;  // a command a panel dropped
      controls << b;
      widths << b->AutoWidth() + 20;
    }
    if (controls.isEmpty()) continue;
    ButtonRow::layOut(controls, widths, pBottom->width() - 120 / kTwips, {120 / kTwips, controls.first()->y(), 8, 0},
                      ButtonRow::Shrink);
  }
}

void ListPanel::changeEvent(QEvent* e) {
  if (e->type() == QEvent::LanguageChange) PlaceButtons();
  QWidget::changeEvent(e);
}

void ListPanel::resizeEvent(QResizeEvent*) {
  const int titleHeight = 375 / kTwips;
  lTitle->setGeometry(0, 0, width(), titleHeight);
  pBack->setGeometry(0, 0, titleHeight, titleHeight);
  ai_back->setGeometry(0, 0, titleHeight, titleHeight);
  const int bottomHeight = m_bottomTwips / kTwips;
  pBottom->setGeometry(0, height() - bottomHeight, width(), bottomHeight);
  PlaceButtons();
  fg->setGeometry(8, titleHeight + 8, qMax(0, width() - 16), qMax(0, height() - bottomHeight - titleHeight - 16));
  ResizeColumns();
}

QRect ListPanel::CellRect(int row, int col) const {
  const QRect r = fg->visualRect(fg->model()->index(row, col));
  return r.translated(fg->viewport()->pos());
}

void ListPanel::ShowCurrentRow(qint64 backColour, qint64 textColour) {
  fg->setSelectionBehavior(QAbstractItemView::SelectRows);
  fg->setSelectionMode(QAbstractItemView::SingleSelection);
  fg->setStyleSheet(gridStyle(QStringLiteral(" selection-background-color:%1; selection-color:%2;")
                                  .arg(WinColor::toQColor(backColour).name(), WinColor::toQColor(textColour).name())));
  fg->setCurrentCell(fg->Row(), fg->Col());  // the row current now is drawn selected at once
}

void ListPanel::HighlightAndFrame(int oldRow, int oldCol, int newRow, int newCol) {
  const int rows = fg->Rows(), cols = fg->Cols();
  auto valid = [&](int r, int c) { return r >= 0 && r < rows && c >= 0 && c < cols; };
  if (valid(oldRow, 0)) fg->setCellBackColor(oldRow, 0, Palette::ButtonGrey);
  if (valid(0, oldCol)) fg->setCellBackColor(0, oldCol, Palette::ButtonGrey);
  if (valid(newRow, 0)) fg->setCellBackColor(newRow, 0, Palette::HeadHighlight);
  if (valid(0, newCol)) fg->setCellBackColor(0, newCol, Palette::HeadHighlight);
  if (!valid(newRow, newCol)) {
    // No cell is current (the last row went): no frame is left where one was.
    for (QWidget* piece : {pFrTop, pFrBtm, pFrLeft, pFrRight}) piece->hide();
    m_framed = false;
    return;
  }
  const QRect cell = CellRect(newRow, newCol);
  const int T = cell.top(), L = cell.left(), W = cell.width(), H = cell.height();
  pFrTop->setGeometry(L, T - kFrame / 2, W, kFrame);
  pFrBtm->setGeometry(L, T + H - kFrame, W, kFrame);
  pFrLeft->setGeometry(L - kFrame / 2, T - kFrame / 2, kFrame, H + kFrame / 2);
  pFrRight->setGeometry(L + W - kFrame, T, kFrame, H);
  m_framed = true;
  for (QWidget* piece : {pFrTop, pFrBtm, pFrLeft, pFrRight}) {
    piece->show();
    piece->raise();
  }
}

void ListPanel::UndoHighlights() {
  const int row = fg->Row(), col = fg->Col();
  if (row >= 0 && row < fg->Rows()) fg->setCellBackColor(row, 0, Palette::ButtonGrey);
  if (col >= 0 && col < fg->Cols()) fg->setCellBackColor(0, col, Palette::ButtonGrey);
}

void ListPanel::fg_GotFocus() {
  if (!m_framed) return;
  for (QWidget* piece : {pFrTop, pFrBtm, pFrLeft, pFrRight}) piece->show();
}

void ListPanel::fg_LostFocus() {
  for (QWidget* piece : {pFrTop, pFrBtm, pFrLeft, pFrRight}) piece->hide();
  UndoHighlights();
}

void ListPanel::ShowError(int number, const QString& description) {
  Err::set(number, description);
  modDatabase::ShowFailure();
}

void ListPanel::RefusedSave() {
  if (!db::writable()) ShowStored();
}

void ListPanel::SetTitleLeftRoom(int pixels) {
  lTitle->setStyleSheet(QStringLiteral("color:white; background-color:#303030; padding-left:%1px;").arg(qMax(0, pixels)));
}

void ListPanel::lTitle_Click() { ClosePanel(); }

bool ListPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lTitle && event->type() == QEvent::MouseButtonRelease) {
    lTitle_Click();
    return true;
  }
  if (watched == fg) {
    switch (event->type()) {
      case QEvent::KeyPress: {
        if (fg->Editing()) break;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete) {
          fg_KeyDown(46);
          return true;
        }
        break;
      }
      case QEvent::FocusIn: fg_GotFocus(); break;
      case QEvent::FocusOut: {
        // The grid's own editor taking the focus is no loss of focus.
        QWidget* now = QApplication::focusWidget();
        if (now && fg->isAncestorOf(now)) break;
        fg_LostFocus();
        break;
      }
      default: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

/*
 * Runs the operator's panel for match events, statistics, results and league table: four tabs over
 * three frames, the last two tabs sharing one. Edits in the events and statistics grids are
 * written to their list files as they happen, both files in one pass, while results and table wait
 * for the SAVE button. Logos are small image widgets laid over grid cells; each keeps its file
 * path in its Tag and in a hidden column of the row, and the two must change together. Slot 0 of
 * the logo vectors is a template, so live logos count from 1. The overlays are made when a tab is
 * first chosen and must exist before that tab's list is loaded.
 */
#include "stats/frmCPStats.h"

#include <QPointer>
#include <QApplication>
#include <QCursor>
#include <algorithm>
#include <QDir>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include "boards/windows/frmBoardHTML.h"
#include "controls/frmGuard.h"
#include "controls/zCommand.h"
#include "foundation/LangCaption.h"
#include "foundation/Notice.h"
#include "foundation/UnicodeFile.h"
#include "foundation/interfaces/IInfo.h"
#include "foundation/GridRowFile.h"
#include "foundation/modDatabase.h"
#include "foundation/modFiles.h"
#include "foundation/modFonts.h"
#include "foundation/modMain.h"
#include "foundation/vb.h"
#include "match/MDIMain.h"
#include "platform/Dialogs.h"
#include "platform/Mirror.h"
#include "platform/Err.h"
#include "platform/FlexGrid.h"
#include "platform/ImageControl.h"
#include "platform/Palette.h"
#include "platform/PictureBox.h"
#include "platform/ProgramFolder.h"
#include "platform/WinColor.h"
#include "stats/StatsLists.h"
#include "platform/TextLimits.h"

namespace {

constexpr int kTabHeight = 37;
constexpr int kBarHeight = 34;
constexpr int kStripHeight = 40;
constexpr int kThumbHeight = 9;
constexpr int kEventRowTwips = 525;  // 5/4 of the 420-twip minimum row height
// 420 twips at 15 twips to the pixel make 28 pixels, the least height a grid row can take.
constexpr int kMinRowPx = 28;
// Alignments are kept as plain ints so that they fit the per-column vectors; setupGrid and
// prepareRow cast them back to Qt::Alignment.
constexpr int kLeft = int(Qt::AlignLeft | Qt::AlignVCenter);
constexpr int kRight = int(Qt::AlignRight | Qt::AlignVCenter);
constexpr int kCentre = int(Qt::AlignCenter);

// The icon files of the event codes 0 to 7, as the events board shows them.
const char* const kIconFiles[8] = {"b.png", "rb.png", "pm.png", "p.png", "pc.png", "yc.png", "rc.png", "ryc.png"};

QColor qc(qint64 bgr) { return WinColor::toQColor(bgr); }

// Draws a cell's picture centred in the cell, over the usual background and selection.
class CentredPictureDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The style first draws the item with its icon and text taken out, which leaves background,
  // selection and focus; the picture is then painted on top in the middle of the cell.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
    // Without this the style would draw the decoration itself, at its usual place beside the text,
    // and the picture would appear twice.
    opt.features.setFlag(QStyleOptionViewItem::HasDecoration, false);
    opt.icon = QIcon();
    opt.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    if (picture.isNull()) return;
    // The picture keeps 2 pixels free on each side and is shrunk but not enlarged: in a 35 by 35
    // cell a 62 by 62 picture becomes 31 by 31, while a 16 by 16 one is scaled up to 31 and then
    // cut back to 16 by boundedTo.
    const QSize s = picture.size().scaled(option.rect.size() - QSize(4, 4), Qt::KeepAspectRatio).boundedTo(picture.size());
    const QRect target(option.rect.center() - QPoint(s.width() / 2, s.height() / 2), s);
    painter->drawPixmap(target, picture);
  }
};

// Edits a cell over several lines: Enter ends the edit, Shift+Enter or Ctrl+Enter starts a new
// line (the substitution rows hold the player coming on and the one going off).
class MultiLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    // The editor is a bounded text edit with the limit for list cells. The other methods of this
    // delegate cast the editor to QPlainTextEdit without a check, so whatever is created here must
    // derive from it.
    auto* editor = new BoundedTextEdit(parent, TextLimits::ListCell);
    editor->setFrameShape(QFrame::NoFrame);
    // Tab leaves the cell as in a one-line editor; otherwise it would type a tab character into
    // the text.
    editor->setTabChangesFocus(true);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return editor;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* edit = static_cast<QPlainTextEdit*>(editor);
    edit->setPlainText(index.data(Qt::EditRole).toString());
    edit->selectAll();
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    // toPlainText joins the lines with line feeds, which the events file keeps as "½" and turns
    // back on reading.
    model->setData(index, static_cast<QPlainTextEdit*>(editor)->toPlainText(), Qt::EditRole);
  }

 protected:
  // The view installs the delegate as event filter on its editor. The base class leaves Enter to a
  // multi-line text edit, so both meanings of the key are settled here before the rest goes on to
  // the base.
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
      if (enter && !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
        auto* editor = qobject_cast<QWidget*>(object);
        // The text is committed before the editor is closed, because closing lets the view drop
        // the editor and what was typed with it.
        emit const_cast<MultiLineDelegate*>(this)->commitData(editor);
        emit const_cast<MultiLineDelegate*>(this)->closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
      }
      if (enter) {
        // Inserting the line feed by hand gives Shift+Enter and Ctrl+Enter the same result,
        // whatever key bindings the text edit has of its own.
        static_cast<QPlainTextEdit*>(object)->insertPlainText(QStringLiteral("\n"));
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }
};

QPixmap drawnButton(int which) {
  // Painted at 16 by 16, the size buildMatchesFrame gives the two ai_button images. The background
  // stays transparent so that the panel's colour shows around the shape.
  QPixmap pix(16, 16);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  if (which == 0) {  // a folder with a magnifier: add logos
    p.setBrush(QColor(240, 200, 80));
    p.setPen(QColor(160, 120, 30));
    p.drawRect(1, 4, 12, 9);
    p.drawRect(1, 2, 5, 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1.5));
    p.drawEllipse(QPointF(10.5, 9.5), 3, 3);
    p.drawLine(QPointF(12.5, 11.5), QPointF(15, 14.5));
  } else {  // stacked windows with a cross: remove every logo
    p.setPen(Qt::white);
    p.setBrush(QColor(90, 90, 90));
    p.drawRect(4, 1, 10, 8);
    p.drawRect(1, 5, 10, 8);
    p.setPen(QPen(QColor(230, 40, 40), 2));
    p.drawLine(8, 9, 15, 15);
    p.drawLine(15, 9, 8, 15);
  }
  return pix;
}

QPixmap clearChoicePicture() {
  // The size is that of the ninth place in the icon strip, which buildEventsFrame sets to 24 by
  // 21.
  QPixmap pix(24, 21);
  pix.fill(QColor(220, 0, 0));
  QPainter p(&pix);
  p.setPen(QPen(Qt::white, 3));
  p.drawLine(7, 5, 17, 15);
  p.drawLine(17, 5, 7, 15);
  return pix;
}

// A line drawn by a style rule (such as "border-top: 1px dotted white") over a part of its
// parent; it takes no mouse input.
QWidget* decor(QWidget* parent, const QRect& where, const QString& rule) {
  auto* w = new QWidget(parent);
  w->setAttribute(Qt::WA_StyledBackground);
  // The line lies over other widgets, such as the icon choices; clicks have to pass through it to
  // reach them.
  w->setAttribute(Qt::WA_TransparentForMouseEvents);
  w->setStyleSheet(QStringLiteral("background: transparent; ") + rule);
  w->setGeometry(where);
  return w;
}

PictureBox* box(QWidget* parent, qint64 color) {
  auto* b = new PictureBox(parent);
  b->setBackColor(color);
  return b;
}

}  // namespace

frmCPStats::frmCPStats() : QWidget(MDIMain::get()->ClientArea()) {
  setObjectName(QStringLiteral("frmCPStats"));
  setAttribute(Qt::WA_StyledBackground);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, qc(Palette::PanelGrey));
  setPalette(pal);
  // An explicitly hidden child is not shown along with its parent, so the panel stays out of sight
  // until ShowPanel.
  hide();
  // buildTabs comes first because it makes the frames the other three build into. resizeEvent uses
  // widgets of every frame without null checks, so all four must have run before the panel is
  // first shown.
  buildTabs();
  buildEventsFrame();
  buildStatsFrame();
  buildMatchesFrame();
  startTextDrag = [](FlexGrid* grid, const QString& text) {
    auto* drag = new QDrag(grid);
    auto* data = new QMimeData;
    data->setText(text);
    drag->setMimeData(data);
    // An event loop of its own until the drop (the drop's handlers, timers and the phone run
    // inside it). The grid and the panel may go meanwhile (the program's end unloads every
    // panel): the drag goes with its grid and Qt's own drag guards itself against that, and
    // nothing here is used after it.
    drag->exec(Qt::CopyAction);
  };
  connect(&m_Detector, &modFGDragDrop::DragStartDetector::dragStarted, this, [this](FlexGrid* grid, int row, int) {
    QStringList cells;
    // Row number and hidden columns are left out, so a results row is dragged as the texts of
    // columns 1 to 6 and a table row as those of columns 1 to 4, with tabs between them.
    for (int c = grid->FixedCols(); c < grid->Cols(); ++c)
      if (!grid->ColHidden(c)) cells << grid->TextMatrix(row, c);
    const QString text = cells.join(QLatin1Char('\t'));
    // Started once the press is over, so that the grid's own handling has returned.
    QTimer::singleShot(0, this, [this, grid = QPointer<FlexGrid>(grid), text] {
      // A copy runs: the panel that holds startTextDrag may be gone when the drag's loop returns.
      const auto start = startTextDrag;
      if (grid && start) start(grid, text);
    });
  });
}

// ---- layout ----

void frmCPStats::buildTabs() {
  pTab = box(this, Palette::TabPurple);
  pTab->setGeometry(0, 0, 555, kTabHeight);
  for (int i = 0; i < 4; ++i) {
    // The tabs start at x 6, 141, 276 and 411 and the last ends at 546, inside the default panel
    // width of 555.
    zTab[i] = zCommand::place(pTab, QRect(6 + 135 * i, 6, 135, 33), Palette::TabPurple);
    zTab[i]->setPadding_Top(-3);
    connect(zTab[i], &zCommand::Click, this, [this, i] { zTab_Click(i); });
  }
  // Three frames serve four tabs: results and league table both live in pFrame[2], and zTab_Click
  // decides which of the two grids is shown there.
  for (int i = 0; i < 3; ++i) pFrame[i] = box(this, Palette::PanelGrey);
}

// widths and aligns need one entry per column, since both are indexed by column below. Columns
// from firstHidden on are hidden; a negative value hides none.
void frmCPStats::setupGrid(FlexGrid* grid, const std::vector<int>& widths, const std::vector<int>& aligns, int firstHidden) {
  grid->setCols(int(widths.size()));
  grid->setFixedRows(1);
  grid->setFixedCols(1);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  grid->verticalHeader()->setMinimumSectionSize(kMinRowPx);
  grid->verticalHeader()->setDefaultSectionSize(kMinRowPx);
  // Fixed mode keeps the operator from dragging row heights and column widths, while the code can
  // still set them.
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->setStyleSheet(QStringLiteral(
      "QTableWidget { background-color: #404040; color: white; gridline-color: rgb(75,75,75); border: none;"
      " selection-background-color: white; selection-color: blue; }"));
  grid->setEditable(true);
  for (int c = 0; c < int(widths.size()); ++c) {
    grid->setColWidth(c, widths[c]);
    // Hidden columns keep their text. The results and table grids store their logo paths there,
    // where the overlays and the board data pick them up.
    grid->setColHidden(c, firstHidden >= 0 && c >= firstHidden);
  }
  for (int c = 0; c < grid->Cols(); ++c) {
    grid->setTextMatrix(0, c, QString());
    grid->setCellBackColor(0, c, Palette::ButtonGrey);
    grid->setCellForeColor(0, c, Palette::White);
    if (QTableWidgetItem* it = grid->item(0, c)) it->setTextAlignment(Qt::Alignment(aligns[c]));
  }
}

// The header row and the number column in the panel's near-black, white text (the grid gives
// fixed cells its own grey whenever its size changes).
void frmCPStats::resizeRows(FlexGrid* grid, int rows) {
  grid->setRows(rows);
  // The colours are set again for the whole header and number column, not just for new rows, so
  // the cost of a call grows with the size of the grid.
  for (int c = 0; c < grid->Cols(); ++c) {
    grid->setCellBackColor(0, c, Palette::ButtonGrey);
    grid->setCellForeColor(0, c, c == 3 && grid == fgTable ? Palette::Orange : Palette::White);
  }
  for (int r = 1; r < grid->Rows(); ++r) {
    grid->setCellBackColor(r, 0, Palette::ButtonGrey);
    grid->setCellForeColor(r, 0, Palette::White);
  }
}

// Gives a row's cells their column's alignment and the fixed cell its colours.
void frmCPStats::prepareRow(FlexGrid* grid, int row) {
  // A grid that is none of the first three is taken to be the league table.
  const std::vector<int>* aligns = grid == fgEvents    ? &m_EventAligns
                                   : grid == fgStats   ? &m_StatsAligns
                                   : grid == fgResults ? &m_ResultAligns
                                                       : &m_TableAligns;
  for (int c = 0; c < grid->Cols(); ++c) {
    // Alignment belongs to the cell's item, so an empty text is set first where there is none; the
    // test after it copes with a cell that still has no item.
    if (!grid->item(row, c)) grid->setTextMatrix(row, c, QString());
    if (QTableWidgetItem* it = grid->item(row, c)) it->setTextAlignment(Qt::Alignment((*aligns)[c]));
  }
  grid->setCellBackColor(row, 0, Palette::ButtonGrey);
  grid->setCellForeColor(row, 0, Palette::White);
}

void frmCPStats::buildEventsFrame() {
  fgEvents = new FlexGrid(pFrame[0]);
  fgEvents->setObjectName(QStringLiteral("fgEvents"));
  m_EventAligns = {kCentre, kRight, kCentre, kCentre, kCentre, kLeft, kLeft, kLeft, kLeft, kLeft};
  resizeRows(fgEvents, 1);
  // The visible widths add up to 8055 twips, which is 537 pixels at 15 twips to the pixel, just
  // inside the 539 the grid gets at a panel width of 555. The icon column's 525 equals
  // kEventRowTwips, so the icon cell is a square of 35 pixels.
  setupGrid(fgEvents, {420, 2700, 855, 525, 855, 2700, 960, 960, 960, 960}, m_EventAligns, 6);
  // A view does not take ownership of its delegates, so the grid is made their parent and they go
  // with it.
  fgEvents->setItemDelegateForColumn(3, new CentredPictureDelegate(fgEvents));
  for (int c : {1, 5}) fgEvents->setItemDelegateForColumn(c, new MultiLineDelegate(fgEvents));
  connect(fgEvents, &FlexGrid::AfterRowColChange, this, &frmCPStats::fgEvents_AfterRowColChange);
  // Nothing can be typed into the icon column. Its value is the code in the cell data, which the
  // choice strip sets through ai_events_Click.
  connect(fgEvents, &FlexGrid::BeforeEdit, this, [](int, int col, bool& cancel) {
    if (col == 3) cancel = true;
  });
  connect(fgEvents, &FlexGrid::AfterEdit, this, [this](int, int) { saveListsNow(); });
  connect(fgEvents, &FlexGrid::AfterMoveRow, this, [this](int, int) { saveListsNow(); });
  // Button and strip were placed for one row's position on the viewport. Once the rows move they
  // would point at another row, so they are hidden until a cell is chosen again.
  connect(fgEvents, &FlexGrid::AfterScroll, this, [this] {
    cmd_event_img->hide();
    pic_events_img->hide();
  });

  const QString img = platform::programPath(QStringLiteral("kx_common/html/img/"));
  for (int k = 0; k < 8; ++k) {
    // These eight images are never laid out for viewing. They hold the loaded pictures that
    // setEventIcon puts into cells and that the choice strip below shows.
    img_events[k] = new ImageControl(this);
    img_events[k]->LoadImage(img + QLatin1String(kIconFiles[k]));
    img_events[k]->hide();
  }

  // Being a child of the viewport, the button can take a cell's visualRect as its geometry without
  // any conversion.
  cmd_event_img = zCommand::place(fgEvents->viewport(), QRect(0, 0, 35, 35), Palette::Blue);
  cmd_event_img->setColor(Palette::Cyan);
  cmd_event_img->setText(QStringLiteral("..."));
  cmd_event_img->hide();
  connect(cmd_event_img, &zCommand::Click, this, &frmCPStats::cmd_event_img_Click);

  pic_events_img = box(fgEvents->viewport(), Palette::ButtonGrey);
  pic_events_img->setGeometry(0, 0, 313, 33);
  decor(pic_events_img, QRect(0, 0, 313, 33), QStringLiteral("border: 1px solid black;"));
  pic_events_img->hide();
  // The strip lies over other rows of the grid: a press on it (an icon or the space between)
  // must not reach the grid beneath, which would make that row current and close the strip.
  pic_events_img->setAttribute(Qt::WA_NoMousePropagation);
  // Eight icon choices and, beyond the divider at x 272, the clear choice: the eighth icon ends at
  // 263 and the clear picture begins at 280.
  const int xs[9] = {8, 41, 75, 108, 141, 175, 208, 241, 280};
  for (int k = 0; k < 9; ++k) {
    ai_events[k] = new ImageControl(pic_events_img);
    if (k < 4)
      ai_events[k]->setGeometry(xs[k], 5, 22, 22);
    else if (k < 8)
      ai_events[k]->setGeometry(xs[k], 1, 22, 30);
    else
      ai_events[k]->setGeometry(xs[k], 5, 24, 21);
    // The place in the strip is the icon code itself. Place 8 is the clear choice, and
    // setEventIcon takes 8 as no icon.
    ai_events[k]->setPicture(k < 8 ? img_events[k]->Picture() : clearChoicePicture());
    ai_events[k]->setCursor(Qt::PointingHandCursor);
    connect(ai_events[k], &ImageControl::Click, this, [this, k] { ai_events_Click(k); });
  }
  box(pic_events_img, 0)->setGeometry(272, 4, 1, 25);

  pBottom = box(pFrame[0], Palette::PanelGrey);
  box(pBottom, Palette::ButtonGrey)->setGeometry(0, 0, 4000, 1);
  pBottom->resize(555, kBarHeight);
  const int x[5] = {8, 112, 208, 320, 434}, w[5] = {98, 90, 106, 107, 114};
  const qint64 face[5] = {Palette::Cyan, 0, 0, 0, 0}, text[5] = {Palette::Blue, Palette::Green, Palette::Red, Palette::Orange, Palette::Red};
  for (int i = 0; i < 5; ++i) {
    zCmd[i] = zCommand::place(pBottom, QRect(x[i], 8, w[i], 25), face[i]);
    zCmd[i]->setColor(text[i]);
    // The Tag carries the armed state of the two-click buttons, which isArmed reads; "0" means not
    // armed.
    zCmd[i]->Tag = QStringLiteral("0");
    if (i == 0) zCmd[i]->setPadding_Top(-1);
    connect(zCmd[i], &zCommand::Click, this, [this, i] { zCmd_Click(i); });
  }
}

void frmCPStats::buildStatsFrame() {
  fgStats = new FlexGrid(pFrame[1]);
  fgStats->setObjectName(QStringLiteral("fgStats"));
  m_StatsAligns = {kCentre, kRight, kCentre, kLeft, kLeft, kLeft, kLeft, kLeft};
  resizeRows(fgStats, 1);
  // The four visible widths add up to 8055 twips as in the events grid, so both grids fill the
  // same frame. Columns 4 to 7 are hidden but still written out by SaveEvents.
  setupGrid(fgStats, {420, 1995, 3645, 1995, 960, 960, 960, 960}, m_StatsAligns, 4);
  connect(fgStats, &FlexGrid::AfterRowColChange, this, &frmCPStats::fgStats_AfterRowColChange);
  connect(fgStats, &FlexGrid::AfterEdit, this, [this](int, int) { saveListsNow(); });
  connect(fgStats, &FlexGrid::AfterMoveRow, this, [this](int, int) { saveListsNow(); });

  pBottom_1 = box(pFrame[1], Palette::PanelGrey);
  box(pBottom_1, Palette::ButtonGrey)->setGeometry(0, 0, 4000, 1);
  pBottom_1->resize(555, kBarHeight);
  const int x[3] = {8, 112, 208}, w[3] = {98, 90, 106};
  const qint64 face[3] = {Palette::Cyan, 0, 0}, text[3] = {Palette::Blue, Palette::Green, Palette::Red};
  for (int i = 0; i < 3; ++i) {
    zSts[i] = zCommand::place(pBottom_1, QRect(x[i], 8, w[i], 25), face[i]);
    zSts[i]->setColor(text[i]);
    zSts[i]->Tag = QStringLiteral("0");
    if (i == 0) zSts[i]->setPadding_Top(-1);
    connect(zSts[i], &zCommand::Click, this, [this, i] { zSts_Click(i); });
  }
}

void frmCPStats::buildMatchesFrame() {
  QWidget* frame = pFrame[2];
  fgResults = new FlexGrid(frame);
  fgResults->setObjectName(QStringLiteral("fgResults"));
  m_ResultAligns = {kCentre, kCentre, kCentre, kRight, kCentre, kLeft, kCentre, kLeft, kLeft, kLeft, kLeft};
  // Columns 2 and 6 are the narrow logo cells of home and guest; the paths behind them lie in the
  // hidden columns 7 and 8. overlayCell holds the same mapping, so a change of columns has to be
  // made in both places.
  setupGrid(fgResults, {420, 600, 405, 1995, 1050, 1995, 405, 960, 960, 900, 960}, m_ResultAligns, 7);
  const char* const resultHeads[] = {"", "Type", "...", "Home", "Score", "Guest", "...", "L1", "L2", "id", "is edit"};
  for (int c = 0; c < StatsLists::kResultCols; ++c) fgResults->setTextMatrix(0, c, QLatin1String(resultHeads[c]));

  fgTable = new FlexGrid(frame);
  fgTable->setObjectName(QStringLiteral("fgTable"));
  m_TableAligns = {kCentre, kCentre, kLeft, kCentre, kCentre, kLeft, kLeft, kLeft, kLeft};
  // The team logo is shown over column 1 and its path lies in the hidden column 5, as overlayCell
  // has it.
  setupGrid(fgTable, {420, 600, 1995, 1050, 1050, 960, 960, 900, 960}, m_TableAligns, 5);
  const char* const tableHeads[] = {"#", "...", "Team", "Game", "Pts", "L1", "L2", "id", "is edit"};
  for (int c = 0; c < StatsLists::kTableCols; ++c) fgTable->setTextMatrix(0, c, QLatin1String(tableHeads[c]));

  for (FlexGrid* grid : {fgResults, fgTable}) {
    // Both grids get 24 data rows below the header once, and their row count is not changed
    // afterwards. The overlays are counted from the same constant.
    resizeRows(grid, StatsLists::kDataRows + 1);
    for (int r = 1; r <= StatsLists::kDataRows; ++r) {
      prepareRow(grid, r);
      grid->setTextMatrix(r, 0, QString::number(r));
      for (int c = 1; c < grid->Cols(); ++c) grid->setCellBackColor(r, c, Palette::PanelGrey);
    }
    grid->hide();
    grid->installEventFilter(this);
    // A press on the header or outside the rows is cancelled before the grid acts on it. The
    // header click that copies the played count depends on the selected row still being the
    // current one.
    connect(grid, &FlexGrid::BeforeMouseDown, this, [this, grid](int button, int shift, int, int, bool& cancel) {
      if (grid->MouseRow() < 1) {
        cancel = true;
        return;
      }
      if (m_Detector.DetectDragStart(grid, button, shift, 5)) cancel = true;
    });
    connect(grid, &FlexGrid::AfterRowColChange, this, [this, grid](int, int, int newRow, int newCol) {
      placeCellFrame(grid, newRow, newCol);
      if (grid == fgTable) updatePlayedTip();
    });
    // The overlays are separate widgets that the grid knows nothing of, so each scroll has to lay
    // them out again.
    connect(grid, &FlexGrid::AfterScroll, this, [this, grid] { placeOverlays(grid, Placing::Scrolled); });
    std::array<QWidget*, 4>& bars = grid == fgResults ? pFrResults : pFrTable;
    for (QWidget*& bar : bars) {
      // Four thin bars form the frame around the current cell. placeCellFrame moves them, and each
      // grid has its own set.
      bar = new QWidget(grid->viewport());
      bar->setAutoFillBackground(true);
      QPalette pal = bar->palette();
      pal.setColor(QPalette::Window, qc(210));
      bar->setPalette(pal);
      bar->hide();
    }
  }
  connect(fgResults, &FlexGrid::AfterEdit, this, &frmCPStats::fgResults_AfterEdit);
  connect(fgTable, &FlexGrid::AfterEdit, this, &frmCPStats::fgTable_AfterEdit);
  // The overlays belong to row positions and do not travel with a moved row. The hidden path
  // columns do, so the pictures are loaded again from them.
  connect(fgResults, &FlexGrid::AfterMoveRow, this, [this](int, int) { RefreshResultsOverlays(); });
  connect(fgTable, &FlexGrid::AfterMoveRow, this, [this](int, int) { RefreshTableOverlays(); });
  connect(fgTable, &FlexGrid::Click, this, &frmCPStats::fgTable_Click);
  // The played header shows a hand: a click there copies the played count. The header row is
  // drawn by the grid's own view of its fixed rows; the data rows keep the arrow.
  for (QTableView* header : fgTable->findChildren<QTableView*>(Qt::FindDirectChildrenOnly)) {
    m_TableHeader = header->viewport();
    m_TableHeader->setMouseTracking(true);
    m_TableHeader->installEventFilter(this);
  }
  // Without tracking, Qt reports mouse moves only while a button is held, and the hand cursor
  // could not be taken back over the data rows.
  fgTable->viewport()->setMouseTracking(true);
  fgTable->viewport()->installEventFilter(this);

  // The templates of the overlays, far out of sight.
  for (FlexGrid* grid : {fgResults, fgTable}) {
    auto* b = new QWidget(grid->viewport());
    b->setGeometry(0, -700, 27, 27);
    b->hide();
    auto* image = new ImageControl(b);
    // The templates fill slot 0 of both vectors, so that overlay numbers start at 1 and
    // overlayCell can compute the row from them.
    overlayBoxes(grid).push_back(b);
    overlayImages(grid).push_back(image);
  }

  pLogos = box(frame, Palette::PanelGrey);
  decor(pLogos, QRect(0, 0, 8000, 1), QStringLiteral("border-top: 1px dotted white;"));
  pLogos->resize(124, kStripHeight);
  // The template has to stay in slot 0 for as long as the panel lives: ResizeScroll reads the last
  // element and the event filter searches from the second one, so the vector must not become
  // empty.
  ai_tl.push_back(new ImageControl(pLogos));  // the template
  ai_tl[0]->setGeometry(34, 6, 26, 26);
  ai_tl[0]->hide();
  // The box with the two buttons lies on the strip itself. When the strip scrolls, it is moved the
  // opposite way and so stays at the panel's left edge.
  pIL = box(pLogos, Palette::PanelGrey);
  pIL->setGeometry(0, 0, 57, kStripHeight);
  decor(pIL, QRect(56, 0, 1, kStripHeight), QStringLiteral("border-left: 1px dotted white;"));
  const QPoint at[2] = {{7, 12}, {32, 11}};
  for (int i = 0; i < 2; ++i) {
    ai_button[i] = new ImageControl(pIL);
    ai_button[i]->setGeometry(at[i].x(), at[i].y(), 16, 16);
    ai_button[i]->setPicture(drawnButton(i));
    ai_button[i]->setCursor(Qt::PointingHandCursor);
    connect(ai_button[i], &ImageControl::Click, this, [this, i] { ai_button_Click(i); });
  }
  pScroll = box(frame, Palette::White);
  pScroll->setCursor(Qt::SizeHorCursor);
  // The strip of logos scrolls by its thumb, left to right in either direction of the panels.
  platform::keepPlace(pLogos);
  pLogos->setLayoutDirection(Qt::LeftToRight);
  platform::keepPlace(pScroll);
  pScroll->resize(555, kThumbHeight);
  // The thumb has no behaviour of its own; eventFilter turns presses and moves on it into
  // scrolling of the strip.
  pScroll->installEventFilter(this);

  pBottom_2 = box(frame, Palette::PanelGrey);
  box(pBottom_2, Palette::ButtonGrey)->setGeometry(0, 0, 4000, 1);
  pBottom_2->resize(555, kBarHeight);
  const int x[5] = {8, 112, 208, 328, 434}, w[5] = {98, 90, 114, 100, 90};
  const qint64 face[5] = {Palette::Cyan, 0, 0, 0, Palette::Green}, text[5] = {Palette::Blue, Palette::Green, Palette::Red, Palette::Orange, 0};
  for (int i = 0; i < 5; ++i) {
    zMtc[i] = zCommand::place(pBottom_2, QRect(x[i], 8, w[i], 25), face[i]);
    zMtc[i]->setColor(text[i]);
    zMtc[i]->Tag = QStringLiteral("0");
    if (i == 0) zMtc[i]->setPadding_Top(-1);
    connect(zMtc[i], &zCommand::Click, this, [this, i] { zMtc_Click(i); });
  }
}

void frmCPStats::resizeEvent(QResizeEvent*) {
  const int w = width(), h = height();
  // With a panel of 555 by 420 each frame is 383 high, the button bar starts at 349 and the events
  // grid becomes 539 by 333. The qMax calls keep sizes from going negative in a very small panel.
  for (PictureBox* frame : pFrame) frame->setGeometry(0, kTabHeight, w, qMax(0, h - kTabHeight));
  const int fh = pFrame[0]->height();
  pBottom->setGeometry(0, fh - kBarHeight, w, kBarHeight);
  pBottom_1->setGeometry(0, fh - kBarHeight, w, kBarHeight);
  fgEvents->setGeometry(8, 8, qMax(0, w - 16), qMax(0, fh - kBarHeight - 16));
  fgStats->setGeometry(8, 8, qMax(0, w - 16), qMax(0, fh - kBarHeight - 16));
  pTab->resize(w, kTabHeight);
  layoutFrame2();
}

void frmCPStats::layoutFrame2() {
  QWidget* frame = pFrame[2];
  const int w = frame->width(), h = frame->height();
  // The parts are stacked from the bottom up, each placed from the one below. In a frame 383 high
  // the bar starts at 349, the thumb at 340, the strip at 300, and the grids are 298 high.
  pBottom_2->setGeometry(0, h - kBarHeight, w, kBarHeight);
  pScroll->setGeometry(0, pBottom_2->y() - kThumbHeight, w, kThumbHeight);
  pLogos->setGeometry(0, pScroll->y() - kStripHeight, w, kStripHeight);
  for (FlexGrid* grid : {fgResults, fgTable}) {
    grid->setGeometry(0, 0, w, qMax(0, pLogos->y() - 2));
    placeOverlays(grid, Placing::Resized);
  }
  // Thumb and strip were just set to the full width at x 0, so this call must come last to give
  // them their real widths again. A resize thereby also scrolls the strip back to its start.
  ResizeScroll();
}

// ---- load, unload, captions ----

void frmCPStats::Form_Load() {
  if (QWidget* area = parentWidget()) setGeometry(0, 0, area->width(), area->height());
  // If the client area has no usable size yet, the panel falls back to the size its fixed button
  // positions were made for.
  if (width() < 100 || height() < 100) resize(555, 420);
  LoadFormDefaults();
  // Only the events and statistics lists are loaded at the start. Results and table are read when
  // their tabs are chosen, so until then their grids hold empty rows.
  zTab_Click(0);
  LoadEvents();
  LoadStats();
}

void frmCPStats::Form_Unload() {
  // A drag still being detected is dropped first. Open cells are then committed so that the text
  // being typed gets into the last save of the events and statistics lists; results and table are
  // not saved here.
  m_Detector.cancel();
  commitOpenEdits();
  reportIfFailed(SaveEvents(), QString());
}

void frmCPStats::ShowPanel() {
  show();
  raise();
  activateWindow();
  setFocus();
}

void frmCPStats::LoadFormDefaults() {
  modFonts::ApplyFormFont(this);
  QFont small = font();
  // A font set by pixel size reports a point size of -1, so the test leaves it alone, and a tiny
  // font is not brought down to zero or below.
  if (small.pointSizeF() > 2) small.setPointSizeF(small.pointSizeF() - 2);
  for (FlexGrid* grid : {fgEvents, fgStats, fgResults, fgTable}) grid->setFont(small);
  const char* const tabs[] = {"EVENTS", "STATS", "RESULTS", "TABLE"};
  for (int i = 0; i < 4; ++i) LangCaption::setText(zTab[i], {tabs[i]});
  const char* const cmds[] = {"SHOW", "Add Row", "Delete Row", "Clear Cell", "Clear Table"};
  for (int i = 0; i < 5; ++i) LangCaption::setText(zCmd[i], {cmds[i]});
  for (int i = 0; i < 3; ++i) LangCaption::setText(zSts[i], {cmds[i]});
  const char* const mtcs[] = {"SHOW", "GOAL", "Clear Table", "Clear Row", "SAVE"};
  for (int i = 0; i < 5; ++i) LangCaption::setText(zMtc[i], {mtcs[i]});
  const std::pair<int, const char*> events[] = {{1, "Description"}, {2, "Min"}, {4, "Min"}, {5, "Description"}};
  for (const auto& [c, key] : events) LangCaption::setCell(fgEvents, 0, c, {key});
  const std::pair<int, const char*> stats[] = {{1, "HOME"}, {2, "STATS"}, {3, "VISITOR"}};
  for (const auto& [c, key] : stats) LangCaption::setCell(fgStats, 0, c, {key});
  const std::pair<int, const char*> results[] = {{1, "Type"}, {3, "HOME"}, {4, "RESULTS"}, {5, "VISITOR"}};
  for (const auto& [c, key] : results) LangCaption::setCell(fgResults, 0, c, {key});
  const std::pair<int, const char*> table[] = {{2, "Team"}, {3, "Played"}, {4, "Point"}};
  for (const auto& [c, key] : table) LangCaption::setCell(fgTable, 0, c, {key});
  // The played header is the one that can be clicked to copy a count, and its orange marks it.
  // resizeRows makes the same exception for this cell.
  fgTable->setCellForeColor(0, 3, Palette::Orange);
}


// ---- tabs ----

void frmCPStats::zTab_Click(int Index) {
  if (Index < 0 || Index > 3) return;
  commitOpenEdits();
  // Results and table share the Clear Table button. If it stayed armed across a change of tab, a
  // single click would clear the other grid.
  disarmTwoClick(zMtc[2]);
  for (zCommand* tab : zTab) tab->setBackColor(Palette::TabPurple);
  for (PictureBox* frame : pFrame) frame->hide();
  zTab[Index]->setBackColor(Palette::PanelGrey);
  // Indices 2 and 3 both show the third frame; the branches below choose the grid within it.
  pFrame[qMin(Index, 2)]->show();
  if (Index == 2) {
    zMtc[1]->show();
    for (QWidget* b : pLp) b->hide();
    fgTable->hide();
    fgResults->show();
    // A comma list such as "png,jpg" becomes "*.png;*.jpg", the form the file dialog takes.
    LogoFileFilter = QStringLiteral("*.") + QString(modMain::FileTypeImage).replace(QLatin1Char(','), QStringLiteral(";*."));
    // The overlays have to exist before LoadMatches runs, because it and RefreshResultsOverlays
    // pass over any overlay number that has no widget yet.
    createOverlays(fgResults);
    for (size_t k = 1; k < pLg.size(); ++k) pLg[k]->show();
    placeOverlays(fgResults, Placing::TabSelected);
    // Each choice of the tab reads the file again, and its rows replace what the grid held in
    // them, edits not yet written with SAVE included.
    LoadMatches();
  } else if (Index == 3) {
    zMtc[1]->hide();
    for (QWidget* b : pLg) b->hide();
    fgResults->hide();
    fgTable->show();
    createOverlays(fgTable);
    for (size_t k = 1; k < pLp.size(); ++k) pLp[k]->show();
    placeOverlays(fgTable, Placing::TabSelected);
    LoadTable();
  }
}

// ---- two-click buttons ----

void frmCPStats::armTwoClick(zCommand* button) {
  // The first click on such a button only arms it and the second does the work. Moving to another
  // cell disarms the delete buttons of the events and statistics frames.
  button->setColor(Palette::White);
  button->setBackColor(Palette::TabRed);  // white does not read on the brighter red
  button->Tag = QStringLiteral("1");
}

void frmCPStats::disarmTwoClick(zCommand* button) {
  button->setColor(Palette::Red);
  button->setBackColor(0);
  button->Tag = QStringLiteral("0");
}

bool frmCPStats::isArmed(const zCommand* button) { return vb::Val(button->Tag) != 0; }

// The panel's buttons take no focus: a cell still being typed into is ended first, keeping
// what was typed, so that the button acts on it (and the list file gets it).
void frmCPStats::commitOpenEdits() {
  for (FlexGrid* grid : {fgEvents, fgStats, fgResults, fgTable}) {
    if (!grid->Editing()) continue;
    // For an index being edited, indexWidget returns the open editor. Sending the delegate's own
    // signals ends the edit the way the view itself would, so the text reaches the model.
    QWidget* editor = grid->indexWidget(grid->currentIndex());
    QAbstractItemDelegate* delegate = grid->itemDelegateForIndex(grid->currentIndex());
    if (!editor || !delegate) continue;
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

// ---- events and statistics ----

void frmCPStats::showListBoard(const QString& kind) {
  if (subsystem::provided<IInfo>()) {
    IInfo& hub = subsystem::get<IInfo>();
    // The kind is compared as text and any other value shows the league table, so callers must
    // spell the first three exactly.
    if (kind == QLatin1String("Events")) hub.ShowMatchEvents();
    else if (kind == QLatin1String("Stats")) hub.ShowMatchStats();
    else if (kind == QLatin1String("Results")) hub.ShowWeekResults();
    else hub.ShowTable();
  } else {
    // Until the INFO hub is there, the board starts without a background.
    if (frmBoardHTML::isLoaded() && frmBoardHTML::get().boardType() != kind) frmBoardHTML::unload();
    frmBoardHTML::get().StartForm(kind, QStringLiteral("H"), QString(), QStringLiteral("*"));
  }
  // The board may have taken activation when it opened; the panel takes it back so that the
  // operator can go on typing.
  activateWindow();
  setFocus();
}

void frmCPStats::appendEventRow() {
  // The row count before growing is also the index of the new last row: with a header and two
  // events Rows() is 3 and the new event becomes row 3. Saving is left to the caller.
  const int row = fgEvents->Rows();
  resizeRows(fgEvents, row + 1);
  prepareRow(fgEvents, row);
  fgEvents->setRowHeightTwips(row, kEventRowTwips);
}

// The icon is kept twice: the code in the cell data for saving and for the boards, the picture for
// the eye. A code outside 0 to 7 is stored as 8, which SaveEvents writes as an empty field.
void frmCPStats::setEventIcon(int row, int code) {
  if (row < 1 || row >= fgEvents->Rows()) return;
  if (code >= 0 && code <= 7) {
    fgEvents->setCellData(row, 3, code);
    fgEvents->setCellPicture(row, 3, img_events[code]->Picture());
  } else {
    fgEvents->setCellData(row, 3, 8);
    fgEvents->setCellPicture(row, 3, QPixmap());
  }
  fgEvents->setTextMatrix(row, 3, QString());
}

void frmCPStats::zCmd_Click(int Index) {
  commitOpenEdits();
  switch (Index) {
    case 0:
      saveListsNow();
      showListBoard(QStringLiteral("Events"));
      break;
    case 1: {
      // The current cell stays where it was.
      const int row = fgEvents->Row(), col = fgEvents->Col();
      // Adding the row and setting the current cell again must not run the cell-change handler,
      // which would hide the icon button.
      const QSignalBlocker block(fgEvents);
      appendEventRow();
      if (row >= 0) fgEvents->setCurrentCell(row, col);
      saveListsNow();
      break;
    }
    case 2:
      // The first click arms only when a data row is selected. The second disarms before it checks
      // the row again, so the button is back to normal even when there is nothing to delete.
      if (!isArmed(zCmd[2])) {
        if (fgEvents->Row() >= 1) armTwoClick(zCmd[2]);
      } else {
        disarmTwoClick(zCmd[2]);
        if (fgEvents->Rows() > 1 && fgEvents->Row() >= 1) {
          fgEvents->RemoveItem(fgEvents->Row());
          saveListsNow();
        }
      }
      break;
    case 3: {
      const int row = fgEvents->Row(), col = fgEvents->Col();
      if (row < 1 || col < 1) break;
      fgEvents->setTextMatrix(row, col, QString());
      fgEvents->setCellPicture(row, col, QPixmap());
      // The value 8 stands for no icon. It is written in whatever column was cleared, but only the
      // data of column 3 is read back.
      fgEvents->setCellData(row, col, 8);
      saveListsNow();
      break;
    }
    case 4: {
      // The question box lets the event loop run, and the panel may be destroyed meanwhile. The
      // pointer is tested before a member is touched.
      QPointer<frmCPStats> self(this);
      frmGuard::ShowForm(modDatabase::LangText(QStringLiteral("Msg_All_Events_Delete")), 210, 255, 1, false);
      if (self && modMain::GuardAnswer) {
        // Shrinking to one row leaves just the header. The button and the strip belonged to a row
        // that is now gone, so they are hidden too.
        resizeRows(fgEvents, 1);
        cmd_event_img->hide();
        pic_events_img->hide();
        disarmTwoClick(zCmd[2]);
        saveListsNow();
      }
      break;
    }
    default: break;
  }
}

void frmCPStats::zSts_Click(int Index) {
  commitOpenEdits();
  switch (Index) {
    case 0:
      saveListsNow();
      showListBoard(QStringLiteral("Stats"));
      break;
    case 1: {
      const int row = fgStats->Row(), col = fgStats->Col();
      // As with events, the new row must not change the current cell or set off the handlers. The
      // block lasts until the case ends, past the save.
      const QSignalBlocker block(fgStats);
      resizeRows(fgStats, fgStats->Rows() + 1);
      prepareRow(fgStats, fgStats->Rows() - 1);
      if (row >= 0) fgStats->setCurrentCell(row, col);
      saveListsNow();
      break;
    }
    case 2:
      if (!isArmed(zSts[2])) {
        if (fgStats->Row() >= 1) armTwoClick(zSts[2]);
      } else {
        disarmTwoClick(zSts[2]);
        if (fgStats->Rows() > 1 && fgStats->Row() >= 1) {
          fgStats->RemoveItem(fgStats->Row());
          saveListsNow();
        }
      }
      break;
    default: break;
  }
}

void frmCPStats::fgStats_AfterRowColChange(int, int, int, int) { disarmTwoClick(zSts[2]); }

// The cell change closes an open icon strip and disarms Delete Row, so the second click cannot hit
// a row other than the one it was armed for. The "..." button then appears only on an icon cell of
// a data row.
void frmCPStats::fgEvents_AfterRowColChange(int, int, int newRow, int newCol) {
  pic_events_img->hide();
  disarmTwoClick(zCmd[2]);
  if (newRow <= 0 || newCol != 3) {
    cmd_event_img->hide();
    return;
  }
  const QRect cell = fgEvents->visualRect(fgEvents->model()->index(newRow, 3));
  cmd_event_img->setGeometry(cell);
  cmd_event_img->show();
  cmd_event_img->raise();
}

void frmCPStats::cmd_event_img_Click() {
  const QRect b = cmd_event_img->geometry();
  // QRect::bottom is the last row of pixels inside the rectangle, hence the 1. In a viewport 333
  // high, a button at 280 that is 35 high puts the strip at 315; its 33 pixels would end at 348,
  // so it opens above, at 247.
  int top = b.bottom() + 1;
  if (top + pic_events_img->height() > fgEvents->viewport()->height()) top = b.top() - pic_events_img->height();
  pic_events_img->move(b.left() + b.width() / 2 - pic_events_img->width() / 2, top);
  pic_events_img->show();
  pic_events_img->raise();
}

void frmCPStats::ai_events_Click(int Index) {
  const int row = fgEvents->Row();
  if (row < 1 || Index < 0 || Index > 8) return;
  setEventIcon(row, Index);
  saveListsNow();
}

// Reads one list and tells through kept whether its file could not be taken in. SaveEvents then
// refuses to replace that file with an empty list. A file over the limit gives no rows at all and
// a warning, rather than its first rows.
QList<QStringList> frmCPStats::readList(const QString& path,
                                        QList<QStringList> (*read)(const QString&, int, bool*), bool* kept) {
  bool tooLong = false;
  QList<QStringList> rows = read(path, StatsLists::kMaxListRows, &tooLong);
  *kept = tooLong || GridRowFile::Unreadable(path);
  if (!tooLong) return rows;
  Notice::tell(modDatabase::LangMessage("Msg_List_Too_Long",
                                         "The list file @ holds more than $ rows, more than this list can show. It was "
                                         "not loaded and is left as it is until the list is saved.",
                                         path, QString::number(StatsLists::kMaxListRows)),
               modDatabase::LangMessage("Title_Error", "/* Error */"),
               Notice::Look::Warning);
  return {};
}

// Each list takes all its rows at once: a grid grown row by row is restyled whole every time.
void frmCPStats::LoadEvents() {
  // Filling the cells must not look like editing: an AfterEdit during the load would write a
  // half-filled list back to the file.
  const QSignalBlocker block(fgEvents);
  const QList<QStringList> rows = readList(StatsLists::EventsPath(), &StatsLists::ReadEvents, &m_EventsKept);
  resizeRows(fgEvents, 1 + int(rows.size()));
  for (int row = 1; row <= int(rows.size()); ++row) {
    const QStringList& cells = rows[row - 1];
    prepareRow(fgEvents, row);
    fgEvents->setRowHeightTwips(row, kEventRowTwips);
    for (int c : {0, 1, 2, 4, 5}) fgEvents->setTextMatrix(row, c, cells[c]);
    // The code is not put in the cell as text. A row without an icon gets no cell data at all,
    // which SaveEvents also writes as an empty field.
    const int code = StatsLists::IconCodeOfField(cells[3]);
    if (code >= 0) setEventIcon(row, code);
  }
  cmd_event_img->hide();
  pic_events_img->hide();
}

void frmCPStats::LoadStats() {
  const QSignalBlocker block(fgStats);
  const QList<QStringList> rows = readList(StatsLists::StatsPath(), &StatsLists::ReadStats, &m_StatsKept);
  resizeRows(fgStats, 1 + int(rows.size()));
  for (int row = 1; row <= int(rows.size()); ++row) {
    prepareRow(fgStats, row);
    // Only the first four columns come back from the file; the hidden ones stay empty after a
    // load.
    for (int c = 0; c < 4; ++c) fgStats->setTextMatrix(row, c, rows[row - 1][c]);
  }
}

// Writes the events and the statistics in one call whichever of them changed, and tries the second
// file even when the first failed. The result is true only if neither write failed; a file
// deliberately left alone counts as no failure.
bool frmCPStats::SaveEvents() {
  QList<QStringList> events;
  for (int r = 1; r < fgEvents->Rows(); ++r) {
    QStringList cells;
    for (int c = 0; c < StatsLists::kEventCols; ++c) {
      if (c == 3) {
        // Missing data fails the conversion and a cleared icon gives 8, so both end as an empty
        // field; only 0 to 7 are written as digits.
        bool ok = false;
        const int code = fgEvents->CellData(r, 3).toInt(&ok);
        cells << (ok && code >= 0 && code <= 7 ? QString::number(code) : QString());
      } else {
        cells << fgEvents->TextMatrix(r, c);
      }
    }
    events << cells;
  }
  QList<QStringList> stats;
  for (int r = 1; r < fgStats->Rows(); ++r) {
    QStringList cells;
    for (int c = 0; c < StatsLists::kStatsCols; ++c) cells << fgStats->TextMatrix(r, c);
    stats << cells;
  }
  // A file that was not loaded stays as it is until its list has rows again.
  const bool eventsOk = (m_EventsKept && events.isEmpty()) || StatsLists::WriteEvents(StatsLists::EventsPath(), events);
  // The error text is taken at once, since the write of the statistics may put its own in its
  // place. If the events failed, it is set again below so that the report names that cause.
  const QString eventsError = Err::description();
  const bool statsOk = (m_StatsKept && stats.isEmpty()) || StatsLists::WriteStats(StatsLists::StatsPath(), stats);
  // Once a list with rows has been written, the file is this panel's own again, and emptying the
  // list later empties the file too. Until then an over-long file survives every save of an empty
  // list, and the first save with a row replaces it.
  if (eventsOk && !events.isEmpty()) m_EventsKept = false;
  if (statsOk && !stats.isEmpty()) m_StatsKept = false;
  if (!eventsOk) Err::set(75, eventsError);
  // The names are gathered anew on each save; reportIfFailed shows them when it was not given a
  // file of its own.
  m_UnsavedLists.clear();
  if (!eventsOk) m_UnsavedLists << QDir::toNativeSeparators(StatsLists::EventsPath());
  if (!statsOk) m_UnsavedLists << QDir::toNativeSeparators(StatsLists::StatsPath());
  return eventsOk && statsOk;
}

void frmCPStats::saveListsNow() { reportIfFailed(SaveEvents(), QString()); }

// Reports a failed save; the old file stays as it was. The lists saved as they change report
// once until a save succeeds again; a SAVE of the operator's (a file named) reports every time.
bool frmCPStats::reportIfFailed(bool ok, const QString& file) {
  if (ok) {
    // Only a successful save of the events and statistics ends the silence. A successful SAVE of
    // results or table says nothing about those two files.
    if (file.isEmpty()) m_SaveFailed = false;
    return true;
  }
  if (!file.isEmpty() || !m_SaveFailed) {
    if (file.isEmpty()) m_SaveFailed = true;
    GridRowFile::TellNotSaved(file.isEmpty() ? m_UnsavedLists.join(u'\n') : QDir::toNativeSeparators(file));
  }
  return false;
}

// Returns false and leaves the record alone when the grid holds only its header or the pointer is
// null. The icon code is -1 for a row that never had an icon, but 8 for one whose icon was
// cleared.
bool frmCPStats::LastMatchEvent(MatchEvent* row) const {
  const int r = fgEvents->Rows() - 1;
  if (r < 1 || !row) return false;
  row->homeText = fgEvents->TextMatrix(r, 1);
  row->homeMinute = fgEvents->TextMatrix(r, 2);
  bool ok = false;
  const int code = fgEvents->CellData(r, 3).toInt(&ok);
  row->iconCode = ok ? code : -1;
  row->guestMinute = fgEvents->TextMatrix(r, 4);
  row->guestText = fgEvents->TextMatrix(r, 5);
  return true;
}

// Appends the event and saves at once. The return value tells whether the files were written; the
// row stays in the grid even when they were not.
bool frmCPStats::AddMatchEvent(const MatchEvent& event) {
  const int current = fgEvents->Row(), col = fgEvents->Col();
  {
    // The block covers just the filling of the row and ends with the inner braces. The operator's
    // current cell is put back, so an event added from elsewhere does not disturb the work in the
    // grid.
    const QSignalBlocker block(fgEvents);
    appendEventRow();
    const int row = fgEvents->Rows() - 1;
    if (event.iconCode >= 0) setEventIcon(row, event.iconCode);
    fgEvents->setTextMatrix(row, 1, event.homeText);
    fgEvents->setTextMatrix(row, 2, event.homeMinute);
    fgEvents->setTextMatrix(row, 4, event.guestMinute);
    fgEvents->setTextMatrix(row, 5, event.guestText);
    if (current >= 0) fgEvents->setCurrentCell(current, col);
  }
  const bool ok = SaveEvents();
  reportIfFailed(ok, QString());
  return ok;
}

// ---- grids as the boards read them ----

PageInputs::Grid frmCPStats::gridOf(const FlexGrid* grid, int dataCol) const {
  // The header row is included, and each row yields a text list and a data list of equal length.
  // Data is filled only for dataCol below the header; -1 matches no column and leaves it empty
  // throughout.
  PageInputs::Grid out;
  for (int r = 0; r < grid->Rows(); ++r) {
    QStringList text, data;
    for (int c = 0; c < grid->Cols(); ++c) {
      text << grid->TextMatrix(r, c);
      QString d;
      if (c == dataCol && r > 0) {
        const QVariant v = grid->CellData(r, c);
        if (v.isValid()) d = v.toString();
      }
      data << d;
    }
    out.add(text, data);
  }
  return out;
}

// The icon codes live in the cell data of column 3, so that column is asked for here; the other
// three grids have no data to pass on.
PageInputs::Grid frmCPStats::Events() const { return gridOf(fgEvents, 3); }
PageInputs::Grid frmCPStats::Stats() const { return gridOf(fgStats, -1); }
PageInputs::Grid frmCPStats::Results() const { return gridOf(fgResults, -1); }
PageInputs::Grid frmCPStats::Table() const { return gridOf(fgTable, -1); }

// ---- results and league table ----

FlexGrid* frmCPStats::visibleMatchGrid() const { return fgResults->isVisibleTo(pFrame[2]) ? fgResults : fgTable; }

// Boxes and images are parallel vectors: the image at k is the child of the box at k, and both
// grow together in createOverlays.
std::vector<QWidget*>& frmCPStats::overlayBoxes(const FlexGrid* grid) { return grid == fgResults ? pLg : pLp; }
std::vector<ImageControl*>& frmCPStats::overlayImages(const FlexGrid* grid) { return grid == fgResults ? ai_tld : ai_tlp; }

// Turns an overlay number into its row, its logo column and its path column. In the results odd
// numbers are home and even ones guest: 5 gives row 3 with columns 2 and 7, 6 gives row 3 with
// columns 6 and 8. In the table the number is the row.
frmCPStats::OverlayCell frmCPStats::overlayCell(const FlexGrid* grid, int k) const {
  if (grid == fgResults) {
    if (IsOdd(k)) return {(k - 1) / 2 + 1, 2, 7};
    return {k / 2, 6, 8};
  }
  return {k, 1, 5};
}

void frmCPStats::markSaveGreen() { zMtc[4]->setBackColor(Palette::Green); }

// The whole row is coloured anew from the text of column 1, whichever cell was edited. That is why
// other methods raise this event for column 1 after they change a row.
void frmCPStats::fgResults_AfterEdit(int row, int) {
  if (row >= 1 && row < fgResults->Rows()) {
    const QString kind = fgResults->TextMatrix(row, 1);
    if (StatsLists::IsDateMark(kind)) {
      for (int c = 0; c < StatsLists::kResultCols; ++c) fgResults->setCellBackColor(row, c, Palette::ButtonGrey);
      // On a date row only the cell of column 3 keeps the normal background; the rest takes the
      // header colour.
      fgResults->setCellBackColor(row, 3, Palette::PanelGrey);
    } else {
      const qint64 color = StatsLists::IsEndMark(kind) ? Palette::Red : Palette::PanelGrey;
      fgResults->setCellBackColor(row, 0, Palette::ButtonGrey);
      for (int c = 1; c < StatsLists::kResultCols; ++c) fgResults->setCellBackColor(row, c, color);
    }
  }
  markSaveGreen();
}

void frmCPStats::fgTable_AfterEdit(int, int) {
  updatePlayedTip();
  markSaveGreen();
}

void frmCPStats::ClearRow(FlexGrid* grid, int row) {
  if (row < 1 || row >= grid->Rows()) return;
  // Column 0 holds the row number and is left alone; the loop does reach the hidden path columns.
  // Pictures and Tags are not part of the grid and are cleared separately below.
  for (int c = 1; c < grid->Cols(); ++c) grid->setTextMatrix(row, c, QString());
  auto& images = overlayImages(grid);
  // Results row 3 owns overlays 5 and 6, a table row only the overlay of its own number.
  const std::vector<int> ks = grid == fgResults ? std::vector<int>{2 * row - 1, 2 * row} : std::vector<int>{row};
  for (int k : ks)
    if (k < int(images.size())) {
      images[k]->Clear();
      images[k]->Tag.clear();
    }
}

void frmCPStats::fgResults_KeyDown(int keyCode, int shift) {
  // eventFilter passes 46 for the Delete key. Shift alone clears the row; with any other modifier
  // only the current cell is cleared.
  if (keyCode != 46) return;
  if (shift == 1) {
    zMtc_Click(3);
    return;
  }
  const int row = fgResults->Row(), col = fgResults->Col();
  if (row < 1 || col < 1) return;
  fgResults->setTextMatrix(row, col, QString());
  // A logo cell has no text worth clearing, so emptying it means removing the overlay's picture,
  // its Tag and the path in the hidden column together. A path left behind would bring the logo
  // back at the next refresh.
  if (col == 2 || col == 6) {
    const int k = col == 2 ? 2 * row - 1 : 2 * row;
    if (k < int(ai_tld.size())) {
      ai_tld[k]->Clear();
      ai_tld[k]->Tag.clear();
    }
    fgResults->setTextMatrix(row, col == 2 ? 7 : 8, QString());
  }
  // Clearing the row type changes the row's colours, which the edit handler sets.
  if (col == 1) fgResults->RaiseAfterEdit(row, 1);
}

void frmCPStats::fgTable_KeyDown(int keyCode, int shift) {
  if (keyCode != 46) return;
  if (shift == 1) {
    zMtc_Click(3);
    return;
  }
  const int row = fgTable->Row(), col = fgTable->Col();
  if (row < 1 || col < 1) return;
  fgTable->setTextMatrix(row, col, QString());
  if (col == 1) {
    if (row < int(ai_tlp.size())) {
      ai_tlp[row]->Clear();
      ai_tlp[row]->Tag.clear();
    }
    // The path goes along with the picture and the Tag, as in the results grid, so that a refresh
    // does not load the logo again.
    fgTable->setTextMatrix(row, 5, QString());
    fgTable->RaiseAfterEdit(row, 1);
  }
}

// A click on the header row copies the played count of the selected row to every team.
void frmCPStats::fgTable_Click() {
  if (fgTable->MouseRow() != 0) return;
  copyPlayed();
}

void frmCPStats::copyPlayed() {
  const int current = fgTable->Row();
  if (current < 1) return;
  // Rows without a team name are passed over, so unused rows at the end of the table stay empty.
  const QString played = fgTable->TextMatrix(current, 3);
  for (int r = 1; r < fgTable->Rows(); ++r)
    if (!fgTable->TextMatrix(r, 2).isEmpty()) fgTable->setTextMatrix(r, 3, played);
  updatePlayedTip();
}

// The played header's tip is written from the current row's count, so a saved language writes it
// again.
void frmCPStats::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::LanguageChange) updatePlayedTip();
}

// The played header tells what a click on it would copy.
void frmCPStats::updatePlayedTip() {
  if (QTableWidgetItem* head = fgTable->item(0, 3)) {
    const int current = fgTable->Row();
    // Without a selected data row a click would copy nothing, so the tip is emptied.
    head->setToolTip(current >= 1 ? modDatabase::LangMessage("Set Played", QStringLiteral("Set $"), {}, fgTable->TextMatrix(current, 3))
                                   : QString());
  }
}

void frmCPStats::zMtc_Click(int Index) {
  commitOpenEdits();
  // The buttons act on whichever of the two grids is shown. Visibility is asked relative to the
  // frame, so the answer holds even while the panel itself is hidden.
  FlexGrid* grid = visibleMatchGrid();
  switch (Index) {
    case 0:
      showListBoard(grid == fgResults ? QStringLiteral("Results") : QStringLiteral("Table"));
      break;
    case 2:
      if (!isArmed(zMtc[2])) {
        if (grid->Row() >= 1) armTwoClick(zMtc[2]);
      } else {
        disarmTwoClick(zMtc[2]);
        // Only the grid is emptied; the list file keeps its rows until SAVE. Raising the edit for
        // each row resets its colours.
        for (int r = 1; r < grid->Rows(); ++r) {
          ClearRow(grid, r);
          grid->RaiseAfterEdit(r, 1);
        }
      }
      break;
    case 3: {
      const int row = grid->Row();
      if (row < 1 || grid->Col() < 1) break;
      ClearRow(grid, row);
      grid->RaiseAfterEdit(row, 1);
      break;
    }
    case 4: {
      const bool results = grid == fgResults;
      QList<QStringList> rows;
      for (int r = 1; r < grid->Rows(); ++r) {
        QStringList fields;
        for (int c = 0; c < grid->Cols(); ++c) {
          // The logo columns are saved from the overlays' Tags rather than from the cells: for
          // results row 3, column 2 takes overlay 5 and column 6 overlay 6. An overlay not yet
          // made gives an empty field.
          if (results && (c == 2 || c == 6)) {
            const int k = c == 2 ? 2 * r - 1 : 2 * r;
            fields << (k < int(ai_tld.size()) ? ai_tld[k]->Tag : QString());
          } else if (!results && c == 1) {
            fields << (r < int(ai_tlp.size()) ? ai_tlp[r]->Tag : QString());
          } else {
            fields << grid->TextMatrix(r, c);
          }
        }
        rows << fields;
      }
      const QString listPath = results ? StatsLists::MatchesPath() : StatsLists::TablePath();
      // A failed write leaves the button green and the logo list unwritten, so the operator can
      // press SAVE again.
      if (!reportIfFailed(StatsLists::WritePlain(listPath, rows), listPath)) break;
      QStringList logos;
      // The template in slot 0 is passed over because WriteLogos adds its empty field by itself.
      for (size_t k = 1; k < ai_tl.size(); ++k) logos << ai_tl[k]->Tag;
      if (!reportIfFailed(StatsLists::WriteLogos(StatsLists::LogosPath(), logos), StatsLists::LogosPath())) break;
      zMtc[4]->setBackColor(Palette::PanelGrey);
      break;
    }
    default: break;  // GOAL does nothing
  }
}

void frmCPStats::LoadMatches() {
  int i = 0;
  for (const QStringList& f : StatsLists::ReadPlain(StatsLists::MatchesPath())) {
    // Lines beyond the 24th are ignored, and rows for which the file has no line keep what they
    // held.
    if (++i > StatsLists::kDataRows) break;
    fgResults->setTextMatrix(i, 1, f.value(1));
    // QStringList::value gives an empty string for a missing field, so a short line cannot fail
    // here.
    for (int c : {3, 4, 5, 7, 8}) fgResults->setTextMatrix(i, c, f.value(c));
    if (2 * i < int(ai_tld.size())) {
      ai_tld[2 * i - 1]->Tag = f.value(7);
      ai_tld[2 * i]->Tag = f.value(8);
    }
  }
  // Button 1 empties the strip. Without this, each return to the tab would add the same logos once
  // more.
  ai_button_Click(1);
  for (const QString& logo : StatsLists::ReadLogos(StatsLists::LogosPath())) InsertLogos(logo);
  // Comes after the path columns are filled, since it takes the pictures from them.
  RefreshResultsOverlays();
  ResizeScroll();
}

void frmCPStats::LoadTable() {
  int i = 0;
  for (const QStringList& f : StatsLists::ReadPlain(StatsLists::TablePath())) {
    if (++i > StatsLists::kDataRows) break;
    for (int c : {2, 3, 4, 5}) fgTable->setTextMatrix(i, c, f.value(c));
    // Only the path goes into the Tag here; RefreshTableOverlays loads the picture from the hidden
    // column afterwards.
    if (i < int(ai_tlp.size())) ai_tlp[i]->Tag = f.value(5);
  }
  // Both tabs use the one strip and the one logo file, so the strip is emptied and filled again
  // here as well.
  ai_button_Click(1);
  for (const QString& logo : StatsLists::ReadLogos(StatsLists::LogosPath())) InsertLogos(logo);
  RefreshTableOverlays();
  ResizeScroll();
}

void frmCPStats::RefreshResultsOverlays() {
  for (int r = 1; r < fgResults->Rows(); ++r) {
    // After a row has been moved, its number has to match its new place again.
    fgResults->setTextMatrix(r, 0, QString::number(r));
    for (int k : {2 * r - 1, 2 * r}) {
      if (k >= int(ai_tld.size())) continue;
      const QString file = fgResults->TextMatrix(r, k == 2 * r - 1 ? 7 : 8);
      // Clearing comes first, so that a path whose file is gone shows an empty overlay instead of
      // the previous logo. The path itself is kept and will be saved again.
      ai_tld[k]->Clear();
      if (UnicodeFile::FileExists(file)) ai_tld[k]->LoadImage(file);
      ai_tld[k]->Tag = file;
    }
    fgResults->RaiseAfterEdit(r, 1);
  }
}

void frmCPStats::RefreshTableOverlays() {
  for (int r = 1; r < fgTable->Rows(); ++r) {
    fgTable->setTextMatrix(r, 0, QString::number(r));
    if (r < int(ai_tlp.size())) {
      const QString file = fgTable->TextMatrix(r, 5);
      ai_tlp[r]->Clear();
      if (UnicodeFile::FileExists(file)) ai_tlp[r]->LoadImage(file);
      ai_tlp[r]->Tag = file;
    }
    fgTable->RaiseAfterEdit(r, 1);
  }
}

// ---- logo overlays ----

void frmCPStats::createOverlays(FlexGrid* grid) {
  auto& boxes = overlayBoxes(grid);
  auto& images = overlayImages(grid);
  // With the template in slot 0 the loop below stops at 49 boxes for the results and 25 for the
  // table. A later call finds them there and adds nothing.
  const int count = grid == fgResults ? 2 * StatsLists::kDataRows : StatsLists::kDataRows;
  while (int(boxes.size()) <= count) {
    PictureBox* b = box(grid->viewport(), Palette::PanelGrey);
    auto* image = new ImageControl(b);
    // Dragging, clearing and lighting up are all handled in the panel's eventFilter, which sees
    // the image only through this.
    image->installEventFilter(this);
    image->setMouseTracking(true);
    boxes.push_back(b);
    images.push_back(image);
  }
}

// Lays each overlay over its logo cell; an overlay of a row out of view goes out of sight.
void frmCPStats::placeOverlays(FlexGrid* grid, Placing occasion) {
  auto& boxes = overlayBoxes(grid);
  auto& images = overlayImages(grid);
  const int inset = occasion == Placing::TabSelected ? 2 : 1;
  // Cell rectangles are measured from the top of the viewport, header included. A row scrolled
  // under the header therefore has a top smaller than the header's height, and its overlay is
  // moved far above instead of covering the header.
  const int headerBottom = grid->Rows() > 0 ? grid->rowHeight(0) : 0;
  for (size_t k = 1; k < boxes.size(); ++k) {
    const OverlayCell cell = overlayCell(grid, int(k));
    QRect r = grid->visualRect(grid->model()->index(cell.row, cell.col)).adjusted(inset, inset, -inset, -inset);
    if (r.top() < headerBottom || r.top() > grid->viewport()->height()) r.moveTop(-1000);
    boxes[k]->setGeometry(r);
    images[k]->setGeometry(0, 0, r.width(), r.height());
    boxes[k]->show();
    boxes[k]->raise();
  }
}

void frmCPStats::placeCellFrame(FlexGrid* grid, int row, int col) {
  // A negative row or column means there is no current cell; the frame then stays as it was.
  if (row < 0 || col < 0) return;
  const QRect cell = grid->visualRect(grid->model()->index(row, col));
  std::array<QWidget*, 4>& bars = grid == fgResults ? pFrResults : pFrTable;
  // For a cell at (100, 56) of 40 by 28 the top bar lies at y 55, the bottom one at 83, the left
  // one at x 99 and the right one at 139. Top and left run just outside the cell, bottom and right
  // on its last pixels.
  bars[0]->setGeometry(cell.left(), cell.top() - 1, cell.width(), 1);
  bars[1]->setGeometry(cell.left(), cell.bottom(), cell.width(), 1);
  bars[2]->setGeometry(cell.left() - 1, cell.top() - 1, 1, cell.height() + 1);
  bars[3]->setGeometry(cell.right(), cell.top(), 1, cell.height());
  for (QWidget* bar : bars) {
    bar->show();
    bar->raise();
  }
}

// Removes a logo in all three places at once: the picture, the Tag that is saved, and the path
// column that a refresh loads from. Slot 0 and numbers without a widget are refused.
void frmCPStats::ClearOverlay(FlexGrid* grid, int k) {
  auto& images = overlayImages(grid);
  if (k < 1 || k >= int(images.size())) return;
  images[k]->Clear();
  images[k]->Tag.clear();
  const OverlayCell cell = overlayCell(grid, k);
  grid->setTextMatrix(cell.row, cell.pathCol, QString());
}

void frmCPStats::DropOnOverlay(FlexGrid* grid, int k, const QPixmap& picture, const QString& path) {
  auto& images = overlayImages(grid);
  if (k < 1 || k >= int(images.size())) return;
  // A logo is its path with the picture its file gives: a source without a path (an emptied
  // overlay) brings no logo and changes nothing, and the overlay always shows the picture of
  // the path it gets, which is what the list file and the board take.
  if (path.isEmpty()) return;
  if (!picture.isNull()) {
    images[k]->setPicture(picture);
  } else {
    images[k]->Clear();
    if (UnicodeFile::FileExists(path)) images[k]->LoadImage(path);
  }
  // The Tag feeds the logo column in the saved file and the hidden column feeds the later refresh,
  // so a drop has to set both.
  images[k]->Tag = path;
  const OverlayCell cell = overlayCell(grid, k);
  grid->setTextMatrix(cell.row, cell.pathCol, path);
}

// ---- logo strip ----

void frmCPStats::ai_button_Click(int Index) {
  if (Index == 0) {
    QPointer<frmCPStats> self(this);
    const QStringList files = modFiles::ShowOpenMultiW(this, LogoFileFilter);
    if (!self) return;  // the dialog let the event loop run
    for (const QString& file : files) InsertLogos(file);
    ResizeScroll();
  } else {
    // Stops at one element, because the template must remain.
    while (ai_tl.size() > 1) {
      delete ai_tl.back();
      ai_tl.pop_back();
    }
    ResizeScroll();
  }
}

ImageControl* frmCPStats::newStripLogo() {
  auto* logo = new ImageControl(pLogos);
  // The new image is not shown here; InsertLogos shows it once its picture has loaded.
  logo->resize(26, 26);
  logo->installEventFilter(this);
  logo->setMouseTracking(true);
  logo->setCursor(Qt::OpenHandCursor);
  ai_tl.push_back(logo);
  return logo;
}

void frmCPStats::lineUpStrip(int firstLeft) {
  // Places are 28 pixels apart, a 26-pixel logo and a gap of 2. With firstLeft 62 the hidden
  // template goes to 34, the first logo to 62 and the second to 90.
  for (size_t k = 1; k <= ai_tl.size(); ++k) ai_tl[k - 1]->move(firstLeft + 28 * (int(k) - 2), 6);
  // New logos are created above the button box, so it is raised again; logos scrolled to the left
  // then pass beneath it.
  pIL->raise();
}

void frmCPStats::InsertLogos(const QString& sMediaPath) {
  // A path whose file no longer exists gets no place in the strip, so the next SAVE drops it from
  // the logo file.
  if (!UnicodeFile::FileExists(sMediaPath)) return;
  ImageControl* logo = newStripLogo();
  logo->Tag = sMediaPath;
  logo->setToolTip(sMediaPath);
  // A picture that fails to load keeps its place (and its path) as a gap in the strip.
  if (logo->LoadImage(sMediaPath)) logo->show();
  // A first placing only: the callers run ResizeScroll after their last logo, which lines the
  // strip up again from 62, clear of the 57-pixel button box.
  lineUpStrip(0);
}

void frmCPStats::RemoveLogo(int k) {
  if (k < 1 || k >= int(ai_tl.size())) return;
  // The logo may be the one a drag began on, so the drag must not keep a pointer to it.
  if (m_DragSource == ai_tl[k]) m_DragSource = nullptr;
  // The removal runs inside the logo's own mouse event, so the widget must outlive the call. It is
  // hidden at once because the deletion comes later.
  ai_tl[k]->deleteLater();
  ai_tl[k]->hide();
  ai_tl.erase(ai_tl.begin() + k);
  lineUpStrip(0);
  ResizeScroll();
}

void frmCPStats::ResizeScroll() {
  const double W = pFrame[2]->width();
  lineUpStrip(62);
  // With 30 logos in a panel 555 wide, the last one lies at 874 and the strip is 964 long. The
  // thumb becomes 319 wide and the ratio 1.737, so its 235 pixels of travel cover the 409 that do
  // not fit. With no logos the template at 34 gives 124.
  const double C = ai_tl.back()->x() + 90;
  pLogos->resize(int(C), kStripHeight);
  const double thumb = W / C * W;
  // When strip and panel are equally wide the divisor would be zero, and the ratio keeps its
  // former value.
  if (W - thumb != 0) ScrollRatio = qAbs((C - W) / (W - thumb));
  pScroll->resize(int(thumb), kThumbHeight);
  // A thumb wider than the panel means that everything fits, so there is nothing to scroll and it
  // is hidden.
  pScroll->setVisible(thumb <= W);
  pIL->move(-pLogos->x(), 0);
}

// ---- mouse: scroll thumb, logo drag and drop, Delete key ----

bool frmCPStats::eventFilter(QObject* watched, QEvent* event) {
  // One filter serves four kinds of widget, told apart in this order: the scroll thumb, the
  // table's header and data views for the cursor, the two grids for the Delete key, and the logo
  // images of strip and overlays.
  if (watched == pScroll) {
    if (event->type() == QEvent::MouseButtonPress) {
      ScrollGrabX = static_cast<QMouseEvent*>(event)->position().x();
      return true;
    }
    if (event->type() == QEvent::MouseMove) {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->buttons() != Qt::LeftButton) return true;
      const int W = pFrame[2]->width();
      // The grab position within the thumb is subtracted, so the thumb follows the pointer without
      // jumping to it.
      int left = pScroll->x() + int(e->position().x() - ScrollGrabX);
      if (left < 0) left = 0;
      if (left + pScroll->width() > W) left = W - pScroll->width();
      pScroll->move(left, pScroll->y());
      // The strip moves against the thumb: with a ratio of 1.737, a thumb at 235 puts the strip at
      // -408.
      pLogos->move(int(-left * ScrollRatio), pLogos->y());
      pIL->move(-pLogos->x(), 0);
      return true;
    }
    return QWidget::eventFilter(watched, event);
  }
  if (event->type() == QEvent::MouseMove && m_TableHeader && (watched == m_TableHeader || watched == fgTable->viewport())) {
    if (watched == fgTable->viewport())
      m_TableHeader->unsetCursor();
    else if (fgTable->columnAt(static_cast<QMouseEvent*>(event)->position().toPoint().x()) == 3)
      m_TableHeader->setCursor(Qt::PointingHandCursor);
    // Only the cursor is changed here; the event goes on to the view, which still needs it.
    return false;
  }
  if (watched == fgResults || watched == fgTable) {
    if (event->type() == QEvent::KeyPress) {
      auto* e = static_cast<QKeyEvent*>(event);
      if (e->key() == Qt::Key_Delete) {
        const Qt::KeyboardModifiers m = e->modifiers();
        // The modifiers become a bit mask of 1 for Shift, 2 for Ctrl and 4 for Alt, the form the
        // two KeyDown methods compare with.
        const int shift = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
        if (watched == fgResults)
          fgResults_KeyDown(46, shift);
        else
          fgTable_KeyDown(46, shift);
        // The key is used up here, so the grid does not act on it a second time.
        return true;
      }
    }
    return QWidget::eventFilter(watched, event);
  }
  auto* image = qobject_cast<ImageControl*>(watched);
  if (!image) return QWidget::eventFilter(watched, event);
  // The search starts behind the template. The place found also tells a strip logo from an
  // overlay, which decides what a press does.
  const auto strip = std::find(ai_tl.begin() + 1, ai_tl.end(), image);
  const bool isStrip = strip != ai_tl.end();
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() == Qt::LeftButton) {
        m_DragSource = image;
        m_Dragging = false;
        if (isStrip) beginLogoDrag(image);  // a strip logo drags at once
      } else if (isStrip) {
        // Any button other than the left removes a strip logo at once; on an overlay only the
        // right button clears.
        RemoveLogo(int(strip - ai_tl.begin()));
      } else if (e->button() == Qt::RightButton) {
        for (FlexGrid* grid : {fgResults, fgTable}) {
          auto& images = overlayImages(grid);
          const auto it = std::find(images.begin() + 1, images.end(), image);
          if (it != images.end()) ClearOverlay(grid, int(it - images.begin()));
        }
      }
      return true;
    }
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      // Qt keeps sending moves and the release to the widget that was pressed, even when the
      // pointer has left it. That is why the source handles the whole drag and global positions
      // are used.
      if (e->buttons() == Qt::LeftButton && m_DragSource == image) {
        // An overlay's drag begins with the first move, so a plain click on it starts none.
        if (!m_Dragging) beginLogoDrag(image);
        if (m_DragIcon) m_DragIcon->move(e->globalPosition().toPoint() + QPoint(4, 4));
      }
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() == Qt::LeftButton && m_DragSource == image) endLogoDrag(e->globalPosition().toPoint());
      return true;
    }
    case QEvent::Enter:
      // Strip logos and results overlays light up under the pointer.
      if (isStrip || std::find(ai_tld.begin(), ai_tld.end(), image) != ai_tld.end()) {
        if (!m_Highlight) m_Highlight = decor(image, image->rect(), QStringLiteral("border: 1px solid red;"));
        // One frame is shared by all logos and moves to the one under the pointer. Qt hides a
        // widget when its parent changes, so it has to be shown again afterwards.
        m_Highlight->setParent(image);
        m_Highlight->setGeometry(image->rect());
        m_Highlight->show();
      }
      return false;
    case QEvent::Leave:
      if (m_Highlight) m_Highlight->hide();
      return false;
    default:
      return QWidget::eventFilter(watched, event);
  }
}

void frmCPStats::beginLogoDrag(ImageControl* source) {
  m_DragSource = source;
  m_Dragging = true;
  if (!m_DragIcon) {
    // The label is a window of its own, so that it can float over the whole screen and is not
    // clipped to the panel. It has no parent to delete it, hence the connection to the panel's
    // destroyed signal.
    m_DragIcon = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    m_DragIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_DragIcon->resize(26, 26);
    connect(this, &QObject::destroyed, m_DragIcon, &QObject::deleteLater);
  }
  m_DragIcon->setPixmap(source->Picture().isNull() ? QPixmap() : source->Picture().scaled(26, 26, Qt::KeepAspectRatio));
  m_DragIcon->move(QCursor::pos() + QPoint(4, 4));
  m_DragIcon->show();
}

// Looks only at the grid now shown and writes grid and k only on a hit. Overlays of rows scrolled
// away lie far above the viewport, so they do not match the pointer.
QWidget* frmCPStats::overlayAt(const QPoint& globalPos, FlexGrid** grid, int* k) const {
  for (FlexGrid* g : {fgResults, fgTable}) {
    if (!g->isVisibleTo(pFrame[2])) continue;
    const auto& boxes = g == fgResults ? pLg : pLp;
    for (size_t i = 1; i < boxes.size(); ++i) {
      const QRect area(boxes[i]->mapToGlobal(QPoint(0, 0)), boxes[i]->size());
      if (boxes[i]->isVisibleTo(g) && area.contains(globalPos)) {
        *grid = g;
        *k = int(i);
        return boxes[i];
      }
    }
  }
  return nullptr;
}

void frmCPStats::endLogoDrag(const QPoint& globalPos) {
  ImageControl* source = m_DragSource;
  const bool dragging = m_Dragging;
  // The drag state is reset before anything else happens, so it is clean whichever way the method
  // ends.
  m_DragSource = nullptr;
  m_Dragging = false;
  if (m_DragIcon) m_DragIcon->hide();
  // A press released without a drag changes nothing, and neither does a drop away from every
  // overlay.
  if (!source || !dragging) return;
  FlexGrid* grid = nullptr;
  int k = 0;
  // The source keeps its logo, so dragging from one overlay to another copies it. A source with an
  // empty Tag changes nothing at the target.
  if (overlayAt(globalPos, &grid, &k)) DropOnOverlay(grid, k, source->Picture(), source->Tag);
}

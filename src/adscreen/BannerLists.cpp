/*
 * Shows the two banner lists as grids and rotates their pictures on two strips, with one timer per
 * list and one row of buttons for both. Starting the rotation shows the first row of a filled list
 * and arms its timer; a tick moves to the next row, shows it and arms the timer again with that
 * row's duration. Changes go from the grids through SavePlaylistBanner to the list files, and a
 * save that failed is tried again before the lists are reloaded. Pictures and marquees are
 * requested by signals. LoadFormDefaults fills the captions and marquee fields, and
 * RestoreMarquees switches on the marquees stored as on.
 */
#include "adscreen/BannerLists.h"

#include <QPointer>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <cmath>

#include "adscreen/AdText.h"
#include "adscreen/BannerListFile.h"
#include "adscreen/MarqueePage.h"
#include "boards/pages/CssSize.h"
#include "controls/PanelPictures.h"
#include "controls/frmGuard.h"
#include "controls/zCommand.h"
#include "foundation/LangCaption.h"
#include "foundation/Notice.h"
#include "foundation/GridRowFile.h"
#include "foundation/UnicodeFile.h"
#include "foundation/interfaces/ITeams.h"
#include "foundation/modDatabase.h"
#include "foundation/modFiles.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "foundation/modText.h"
#include "foundation/vb.h"
#include "media/PlaylistFile.h"
#include "platform/Dialogs.h"
#include "platform/Err.h"
#include "platform/FlatComboBox.h"
#include "platform/FlatEdit.h"
#include "platform/FlatLabel.h"
#include "platform/FlexGrid.h"
#include "platform/ImageControl.h"
#include "platform/Palette.h"
#include "platform/WinColor.h"

using BannerListFile::ColDuration;
using BannerListFile::ColName;
using BannerListFile::ColNo;
using BannerListFile::ColPath;
using BannerListFile::ColStatus;
using BannerListFile::ColType;

namespace {

constexpr qint64 kRunningText = 12632319;  // the BANNER and fifth tabs while the banners rotate
constexpr qint64 kActiveMark = 33023;      // orange corner and frame of the active list
constexpr int kBottomStrip = 34;
constexpr int kSettingsW = 113, kSettingsH = 17;  // 1695 x 255 twips

using AdText::lang;
using AdText::section;

QString gridStyle(qint64 frame) {
  return QStringLiteral("QTableView{background:#404040;color:white;gridline-color:#4b4b4b;border:1px solid %1;"
                        "selection-background-color:white;selection-color:#0000ff;}")
      .arg(WinColor::toQColor(frame).name());
}

// The strip icons: a framed strip (show or hide), a strip running edge to edge (full), a star
// (the sponsor list).
QPixmap stripPicture() {
  return PanelPictures::drawn(16, 16, [](QPainter& p) {
    p.setPen(QPen(Qt::white, 1.5));
    p.drawRect(QRectF(2, 5, 12, 6));
  });
}
QPixmap fullPicture() {
  return PanelPictures::drawn(16, 16, [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0, 5, 16, 6));
  });
}
QPixmap sponsorPicture() {
  return PanelPictures::drawn(20, 20, [](QPainter& p) {
    QPolygonF star;
    // Ten points 36 degrees apart, starting at the top, alternate between radius 9 and 4: point 0
    // is the upper tip at (10, 1), point 5 the lower notch at (10, 14).
    for (int i = 0; i < 10; ++i) {
      const double r = i % 2 == 0 ? 9 : 4;
      const double a = -M_PI / 2 + i * M_PI / 5;
      star << QPointF(10 + r * std::cos(a), 10 + r * std::sin(a));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 0));
    p.drawPolygon(star);
  });
}

}  // namespace

BannerLists::BannerLists(QWidget* parent) : QWidget(parent) {
  WinColor::apply(this, Palette::PanelGrey, Palette::White);
  buildControls();
}

void BannerLists::buildControls() {
  for (int i = 0; i < 2; ++i) {
    FlexGrid* g = new FlexGrid(this);
    fgBanner[i] = g;
    g->setObjectName(QStringLiteral("fgBanner%1").arg(i));
    g->setRows(1);
    g->setCols(BannerListFile::Fields);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setEditable(true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setStyleSheet(gridStyle(Palette::PanelGrey));
    g->verticalHeader()->setMinimumSectionSize(28);
    g->verticalHeader()->setDefaultSectionSize(28);
    const int widths[10] = {420, 3000, 2000, 900, 3000, 900, 960, 960, 960, 960};
    for (int c = 0; c < 10; ++c) g->setColWidth(c, widths[c]);
    // Hidden columns still carry data: column 7 holds the full path that showing and saving a
    // banner read.
    for (int c = 5; c < 10; ++c) g->setColHidden(c, true);
    // The filter reports the focus entering a grid, which makes its list the active one for the
    // buttons below.
    g->installEventFilter(this);
    connect(g, &FlexGrid::AfterRowColChange, this, [this, i](int, int, int newRow, int) { fgBanner_RowColChange(i, newRow); });
    // The grid as a whole is editable, so this refusal is what keeps the name, type, status and
    // path from being typed over.
    connect(g, &FlexGrid::BeforeEdit, this, [](int, int col, bool& cancel) { cancel = col != ColDuration; });
    connect(g, &FlexGrid::AfterEdit, this, [this, i](int row, int col) { fgBanner_AfterEdit(i, row, col); });
    // The Show button is placed for the row's position at the time of the row change; after a
    // scroll that place no longer holds, so it hides until the next row change places it anew.
    connect(g, &FlexGrid::AfterScroll, this, [this, i] { zCmdBannerPlay[i]->hide(); });

    // The rectangle is only a start value: fgBanner_RowColChange lays the button over the type
    // cell of the chosen row.
    zCmdBannerPlay[i] = ::zCommand::place(g->viewport(), QRect(0, 0, 60, 24), Palette::Cyan);
    zCmdBannerPlay[i]->setColor(Palette::Blue);
    zCmdBannerPlay[i]->hide();
    connect(zCmdBannerPlay[i], &::zCommand::Click, this, [this, i] { zCmdBannerPlay_Click(i); });

    TimerBanner[i] = new RotationTimer(this);
    connect(TimerBanner[i], &RotationTimer::Timer, this, [this, i] { TimerBanner_Timer(i); });
    buildSettings(i);
  }

  pBottomBanner = new QWidget(this);
  WinColor::apply(pBottomBanner, Palette::PanelGrey, Palette::White);
  for (int k = 0; k < 4; ++k) {
    zCmdBanner[k] = ::zCommand::place(pBottomBanner, QRect(8 + k * 150, 4, 142, 26), Palette::PanelGrey);
    connect(zCmdBanner[k], &::zCommand::Click, this, [this, k] { zCmdBanner_Click(k); });
  }
  // Until LoadBannerPlaylist has filled the grids only adding a clip is possible.
  MediaBannerNo();
}

void BannerLists::buildSettings(int i) {
  FlexGrid* g = fgBanner[i];
  // The marquee settings cover the list while the marquee is on.
  pSpSettings[i] = new QWidget(g);
  WinColor::apply(pSpSettings[i], Palette::PanelGrey, Palette::White);
  pSpSettings[i]->hide();
  for (int k = 0; k < 2; ++k) {
    // Both strips share one array of four: strip 0 has fields 0 and 1, strip 1 has 2 and 3. The
    // even one is the loop, the odd one the margin, and LoadFormDefaults and zSet_Click rely on
    // that order.
    const int n = 2 * i + k;
    lblSpSetting[n] = new FlatLabel(QString(), pSpSettings[i]);
    lblSpSetting[n]->setGeometry(16 + k * 180, 36, 70, 24);
    lblSpSetting[n]->setForeColor(Palette::White);
    feSpCSS[n] = new FlatEdit(pSpSettings[i]);
    feSpCSS[n]->setGeometry(90 + k * 180, 36, 80, 24);
    feSpCSS[n]->setColors(Palette::White, Palette::Black);
  }
  cbSpdirection[i] = new FlatComboBox(pSpSettings[i]);
  cbSpdirection[i]->setGeometry(90, 70, 80, 24);
  cbSpdirection[i]->setEditable(false);
  // The item's data is the plain word "left" or "right", whatever language the caption is in; the
  // settings store that word and LoadFormDefaults finds the item by it.
  for (const char* direction : {"left", "right"})
    LangCaption::addItem(cbSpdirection[i], {QStringLiteral("Direction ") + QLatin1String(direction)}, QString::fromLatin1(direction));
  zSet[i] = ::zCommand::place(pSpSettings[i], QRect(270, 68, 80, 28), Palette::TabGreen);
  connect(zSet[i], &::zCommand::Click, this, [this, i] { zSet_Click(i); });
  aiGame[i] = new ImageControl(pSpSettings[i]);
  aiGame[i]->setGeometry(16, 70, 24, 24);
  aiGame[i]->setPicture(sponsorPicture());
  aiGame[i]->setCursor(Qt::PointingHandCursor);
  connect(aiGame[i], &ImageControl::Click, this, [this] { emit sponsorListClicked(); });

  // The strip's own settings row in the head of the status column, above the marquee box.
  pSettings[i] = new QWidget(g);
  WinColor::apply(pSettings[i], 3157293, Palette::White);
  // Not chosen: white on the panel grey (on the mid grey its small caption read 2.94:1).
  zSP[i] = ::zCommand::place(pSettings[i], QRect(0, 0, 40, kSettingsH), Palette::PanelGrey);
  LangCaption::setText(zSP[i], {"Sp"});
  // The Tag is the marquee's on/off state, "1" or "0"; zSP_Click flips it and stores it.
  zSP[i]->Tag = QStringLiteral("0");
  connect(zSP[i], &::zCommand::Click, this, [this, i] { zSP_Click(i); });
  aiDisplay[i] = new ImageControl(pSettings[i]);
  aiDisplay[i]->setGeometry(50, 0, 17, kSettingsH);
  aiDisplay[i]->setPicture(stripPicture());
  aiDisplay[i]->setCursor(Qt::PointingHandCursor);
  connect(aiDisplay[i], &ImageControl::Click, this, [this, i] { emit displayClicked(i); });
  aiFull[i] = new ImageControl(pSettings[i]);
  aiFull[i]->setGeometry(76, 0, 17, kSettingsH);
  aiFull[i]->setPicture(fullPicture());
  aiFull[i]->setCursor(Qt::PointingHandCursor);
  connect(aiFull[i], &ImageControl::Click, this, [this, i] { emit fullClicked(i); });
  // The marquee box covers the whole grid, so the row holding the button that closes it must lie
  // on top.
  pSettings[i]->raise();
}

void BannerLists::LoadFormDefaults() {
  const char* commands[4] = {"Start Playlist", "Add Clip", "Delete Clip", "Delete Playlist"};
  for (int k = 0; k < 4; ++k) LangCaption::setText(zCmdBanner[k], {commands[k]});
  // A rotation that runs on (the panel started again while it runs) keeps the button that ends it.
  if (BannersRunning) LangCaption::setText(zCmdBanner[0], {"End Playlist"});
  for (int i = 0; i < 2; ++i) {
    LangCaption::setCell(fgBanner[i], 0, ColName, {"File Name"});
    LangCaption::setCell(fgBanner[i], 0, ColType, {"Type"});
    LangCaption::setCell(fgBanner[i], 0, ColDuration, {"Duration"});
    LangCaption::setText(zCmdBannerPlay[i], {"Show"});
    LangCaption::setText(lblSpSetting[2 * i], {"Loop"});
    LangCaption::setText(lblSpSetting[2 * i + 1], {"Margin"});
    LangCaption::setText(zSet[i], {"Save"});
    const QString ini = modINI::OpenIniPath();
    feSpCSS[2 * i]->setText(modINI::ReadINI(ini, section(), MarqueePage::LoopKey(i)));
    feSpCSS[2 * i + 1]->setText(modINI::ReadINI(ini, section(), MarqueePage::MarginKey(i)));
    cbSpdirection[i]->setCurrentIndex(cbSpdirection[i]->findData(modINI::ReadINI(ini, section(), MarqueePage::DirectionKey(i))));
  }
  // The handler does not use its event, so it can be called directly to lay everything out again.
  resizeEvent(nullptr);  // the columns by their heads
}

void BannerLists::changeEvent(QEvent* e) {
  // A language saved: the columns by their new heads.
  if (e->type() == QEvent::LanguageChange) resizeEvent(nullptr);
  QWidget::changeEvent(e);
}

// Adds an empty row at the end and returns its index. Row 0 is the heading, so the first banner of
// an empty list gets row 1.
int BannerLists::appendRow(int list) {
  FlexGrid* g = fgBanner[list];
  const int r = g->Rows();
  g->insertRow(r);
  for (int c = 0; c < BannerListFile::Fields; ++c) g->setTextMatrix(r, c, QString());
  g->setCellBackColor(r, ColNo, 3157293);
  g->setCellForeColor(r, ColNo, Palette::White);
  return r;
}

void BannerLists::showType(FlexGrid* g, int row, const QString& path, const QString& stored) {
  // The list keeps the description as stored (GetMediaType reads it); the cell shows it in the
  // operator's language.
  g->setCellData(row, ColType, stored);
  LangCaption::setCell(g, row, ColType, modText::FileTypeCaption(path, stored));
}

// The heading counts in Rows(): a grid of 4 rows holds 3 banners.
int BannerLists::dataRows(int list) const { return fgBanner[list]->Rows() - 1; }

void BannerLists::look(::zCommand* b, qint64 color, qint64 back, bool enabled) {
  b->setColor(color);
  b->setBackColor(back);
  b->setEnabled(enabled);
}

// The button state for two empty lists: nothing to start or delete, only a clip to add.
void BannerLists::MediaBannerNo() {
  look(zCmdBanner[0], Palette::MidGrey, Palette::PanelGrey, false);
  look(zCmdBanner[1], Palette::Green, Palette::Black, true);
  look(zCmdBanner[2], Palette::MidGrey, Palette::PanelGrey, false);
  look(zCmdBanner[3], Palette::MidGrey, Palette::PanelGrey, false);
}

void BannerLists::MediaBannerYes() {
  // While the banners rotate, the first button must go on offering the end and the others stay
  // locked. PlayListBannerEnd therefore clears the flag before it calls this.
  if (BannersRunning) return;
  look(zCmdBanner[0], 12582912, Palette::Cyan, true);
  look(zCmdBanner[1], Palette::Green, Palette::Black, true);
  look(zCmdBanner[2], Palette::Red, Palette::Black, true);
  look(zCmdBanner[3], Palette::Red, Palette::Black, true);
}

void BannerLists::LoadBannerPlaylist() {
  // The grids are about to be emptied and refilled from the files, so changes that an earlier save
  // could not write get another try first.
  SaveIfUnsaved();
  for (int i = 0; i < 2; ++i) {
    FlexGrid* g = fgBanner[i];
    g->setRows(1);
    zCmdBannerPlay[i]->hide();
    for (const BannerListFile::Row& stored : BannerListFile::Load(i)) {
      const int r = appendRow(i);
      for (int c = 1; c <= ColPath; ++c) g->setTextMatrix(r, c, stored.cells[c]);
      if (stored.found) {
        showType(g, r, stored.cells[ColPath], stored.cells[ColType]);
      } else {
        // The stored type becomes the not-found text here, and the next save writes it so;
        // BannerListFile::Load puts the real description back once the file exists again.
        g->setCellData(r, ColType, stored.cells[ColType]);
        LangCaption::setCell(g, r, ColType, {QString::fromLatin1(PlaylistFile::FileNotFound)});
      }
      // A red number cell marks a row whose file is missing.
      g->setCellBackColor(r, ColNo, stored.found ? 3157293 : Palette::TabRed);
    }
  }
  if (dataRows(0) == 0 && dataRows(1) == 0) MediaBannerNo();
  else MediaBannerYes();
}

// Writes both lists, then the path of the first banner of each into the settings; an empty list
// stores an empty path. The settings are written only when both list files were. Returns false if
// any of it failed, with Err left for the caller to report.
bool BannerLists::SavePlaylistBanner() {
  bool ok = true;
  const QString ini = modINI::OpenIniPath();
  for (int i = 0; i < 2; ++i) {
    QList<QStringList> rows;
    for (int r = 1; r < fgBanner[i]->Rows(); ++r) {
      QStringList cells;
      for (int c = 0; c < BannerListFile::Fields; ++c) cells << fgBanner[i]->TextMatrix(r, c);
      // The type as stored, not as the operator's language shows it.
      cells[ColType] = fgBanner[i]->CellData(r, ColType).toString();
      rows << cells;
    }
    // Save stands before the && so that the second list is still written when the first one
    // failed.
    ok = BannerListFile::Save(i, rows) && ok;
  }
  const QString first1 = dataRows(0) > 0 ? fgBanner[0]->TextMatrix(1, ColPath) : QString();
  const QString first2 = dataRows(1) > 0 ? fgBanner[1]->TextMatrix(1, ColPath) : QString();
  // The settings file's failure is told with the lists' (once), not by the write itself.
  QString failure;
  if (ok && !modINI::WriteINIValues(ini, section(),
                                    {{QStringLiteral("BannerPath_1"), first1}, {QStringLiteral("BannerPath_2"), first2}},
                                    &failure)) {
    Err::set(Err::PathFileAccess, failure);
    ok = false;
  }
  return ok;
}

void BannerLists::SaveIfUnsaved() {
  if (unsaved_) saveOrReport();
}

// Saves both lists and tells the operator on failure. Err is cleared first, so an older error
// cannot pass for this one, and unsaved_ keeps the failure in mind for SaveIfUnsaved. The message
// names both files, since either may be the one that failed.
void BannerLists::saveOrReport() {
  Err::clear();
  unsaved_ = !SavePlaylistBanner();
  if (unsaved_)
    GridRowFile::TellNotSaved(QDir::toNativeSeparators(BannerListFile::Path(0)) + QStringLiteral("\n") +
                              QDir::toNativeSeparators(BannerListFile::Path(1)));
}

// Appends a picture to a list in the grid only; the caller saves once after the last file. A list
// that already holds PlaylistMaxFileCount banners stays as it is, without a message.
void BannerLists::InsertMediaBanner(const QString& sMediaPath, int list) {
  FlexGrid* g = fgBanner[list];
  // Rows without a path are dropped from the bottom up, so a removal does not shift the rows still
  // to be looked at.
  for (int r = g->Rows() - 1; r >= 1; --r)
    if (g->TextMatrix(r, ColPath).trimmed().isEmpty()) g->RemoveItem(r);
  if (dataRows(list) >= modMain::PlaylistMaxFileCount) return;
  // The name is what follows the last "/": "D:/ads/logo.png" gives "logo.png". A path without one
  // is taken whole.
  const QString name = sMediaPath.mid(sMediaPath.lastIndexOf(u'/') + 1);
  const QString type = modText::FileTypeDescription(sMediaPath);
  const int r = appendRow(list);
  g->setTextMatrix(r, ColPath, sMediaPath);
  g->setTextMatrix(r, ColName, name);
  showType(g, r, sMediaPath, type);
  g->setCellBackColor(r, ColNo, 3157293);
  if (modText::GetMediaType(name, type) > 1) g->setTextMatrix(r, ColDuration, QString::number(modMain::ImagePlayDuration));
  // Numbers all rows afresh, because the removal of empty rows above can leave gaps.
  for (int n = 1; n < g->Rows(); ++n) g->setTextMatrix(n, ColNo, QString::number(n));
  // Gives the list a current row when it had none, since deleting a clip and showing a banner both
  // work on that row.
  if (g->Row() < 1) g->setRow(1);
  MediaBannerYes();
}

// Empties the active list in the grid; its file changes only with the save that zCmdBanner_Click
// makes afterwards.
void BannerLists::DeletePlaylistBanner() {
  fgBanner[ActiveBannerList]->setRows(1);
  zCmdBannerPlay[ActiveBannerList]->hide();
  if (dataRows(0) == 0 && dataRows(1) == 0) MediaBannerNo();
  else MediaBannerYes();
}

// Starting and ending concern both lists; adding and deleting concern the active list, the one
// whose grid last had the focus.
void BannerLists::zCmdBanner_Click(int Index) {
  FlexGrid* g = fgBanner[ActiveBannerList];
  switch (Index) {
    case 0:
      if (!BannersRunning) PlayListBannerStart();
      else PlayListBannerEnd();
      break;
    case 1: {
      QString e = modMain::FileTypeImage;
      // The types come separated by commas and the dialog wants patterns: "jpg,png" becomes
      // "jpg;*.png", and the whole filter "IMAGES(*.jpg;*.png)|*.jpg;*.png".
      e.replace(QLatin1Char(','), QStringLiteral(";*."));
      const QString pattern = QStringLiteral("IMAGES(*.") + e + QStringLiteral(")|*.") + e;
      // Becomes null if this widget is destroyed while the dialog is open, so it has to be checked
      // before any member is touched again.
      QPointer<BannerLists> self(this);
      const QStringList files = modFiles::ShowOpenMultiW(this, pattern);
      if (!self || files.isEmpty()) return;  // the dialog let the event loop run
      for (const QString& file : files) {
        // A typed name of no existing file ends the adding; nothing is saved then.
        if (!UnicodeFile::FileExists(file)) return;
        InsertMediaBanner(file, ActiveBannerList);
      }
      saveOrReport();
      break;
    }
    case 2:
      if (g->Row() < 1 || g->Row() >= g->Rows()) return;
      g->RemoveItem(g->Row());
      if (g->Rows() <= 1) zCmdBannerPlay[ActiveBannerList]->hide();
      if (dataRows(0) == 0 && dataRows(1) == 0) MediaBannerNo();
      else MediaBannerYes();
      saveOrReport();
      break;
    case 3: {
      if (g->Row() < 1) return;
      QString message = lang("Msg_Playlist_Delete");
      message.replace(QLatin1Char('@'), lang("Playlist"));
      // In the question, "@" stands for the word for a playlist and "$" for the number of banners
      // that would go.
      message.replace(QLatin1Char('$'), QString::number(dataRows(ActiveBannerList)));
      QPointer<BannerLists> self(this);
      frmGuard::ShowForm(message, Palette::TabRed, Palette::White, 1, false);
      if (!self) return;  // the question let the event loop run
      if (modMain::GuardAnswer) DeletePlaylistBanner();
      saveOrReport();
      break;
    }
    default:
      break;
  }
}

void BannerLists::fgBanner_GotFocus(int list) {
  // Kept when the focus moves on to a button, which is how the buttons know the list they work on.
  ActiveBannerList = list;
  for (int i = 0; i < 2; ++i) {
    const bool active = i == list;
    fgBanner[i]->setCellBackColor(0, 0, active ? kActiveMark : 3157293);
    fgBanner[i]->setStyleSheet(gridStyle(active ? kActiveMark : Palette::PanelGrey));
  }
}

void BannerLists::fgBanner_AfterEdit(int list, int row, int col) {
  if (col != ColDuration || row < 1) return;
  FlexGrid* g = fgBanner[list];
  g->setTextMatrix(row, col, BannerListFile::ClampEditedDuration(g->TextMatrix(row, col)));
  // An edited duration is kept at once, so a reload or a restart does not lose it.
  saveOrReport();
}

// Lays the Show button over the type cell of the new row, or hides it when the row is the heading,
// out of range or without a name. It also raises a picture's duration that is too short, so the
// rotation must call it before armTimer reads that duration.
void BannerLists::fgBanner_RowColChange(int list, int newRow) {
  FlexGrid* g = fgBanner[list];
  if (g->Rows() <= 1 || newRow < 1 || newRow >= g->Rows() || g->TextMatrix(newRow, ColName).isEmpty()) {
    zCmdBannerPlay[list]->hide();
    return;
  }
  // The type comes from the cell's data, not its text, because the text is shown in the operator's
  // language.
  const int kind = modText::GetMediaType(g->TextMatrix(newRow, ColName), g->CellData(newRow, ColType).toString());
  if ((kind == 2 || kind == 3) && vb::Val(g->TextMatrix(newRow, ColDuration)) < modMain::ImagePlayDuration)
    g->setTextMatrix(newRow, ColDuration, QString::number(modMain::ImagePlayDuration));
  const QRect cell = g->visualRect(g->model()->index(newRow, ColType));
  // The button is a child of the viewport, so the cell's rectangle applies as it is; one pixel
  // less each way leaves the grid lines visible.
  zCmdBannerPlay[list]->setGeometry(cell.left(), cell.top(), qMax(10, cell.width() - 1), qMax(10, cell.height() - 1));
  zCmdBannerPlay[list]->show();
  zCmdBannerPlay[list]->raise();
}

void BannerLists::showCurrentRow(int list) {
  FlexGrid* g = fgBanner[list];
  // Clears the mark from all rows first, so that at most one row per list reads as showing.
  for (int r = 1; r < g->Rows(); ++r) g->setTextMatrix(r, ColStatus, QString());
  const int row = g->Row();
  if (row < 1 || row >= g->Rows()) return;
  LangCaption::setCell(g, row, ColStatus, {"Showing"});
  const QString path = g->TextMatrix(row, ColPath);
  // A row whose file has gone sends no picture; the rotation still waits out its duration before
  // it moves on.
  if (UnicodeFile::FileExists(path)) emit showBannerPicture(list, path);
}

void BannerLists::zCmdBannerPlay_Click(int list) { showCurrentRow(list); }

void BannerLists::armTimer(int list) {
  // Reads the grid's current row, so the row has to be set before this is called.
  TimerBanner[list]->setInterval(BannerListFile::RotationInterval(fgBanner[list]->TextMatrix(fgBanner[list]->Row(), ColDuration)));
}

void BannerLists::PlayListBannerStart() {
  BannersRunning = true;
  if (modMain::PicturePlaylistRunning) subsystem::get<ITeams>().PictureShowEnd();
  look(zCmdBanner[0], Palette::White, Palette::TabRed, true);
  LangCaption::setText(zCmdBanner[0], {"End Playlist"});
  // Locked during the rotation, so that these buttons cannot add or remove rows while the timers
  // step through them.
  for (int k = 1; k < 4; ++k) look(zCmdBanner[k], Palette::MidGrey, Palette::PanelGrey, false);
  for (int i = 0; i < 2; ++i) {
    // An empty list is passed over and its timer stays off, while the other list rotates alone.
    if (dataRows(i) < 1) continue;
    fgBanner[i]->setRow(1);
    fgBanner_RowColChange(i, 1);
    showCurrentRow(i);
    TimerBanner[i]->setEnabled(true);
    armTimer(i);
  }
  emit rotationColour(kRunningText);
}

void BannerLists::TimerBanner_Timer(int list) {
  FlexGrid* g = fgBanner[list];
  // The timer does not run at interval 0, so it rests while the next banner is brought up;
  // armTimer at the end starts the new period. If the list has become empty it stays at rest.
  TimerBanner[list]->setInterval(0);
  if (g->Rows() <= 1) return;
  int row = g->Row();
  // Wraps to the first banner after the last: with 3 banners, row 3 becomes 0 here and 1 below,
  // while row 1 simply goes on to 2. A single banner is shown again at each tick.
  if (row + 1 > g->Rows() - 1 || row < 0) row = 0;
  ++row;
  g->setRow(row);
  fgBanner_RowColChange(list, row);
  showCurrentRow(list);
  armTimer(list);
}

void BannerLists::PlayListBannerEnd() {
  for (RotationTimer* t : TimerBanner) t->setEnabled(false);
  BannersRunning = false;
  LangCaption::setText(zCmdBanner[0], {"Start Playlist"});
  emit rotationColour(Palette::White);
  MediaBannerYes();
}

// Switches a strip's marquee on or off, with the settings box that covers its list, and stores the
// new state for RestoreMarquees.
void BannerLists::zSP_Click(int strip) {
  ::zCommand* b = zSP[strip];
  b->Tag = vb::Val(b->Tag) != 0 ? QStringLiteral("0") : QStringLiteral("1");
  if (b->Tag == QLatin1String("1")) {
    b->setBackColor(Palette::Green);
    b->setColor(Palette::Blue);
    pSpSettings[strip]->show();
    // The box just shown would otherwise lie over the row with this button, and the marquee could
    // not be switched off again.
    pSettings[strip]->raise();
    emit showSponsor(strip);
  } else {
    b->setBackColor(Palette::PanelGrey);
    b->setColor(Palette::White);
    pSpSettings[strip]->hide();
    emit closeSponsor(strip);
  }
  modINI::WriteINI(modINI::OpenIniPath(), section(), MarqueePage::OnOffKey(strip), b->Tag);
}

void BannerLists::zSet_Click(int strip) {
  // The margin goes into the banner page's style: a size by the rule the page reads it with, or
  // nothing is stored and the operator learns why.
  QString why;
  const QString margin = CssSize::parse(feSpCSS[2 * strip + 1]->text(), &why);
  if (!why.isEmpty()) {
    Notice::tell(why, modDatabase::LangMessage("Title_Error", "/* Error */"), Notice::Look::Warning);
    return;
  }
  // Shows the operator the margin in the form in which it is stored.
  feSpCSS[2 * strip + 1]->setText(margin);
  modINI::WriteINIValues(modINI::OpenIniPath(), section(),
                         {{MarqueePage::LoopKey(strip), MarqueePage::LoopToStore(feSpCSS[2 * strip]->text())},
                          {MarqueePage::MarginKey(strip), margin},
                          {MarqueePage::DirectionKey(strip), cbSpdirection[strip]->currentData().toString()}});
  // Sent after the write, so that the new values are already in the settings when the marquee is
  // shown again.
  emit showSponsor(strip);
}

void BannerLists::RestoreMarquees() {
  // zSP_Click flips the state, so it must start from off: with a "1" left from an earlier start,
  // the click below would switch the marquee off and store that.
  for (int i = 0; i < 2; ++i) zSP[i]->Tag = QStringLiteral("0");
  const QString ini = modINI::OpenIniPath();
  for (int i = 0; i < 2; ++i)
    if (vb::Val(modINI::ReadINI(ini, section(), MarqueePage::OnOffKey(i))) == 1) zSP_Click(i);
}

bool BannerLists::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn)
    for (int i = 0; i < 2; ++i)
      if (watched == fgBanner[i]) fgBanner_GotFocus(i);
  // The event is only observed; the grid still gets its focus as usual.
  return QWidget::eventFilter(watched, event);
}

void BannerLists::resizeEvent(QResizeEvent*) {
  const int w = width(), h = height();
  pBottomBanner->setGeometry(0, h - kBottomStrip, w, kBottomStrip);
  // At a width of 640 a button is (640 - 16 - 24) / 4 = 150 wide and the second starts at 166.
  // Below 60 they stop shrinking.
  const int buttonW = qMax(60, (w - 16 - 3 * 8) / 4);
  for (int k = 0; k < 4; ++k) zCmdBanner[k]->setGeometry(8 + k * (buttonW + 8), 4, buttonW, 26);
  // The two grids share the height above the button strip with 8 pixels over each: at a height of
  // 400 they are 175 high, from 8 to 183 and from 191 to 366, where the strip begins.
  const int gridH = qMax(40, (h - kBottomStrip - 16) / 2);
  fgBanner[0]->setGeometry(8, 8, w - 16, gridH);
  fgBanner[1]->setGeometry(8, gridH + 16, w - 16, gridH);
  // Column widths are in twips, 15 to the pixel.
  const int W = fgBanner[0]->width() * 15;
  for (int i = 0; i < 2; ++i) {
    FlexGrid* g = fgBanner[i];
    // The duration's head reads whole at the grid's font in every language ("Длительность"): its
    // column takes the room from the name's (the status keeps the room of the strip's settings).
    const int duration = std::max(900, std::min(g->HeadWidth(ColDuration), W / 4));
    // What the duration takes beyond 900 is taken off the name. With W = 9000 and a head of 1200,
    // the name gets 3000 - 300 = 2700, the type 2000 and the status 9000 - 6320 - 450 = 2230, the
    // same as with a head of 900.
    g->setColWidth(ColName, static_cast<int>(std::lround(W / 3.0)) - (duration - 900));
    g->setColWidth(ColType, static_cast<int>(std::lround(W / 4.5)));
    g->setColWidth(ColDuration, duration);
    int used = 0;
    for (int c = 0; c < 4; ++c) used += g->ColWidth(c);
    g->setColWidth(ColStatus, qMax(600, W - used - 30 * 15));
    pSpSettings[i]->setGeometry(0, 0, g->width(), g->height());
    // The settings row is a child of the grid, not of its viewport, so the width of the row header
    // is added to the column's position.
    const int headLeft = g->verticalHeader()->width() + g->columnViewportPosition(ColStatus);
    const int headW = g->columnWidth(ColStatus);
    pSettings[i]->setGeometry(headLeft + headW - kSettingsW - 6, 5, kSettingsW, kSettingsH);
    pSettings[i]->raise();
  }
}

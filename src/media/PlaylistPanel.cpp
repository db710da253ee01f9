#include "media/PlaylistPanel.h"

#include <QEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <limits>
#include <utility>

#include "controls/ButtonRow.h"
#include "controls/frmGuard.h"
#include "controls/zCommand.h"
#include "foundation/Notice.h"
#include "foundation/interfaces/ITeams.h"
#include "foundation/GridRowFile.h"
#include "foundation/UnicodeFile.h"
#include "foundation/interfaces/IMainWindow.h"
#include "foundation/LangSource.h"
#include "foundation/modFiles.h"
#include "foundation/modFonts.h"
#include "foundation/modMain.h"
#include "foundation/modText.h"
#include "foundation/vb.h"
#include "media/MediaDisplay.h"
#include "media/PlaylistFile.h"
#include "platform/Dialogs.h"
#include "platform/Mirror.h"
#include "platform/Err.h"
#include "platform/Palette.h"
#include "platform/PictureFile.h"
#include "platform/RegularFile.h"
#include "platform/media/MediaProbe.h"
#include "platform/WinColor.h"

namespace {

constexpr qint64 kDarkRed = 128;
constexpr int kTopStrip = 37;  // 555 twips
// The stored type text of a row whose file was missing at load (the cell shows "File Not Found").
constexpr int kStoredTypeRole = Qt::UserRole + 7;

int px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }
QRect tw(int l, int t, int w, int h) { return QRect(px(l), px(t), px(w), px(h)); }
// Whole seconds, halves to the even number.
int roundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// The two volume pictures: a white loudspeaker, crossed out on a red badge or with sound waves.
QPixmap volumePicture(bool on) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  QPainterPath speaker;
  speaker.moveTo(1, 6);
  speaker.lineTo(4, 6);
  speaker.lineTo(8, 2);
  speaker.lineTo(8, 14);
  speaker.lineTo(4, 10);
  speaker.lineTo(1, 10);
  speaker.closeSubpath();
  p.drawPath(speaker);
  if (on) {
    p.setPen(QPen(Qt::white, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(6, 5, 5, 6), -60 * 16, 120 * 16);
    p.drawArc(QRectF(6, 2.5, 8, 11), -60 * 16, 120 * 16);
  } else {
    p.setBrush(QColor(220, 0, 0));
    p.drawEllipse(QRectF(8.5, 7.5, 7.5, 7.5));
    p.setPen(QPen(Qt::white, 1.4));
    p.drawLine(QPointF(10.5, 9.5), QPointF(14, 13));
    p.drawLine(QPointF(14, 9.5), QPointF(10.5, 13));
  }
  return pm;
}

}  // namespace

// The files of one Add Clip, in the order chosen, and what the checks found. Each answer is
// written by one checking thread; the last thread done hands the whole to the GUI thread.
struct PlaylistPanel::AddClipCheck {
  AddClipCheck(const QString& shown, const QStringList& chosen) : shownList(shown), files(chosen) {}
  const QString shownList;  // the list the files were chosen for
  // Read by every checking thread at once: const, so that no access can detach it.
  const QStringList files;
  std::vector<int> kinds;   // MediaNone: no file of a type a playlist plays
  std::vector<char> plays;  // the answer for each file of a kind
  std::atomic_int left{0};
  std::atomic_bool cancelled{false};
};

PlaylistPanel::PlaylistPanel(const PlaylistParams& params, QWidget* parent) : QWidget(parent), params_(params) {
  WinColor::apply(this, Palette::PanelGrey, Palette::White);
  buildControls();
  TimerCurrentPosition.setInterval(450);
  connect(&TimerCurrentPosition, &QTimer::timeout, this, &PlaylistPanel::TimerCurrentPosition_Timer);
  checkers_.setMaxThreadCount(4);
}

PlaylistPanel::~PlaylistPanel() {
  // A check still running is of no use now: its probes stop waiting (the pool waits for them).
  if (check_) check_->cancelled = true;
}

void PlaylistPanel::buildControls() {
  pMenu = new QWidget(this);
  WinColor::apply(pMenu, params_.stripColor, Palette::White);
  zCommand[0] = ::zCommand::place(pMenu, tw(90, 90, 1485, 495), Palette::PanelGrey);
  for (int i = 1; i < 8; ++i) zCommand[i] = ::zCommand::place(pMenu, tw(1590 + 660 * (i - 1), 90, 630, 495), params_.stripColor);
  for (int i = 0; i < 8; ++i) {
    zCommand[i]->setPadding_Top(-3);
    connect(zCommand[i], &::zCommand::Click, this, [this, i] { zCommand_Click(i); });
  }
  for (int i = 0; i < 8; ++i) {
    const QRect r = i == 0 ? tw(1335, 345, 210, 210) : i == 1 ? tw(1980, 345, 210, 210) : tw(2655 + 660 * (i - 2), 345, 210, 210);
    zCmdFileCount[i] = ::zCommand::place(pMenu, r, i == 0 ? Palette::PanelGrey : params_.stripColor);
    zCmdFileCount[i]->setText(QString());
    zCmdFileCount[i]->setColor(Palette::White);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    zCmdFileCount[i]->setFont(f);
    zCmdFileCount[i]->raise();
    connect(zCmdFileCount[i], &::zCommand::Click, this, [this, i] { zCommand_Click(i); });
  }
  zCommandClearAll = ::zCommand::place(pMenu, tw(0, 90, 1950, 375), 0);
  zCommandClearAll->setColor(255);
  zCommandClearAll->setPadding_Top(-1);
  connect(zCommandClearAll, &::zCommand::Click, this, &PlaylistPanel::zCommandClearAll_Click);

  fgAds = new FlexGrid(this);
  fgAds->setObjectName(QStringLiteral("fgAds"));
  fgAds->setRows(1);
  fgAds->setCols(10);
  fgAds->setFixedRows(1);
  fgAds->setFixedCols(1);
  fgAds->setEditable(true);
  fgAds->setSelectionBehavior(QAbstractItemView::SelectRows);
  fgAds->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fgAds->setFrameStyle(QFrame::NoFrame);
  fgAds->setStyleSheet(QStringLiteral("QTableView{background:#404040;color:white;gridline-color:#4b4b4b;"
                                      "selection-background-color:white;selection-color:#0000ff;}"));
  fgAds->verticalHeader()->setMinimumSectionSize(px(420));
  fgAds->verticalHeader()->setDefaultSectionSize(px(420));
  const int widths[10] = {420, 3000, 2000, 900, 3000, 900, 960, 960, 960, 960};
  for (int c = 0; c < 10; ++c) fgAds->setColWidth(c, widths[c]);
  for (int c = 6; c < 10; ++c) fgAds->setColHidden(c, true);
  // The type and the status show whole, in a smaller font where the column is narrow.
  fgAds->setColTextFitted(ColType);
  fgAds->setColTextFitted(ColStatus);
  connect(fgAds, &FlexGrid::AfterRowColChange, this, &PlaylistPanel::PlaceRowControls);
  connect(fgAds, &QTableWidget::itemSelectionChanged, this, &PlaylistPanel::fgAds_SelChange);
  connect(fgAds, &FlexGrid::AfterScroll, this, [this] { zCmdPlay->hide(); });
  connect(fgAds, &FlexGrid::BeforeEdit, this, &PlaylistPanel::fgAds_BeforeEdit);
  connect(fgAds, &FlexGrid::AfterEdit, this, &PlaylistPanel::fgAds_AfterEdit);
  connect(fgAds, &FlexGrid::AfterMoveRow, this, &PlaylistPanel::fgAds_AfterMoveRow);

  pControls = new QWidget(fgAds->viewport());
  WinColor::apply(pControls, Palette::PanelGrey, Palette::White);
  pControls->hide();
  zCmdPlay = ::zCommand::place(pControls, QRect(0, 0, 60, 24), Palette::Cyan);
  zCmdPlay->setColor(Palette::Blue);
  connect(zCmdPlay, &::zCommand::Click, this, &PlaylistPanel::zCmdPlay_Click);
  const qint64 backs[3] = {Palette::Blue, Palette::CancelRed, Palette::TabGreen};
  for (int i = 0; i < 3; ++i) {
    zCmdControl[i] = ::zCommand::place(pControls, QRect(0, 0, 40, 24), backs[i]);
    if (i == 0) zCmdControl[i]->setColor(Palette::Cyan);
    zCmdControl[i]->Tag = QStringLiteral("0");
    connect(zCmdControl[i], &::zCommand::Click, this, [this, i] { zCmdControl_Click(i); });
  }

  pBottom = new QWidget(this);
  WinColor::apply(pBottom, Palette::PanelGrey, Palette::White);
  auto* line = new QWidget(pBottom);
  WinColor::apply(line, Palette::ButtonGrey, Palette::ButtonGrey);
  line->setObjectName(QStringLiteral("topLine"));
  line->setGeometry(0, 0, 4000, 1);
  // The strip as designed, left to right; the resize narrows and wraps it to the panel's width.
  const int cmds[6][2] = {{120, 1950}, {2160, 1230}, {3480, 1230}, {4800, 1860}, {7080, 1590}, {8760, 1590}};
  for (int i = 0; i < 6; ++i) {
    zCmd[i] = ::zCommand::place(pBottom, tw(cmds[i][0], 120, cmds[i][1], 375), 0);
    connect(zCmd[i], &::zCommand::Click, this, [this, i] { zCmd_Click(i); });
  }
  zCmd[0]->setPadding_Top(-1);
  for (int i = 0; i < 3; ++i) {
    zCmdExt[i] = ::zCommand::place(pBottom, tw(10440 + 1680 * i, 120, 1590, 375), Palette::PanelGrey);
    zCmdExt[i]->setColor(Palette::White);
    zCmdExt[i]->Tag = QStringLiteral("0");
    connect(zCmdExt[i], &::zCommand::Click, this, [this, i] { zCmdExt_Click(i); });
  }
  ai_vol[0] = new ImageControl(pBottom);
  ai_vol[0]->setGeometry(tw(6750, 180, 240, 240));
  bottomBar_ = {zCmd[0], zCmd[1], zCmd[2], zCmd[3], ai_vol[0], zCmd[4], zCmd[5], zCmdExt[0], zCmdExt[1], zCmdExt[2]};
  for (QWidget* w : bottomBar_) bottomWidths_ << w->width();
  ai_vol[1] = new ImageControl(this);
  ai_vol[1]->setGeometry(tw(12720, 1800, 240, 240));
  ai_vol[2] = new ImageControl(this);
  ai_vol[2]->setGeometry(tw(12720, 2160, 240, 240));
  ai_vol[1]->setPicture(volumePicture(false));
  ai_vol[2]->setPicture(volumePicture(true));
  ai_vol[1]->hide();
  ai_vol[2]->hide();
  ai_vol[0]->setPicture(ai_vol[1]->Picture());
  connect(ai_vol[0], &ImageControl::Click, this, &PlaylistPanel::ai_vol_Click);
}

// ---- load and layout ----

void PlaylistPanel::LoadPanel() {
  if (QWidget* client = subsystem::get<IMainWindow>().ClientArea()) setGeometry(0, 0, client->width(), client->height());
  LoadFormDefaults();
  GetPlaylistFilesLineCounts();
  LoadPlaylist(0);
  zCommand_Click(0);
  // The switches start off, on the panel as on the display (so the sound is off).
  for (int i = 0; i < 3; ++i) SetSwitch(i, false);
}

void PlaylistPanel::LoadFormDefaults() {
  modFonts::ApplyFormFont(this);
  QFont small = font();
  small.setPointSizeF(qMax(1.0, font().pointSizeF() - 2));
  fgAds->setFont(small);
  for (auto* b : zCmdFileCount) b->setFont(small);
  QFont bold = small;
  bold.setBold(true);
  zCommandClearAll->setFont(bold);
  zCmdPlay->setFont(small);
  for (auto* b : zCmdControl) b->setFont(small);
  QFont boldCmd = zCmd[3]->Font();
  boldCmd.setBold(true);
  zCmd[3]->setFont(boldCmd);

  for (int i = 0; i < 8; ++i) LangCaption::setText(zCommand[i], caption(QStringLiteral("Playlist%1").arg(i + 1).toLatin1()));
  static const char* const cmds[6] = {"Start Playlist", "Add Clip", "Delete Clip", "Delete Playlist", "Copy", "Paste"};
  for (int i = 1; i < 6; ++i) LangCaption::setText(zCmd[i], caption(cmds[i]));
  // A list that runs on (the panel started again while it plays) keeps the button that ends it.
  if (*params_.runningFlag) showListButton(true);
  else showListButton(false);
  LangCaption::setText(zCommandClearAll, caption("Delete All Playlists"));
  static const char* const heads[4] = {"File Name", "Type", "Duration", "Status"};
  for (int c = 1; c <= 4; ++c) LangCaption::setCell(fgAds, 0, c, caption(heads[c - 1]));
  LangCaption::setText(zCmdPlay, caption("Play"));
  static const char* const ctl[3] = {"PAU", "STP", "RePL"};
  for (int i = 0; i < 3; ++i) LangCaption::setText(zCmdControl[i], caption(ctl[i]));
  static const char* const ext[3] = {"Aspect Ratio", "Loop", "Volume On"};
  for (int i = 0; i < 3; ++i) LangCaption::setText(zCmdExt[i], caption(ext[i]));
  for (int i = 0; i < 8; ++i) {
    zCommand[i]->setVisible(i < params_.visibleTabs);
    zCmdFileCount[i]->setVisible(i < params_.visibleTabs);
  }

  keepCaptionsClearOfBadges();
  layOut();

  QString joined = modMain::FileTypeVideo + "," + modMain::FileTypeImage + "," + modMain::FileTypeHTML;
  OpenDialogPattern = "*." + joined.replace(",", ";*.");
}

// A badge stands in the lower right corner of its tab: a caption that would run under it is
// moved left of it (and drawn smaller where the room left is too narrow).
void PlaylistPanel::keepCaptionsClearOfBadges() {
  for (int i = 0; i < 8; ++i) {
    ::zCommand* tab = zCommand[i];
    const int badgeLeft = platform::logicalX(zCmdFileCount[i]) - platform::logicalX(tab);
    const int caption = QFontMetrics(tab->Font()).horizontalAdvance(tab->Text());
    const bool underBadge = (tab->width() + caption) / 2 > badgeLeft;
    // (Panels that run right to left show the badge in the lower left corner.)
    const int away = tab->layoutDirection() == Qt::RightToLeft ? 1 : -1;
    tab->setPadding_Left(underBadge ? away * (tab->width() - badgeLeft + 1) / 2 : 0);
  }
}

void PlaylistPanel::changeEvent(QEvent* e) {
  if (e->type() == QEvent::LanguageChange) {
    keepCaptionsClearOfBadges();
    layOut();
  }
  QWidget::changeEvent(e);
}

void PlaylistPanel::resizeEvent(QResizeEvent*) {
  layOut();
  pControls->hide();
}

// The strips and the grid between them. The bottom strip holds its buttons whole at any width:
// narrowed towards their captions first, then on as many rows as they need.
void PlaylistPanel::layOut() {
  pMenu->setGeometry(0, 0, width(), kTopStrip);
  const int bottomHeight = ButtonRow::layOut(bottomBar_, bottomWidths_, width() - 8, {}, ButtonRow::Wrap) + 1;
  pBottom->setGeometry(0, height() - bottomHeight, width(), bottomHeight);
  if (QWidget* line = pBottom->findChild<QWidget*>(QStringLiteral("topLine"))) line->setGeometry(0, 0, width(), 1);
  const int gridHeight = height() - bottomHeight - kTopStrip - 16;
  if (gridHeight > 0) fgAds->setGeometry(8, kTopStrip + 8, width() - 16, gridHeight);
  const double W = fgAds->width() * 15.0;
  fgAds->setColWidth(1, roundEven(W / 3));
  fgAds->setColWidth(2, roundEven(W / 4.5));
  // The duration's head reads whole at the grid's font in every language ("Длительность"): its
  // column takes the room from the status beside it.
  fgAds->setColWidth(ColDuration, roundEven(std::max(900.0, std::min<double>(fgAds->HeadWidth(ColDuration), W / 5))));
  fgAds->setColWidth(4, roundEven(W - (fgAds->ColWidth(0) + fgAds->ColWidth(1) + fgAds->ColWidth(2) + fgAds->ColWidth(3))));
  zCommandClearAll->move(width() - zCommandClearAll->width() - 6, zCommandClearAll->y());
}

void PlaylistPanel::showEvent(QShowEvent*) {
  PlaceRowControls(0, 0, fgAds->Row(), fgAds->Col());
  // A note from the hidden load is told once the panel is on the screen.
  if (!pendingNote_.isEmpty()) QTimer::singleShot(0, this, &PlaylistPanel::showPendingNote);
}

// ---- helpers ----

QString PlaylistPanel::PlaylistPath(int n) const {
  return params_.playlistPath ? params_.playlistPath(n) : PlaylistFile::Path(params_.filePrefix, n);
}

QString PlaylistPanel::text(const char* key) const {
  return params_.caption ? params_.caption(key) : LangSource::text(QString::fromLatin1(key));
}
QString PlaylistPanel::text(const QString& key) const { return text(key.toLatin1().constData()); }

LangCaption::Text PlaylistPanel::caption(const char* key) const {
  // The player's fixed English stands in for a table it does not have.
  return {.key = QString::fromLatin1(key), .english = text(key)};
}

QString PlaylistPanel::stateText(const QString& state) const {
  const QString t = state.isEmpty() ? state : text(state);
  return t.isEmpty() ? state : t;
}

void PlaylistPanel::setMainTabText(const QString& text) { subsystem::get<IMainWindow>().SetTabText(params_.mainTab, text); }
void PlaylistPanel::setMainTabStatus(const QString& text) { subsystem::get<IMainWindow>().SetTabStatus(params_.mainTab, text); }
QString PlaylistPanel::mainTabTag() const { return subsystem::get<IMainWindow>().TabTag(params_.mainTab); }

void PlaylistPanel::greyButton(::zCommand* b) {
  b->setColor(Palette::MidGrey);
  b->setBackColor(Palette::PanelGrey);
  b->setEnabled(false);
}

int PlaylistPanel::RowKind(int row) const {
  if (row < 1 || row >= fgAds->Rows()) return 0;
  const QVariant stored = fgAds->CellData(row, ColType);
  const QString type = stored.isValid() && !stored.isNull() ? stored.toString() : fgAds->TextMatrix(row, ColType);
  return modText::GetMediaType(fgAds->TextMatrix(row, ColName), type);
}

int PlaylistPanel::RowsKept() { return qBound(1, modMain::PlaylistMaxFileCount, MostRows); }

bool PlaylistPanel::FileThereToPlay(const QString& path) {
  return UnicodeFile::FileExists(path) && platform::isRegularFile(path);
}

bool PlaylistPanel::RowPlayable(int row) const {
  if (row < 1 || row >= fgAds->Rows()) return false;
  const int kind = RowKind(row);
  return kind >= 1 && kind <= 3 && FileThereToPlay(fgAds->TextMatrix(row, ColPath));
}

// Empties the grid to its header row, in the panel's colours.
void PlaylistPanel::clearRows() {
  fgAds->setRows(1);
  for (int c = 0; c < fgAds->Cols(); ++c) {
    fgAds->setCellBackColor(0, c, Palette::ButtonGrey);
    fgAds->setCellForeColor(0, c, Palette::White);
  }
}

// Appends an empty row without restyling the rows above it; its number cell has the grid's colour.
int PlaylistPanel::appendRow() {
  const int r = fgAds->Rows();
  fgAds->insertRow(r);
  for (int c = 0; c < PlaylistFile::Fields; ++c) fgAds->setTextMatrix(r, c, QString());
  fgAds->setCellBackColor(r, ColNo, Palette::ButtonGrey);
  fgAds->setCellForeColor(r, ColNo, Palette::White);
  return r;
}

void PlaylistPanel::showType(int row, const QString& path, const QString& stored) {
  // The list keeps the description as stored (GetMediaType reads it); the cell shows it in the
  // operator's language.
  fgAds->setCellData(row, ColType, stored);
  LangCaption::setCell(fgAds, row, ColType, modText::FileTypeCaption(path, stored));
}

void PlaylistPanel::numberRows() {
  for (int r = 1; r < fgAds->Rows(); ++r) fgAds->setTextMatrix(r, ColNo, QString::number(r));
}

void PlaylistPanel::setBadge(int n, int count) {
  if (n >= 0 && n < 8) zCmdFileCount[n]->setText(count > 0 ? QString::number(count) : QString());
}

QStringList PlaylistPanel::rowCells(int row) const {
  QStringList cells;
  for (int c = 0; c < PlaylistFile::Fields; ++c) cells << fgAds->TextMatrix(row, c);
  // A row marked missing at load keeps the type text it was stored with.
  const QVariant stored = fgAds->CellData(row, ColType);
  if (stored.isValid() && !stored.isNull()) cells[ColType] = stored.toString();
  return cells;
}

// ---- playback ----

void PlaylistPanel::zCmdPlay_Click() {
  beforePlayRow();
  if (!TimerCurrentPosition.isActive()) TimerCurrentPosition.start();
  pControls->hide();
  PlayingRow = fgAds->Row();
  *params_.playingFlag = true;
  *params_.playingPlaylist = *params_.activePlaylist;
  zCmdControl[0]->Tag = QStringLiteral("0");
  zCmdControl[0]->setBackColor(Palette::Blue);
  zCmdControl[0]->setColor(Palette::Cyan);
  for (auto* b : zCmd) greyButton(b);
  for (auto* t : zCommand) t->setColor(kDarkRed);
  if (*params_.playingPlaylist >= 0 && *params_.playingPlaylist < 8) zCommand[*params_.playingPlaylist]->setColor(Palette::White);
  zCommandClearAll->hide();
  const int row = fgAds->Row();
  if (row < 1) return;
  // Played on its own, a row that failed before is tried again.
  unplayable_.remove(fgAds->TextMatrix(row, ColPath));
  if (!RowPlayable(row)) {
    // Never handed to the display: a running list moves on, a single item ends.
    if (*params_.runningFlag) {
      PlayNext();
      return;
    }
    PlayMediaEnd();
  } else {
    const int kind = RowKind(row);
    int second = 0;
    if (kind >= 2) {
      // A showing time beyond what the item timer can hold is held at that limit.
      const double limit = std::numeric_limits<int>::max() / 1000;
      second = roundEven(qMin(limit, qMax<double>(modMain::ImagePlayDuration, vb::Val(fgAds->TextMatrix(row, ColDuration)))));
    }
    if (MediaDisplay* d = display()) d->PlayMedia(params_.ownerName, fgAds->TextMatrix(row, ColPath), second, kind);
  }
  // (Nothing above lets the event loop run: what this start set up is still as it left it.)
  if (params_.showDisplay) params_.showDisplay();
}

bool PlaylistPanel::PlayNext() {
  noteFailedItem();
  const int rows = fgAds->Rows() - 1;
  if (rows < 1) return true;
  // One pass over the list at most: the first playable row after the one that was playing.
  for (int tried = 0; tried < rows; ++tried) {
    ++PlayingRow;
    if (PlayingRow > rows) PlayingRow = 1;
    if (RowPlayable(PlayingRow) && !unplayable_.contains(fgAds->TextMatrix(PlayingRow, ColPath))) {
      fgAds->setRow(PlayingRow);
      zCmdPlay_Click();
      return true;
    }
  }
  // Nothing of the list can be played: end it and say so in the status column.
  PlayListEnd();
  setStatus(1, QString());
  LangCaption::setCell(fgAds, 1, ColStatus, caption("Msg_Playlist_Nothing_Playable"));
  return true;
}

bool PlaylistPanel::PlayMediaEnd() {
  noteFailedItem();
  *params_.playingFlag = false;
  zCommandClearAll->show();
  // Nothing plays any more: the tab shows its caption and the row its Play button again.
  setMainTabText(text(params_.tabCaptionHandle));
  pControlsTag = QStringLiteral("-1");
  MediaYes();
  if (PlayingRow >= 1 && PlayingRow < fgAds->Rows() && unplayable_.contains(fgAds->TextMatrix(PlayingRow, ColPath)))
    markUnplayable(PlayingRow);
  PlaceRowControls(fgAds->Row(), fgAds->Col(), fgAds->Row(), fgAds->Col());
  return true;
}

void PlaylistPanel::noteFailedItem() {
  MediaDisplay* d = display();
  if (!d || d->FailedMedia().isEmpty() || PlayingRow < 1 || PlayingRow >= fgAds->Rows()) return;
  const QString path = fgAds->TextMatrix(PlayingRow, ColPath);
  if (path == d->FailedMedia()) unplayable_.insert(path);
}

void PlaylistPanel::markUnplayable(int row) {
  setStatus(row, QString());
  LangCaption::setCell(fgAds, row, ColStatus, caption("Msg_Media_Cannot_Play"));
}

void PlaylistPanel::setStatus(int row, const QString& shown, const QString& state) {
  fgAds->setTextMatrix(row, ColStatus, shown);
  fgAds->setCellData(row, ColStatus, state.isEmpty() ? QVariant() : QVariant(state));
}

QString PlaylistPanel::statusState(int row) const { return fgAds->CellData(row, ColStatus).toString(); }

void PlaylistPanel::PlayListStart(int iRow) {
  if (modMain::PicturePlaylistRunning) subsystem::get<ITeams>().PictureShowEnd();
  unplayable_.clear();
  *params_.runningFlag = true;
  pControls->hide();
  zCmd[0]->setColor(Palette::White);
  zCmd[0]->setBackColor(Palette::TabRed);
  zCmd[0]->setEnabled(true);
  showListButton(true);
  for (int i = 1; i < 6; ++i) greyButton(zCmd[i]);
  zCommandClearAll->hide();
  if (fgAds->Rows() <= 1) {
    // An empty list has nothing to run: it ends at once and the button reads Start Playlist.
    PlayListEnd();
    return;
  }
  if (!(params_.startFromCurrentRow && iRow != 0 && fgAds->Row() >= 1)) fgAds->setRow(1);
  if (params_.runChanged) params_.runChanged(*params_.activePlaylist);
  zCmdPlay_Click();
}

void PlaylistPanel::PlayListEnd() {
  if (params_.runChanged) params_.runChanged(-1);
  if (!params_.tabRestoredByTimer) setMainTabText(text(params_.tabCaptionHandle));
  *params_.runningFlag = false;
  *params_.playingFlag = false;
  showListButton(false);
  if (MediaDisplay* d = display()) d->PlayListStop();
  // Nothing plays any more; a picture stopped here never reports its end, so the idle look
  // (Delete All Playlists, the current row's Play button) is put back here, not left to that report.
  zCommandClearAll->show();
  pControlsTag = QStringLiteral("-1");
  MediaYes();
  PlaceRowControls(fgAds->Row(), fgAds->Col(), fgAds->Row(), fgAds->Col());
  if (params_.tabRestoredByTimer) setMainTabText(text(params_.tabCaptionHandle));
}

void PlaylistPanel::showListButton(bool ends) {
  listButtonEnds_ = ends;
  LangCaption::setText(zCmd[0], caption(ends ? "End Playlist" : "Start Playlist"));
}

void PlaylistPanel::PlayListSelect(int Index) {
  *params_.runningFlag = false;
  *params_.playingFlag = false;
  zCommand_Click(Index);
}

void PlaylistPanel::zCmdControl_Click(int Index) {
  pControlsTag = QStringLiteral("-1");
  MediaDisplay* d = display();
  const QString path = fgAds->TextMatrix(fgAds->Row(), ColPath);
  switch (Index) {
    case 0: {
      const int state = static_cast<int>(vb::Val(zCmdControl[0]->Tag));
      if (state == 0) {
        zCmdControl[0]->Tag = QStringLiteral("1");
        if (d) d->PauseMedia(path);
        zCmdControl[0]->setBackColor(Palette::Cyan);
        zCmdControl[0]->setColor(Palette::Blue);
        pControlsTag = QString::number(fgAds->Row());
      } else if (state == 1) {
        zCmdControl[0]->Tag = QStringLiteral("0");
        if (d) d->PlayPauseMedia(path);
        zCmdControl[0]->setBackColor(Palette::Blue);
        zCmdControl[0]->setColor(Palette::Cyan);
      }
      break;
    }
    case 1:
      TimerCurrentPosition.stop();
      // A stop ends a running list too: the stopped item must not advance it.
      if (*params_.runningFlag) PlayListEnd();
      if (d) d->StopMedia(path);
      PlayMediaEnd();
      TimerCurrentPosition_Timer();
      if (fgAds->Row() >= 1) setStatus(fgAds->Row(), QString());
      PlaceRowControls(fgAds->Row(), fgAds->Col(), fgAds->Row(), fgAds->Col());
      // The tick above wrote its idle text; a stop puts the tab's own caption back.
      if (!params_.tabRestoredByTimer) setMainTabText(text(params_.tabCaptionHandle));
      break;
    case 2: zCmdPlay_Click(); break;
    default: break;
  }
}

void PlaylistPanel::zCmdExt_Click(int Index) {
  if (Index < 0 || Index > 2) return;
  SetSwitch(Index, !switchOn(Index));
}

bool PlaylistPanel::switchOn(int Index) const { return zCmdExt[Index]->Tag == QLatin1String("1"); }

void PlaylistPanel::SetSwitch(int Index, bool on) {
  if (Index < 0 || Index > 2) return;
  // Dark green on green when on, white on the panel's grey when off: each state reads.
  zCmdExt[Index]->setBackColor(on ? Palette::Green : Palette::PanelGrey);
  zCmdExt[Index]->setColor(on ? Palette::SwitchText : Palette::White);
  zCmdExt[Index]->Tag = on ? QStringLiteral("1") : QStringLiteral("0");
  if (MediaDisplay* d = display()) sendSwitch(d, Index);
  if (params_.volumeButtonUpdatesIcon || Index == 2) ai_vol[0]->setPicture(ai_vol[switchOn(2) ? 2 : 1]->Picture());
}

void PlaylistPanel::sendSwitch(MediaDisplay* d, int Index) const {
  const bool on = switchOn(Index);
  if (Index == 0) d->pAspectRatio(on);
  else if (Index == 1) d->pLoop(on);
  else d->pVolume(on);
}

MediaDisplay* PlaylistPanel::display() {
  MediaDisplay* d = params_.display ? params_.display() : nullptr;
  // A display made afresh (its window unloaded with its board kind or profile) starts with every
  // switch off: it takes the ones the panel shows.
  if (d && d != switchedDisplay_) {
    switchedDisplay_ = d;
    for (int i = 0; i < 3; ++i) sendSwitch(d, i);
  }
  return d;
}

void PlaylistPanel::TimerCurrentPosition_Timer() {
  MediaDisplay* d = display();
  bool found = false;
  // What plays on a display the operator has switched off is said to be unseen.
  const QString unseen = params_.displayHidden && params_.displayHidden() ? " - " + text("Display Hidden") : QString();
  for (int i = 1; i < fgAds->Rows(); ++i) {
    const QString p = fgAds->TextMatrix(i, ColPath);
    // What the tick before wrote in the row: the display's bare state ("Playing"), or its
    // progress ("progress:" and the state), kept with the cell rather than read from its text.
    const QString before = statusState(i);
    const QString state = d ? d->MediaStatus(p) : QString();
    // The display's state in the operator's language ("Playing" where the table has no text).
    const QString shown = stateText(state);
    // A row left by the display since the last tick (its clip ended or was replaced) is no longer
    // playing: it gets the empty status of rows not on the display, and the tab no progress.
    if (before == QLatin1String("Playing") && !shown.isEmpty()) {
      found = true;
      const QString now = (d ? d->MediaPosition(p) : QString()) + " - " + shown + unseen;
      setStatus(i, now, QStringLiteral("progress:") + state);
      setMainTabStatus(now);
    } else if (shown.isEmpty() && unplayable_.contains(p)) {
      markUnplayable(i);
    } else {
      setStatus(i, shown.isEmpty() ? shown : shown + unseen, state);
    }
    if (d && RowKind(i) < 2 && p == d->MediaCurrent()) fgAds->setTextMatrix(i, ColDuration, d->MediaDuration(p));
  }
  for (auto* t : zCommand) t->setColor(*params_.playingFlag ? kDarkRed : Palette::White);
  if (*params_.playingPlaylist >= 0 && *params_.playingPlaylist < 8) zCommand[*params_.playingPlaylist]->setColor(Palette::White);
  if (*params_.runningFlag) {
    zCmd[0]->setEnabled(true);
    zCmd[0]->setColor(Palette::White);
    zCmd[0]->setBackColor(zCmd[0]->BackColor() == Palette::PanelGrey ? Palette::TabRed : Palette::PanelGrey);
  }
  if (!found && !params_.idleTickText.isEmpty()) setMainTabStatus(text(params_.idleTickText) + unseen);
  else if (!found && params_.tabRestoredByTimer) setMainTabText(mainTabTag());
  PlaceRowControls(fgAds->Row(), fgAds->Col(), fgAds->Row(), fgAds->Col());
}

// ---- lists and files ----

void PlaylistPanel::zCmd_Click(int Index) {
  const int active = *params_.activePlaylist;
  const int row = fgAds->Row();
  switch (Index) {
    case 0:
      if (!listButtonEnds_) PlayListStart(0);
      else PlayListEnd();
      break;
    case 1: {
      // One check at a time: its button is grey meanwhile.
      if (check_) return;
      // The file dialog lets the event loop run: the phone may start a list or show another one
      // meanwhile, and the end of the program may take the panel away.
      QPointer<PlaylistPanel> self(this);
      const QString shownList = loadedPath_;
      const QStringList files = modFiles::ShowOpenMultiW(this, OpenDialogPattern);
      if (!self || files.isEmpty() || check_) return;
      if (changedMeanwhile(shownList)) {
        tellChangedMeanwhile();
        return;
      }
      checkChosenFiles(shownList, files);
      break;
    }
    case 2:
      if (zCmd[2]->Tag != QLatin1String("1")) {
        if (row < 1) return;
        zCmd[2]->setColor(Palette::White);
        zCmd[2]->setBackColor(Palette::TabRed);  // white does not read on the brighter red
        zCmd[2]->Tag = QStringLiteral("1");
      } else {
        zCmd[2]->setColor(255);
        zCmd[2]->setBackColor(0);
        zCmd[2]->Tag = QStringLiteral("0");
        DeleteMedia(row);
        saveShownList();
      }
      break;
    case 3: {
      if (row < 1) return;
      const QString label = active == 0 ? text("Playlist1") : text("Playlist") + " - " + QString::number(active + 1);
      const QString message = LangSource::fill(text("Msg_Playlist_Delete"), label, QString::number(fgAds->Rows() - 1));
      QPointer<PlaylistPanel> self(this);
      const QString shownList = loadedPath_;
      frmGuard::ShowForm(message, Palette::TabRed, Palette::White, 1, false);
      if (!self) return;
      // The list asked about is no longer the one shown, or it plays: nothing is deleted.
      if (changedMeanwhile(shownList)) {
        if (modMain::GuardAnswer) tellChangedMeanwhile();
        return;
      }
      if (modMain::GuardAnswer) DeletePlaylist();
      saveShownList();
      break;
    }
    case 4:
      if (row < 1) return;
      CopiedClipPath = fgAds->TextMatrix(row, ColPath).trimmed();
      zCmd[5]->setEnabled(true);
      zCmd[5]->setColor(Palette::White);
      zCmd[5]->setBackColor(15320472);
      break;
    case 5:
      if (fgAds->Rows() - 1 >= RowsKept()) {
        tellListFull(1);
        return;
      }
      if (!FileThereToPlay(CopiedClipPath)) return;
      InsertMedia(CopiedClipPath);
      saveShownList();
      break;
    default: break;
  }
}

void PlaylistPanel::zCommandClearAll_Click() {
  QPointer<PlaylistPanel> self(this);
  frmGuard::ShowForm(text("Msg_All_Playlists_Delete"), Palette::TabRed, 255, 1, false);
  if (!self || !modMain::GuardAnswer) return;
  // A list started while the question was open keeps its file.
  if (*params_.runningFlag || *params_.playingFlag) {
    tellChangedMeanwhile();
    return;
  }
  DeleteAllPlaylists();
}

bool PlaylistPanel::changedMeanwhile(const QString& shownList) const {
  return loadedPath_ != shownList || *params_.runningFlag || *params_.playingFlag;
}

void PlaylistPanel::tellChangedMeanwhile() {
  Notice::tell(text("Msg_Playlist_Changed_Meanwhile"), QString(), Notice::Look::Warning);
}

bool PlaylistPanel::CanPlay(const QString& file, int kind, MediaProbe& probe, const std::atomic_bool* cancel) {
  if (kind == modText::MediaPicture) return platform::isPicture(file);
  if (kind == modText::MediaVideo) return probe.probe(file, MediaProbe::AnswerWaitMs, cancel) != MediaProbe::Answer::CannotPlay;
  return true;
}

namespace {
PlaylistPanel::PlayableCheck& playableCheck() {
  static PlaylistPanel::PlayableCheck check;
  return check;
}
}  // namespace

void PlaylistPanel::setPlayableCheck(PlayableCheck check) { playableCheck() = std::move(check); }

void PlaylistPanel::checkChosenFiles(const QString& shownList, const QStringList& files) {
  auto check = std::make_shared<AddClipCheck>(shownList, files);
  check->plays.assign(files.size(), 1);
  std::vector<int> asked;
  for (int i = 0; i < files.size(); ++i) {
    // A file of a type no playlist plays, or a name of no file (both can be typed into the
    // dialog), is not added; nor is one of a playable type that cannot be played, nor something
    // in its place that is no file (a FIFO), which is never opened.
    const QString& file = files.at(i);
    const bool there = FileThereToPlay(file);
    const int kind = there || QFileInfo::exists(file) ? modText::GetMediaType(file, modText::FileTypeDescription(file))
                                                      : int(modText::MediaNone);
    check->kinds.push_back(kind);
    if (!there) check->plays[i] = 0;
    else if (kind == modText::MediaVideo || kind == modText::MediaPicture) asked.push_back(i);
  }
  check_ = check;
  if (asked.empty()) {
    finishAddClip(check);
    return;
  }
  showAddClipState();
  MediaProbe::useCNumbers();
  check->left = static_cast<int>(asked.size());
  // A thread that hands its answers over finds the panel there: the pool, a member, waits for
  // its threads as the panel goes, before its object does.
  for (int i : asked) {
    checkers_.start([this, check, i] {
      if (!check->cancelled) {
        const QString& file = check->files[i];
        const PlayableCheck& own = playableCheck();
        if (own) {
          check->plays[i] = own(file, check->kinds[i]);
        } else {
          MediaProbe probe;
          check->plays[i] = CanPlay(file, check->kinds[i], probe, &check->cancelled);
        }
      }
      if (check->left.fetch_sub(1) == 1 && !check->cancelled)
        QMetaObject::invokeMethod(this, [this, check] { finishAddClip(check); }, Qt::QueuedConnection);
    });
  }
}

void PlaylistPanel::finishAddClip(const std::shared_ptr<AddClipCheck>& check) {
  // (It is the panel's one check: no other starts before this one is finished.)
  check_.reset();
  showAddClipState();
  // The phone may have started a list or shown another one while the files were checked.
  if (changedMeanwhile(check->shownList)) {
    tellChangedMeanwhile();
    return;
  }
  int refused = 0;
  QStringList notPlayable, cannotPlay;
  for (int i = 0; i < check->files.size(); ++i) {
    const QString& file = check->files.at(i);
    if (check->kinds[i] == modText::MediaNone) notPlayable << QDir::toNativeSeparators(file);
    else if (!check->plays[i]) cannotPlay << QDir::toNativeSeparators(file);
    else if (!InsertMedia(file)) ++refused;
  }
  // Each message below is modal: the panel is looked for again after each.
  QPointer<PlaylistPanel> self(this);
  saveShownList();
  if (self) tellFiles("Msg_Playlist_Type_Not_Added", notPlayable);
  if (self) tellFiles("Msg_Playlist_Cannot_Play_Not_Added", cannotPlay);
  if (self) tellListFull(refused);
}

// Add Clip's button is grey while its files are checked, and while something plays.
void PlaylistPanel::showAddClipState() {
  if (check_ || *params_.runningFlag || *params_.playingFlag) {
    greyButton(zCmd[1]);
    return;
  }
  zCmd[1]->setColor(Palette::Green);
  zCmd[1]->setBackColor(0);
  zCmd[1]->setEnabled(true);
}

bool PlaylistPanel::InsertMedia(const QString& sMediaPath) {
  for (int r = fgAds->Rows() - 1; r >= 1; --r)
    if (fgAds->TextMatrix(r, ColPath).trimmed().isEmpty()) fgAds->RemoveItem(r);
  const int active = *params_.activePlaylist;
  const bool room = fgAds->Rows() - 1 < RowsKept();
  if (room) {
    const QString name = sMediaPath.mid(sMediaPath.lastIndexOf(u'/') + 1);
    const QString type = modText::FileTypeDescription(sMediaPath);
    const int kind = modText::GetMediaType(name, type);
    const int r = appendRow();
    fgAds->setTextMatrix(r, ColName, name);
    showType(r, sMediaPath, type);
    fgAds->setTextMatrix(r, ColDuration, kind == 2 || kind == 3 ? QString::number(modMain::ImagePlayDuration) : QString());
    fgAds->setTextMatrix(r, ColPath, sMediaPath);
  }
  numberRows();
  setBadge(active, fgAds->Rows() - 1);
  if (fgAds->Rows() <= 1) {
    MediaNo();
  } else {
    if (fgAds->Row() < 1) fgAds->setRow(1);
    MediaYes();
  }
  return room;
}

void PlaylistPanel::tellListFull(int refused) {
  if (refused < 1) return;
  const QString message =
      LangSource::fill(text("Msg_Playlist_Full"), QString::number(RowsKept()), QString::number(refused));
  Notice::tell(message, QString(), Notice::Look::Warning);
}

void PlaylistPanel::tellFiles(const char* key, const QStringList& files) {
  if (files.isEmpty()) return;
  Notice::tell(text(key) + QStringLiteral("\r\n") + files.join(QStringLiteral("\r\n")),
               QString(),
               Notice::Look::Warning);
}

void PlaylistPanel::tellDamagedLines(const QString& path, int lines) {
  if (lines < 1) return;
  const QFileInfo file(path);
  const QString state = path + '|' + QString::number(file.size()) + '|' + QString::number(file.lastModified().toMSecsSinceEpoch());
  if (damageTold_.contains(state)) return;
  damageTold_.insert(state);
  // Filled in one pass: a "$" in the file's path stays as it is.
  addNote(LangSource::fill(text("Msg_Playlist_Damaged"), QDir::toNativeSeparators(path), QString::number(lines)));
}

void PlaylistPanel::tellRowsLeftOut(const QString& path, int rows) {
  if (rows < 1) return;
  addNote(LangSource::fill(text("Msg_Playlist_Rows_Left_Out"), QString::number(RowsKept()), QString::number(rows)) +
          QStringLiteral("\r\n") + QDir::toNativeSeparators(path));
}

// A note is told from the event loop, never from inside the load that found it (a tab click, or
// a playlist start from the phone, which goes on after the load); a panel not shown yet tells it
// when it is first shown.
void PlaylistPanel::addNote(const QString& note) {
  pendingNote_ += (pendingNote_.isEmpty() ? QString() : QStringLiteral("\r\n\r\n")) + note;
  if (isVisible()) QTimer::singleShot(0, this, &PlaylistPanel::showPendingNote);
}

void PlaylistPanel::showPendingNote() {
  if (pendingNote_.isEmpty()) return;
  const QString message = std::exchange(pendingNote_, QString());
  Notice::tell(message, QString(), Notice::Look::Warning);
}

void PlaylistPanel::DeleteMedia(int row) {
  if (row < 1 || row >= fgAds->Rows()) return;
  fgAds->RemoveItem(row);
  numberRows();
  setBadge(*params_.activePlaylist, fgAds->Rows() - 1);
  zCmdPlay->hide();
  if (fgAds->Rows() <= 1) MediaNo();
  else MediaYes();
}

void PlaylistPanel::DeletePlaylist() {
  clearRows();
  setBadge(*params_.activePlaylist, 0);
  zCmdPlay->hide();
  MediaNo();
}

void PlaylistPanel::DeleteAllPlaylists() {
  clearRows();
  unsaved_ = false;
  QStringList kept;
  for (int n = 0; n < 8; ++n) {
    setBadge(n, 0);
    QFile list(PlaylistPath(n));
    if (list.exists() && !list.remove()) {
      kept << QDir::toNativeSeparators(list.fileName());
      Err::raise(Err::PathFileAccess, list.errorString());
    }
  }
  zCmdPlay->hide();
  MediaNo();
  if (kept.isEmpty()) return;
  // The lists that are still there are told and shown as they are stored.
  GridRowFile::TellNotSaved(kept.join(u'\n'));
  GetPlaylistFilesLineCounts();
  LoadPlaylist(*params_.activePlaylist);
}

QString PlaylistPanel::savePath(int iActive) const { return loadedPath_.isEmpty() ? PlaylistPath(iActive) : loadedPath_; }

bool PlaylistPanel::SavePlaylist(int iActive) {
  QList<QStringList> rows;
  for (int r = 1; r < fgAds->Rows(); ++r) rows << rowCells(r);
  return PlaylistFile::Save(savePath(iActive), rows);
}

bool PlaylistPanel::saveShownList() {
  const int active = *params_.activePlaylist;
  Err::clear();
  unsaved_ = !SavePlaylist(active);
  if (unsaved_) GridRowFile::TellNotSaved(QDir::toNativeSeparators(savePath(active)));
  return !unsaved_;
}

void PlaylistPanel::SaveIfUnsaved() {
  if (unsaved_) saveShownList();
}

void PlaylistPanel::LoadPlaylist(int iActive) {
  // A list whose save failed is saved again first, and a failure told in a message, which lets
  // the event loop run: a load made meanwhile (the phone's playlist start) is the one that stands.
  const int load = ++loads_;
  QPointer<PlaylistPanel> self(this);
  SaveIfUnsaved();
  if (!self || load != loads_) return;
  unplayable_.clear();
  loadedPath_ = PlaylistPath(iActive);
  // No more rows than a playlist holds: a longer file is read no further (its rows would hold the
  // program while they go into the grid), and the operator is told how many were left out.
  const PlaylistFile::Bounded list = PlaylistFile::Load(loadedPath_, RowsKept());
  clearRows();
  // Every row goes in at once; a grid grown row by row is laid out anew for each.
  fgAds->setRows(1 + static_cast<int>(list.rows.size()));
  int damaged = 0;
  for (int r = 1; r < fgAds->Rows(); ++r) {
    const PlaylistFile::Row& stored = list.rows[r - 1];
    if (stored.damaged) ++damaged;
    fgAds->setTextMatrix(r, ColNo, QString::number(r));
    // (Empty cells are left without an item: they read as empty all the same.)
    for (int c = ColName; c <= ColPath; ++c)
      if (!stored.cells[c].isEmpty()) fgAds->setTextMatrix(r, c, stored.cells[c]);
    const QString path = stored.cells[ColPath];
    if (FileThereToPlay(path)) {
      // A row stored while its file was missing gets its type text back from the file.
      showType(r, path,
               stored.cells[ColType] == QLatin1String(PlaylistFile::FileNotFound) ? modText::FileTypeDescription(path)
                                                                                  : stored.cells[ColType]);
    } else {
      fgAds->setCellBackColor(r, ColNo, Palette::TabRed);
      // The cell says so; the list file keeps the type text it had.
      fgAds->setCellData(r, ColType, stored.cells[ColType]);
      LangCaption::setCell(fgAds, r, ColType, caption(PlaylistFile::FileNotFound));
    }
  }
  setBadge(iActive, fgAds->Rows() - 1);
  if (fgAds->Rows() <= 1) {
    MediaNo();
  } else {
    fgAds->setRow(1);
    MediaYes();
  }
  tellDamagedLines(loadedPath_, damaged);
  tellRowsLeftOut(loadedPath_, list.leftOut);
}

void PlaylistPanel::GetPlaylistFilesLineCounts() {
  // A badge counts what its list loads: a longer file is read no further.
  for (int n = 0; n < 8; ++n) setBadge(n, PlaylistFile::CountRows(PlaylistPath(n), RowsKept()));
}

// ---- panel ----

void PlaylistPanel::zCommand_Click(int Index) {
  if (*params_.runningFlag || *params_.playingFlag) return;
  for (int i = 0; i < 8; ++i) {
    zCommand[i]->setBackColor(params_.stripColor);
    zCommand[i]->setColor(Palette::White);
    zCmdFileCount[i]->setBackColor(params_.stripColor);
    zCmdFileCount[i]->setColor(Palette::White);
  }
  if (Index >= 0 && Index < 8) {
    zCommand[Index]->setBackColor(Palette::PanelGrey);
    zCmdFileCount[Index]->setBackColor(Palette::PanelGrey);
  }
  *params_.activePlaylist = Index;
  LoadPlaylist(Index);
  if (isVisible()) fgAds->setFocus();
}

void PlaylistPanel::PlaceRowControls(int, int, int newRow, int) {
  if (fgAds->Rows() < 2 || newRow < 1 || newRow >= fgAds->Rows()) {
    zCmdPlay->hide();
    return;
  }
  if (fgAds->TextMatrix(newRow, ColName).isEmpty()) {
    zCmdPlay->hide();
    return;
  }
  if (RowKind(newRow) >= 2 && vb::Val(fgAds->TextMatrix(newRow, ColDuration)) < modMain::ImagePlayDuration)
    fgAds->setTextMatrix(newRow, ColDuration, QString::number(modMain::ImagePlayDuration));
  if (*params_.runningFlag) return;
  const QRect cell = fgAds->visualRect(fgAds->model()->index(newRow, ColType));
  pControls->setGeometry(cell.x(), cell.y(), qMax(1, cell.width() - px(10)), qMax(1, cell.height() - px(10)));
  pControls->show();
  pControls->raise();
  const QString state = statusState(newRow);
  const bool playing = state == QLatin1String("Playing") || state == QLatin1String("progress:Playing") ||
                       (newRow == static_cast<int>(vb::Val(pControlsTag)) && *params_.activePlaylist == *params_.playingPlaylist &&
                        !pControlsTag.isEmpty());
  zCmdPlay->setGeometry(0, 0, pControls->width(), pControls->height());
  zCmdPlay->setVisible(!playing);
  const int third = pControls->width() / 3;
  for (int i = 0; i < 3; ++i) {
    zCmdControl[i]->setGeometry(third * i, 0, third, pControls->height());
    zCmdControl[i]->setVisible(playing);
  }
  if (vb::Val(pControlsTag) > 0 && zCmdControl[0]->Tag == QLatin1String("1")) {
    zCmdControl[0]->setBackColor(Palette::Cyan);
    zCmdControl[0]->setColor(Palette::Blue);
  } else {
    zCmdControl[0]->Tag = QStringLiteral("0");
    zCmdControl[0]->setBackColor(Palette::Blue);
    zCmdControl[0]->setColor(Palette::Cyan);
  }
}

void PlaylistPanel::MediaYes() {
  TimerCurrentPosition.stop();
  for (auto* t : zCommand) {
    t->setColor(Palette::White);
    t->setEnabled(true);
  }
  for (int r = 1; r < fgAds->Rows(); ++r) setStatus(r, QString());
  // A list without clips (an ended run or a stop on an empty list) has nothing to start, delete
  // or copy: it keeps the empty list's look.
  if (fgAds->Rows() <= 1) {
    MediaNo();
    afterMediaYes();
    return;
  }
  auto set = [](::zCommand* b, qint64 color, qint64 back) {
    b->setColor(color);
    b->setBackColor(back);
    b->setEnabled(true);
  };
  set(zCmd[0], 12582912, Palette::Cyan);
  set(zCmd[1], Palette::Green, 0);
  set(zCmd[2], 255, 0);
  zCmd[2]->Tag = QStringLiteral("0");
  if (check_) greyButton(zCmd[1]);
  set(zCmd[3], 255, 0);
  set(zCmd[4], Palette::White, Palette::CancelRed);
  if (CopiedClipPath.trimmed().isEmpty()) greyButton(zCmd[5]);
  else set(zCmd[5], Palette::White, 15320472);
  afterMediaYes();
}

void PlaylistPanel::MediaNo() {
  greyButton(zCmd[0]);
  zCmd[1]->setColor(Palette::Green);
  zCmd[1]->setBackColor(0);
  zCmd[1]->setEnabled(true);
  if (check_) greyButton(zCmd[1]);
  greyButton(zCmd[2]);
  zCmd[2]->Tag = QStringLiteral("0");
  greyButton(zCmd[3]);
  greyButton(zCmd[4]);
  if (CopiedClipPath.trimmed().isEmpty()) {
    greyButton(zCmd[5]);
  } else {
    zCmd[5]->setColor(Palette::White);
    zCmd[5]->setBackColor(15320472);
    zCmd[5]->setEnabled(true);
  }
}

void PlaylistPanel::fgAds_SelChange() {
  if (*params_.playingFlag) return;
  zCmd[2]->setColor(255);
  zCmd[2]->setBackColor(0);
  zCmd[2]->Tag = QStringLiteral("0");
}

void PlaylistPanel::fgAds_BeforeEdit(int row, int col, bool& cancel) {
  if (col != ColDuration || RowKind(row) < 2) cancel = true;
}

void PlaylistPanel::fgAds_AfterEdit(int row, int col) {
  if (col != ColDuration) return;
  if (vb::Val(fgAds->TextMatrix(row, col)) < modMain::ImagePlayDuration)
    fgAds->setTextMatrix(row, col, QString::number(modMain::ImagePlayDuration));
  if (vb::Val(fgAds->TextMatrix(row, col)) > 60) fgAds->setTextMatrix(row, col, QStringLiteral("60"));
}

void PlaylistPanel::fgAds_AfterMoveRow() { numberRows(); }

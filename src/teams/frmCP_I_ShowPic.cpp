#include "teams/frmCP_I_ShowPic.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <cmath>

#include "controls/zCommand.h"
#include "foundation/LangCaption.h"
#include "foundation/Notice.h"
#include "foundation/UnicodeFile.h"
#include "foundation/interfaces/IMedia.h"
#include "foundation/interfaces/ITeams.h"
#include "foundation/modDatabase.h"
#include "foundation/modFonts.h"
#include "foundation/modMain.h"
#include "foundation/modText.h"
#include "foundation/vb.h"
#include "match/MDIMain.h"
#include "platform/Dialogs.h"
#include "platform/Err.h"
#include "platform/FlexGrid.h"
#include "platform/Palette.h"
#include "platform/PictureFile.h"
#include "platform/database/Database.h"
#include "platform/Twips.h"

namespace {
using Twips::kTwips;  // twips per pixel
constexpr qint64 kIdleBack = 16776960, kIdleText = 12582912, kEditBack = Palette::TabGreen, kWhite = 16777215;
constexpr qint64 kDark = 4210752, kRoleBack = 8003944, kGreyText = 8421504, kRed = 210, kYellow = 65535;
constexpr qint64 kPlaying = Palette::TabGreen;  // number and name of the row on the media window
}  // namespace

frmCP_I_ShowPic::frmCP_I_ShowPic() : ListPanel(MDIMain::get()->ClientArea(), colCount) {
  setObjectName(QStringLiteral("frmCP_I_ShowPic"));
  zCmd[0] = AddButton(0, kIdleBack, kIdleText);
  zCmd[1] = AddButton(1, kEditBack, kWhite);
  for (int i = 0; i < 2; ++i) connect(zCmd[i], &zCommand::Click, this, [this, i] { zCmd_Click(i); });
  for (int i = 0; i < 3; ++i) {
    zPT[i] = new zCommand(this);
    zPT[i]->setObjectName(QStringLiteral("zPT%1").arg(i));
    zPT[i]->setBackColor(i == 0 ? kDark : kRoleBack);
    zPT[i]->setColor(kWhite);
    zPT[i]->setGeometry(30, 4, 100, 25);
    connect(zPT[i], &zCommand::Click, this, [this, i] { zPT_Click(i); });
  }

  fg->setRows(1);
  const int widths[colCount] = {420, 600, 2940, 1005, 1995, 900, 960};
  for (int c = 0; c < colCount; ++c) fg->setColWidth(c, widths[c]);
  fg->setColHidden(colId, true);
  fg->setColHidden(colSpare, true);
  connect(fg, &FlexGrid::BeforeEdit, this, [](int row, int col, bool& cancel) {
    if (row < 1 || (col != colImage && col != colDuration)) cancel = true;
  });
  connect(fg, &FlexGrid::AfterEdit, this, &frmCP_I_ShowPic::fg_AfterEdit);
  connect(fg, &FlexGrid::AfterRowColChange, this,
          [this](int, int, int newRow, int newCol) { fg_AfterRowColChange(newRow, newCol); });
  // The operator's scroll makes the first row in view the current one, where the list stands; a
  // scroll that brings a clicked row into view leaves that row current. While the show runs it
  // moves the current row itself.
  connect(fg, &FlexGrid::AfterScroll, this, [this] {
    cmdBrowse->hide();
    cmdPlay->hide();
    if (DataRows() > 0 && !modMain::PicturePlaylistRunning && !fg->ScrollingToCurrent()) fg->setTopRowCurrent();
  });

  cmdBrowse = new zCommand(fg);
  cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
  cmdBrowse->setBackColor(16711680);
  cmdBrowse->setColor(kYellow);
  cmdBrowse->hide();
  connect(cmdBrowse, &zCommand::Click, this, [this] { cmdBrowse_Click(); });
  cmdPlay = new zCommand(fg);
  cmdPlay->setObjectName(QStringLiteral("cmdPlay"));
  cmdPlay->setBackColor(16776960);
  cmdPlay->setColor(16711680);
  cmdPlay->hide();
  connect(cmdPlay, &zCommand::Click, this, [this] { cmdPlay_Click(); });

  TimerNext.setSingleShot(true);
  TimerNext.setInterval(100);
  connect(&TimerNext, &QTimer::timeout, this, [this] { TimerNext_Timer(); });
  TimerCurrentPosition.setInterval(450);
  connect(&TimerCurrentPosition, &QTimer::timeout, this, [this] { TimerCurrentPosition_Timer(); });
}

void frmCP_I_ShowPic::Form_Load() {
  if (QWidget* area = parentWidget()) setGeometry(0, 0, area->width(), area->height());
  LoadFormDefaults();
}

void frmCP_I_ShowPic::LoadFormDefaults() {
  modFonts::ApplyFormFont(this);
  LangCaption::setText(zCmd[0], {"Start Playlist"});
  LangCaption::setText(zCmd[1], {"EDIT"});
  LangCaption::setText(zPT[0], {"STARTING"});
  LangCaption::setText(zPT[1], {"SUBSTITUTES"});
  LangCaption::setText(zPT[2], {"COACH"});
  LangCaption::setText(cmdBrowse, {"Browse"});
  LangCaption::setText(cmdPlay, {"Play"});
  LangCaption::setCell(fg, 0, colNo, {"#No"});
  LangCaption::setCell(fg, 0, colName, {"Player Name"});
  LangCaption::setCell(fg, 0, colImage, {"Image For Show"});
  LangCaption::setCell(fg, 0, colDuration, {"Duration"});
  // The heads carry their own colours, as the player lists' do, so they stay readable while the
  // show runs and the grid is disabled.
  for (int c = 0; c < colCount; ++c) {
    fg->setCellBackColor(0, c, Palette::ButtonGrey);
    fg->setCellForeColor(0, c, kWhite);
  }
  QFont gridFont = fg->font();
  const qreal size = zCmd[0]->Font().pointSizeF();
  if (size > 3) gridFont.setPointSizeF(size - 2);
  fg->setFont(gridFont);
  for (zCommand* b : zPT) b->setFont(gridFont);
  placeByCaptions();
}

void frmCP_I_ShowPic::placeByCaptions() {
  zCmd[1]->resize(zCmd[1]->AutoWidth() + 20, zCmd[1]->height());
  zCmd[1]->move(modFonts::RightEdge(zCmd[0], 8), zCmd[1]->y());
  for (int i = 0; i < 3; ++i) {
    zPT[i]->resize(zPT[i]->AutoWidth() + 20, zPT[i]->height());
    if (i > 0) zPT[i]->move(modFonts::RightEdge(zPT[i - 1], 8), zPT[i]->y());
    zPT[i]->raise();
  }
  // The role buttons stand on the title strip: the title is centred in the room right of them.
  SetTitleLeftRoom(modFonts::RightEdge(zPT[2], 8));
}

void frmCP_I_ShowPic::ResizeColumns() {
  const int W = fg->width() * kTwips;
  fg->setColWidth(colNo, W / 12);
  fg->setColWidth(colImage, W / 3);
  // The duration's head reads whole at the grid's font in every language ("Длительность").
  fg->setColWidth(colDuration, std::max(W / 8, std::min(fg->HeadWidth(colDuration), W / 5)));
  fg->setColWidth(colName, W - (fg->ColWidth(0) + fg->ColWidth(colNo) + fg->ColWidth(colImage) + fg->ColWidth(colDuration)));
  fg_AfterRowColChange(fg->Row(), fg->Col());
}

int frmCP_I_ShowPic::DataRows() const { return fg->Rows() - 1; }

bool frmCP_I_ShowPic::IsHome() const { return m_status != 2; }
QString frmCP_I_ShowPic::Section() const { return fg->Tag; }

int frmCP_I_ShowPic::RoleOf(const QString& code) const {
  if (code.endsWith('B')) return 1;
  if (code.endsWith('A')) return 2;
  return 0;
}

void frmCP_I_ShowPic::StartForm(const QString& id, const LangCaption::Text& title, int status) {
  m_tag = id;
  m_status = status;
  title_ = title;
  LangCaption::setText(lTitle, title);
  show();
  raise();
  GetData(IsHome() ? QStringLiteral("H") : QStringLiteral("V"));
}

void frmCP_I_ShowPic::GetData(const QString& HorV) {
  fg->Tag = HorV;
  fg->setRows(1);
  db::Recordset rs;
  if (!rs.open("SELECT * FROM TBL_MATCH_PLAYER WHERE horv='" + QString(HorV).replace('\'', "''") + "'")) {
    ShowError(Err::number(), Err::description());
  } else {
    for (; !rs.eof(); rs.moveNext()) {
      const int r = fg->Rows();
      fg->setRows(r + 1);
      const QString path = rs.field("imgpath").toString();
      fg->setTextMatrix(r, colNo, rs.field("bnum").toString());
      fg->setTextMatrix(r, colName, rs.field("nme").toString());
      fg->setTextMatrix(r, colImage, path);
      fg->setTextMatrix(r, colDuration, QStringLiteral("15"));
      fg->setTextMatrix(r, colId, rs.field("id").toString());
      fg->setTextMatrix(r, colSpare, QString());
      fg->setCellForeColor(r, colImage, modText::GetMediaType(path, path) == 2 ? kWhite : kYellow);
    }
  }
  const int role = RoleOf(HorV);
  for (int i = 0; i < 3; ++i) zPT[i]->setBackColor(i == role ? kDark : kRoleBack);
  if (DataRows() > 0) {
    fg->setRow(1);
    fg->setCol(colImage);
  }
  fg_AfterRowColChange(fg->Row(), fg->Col());
}

void frmCP_I_ShowPic::zPT_Click(int Index) {
  static const char* codes[3] = {"", "B", "A"};
  GetData((IsHome() ? QStringLiteral("H") : QStringLiteral("V")) + QLatin1String(codes[Index]));
}

void frmCP_I_ShowPic::fg_AfterRowColChange(int newRow, int newCol) {
  for (int r = 1; r < fg->Rows(); ++r) {
    fg->setCellBackColor(r, colImage, kDark);
    const QString path = fg->TextMatrix(r, colImage);
    if (!path.isEmpty()) {
      if (UnicodeFile::FileExists(path))
        fg->setCellForeColor(r, colImage, modText::GetMediaType(path, path) == 2 ? kWhite : kYellow);
      else
        fg->setCellBackColor(r, colImage, kRed);
    }
    fg->setCellBackColor(r, colDuration, kDark);
  }
  cmdBrowse->hide();
  cmdPlay->hide();
  if (DataRows() < 1 || newCol != colImage || newRow < 1 || !fg->isEnabled()) return;
  const QRect cell = CellRect(newRow, colImage);
  const bool found = UnicodeFile::FileExists(fg->TextMatrix(newRow, colImage));
  const int half = cell.width() / 2;
  cmdBrowse->setGeometry(cell.left(), cell.top(), found ? half : cell.width(), cell.height());
  cmdBrowse->show();
  cmdBrowse->raise();
  if (found) {
    cmdPlay->setGeometry(cell.left() + half, cell.top(), cell.width() - half, cell.height());
    cmdPlay->show();
    cmdPlay->raise();
  }
}

void frmCP_I_ShowPic::fg_AfterEdit(int row, int col) {
  if (col != colDuration || row < 1) return;
  if (vb::Val(fg->TextMatrix(row, col)) < modMain::ImagePlayDuration)
    fg->setTextMatrix(row, col, QString::number(modMain::ImagePlayDuration));
  if (vb::Val(fg->TextMatrix(row, col)) > 60) fg->setTextMatrix(row, col, QStringLiteral("60"));
  if (row == 1)
    for (int r = 2; r < fg->Rows(); ++r) fg->setTextMatrix(r, colDuration, fg->TextMatrix(1, colDuration));
}

void frmCP_I_ShowPic::fg_KeyDown(int KeyCode) {
  if (KeyCode != 46) return;
  const int r = fg->Row(), c = fg->Col();
  const QString text = fg->TextMatrix(r, c);
  if (r < 1 || text.isEmpty()) return;
  QPointer<frmCP_I_ShowPic> self(this);
  const int answer = Dialogs::msgBox(modDatabase::LangMessage("Msg_Confirm_Delete_Value", "@ [Please Confirm Delete] !", text),
                                     Dialogs::vbYesNo | Dialogs::vbQuestion | Dialogs::vbDefaultButton2,
                                     modDatabase::LangMessage("Title_Please_Confirm", "/* Please Confirm */"));
  // The question lets the event loop run: the panel may be gone (the program's end closes every
  // panel) or the list filled again; only the value the question named is cleared.
  if (!self) return;
  if (answer == Dialogs::vbYes && r < fg->Rows() && c < fg->Cols() && fg->TextMatrix(r, c) == text)
    fg->setTextMatrix(r, c, QString());
  fg->setFocus();
}

void frmCP_I_ShowPic::cmdBrowse_Click() {
  const auto exts = [](const QString& list) { return QString(list).replace(',', QStringLiteral(";*.")); };
  const QString pattern = "*." + exts(modMain::FileTypeVideo) + ";*." + exts(modMain::FileTypeImage) + ";*." +
                          exts(modMain::FileTypeHTML);
  QPointer<frmCP_I_ShowPic> self(this);
  const QString file = Dialogs::openFile(this, modDatabase::LangText("Browse"), pattern, QString());
  if (!self || file.isEmpty() || fg->Row() < 1) return;  // the panel may be gone once the dialog closes
  fg->setTextMatrix(fg->Row(), colImage, file);
}

void frmCP_I_ShowPic::zCmd_Click(int Index) {
  if (Index == 0) {
    if (!m_showRunning) PlayListStart();
    else PlayListEnd();
    return;
  }
  subsystem::get<ITeams>().StartPlayerList(QStringLiteral("0"), title_, IsHome() ? 1 : 2);
  ClosePanel();
}

bool frmCP_I_ShowPic::Playable(int row) const {
  if (row < 1 || row >= fg->Rows()) return false;
  const QString path = fg->TextMatrix(row, colImage);
  if (path.isEmpty() || !UnicodeFile::FileExists(path)) return false;
  const int type = modText::GetMediaType(path, path);
  // A file named as a picture that holds none would leave the screen black for its whole time.
  if (type == modText::MediaPicture) return platform::isPicture(path);
  return type != modText::MediaNone;
}

bool frmCP_I_ShowPic::StartCheck() const {
  for (int r = 1; r < fg->Rows(); ++r)
    if (Playable(r)) return true;
  return false;
}

void frmCP_I_ShowPic::cmdPlay_Click() { PlayStep(); }

// Puts the current row on the media window. A missing file or one of no known type is not
// played: the media window would neither show it nor report its end.
void frmCP_I_ShowPic::PlayStep() {
  showPosition = fg->Row();
  if (!Playable(showPosition)) return;
  MarkPlayingRow(showPosition);
  const QString path = fg->TextMatrix(showPosition, colImage);
  zCmd[1]->setColor(kGreyText);
  zCmd[1]->setBackColor(kDark);
  zCmd[1]->setEnabled(false);
  TimerCurrentPosition.start();
  const int type = modText::GetMediaType(path, path);
  int seconds = 0;
  if (type >= 2)
    seconds = static_cast<int>(std::nearbyint(
        std::max<double>(modMain::ImagePlayDuration, vb::Val(fg->TextMatrix(showPosition, colDuration)))));
  IMedia& media = subsystem::get<IMedia>();
  media.PlayMedia(objectName(), path, seconds, type);
  media.ShowDisplay();
}

void frmCP_I_ShowPic::MarkSection(bool enabled) {
  const int role = RoleOf(fg->Tag);
  for (int i = 0; i < 3; ++i) {
    zPT[i]->setBackColor(i == role ? kDark : kRoleBack);
    zPT[i]->setColor(enabled || i == role ? kWhite : kGreyText);
    zPT[i]->setEnabled(enabled);
  }
}

void frmCP_I_ShowPic::PlayListStart() {
  if (!StartCheck()) {
    Notice::tell(modDatabase::LangText("No picture to show"),
                 modDatabase::LangMessage("Title_Information", "/* Information */"));
    return;
  }
  MarkSection(false);
  if (modMain::MediaPlaylistRunning) subsystem::get<IMedia>().PlayListEnd();
  modMain::PicturePlaylistRunning = true;
  fg->setCol(colNo);
  fg->setEnabled(false);
  cmdBrowse->hide();
  cmdPlay->hide();
  zCmd[0]->setColor(kWhite);
  zCmd[0]->setBackColor(kRed);
  zCmd[0]->setEnabled(true);
  LangCaption::setText(zCmd[0], {"End Playlist"});
  m_showRunning = true;
  zCmd[1]->setColor(kGreyText);
  zCmd[1]->setBackColor(kDark);
  zCmd[1]->setEnabled(false);
  for (int r = 1; r < fg->Rows(); ++r)
    if (Playable(r)) {
      fg->setRow(r);
      break;
    }
  PlayStep();
}

bool frmCP_I_ShowPic::PlayNext() {
  TimerNext.start();
  return true;
}

// The advance. It plays the next row that can be played, passing over the others at once; a
// pass over the whole list that finds none ends the show. It runs only while the show runs
// and this panel's item is up.
void frmCP_I_ShowPic::TimerNext_Timer() {
  TimerNext.stop();
  if (!TimerCurrentPosition.isActive()) return;
  if (!modMain::PicturePlaylistRunning || !TimerCurrentPosition.isActive()) {
    // A single item played with Play has ended while another list runs: nothing follows it.
    if (!modMain::PicturePlaylistRunning && TimerCurrentPosition.isActive()) PlayMediaEnd();
    return;
  }
  const int rows = DataRows();
  if (rows < 1) {
    PlayListEnd();
    return;
  }
  for (int i = 0; i < rows; ++i) {
    showPosition = showPosition + 1 > rows ? 1 : showPosition + 1;
    if (Playable(showPosition)) {
      fg->setRow(showPosition);
      PlayStep();
      return;
    }
  }
  PlayListEnd();
  Notice::tell(modDatabase::LangText("Picture show ended"),
               modDatabase::LangMessage("Title_Information", "/* Information */"),
               Notice::Look::Warning);
}

void frmCP_I_ShowPic::TimerCurrentPosition_Timer() {
  if (!modMain::PicturePlaylistRunning) return;
  zCmd[0]->setEnabled(true);
  zCmd[0]->setColor(kWhite);
  zCmd[0]->setBackColor(zCmd[0]->BackColor() == kDark ? kRed : kDark);
}

void frmCP_I_ShowPic::PlayListEnd() {
  TimerNext.stop();
  modMain::PicturePlaylistRunning = false;
  modMain::MediaPlaying = false;
  LangCaption::setText(zCmd[0], {"Start Playlist"});
  m_showRunning = false;
  subsystem::get<IMedia>().PlayListStop();
  MediaYes();
}

// The number and name of the playing row stand out; row 0 marks none.
void frmCP_I_ShowPic::MarkPlayingRow(int row) {
  for (int r = 1; r < fg->Rows(); ++r)
    for (int c : {int(colNo), int(colName)}) fg->setCellBackColor(r, c, r == row ? kPlaying : kDark);
}

void frmCP_I_ShowPic::MediaYes() {
  MarkPlayingRow(0);
  fg->setEnabled(true);
  TimerCurrentPosition.stop();
  LangCaption::setText(zCmd[0], {"Start Playlist"});
  m_showRunning = false;
  zCmd[0]->setBackColor(kIdleBack);
  zCmd[0]->setColor(kIdleText);
  zCmd[0]->setEnabled(true);
  zCmd[1]->setBackColor(kEditBack);
  zCmd[1]->setColor(kWhite);
  zCmd[1]->setEnabled(true);
  MarkSection(true);
}

bool frmCP_I_ShowPic::PlayMediaEnd() {
  modMain::MediaPlaying = false;
  MediaYes();
  return true;
}

// Every way of closing ends what this panel started, so no show runs on without its panel and
// no flag stays set; as with Esc, an item still on the media window is stopped and hidden.
void frmCP_I_ShowPic::ClosePanel() {
  TimerNext.stop();
  TimerCurrentPosition.stop();
  if (modMain::PicturePlaylistRunning) PlayListEnd();
  if (modMain::MediaPlaying) PlayListEnd();
  unload();
}

void frmCP_I_ShowPic::changeEvent(QEvent* e) {
  // A language saved: what stands by the width of its caption is laid out for the new ones.
  if (e->type() == QEvent::LanguageChange) placeByCaptions();
  ListPanel::changeEvent(e);
}

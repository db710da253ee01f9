/*
 * Builds the controls that the information panels share and ties them to the panel's section of
 * the settings file. The constructor creates the widgets and connects their clicks; stored values
 * arrive later, through LoadBackgroundChoice and LoadSponsorImages. A chosen background button or
 * a file picked in the dialog is written to the settings at once, whereas a preview keeps its path
 * in its Tag and nothing here stores it. The sponsor handlers also share
 * modMain::CurrentSponsorImage, which has to change together with the sponsor preview.
 */
#include "info/InfoPanelFrame.h"

#include <QPointer>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <utility>

#include "controls/BackgroundChoice.h"
#include "controls/PanelPictures.h"
#include "controls/zCommand.h"
#include "foundation/LangCaption.h"
#include "foundation/Notice.h"
#include "foundation/SponsorFile.h"
#include "foundation/clsIniFile.h"
#include "foundation/modDatabase.h"
#include "foundation/modFiles.h"
#include "foundation/modFonts.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "foundation/modText.h"
#include "platform/Palette.h"
#include "platform/Dialogs.h"
#include "platform/FlatEdit.h"
#include "platform/FlatRadioButton.h"
#include "platform/ImageControl.h"
#include "platform/KeyPreview.h"
#include "platform/ProgramFolder.h"
#include "platform/WinColor.h"
#include "platform/Twips.h"

namespace {

using Twips::kTwips;  // twips per pixel
constexpr qint64 kRed = 210;

QPixmap backArrow() {
  QPixmap pix(25, 25);
  // A new pixmap has undefined content, so it is made transparent before the arrow is drawn and
  // the red behind it shows through.
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(QPointF(6, 12.5), QPointF(19, 12.5));
  p.drawLine(QPointF(6, 12.5), QPointF(11.5, 7));
  p.drawLine(QPointF(6, 12.5), QPointF(11.5, 18));
  return pix;
}

// The previews' picture at design: a screen with the letters of the board.
QPixmap screenPicture(const QString& letters) {
  QPixmap pix(160, 90);
  pix.fill(QColor(20, 20, 20));
  QPainter p(&pix);
  p.setPen(QPen(QColor(128, 128, 128), 2));
  p.drawRect(1, 1, 157, 87);
  p.setPen(Qt::white);
  QFont f = p.font();
  f.setPixelSize(28);
  f.setBold(true);
  p.setFont(f);
  p.drawText(pix.rect(), Qt::AlignCenter, letters);
  return pix;
}

// The strip marks the chosen sponsor by drawing the others faded: a transparency of 80 percent
// for those, none for the chosen one.
constexpr int kFaded = 80;
// The picture takes opacity, the reverse of transparency: kFaded, 80, becomes an opacity of 20.
void setTransparency(ImageControl* picture, int percent) { picture->setOpacity(100 - percent); }

QString backsFolder() { return BackgroundChoice::BacksFolder(); }
QString pattern(const QString& list) { return BackgroundChoice::Pattern(list); }

}  // namespace

void InfoPanelFrame::FillColour(QWidget* w, qint64 colour) { WinColor::fillBackground(w, colour); }

// With a strip the sponsor preview is always 0; otherwise it is the last one, so two previews give
// index 1. The value indexes aiPreview without a further check, so previews must be 1 or 2.
InfoPanelFrame::InfoPanelFrame(QWidget* parent, const QString& iniSection, int previews, Sponsors sponsors)
    : QWidget(parent), m_section(iniSection), m_sponsorPreview(sponsors == Sponsors::Strip ? 0 : previews - 1) {
  FillColour(this, Palette::PanelGrey);
  setFocusPolicy(Qt::StrongFocus);

  lTitle = new QLabel(this);
  lTitle->setObjectName(QStringLiteral("lTitle"));
  lTitle->setTextFormat(Qt::PlainText);
  lTitle->setAlignment(Qt::AlignCenter);
  lTitle->setStyleSheet(QStringLiteral("color:white; background-color:#303030;"));
  auto* back = new QWidget(this);
  back->setObjectName(QStringLiteral("pBack"));
  FillColour(back, kRed);
  back->setGeometry(0, 0, 375 / kTwips, 375 / kTwips);
  ai_back = new ImageControl(back);
  ai_back->setPicture(backArrow());
  ai_back->setMirroredRightToLeft(true);  // back points to the start of the line
  ai_back->setGeometry(0, 0, 375 / kTwips, 375 / kTwips);
  connect(ai_back, &ImageControl::Click, this, [this] { hide(); });
  // Esc hides the panel wherever the focus is in it (the panel sees the keys first).
  KeyPreview::escCloses(this, [this] { hide(); });

  pWork = new QWidget(this);
  pWork->setObjectName(QStringLiteral("pWork"));
  pWork->resize(7815 / kTwips, 5415 / kTwips);

  const int radioTop = 3720 / kTwips;
  int i = 0;
  // The loop goes over the addresses of the members, because it creates the buttons and must
  // assign the member pointers themselves.
  for (FlatRadioButton** rb : {&rb_1, &rb_2, &rb_3}) {
    *rb = new FlatRadioButton(QString(), pWork);
    (*rb)->setObjectName(QStringLiteral("rb_%1").arg(i + 1));
    (*rb)->setForeColor(16777215);
    (*rb)->setGeometry(16 + i * 170, radioTop, 165, 20);
    // This index, 0 to 2, is what rb_Click writes as Use, so the order of the buttons is part of
    // the settings format.
    const int choice = i;
    connect(*rb, &FlatRadioButton::Click, this, [this, choice] { rb_Click(choice); });
    ++i;
  }
  pHide = new QWidget(pWork);
  pHide->setObjectName(QStringLiteral("pHide"));
  pHide->setGeometry(16, radioTop + 24, 500, 28);
  zCmdSelect = new zCommand(pHide);
  zCmdSelect->setText(QStringLiteral("..."));
  zCmdSelect->setBackColor(16711680);
  zCmdSelect->setColor(65535);
  zCmdSelect->setGeometry(0, 1, 26, 26);
  connect(zCmdSelect, &zCommand::Click, this, [this] { zCmdSelect_Click(); });
  fe_Path = new FlatEdit(pHide);
  fe_Path->setObjectName(QStringLiteral("fe_Path"));
  fe_Path->setGeometry(30, 1, 390, 26);
  zCmdPlay = new zCommand(pHide);
  LangCaption::setText(zCmdPlay, {"Play"});
  zCmdPlay->setBackColor(16776960);
  zCmdPlay->setColor(16711680);
  zCmdPlay->setGeometry(424, 1, 48, 26);
  connect(zCmdPlay, &zCommand::Click, this, [this] { zCmdPlay_Click(); });
  ai_del = new ImageControl(pHide);
  ai_del->setPicture(PanelPictures::clearCross());
  ai_del->setGeometry(478, 6, 16, 16);
  connect(ai_del, &ImageControl::Click, this, [this] { ai_del_Click(); });
  // Stays hidden until rb_Click receives choice 1.
  pHide->hide();

  // Entries that are not built stay null, and the click handlers rely on that to tell which
  // previews the panel has.
  for (int p = 0; p < previews; ++p) {
    aiPreview[p] = new ImageControl(pWork);
    aiPreview[p]->setObjectName(QStringLiteral("aiPreview%1").arg(p));
    aiPreview[p]->setStretch(true);
    aiPreview[p]->setPicture(screenPicture(iniSection == QLatin1String("BOARD_VAR") ? QStringLiteral("VAR") : QStringLiteral("LOGO")));
    connect(aiPreview[p], &ImageControl::Click, this, [this, p] { aiPreview_Click(p); });
    ai_windows[p] = new ImageControl(pWork);
    ai_windows[p]->setObjectName(QStringLiteral("ai_windows%1").arg(p));
    ai_windows[p]->setPicture(PanelPictures::clearCross());
    connect(ai_windows[p], &ImageControl::Click, this, [this, p] { ai_windows_Click(p); });
  }
  // With one preview, the second clear button empties the text; the panel places it.
  if (previews == 1) {
    // This button has no preview of the same index; ai_windows_Click recognises it by the null
    // aiPreview[1] and calls ClearText.
    ai_windows[1] = new ImageControl(pWork);
    ai_windows[1]->setObjectName(QStringLiteral("ai_windows1"));
    ai_windows[1]->setPicture(PanelPictures::clearCross());
    connect(ai_windows[1], &ImageControl::Click, this, [this] { ai_windows_Click(1); });
  }
  if (sponsors == Sponsors::Strip) {
    for (int i = 0; i < 5; ++i) {
      ai_sponsor[i] = new ImageControl(pWork);
      ai_sponsor[i]->setObjectName(QStringLiteral("ai_sponsor%1").arg(i));
      ai_sponsor[i]->setStretch(true);
      ai_sponsor[i]->setGeometry(80 + i * 74, 8, 64, 36);
      // The first place counts as chosen until LoadSponsorImages or a click marks another.
      setTransparency(ai_sponsor[i], i == 0 ? 0 : kFaded);
      connect(ai_sponsor[i], &ImageControl::Click, this, [this, i] { ai_sponsor_Click(i); });
    }
  }
}

void InfoPanelFrame::ApplySharedDefaults() {
  const char* keys[3] = {"Use Scoreboard Background", "Use Selected Background", "Use Black Background"};
  int i = 0;
  for (FlatRadioButton* rb : {rb_1, rb_2, rb_3}) {
    LangCaption::setText(rb, {QString::fromLatin1(keys[i++])});
    QFont f = font();
    // The size is taken from the panel's font each time, so repeated calls do not shrink the
    // captions further: 12 points give 10 on every call. A font sized in pixels reports -1 and is
    // left alone.
    if (f.pointSizeF() > 3) f.setPointSizeF(f.pointSizeF() - 2);
    rb->setFont(f);
  }
}

// Compares lengths alone, so kept has to be the shortened form of stored. Calls made by one
// loading handler are gathered in m_cutOnLoad and end in a single notice: three cut texts give one
// message with three keys.
void InfoPanelFrame::TellIfCut(const QString& key, const QString& stored, const QString& kept) {
  if (kept.size() >= stored.size()) return;
  m_cutOnLoad << QStringLiteral("[%1] %2").arg(m_section, key);
  if (m_cutOnLoad.size() > 1) return;  // told with the first
  // The zero delay puts the notice off until control is back in the event loop. With the panel as
  // context, the call is dropped if the panel is destroyed first.
  QTimer::singleShot(0, this, [this] {
    // The list is emptied before the notice is shown. If the keys stayed in it, the next cut text
    // would find more than one entry and never start a notice.
    const QStringList keys = std::exchange(m_cutOnLoad, {});
    Notice::tell(modDatabase::LangMessage("Msg_Texts_Cut_On_Load",
                                          "These texts of the settings file were longer than the program keeps and were "
                                          "cut to what a board can show: @.",
                                          keys.join(QStringLiteral(", "))),
                 modDatabase::LangMessage("Title_Kexora", QStringLiteral("/* kexora \u00A9 */")));
  });
}

QString InfoPanelFrame::ReadSetting(const QString& key) const {
  return modINI::ReadINI(modINI::OpenIniPath(), m_section, key);
}

void InfoPanelFrame::WriteSetting(const QString& key, const QString& value) const {
  modINI::WriteINI(modINI::OpenIniPath(), m_section, key, value);
}

void InfoPanelFrame::LoadBackgroundChoice() {
  fe_Path->setText(ReadSetting(QStringLiteral("Path")));
  const QString use = ReadSetting(QStringLiteral("Use")).trimmed();
  // Anything other than "1" or "2", an empty value included, gives 0. The Click that follows
  // writes the result back, so a stored "7" becomes 0 in the settings.
  const int choice = use == QLatin1String("2") ? 2 : use == QLatin1String("1") ? 1 : 0;
  FlatRadioButton* rb[3] = {rb_1, rb_2, rb_3};
  rb[choice]->setValue(true);  // runs its Click
}

// Leaving choice 1 hides the path row but keeps its path, both in the field and in the settings,
// so coming back finds it again.
void InfoPanelFrame::rb_Click(int choice) {
  WriteSetting(QStringLiteral("Use"), QString::number(choice));
  pHide->setVisible(choice == 1);
}

// The path comes from the present text of the field, not from the stored setting.
QString InfoPanelFrame::ChosenBackground() const { return BackgroundChoice::Chosen(rb_1, rb_2, rb_3, fe_Path->text()); }

void InfoPanelFrame::zCmdSelect_Click() {
  // The panel may be destroyed while the dialog is open. The guarded pointer then turns null, and
  // it has to be tested before a member is touched.
  QPointer<InfoPanelFrame> self(this);
  const QString file = modFiles::ShowOpenW(this, pattern(QStringLiteral("kxq,mp4,") + modMain::FileTypeImage), backsFolder());
  if (!self || file.isEmpty()) return;  // the dialog let the event loop run
  fe_Path->setText(file);
  WriteSetting(QStringLiteral("Path"), file);
}

// Use is left as it was, so the chosen-file background can remain selected with an empty path.
void InfoPanelFrame::ai_del_Click() {
  WriteSetting(QStringLiteral("Path"), QString());
  fe_Path->clear();
}

void InfoPanelFrame::zCmdPlay_Click() { BackgroundChoice::Preview(fe_Path->text()); }

void InfoPanelFrame::ShowPreview(ImageControl* preview, const QString& path) {
  if (clsIniFile::FileExists(path, false)) preview->LoadImage(path);
  preview->Tag = path;
  preview->show();
}

void InfoPanelFrame::aiPreview_Click(int index) {
  ImageControl* preview = aiPreview[index];
  if (!preview) return;
  const QString file = modFiles::ShowOpenW(this, pattern(modMain::FileTypeImage), backsFolder());
  if (file.isEmpty()) return;
  // With no description given, the file's extension decides. A file that is no picture empties the
  // preview instead of leaving the former one in place.
  if (modText::GetMediaType(file, QString()) != modText::MediaPicture) {
    preview->Clear();
    preview->Tag.clear();
    return;
  }
  ShowPreview(preview, file);
}

void InfoPanelFrame::ai_windows_Click(int index) {
  if (index < 0 || index > 1) return;
  // A valid index without a preview is the text button of a panel with one preview.
  if (!aiPreview[index]) {
    ClearText();
    return;
  }
  aiPreview[index]->Clear();
  aiPreview[index]->Tag.clear();
  // The shared current sponsor has to go with the picture, or it would still name the one just
  // removed.
  if (index == m_sponsorPreview) modMain::CurrentSponsorImage.clear();
}

void InfoPanelFrame::LoadSponsorImages() {
  // The strip is built as a whole or not at all, so its first place answers for all five.
  if (!ai_sponsor[0]) return;
  QString current;
  const QStringList pictures = SponsorFile::Strip(int(ai_sponsor.size()), &current);
  for (int i = 0; i < int(ai_sponsor.size()); ++i) {
    ImageControl* place = ai_sponsor[i];
    place->Clear();
    // Past the end of the list value() gives an empty text: with three pictures, places 3 and 4
    // end up cleared, without a path and faded.
    place->Tag = pictures.value(i);
    if (!place->Tag.isEmpty()) place->LoadImage(place->Tag);
    // Without the test for an empty current, the empty places would equal it and be drawn as
    // chosen.
    setTransparency(place, !current.isEmpty() && place->Tag == current ? 0 : kFaded);
  }
  // With no current sponsor among the five, the preview keeps what it showed.
  if (current.isEmpty()) return;
  ShowPreview(aiPreview[m_sponsorPreview], current);
  modMain::CurrentSponsorImage = current;
}

void InfoPanelFrame::ai_sponsor_Click(int index) {
  if (index < 0 || index > 4 || !ai_sponsor[index]) return;
  const QString path = ai_sponsor[index]->Tag;
  // The file may have gone since the strip was filled; the click then changes nothing, and the
  // former sponsor stays chosen.
  if (path.isEmpty() || !clsIniFile::FileExists(path, false)) return;
  ShowPreview(aiPreview[m_sponsorPreview], path);
  modMain::CurrentSponsorImage = path;
  // Marks by position, not by path, so a picture listed twice is highlighted just where it was
  // clicked.
  for (int i = 0; i < 5; ++i) setTransparency(ai_sponsor[i], i == index ? 0 : kFaded);
}

void InfoPanelFrame::resizeEvent(QResizeEvent*) {
  lTitle->setGeometry(0, 0, width(), 375 / kTwips);
  // Centred, but 24 pixels lower to allow for the title, and never above the title's lower edge or
  // left of 0. A work area 500 wide in a panel of 700 starts at 100; in a panel too small for it,
  // the right and bottom parts are cut off.
  pWork->move(qMax(0, (width() - pWork->width()) / 2), qMax(375 / kTwips, (height() - pWork->height()) / 2 + 24));
}


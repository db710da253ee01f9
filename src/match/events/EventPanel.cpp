#include "match/events/EventPanel.h"

#include <QPointer>
#include <QKeyEvent>
#include <QPainter>

#include "controls/BackgroundChoice.h"
#include "controls/PanelPictures.h"
#include "controls/zCommand.h"
#include "foundation/LangCaption.h"
#include "foundation/Notice.h"
#include "foundation/MatchState.h"
#include "foundation/SponsorFile.h"
#include "foundation/clsIniFile.h"
#include "foundation/interfaces/IMainWindow.h"
#include "foundation/interfaces/ITeams.h"
#include "foundation/modDatabase.h"
#include "foundation/modFiles.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "foundation/modText.h"
#include "foundation/vb.h"
#include "platform/Dialogs.h"
#include "platform/Mirror.h"
#include "platform/FlatCheckBox.h"
#include "platform/FlatComboBox.h"
#include "platform/FlatEdit.h"
#include "platform/FlatLabel.h"
#include "platform/FlatRadioButton.h"
#include "platform/ImageControl.h"
#include "platform/KeyPreview.h"
#include "platform/Palette.h"
#include "platform/WinColor.h"
#include "platform/TextLimits.h"
#include "platform/Twips.h"

namespace {

using Twips::kTwips;  // twips per pixel
constexpr qint64 kLogoBorder = 15066597;

QPixmap backArrow() {
  QPixmap pix(32, 12);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(QPointF(4, 6), QPointF(28, 6));
  p.drawLine(QPointF(4, 6), QPointF(9, 1.5));
  p.drawLine(QPointF(4, 6), QPointF(9, 10.5));
  return pix;
}

void fill(QWidget* w, qint64 colour) { WinColor::fillBackground(w, colour); }

QString backsFolder() { return BackgroundChoice::BacksFolder(); }
QString pattern(const QString& list) { return BackgroundChoice::Pattern(list); }

// A picture box with a frame of its own colour around it: the frame, the panel's grey inside
// it, and the picture over the grey.
QWidget* framed(QWidget* parent, ImageControl** image, qint64 colour) {
  auto* frame = new QWidget(parent);
  fill(frame, colour);
  fill(new QWidget(frame), Palette::PanelGrey);
  *image = new ImageControl(frame);
  (*image)->setStretch(false);
  return frame;
}

// Lays the grey and the picture of a frame one pixel inside it.
void fitIntoFrame(QWidget* frame) {
  for (QWidget* inner : frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    inner->setGeometry(1, 1, frame->width() - 2, frame->height() - 2);
}

}  // namespace

EventPanel::EventPanel(const QString& name, const QString& iniSection, qint64 previewFrameColour)
    : QWidget(subsystem::get<IMainWindow>().ClientArea()), m_section(iniSection) {
  setObjectName(name);
  fill(this, Palette::PanelGrey);
  setFocusPolicy(Qt::StrongFocus);
  resize(8325 / kTwips, 6645 / kTwips);

  lTitle = new FlatLabel(QString(), this);
  lTitle->setObjectName(QStringLiteral("lTitle"));
  lTitle->setAlignment(Qt::AlignCenter);
  lTitle->setBackColor(kNormalTitle);
  ai_back = new ImageControl(this);
  ai_back->setObjectName(QStringLiteral("ai_back"));
  ai_back->setPicture(backArrow());
  ai_back->setMirroredRightToLeft(true);  // back points to the start of the line
  ai_back->setGeometry(0, 0, 480 / kTwips, 375 / kTwips);
  connect(ai_back, &ImageControl::Click, this, [this] { ai_back_Click(); });
  // Esc closes the panel wherever the focus is inside it (the panel sees the keys first).
  KeyPreview::escCloses(this, [this] { ai_back_Click(); });

  pWork = new QWidget(this);
  pWork->setObjectName(QStringLiteral("pWork"));
  pWork->resize(7815 / kTwips, 5415 / kTwips);

  for (int i = 0; i < 5; ++i) {
    ai_sponsor[i] = new ImageControl(pWork);
    ai_sponsor[i]->setObjectName(QStringLiteral("ai_sponsor%1").arg(i));
    PlaceTwips(ai_sponsor[i], i * 1575, 60, 1500, 375);
    SetFade(ai_sponsor[i], i == 0 ? kChosen : kSponsorFaded);
    connect(ai_sponsor[i], &ImageControl::Click, this, [this, i] { ai_sponsor_Click(i); });
  }
  for (int i = 0; i < 2; ++i) {
    QWidget* frame = framed(pWork, &ai_logo[i], kLogoBorder);
    ai_logo[i]->setObjectName(QStringLiteral("ai_logo%1").arg(i));
    PlaceTwips(frame, i == 0 ? 2400 : 5025, 540, 780, 780);
    fitIntoFrame(frame);
    connect(ai_logo[i], &ImageControl::Click, this, [this, i] { ai_logo_Click(i); });
  }
  const qint64 frameColours[3] = {Palette::TabGreen, 210, previewFrameColour};
  for (int i = 0; i < 3; ++i) {
    previewFrame[i] = framed(pWork, &aiPreview[i], frameColours[i]);
    aiPreview[i]->setObjectName(QStringLiteral("aiPreview%1").arg(i));
    connect(aiPreview[i], &ImageControl::Click, this, [this, i] { aiPreview_Click(i); });
  }
  PlacePreview(2, 3772, 540, 780);
  for (int i = 0; i < 4; ++i) {
    ai_windows[i] = new ImageControl(pWork);
    ai_windows[i]->setObjectName(QStringLiteral("ai_windows%1").arg(i));
    ai_windows[i]->setPicture(PanelPictures::clearCross());
    ai_windows[i]->hide();
    connect(ai_windows[i], &ImageControl::Click, this, [this, i] { ai_windows_Click(i); });
  }

  // The background choice: rb_1, rb_3, rb_2 from the top; the file row beside them.
  const int tops[3] = {3360, 3900, 3630};
  FlatRadioButton** radios[3] = {&rb_1, &rb_2, &rb_3};
  for (int i = 0; i < 3; ++i) {
    *radios[i] = new FlatRadioButton(QString(), pWork);
    (*radios[i])->setObjectName(QStringLiteral("rb_%1").arg(i + 1));
    (*radios[i])->setForeColor(Palette::White);
    PlaceTwips(*radios[i], 2400, tops[i], 2700, 255);
    connect(*radios[i], &FlatRadioButton::Click, this, [this, i] { rb_Click(i); });
  }
  pHide = new QWidget(pWork);
  pHide->setObjectName(QStringLiteral("pHide"));
  PlaceTwips(pHide, 4800, 3840, 3000, 330);
  zCmdSelect = new zCommand(pHide);
  zCmdSelect->setObjectName(QStringLiteral("zCmdSelect"));
  zCmdSelect->setText(QStringLiteral("..."));
  zCmdSelect->setBackColor(16711680);
  zCmdSelect->setColor(65535);
  zCmdSelect->setGeometry(0, 1, 24, 20);
  connect(zCmdSelect, &zCommand::Click, this, [this] { zCmdSelect_Click(); });
  fe_Path = new FlatEdit(pHide);
  fe_Path->setObjectName(QStringLiteral("fe_Path"));
  fe_Path->setGeometry(27, 1, 110, 20);
  zCmdPlay = new zCommand(pHide);
  zCmdPlay->setObjectName(QStringLiteral("zCmdPlay"));
  zCmdPlay->setBackColor(16776960);
  zCmdPlay->setColor(16711680);
  zCmdPlay->setGeometry(140, 1, 42, 20);
  connect(zCmdPlay, &zCommand::Click, this, [this] { zCmdPlay_Click(); });
  ai_del = new ImageControl(pHide);
  ai_del->setObjectName(QStringLiteral("ai_del"));
  ai_del->setPicture(PanelPictures::clearCross());
  ai_del->setGeometry(184, 3, 16, 16);
  connect(ai_del, &ImageControl::Click, this, [this] { ai_del_Click(); });
  pHide->hide();

  pCk = new QWidget(pWork);
  pCk->setObjectName(QStringLiteral("pCk"));
  fill(pCk, Palette::PanelGrey);
  pCk->hide();
  // Loaded hidden: only StartForm shows a panel, also once the main window around it shows.
  hide();
}

void EventPanel::PlaceTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(left / kTwips, top / kTwips, width / kTwips, height / kTwips);
}

void EventPanel::PlacePreview(int index, int left, int top, int size) {
  PlaceTwips(previewFrame[index], left, top, size, size);
  fitIntoFrame(previewFrame[index]);
}

FlatLabel* EventPanel::AddLabel(const QString& name, int left, int top, int width, int height) {
  auto* l = new FlatLabel(QString(), pWork);
  l->setObjectName(name);
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  PlaceTwips(l, left, top, width, height);
  return l;
}

FlatComboBox* EventPanel::AddList(const QString& name, int left, int top, int width, int height) {
  auto* c = new FlatComboBox(pWork);
  c->setObjectName(name);
  PlaceTwips(c, left, top, width, height);
  return c;
}

FlatEdit* EventPanel::AddEdit(const QString& name, int left, int top, int width, int height) {
  auto* e = new FlatEdit(pWork);
  e->setObjectName(name);
  TextLimits::bound(e, TextLimits::PanelText);
  PlaceTwips(e, left, top, width, height);
  return e;
}

FlatCheckBox* EventPanel::AddCheck(const QString& name, int left, int top, int value) {
  auto* c = new FlatCheckBox(QString(), pWork);
  c->setObjectName(name);
  c->setForeColor(Palette::White);
  PlaceTwips(c, left, top, 2655, 255);
  c->setValue(value);
  return c;
}

zCommand* EventPanel::AddButton(const QString& name, int left, int top, int width, qint64 textColour, qint64 backColour) {
  auto* b = new zCommand(pWork);
  b->setObjectName(name);
  PlaceTwips(b, left, top, width, 375);
  b->setColor(textColour);
  b->setBackColor(backColour);
  return b;
}

void EventPanel::AddPlayerRow(FlatLabel*& label, FlatComboBox*& list, const QString& labelName, const QString& listName,
                              int top) {
  label = AddLabel(labelName, 960, top, 6015, 390);
  list = AddList(listName, 2400, top, 3405, 390);
}

void EventPanel::AddMinuteRow(FlatLabel*& label, FlatEdit*& minute, int top, int clear) {
  label = AddLabel(QStringLiteral("lblTime"), 960, top, 6015, 390);
  minute = AddEdit(QStringLiteral("fe_Min"), 2400, top, 3405, 360);
  PlaceTwips(ai_windows[clear], 5820, top, 360, 360);
  ai_windows[clear]->raise();  // over the row's label strip, which would take its clicks
}

void EventPanel::AddShowRow(FlatCheckBox*& addToEvents, FlatCheckBox*& bottomScore, std::array<zCommand*, 2>& show) {
  addToEvents = AddCheck(QStringLiteral("cA2E"), 960, 4410, 0);
  bottomScore = AddCheck(QStringLiteral("cSbS"), 4320, 4410, 1);
  show[0] = AddButton(QStringLiteral("zCmd0"), 960, 4740, 1335, 16711680, 16776960);
  show[1] = AddButton(QStringLiteral("zCmd1"), 4320, 4740, 2655, Palette::RedOnLight, 16776960);
}

// ---- load, captions, mode ----

void EventPanel::ApplyShowCaptions(FlatCheckBox* addToEvents, FlatCheckBox* bottomScore,
                                   const std::array<zCommand*, 2>& show) {
  LangCaption::setText(addToEvents, {.key = QStringLiteral("Add to Events"), .form = QStringLiteral(" %1")});
  LangCaption::setText(bottomScore, {.key = QStringLiteral("Show Bottom Score"), .form = QStringLiteral(" %1")});
  LangCaption::setText(show[0], {"SHOW"});
  LangCaption::setText(show[1], {"SHOW WITH PICTURE"});
}

void EventPanel::ShowStarted() {
  LoadSponsorImages();
  show();
  raise();
}

void EventPanel::TellHistoryFull(const QString& line) {
  if (line.isEmpty()) return;
  Notice::tell(modDatabase::LangMessage("Msg_History_Full",
                                        "The event history keeps at most @ characters and has no room for \"$\": it was "
                                        "not added. The history is as it was.",
                                        QString::number(MatchState::MaxLength(MatchState::HomeEvents)), line),
               modDatabase::LangMessage("Title_Kexora", QStringLiteral("/* kexora \u00A9 */")),
               Notice::Look::Warning);
}

void EventPanel::LoadTemplate() {
  if (QWidget* area = parentWidget()) setGeometry(0, 0, area->width(), area->height());
  LoadFormDefaults();
  fe_Path->setText(modINI::ReadINI(modINI::OpenIniPath(), m_section, QStringLiteral("Path")));
  const double use = vb::Val(modINI::ReadINI(modINI::OpenIniPath(), m_section, QStringLiteral("Use")));
  // Turning a radio on runs its handler, which writes Use back ("0" for anything unknown).
  (use == 2 ? rb_3 : use == 1 ? rb_2 : rb_1)->setValue(true);
}

void EventPanel::ApplySharedCaptions(const QList<QWidget*>& smaller) {
  LangCaption::setText(rb_1, {"Use Scoreboard Background"});
  LangCaption::setText(rb_2, {"Use Selected Background"});
  LangCaption::setText(rb_3, {"Use Black Background"});
  LangCaption::setText(zCmdPlay, {.key = QStringLiteral("Play"), .form = QStringLiteral(" %1")});
  for (QWidget* w : smaller) {
    QFont f = w->font();
    if (f.pointSizeF() > 3) f.setPointSizeF(f.pointSizeF() - 2);
    w->setFont(f);
  }
}

void EventPanel::ApplyMode(int status, const LangCaption::Text& title, QWidget* labelColumn) {
  m_status = status;
  if (status == 2) {
    pCk->setGeometry(platform::logicalX(labelColumn), pCk->y(), labelColumn->width(), pCk->height());
    pCk->show();
    pCk->raise();
    lTitle->setBackColor(kChromaKeyTitle);
  } else {
    pCk->hide();
    lTitle->setBackColor(kNormalTitle);
  }
  LangCaption::setText(lTitle, title);
}

void EventPanel::CopyLogos() {
  const QString logos[2] = {MatchState::get(MatchState::HomeLogo), MatchState::get(MatchState::GuestLogo)};
  for (int i = 0; i < 2; ++i) {
    if (clsIniFile::FileExists(logos[i], false))
      ai_logo[i]->LoadImage(logos[i]);
    else
      ai_logo[i]->Clear();
  }
}

void EventPanel::ChooseSide(int index) {
  Tag = index != 0 ? QStringLiteral("V") : QStringLiteral("H");
  SetFade(ai_logo[1], index != 0 ? kChosen : kLogoFaded);
  SetFade(ai_logo[0], index != 0 ? kLogoFaded : kChosen);
}

bool EventPanel::FillPlayers(const QList<FlatComboBox*>& lists) {
  for (FlatComboBox* list : lists) list->clear();
  bool ok = false;
  const QList<MatchPlayer> players = subsystem::get<ITeams>().PickerPlayers(Tag, &ok);
  for (FlatComboBox* list : lists) {
    for (const MatchPlayer& p : players)
      list->addItem(QStringLiteral("(") + p.bnum + QStringLiteral(") ") + p.nme, p.id);
    list->setListIndex(-1);
  }
  return ok;
}

QString EventPanel::PlayerPicture(const FlatComboBox* list) {
  if (list->currentIndex() < 0) return QString();
  const QString id = QString::number(list->currentData().toLongLong());
  return modDatabase::GetMatchPlayerValue(QStringLiteral("id=") + id, QStringLiteral("imgpath2"));
}

// ---- closing, resizing ----

void EventPanel::ai_back_Click() { ClosePanel(); }

void EventPanel::resizeEvent(QResizeEvent*) {
  lTitle->setGeometry(0, 0, width(), 375 / kTwips);
  ai_back->raise();
  pWork->move((width() - pWork->width()) / 2, (height() - pWork->height()) / 2 + 24);
}


// ---- background ----

void EventPanel::rb_Click(int choice) {
  if (!(choice == 0 ? rb_1 : choice == 1 ? rb_2 : rb_3)->Value()) return;
  const char* use[3] = {"0", "1", "2"};
  modINI::WriteINI(modINI::OpenIniPath(), m_section, QStringLiteral("Use"), QString::fromLatin1(use[choice]));
  pHide->setVisible(choice == 1);
}

QString EventPanel::ChosenBackground() const { return BackgroundChoice::Chosen(rb_1, rb_2, rb_3, fe_Path->text()); }

void EventPanel::zCmdSelect_Click() {
  const QString p = pattern(QStringLiteral("kxq,mp4,") + modMain::FileTypeImage);
  QPointer<EventPanel> self(this);
  const QString file = modFiles::ShowOpenW(this, QStringLiteral("MEDIA(") + p + QStringLiteral(")|") + p, backsFolder());
  if (!self || file.isEmpty()) return;  // the dialog let the event loop run
  fe_Path->setText(file);
  modINI::WriteINI(modINI::OpenIniPath(), m_section, QStringLiteral("Path"), file);
}

void EventPanel::ai_del_Click() {
  modINI::WriteINI(modINI::OpenIniPath(), m_section, QStringLiteral("Path"), QString());
  fe_Path->clear();
}

void EventPanel::zCmdPlay_Click() { BackgroundChoice::Preview(fe_Path->text()); }

// ---- previews ----

void EventPanel::ShowMinuteRow(const FlatCheckBox* addToEvents, FlatLabel* label, FlatEdit* minute, int clear) {
  const bool on = addToEvents->Value() == 1;
  label->setVisible(on);
  minute->setVisible(on);
  ai_windows[clear]->setVisible(on);
}

void EventPanel::ShowPlayerPicture(const FlatComboBox* list, int index) {
  const QString p = PlayerPicture(list);
  if (!clsIniFile::FileExists(p, false)) {
    ClearPreview(index);
    return;
  }
  ShowPreview(index, p);
  previewFrame[index]->show();
}

void EventPanel::ClearByButton(int index, int players, FlatEdit* minute) {
  if (index >= 0 && index < players) ClearPreview(index);
  if (index == players) minute->clear();
  if (index == players + 1) ClearSponsor();
}

void EventPanel::ClearPreview(int index) {
  aiPreview[index]->Clear();
  aiPreview[index]->Tag.clear();
}

void EventPanel::ShowPreview(int index, const QString& path) {
  if (!aiPreview[index]->LoadImage(path)) {
    ClearPreview(index);
    return;
  }
  aiPreview[index]->Tag = path;
}

void EventPanel::ClearSponsor() {
  ClearPreview(2);
  modMain::CurrentSponsorImage.clear();
}

void EventPanel::aiPreview_Click(int index) {
  const QString p = pattern(modMain::FileTypeImage);
  QPointer<EventPanel> self(this);
  const QString file = modFiles::ShowOpenW(this, QStringLiteral("IMAGE(") + p + QStringLiteral(")|") + p, backsFolder());
  if (!self || file.isEmpty()) return;  // the dialog let the event loop run
  if (modText::GetMediaType(file, QString()) != modText::MediaPicture) {
    ClearPreview(index);
    return;
  }
  if (clsIniFile::FileExists(file, false)) aiPreview[index]->LoadImage(file);
  aiPreview[index]->Tag = file;
  aiPreview[index]->show();
}

// ---- sponsor strip ----

void EventPanel::SetFade(ImageControl* image, int level) { image->setOpacity(100 - level); }
int EventPanel::Fade(const ImageControl* image) { return 100 - image->Opacity(); }

void EventPanel::LoadSponsorImages() {
  for (ImageControl* slot : ai_sponsor) {
    slot->Tag.clear();
    slot->Clear();
  }
  int n = 0;
  for (const SponsorFile::Entry& e : SponsorFile::Lines()) {
    if (e.blank || !SponsorFile::Showable(e.picture)) continue;
    if (++n > 5) break;
    ImageControl* slot = ai_sponsor[n - 1];
    slot->Tag = e.picture;
    slot->LoadImage(e.picture);
    if (e.ticked()) {
      SetFade(slot, kChosen);
      modMain::CurrentSponsorImage = e.picture;
      ShowPreview(2, e.picture);
    } else {
      SetFade(slot, kSponsorFaded);
    }
  }
}

void EventPanel::ai_sponsor_Click(int index) {
  const QString path = ai_sponsor[index]->Tag;
  if (path.isEmpty() || !clsIniFile::FileExists(path, false)) return;
  modMain::CurrentSponsorImage = path;
  ShowPreview(2, path);
  for (ImageControl* slot : ai_sponsor) SetFade(slot, kSponsorFaded);
  SetFade(ai_sponsor[index], kChosen);
}

// ---- player entries ----

namespace {

// A player entry is "(" + number + ") " + name (FillPlayers). The number ends at the first ") ",
// so digits, hyphens and brackets of the name stay in the name. -1 for a text that is no entry.
qsizetype numberEnd(const QString& entry) {
  return entry.startsWith(u'(') ? entry.indexOf(QLatin1String(") "), 1) : -1;
}

}  // namespace

QString EventPanel::SplitNum(const QString& sText) {
  const qsizetype end = numberEnd(sText);
  const QString num = end < 0 ? QString() : sText.mid(1, end - 1);
  // "-" in the number column marks a player without a number.
  return num == QLatin1String("-") ? QString() : num;
}

QString EventPanel::SplitPlayerName(const QString& sText) {
  const qsizetype end = numberEnd(sText);
  return end < 0 ? sText : sText.mid(end + 2);
}

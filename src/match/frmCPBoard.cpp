#include "match/frmCPBoard.h"

#include <QPointer>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <utility>

#include "boards/pages/CssSize.h"
#include "boards/pages/DesignRows.h"
#include "boards/pages/DesignTemplates.h"
#include "boards/pages/PageFrame.h"
#include "boards/windows/BoardSwitching.h"
#include "boards/windows/BoardWindow.h"
#include "controls/frmGuard.h"
#include "controls/zCommand.h"
#include "foundation/LangCaption.h"
#include "foundation/clsIniFile.h"
#include "foundation/interfaces/IAdScreen.h"
#include "foundation/interfaces/IChromaKey.h"
#include "foundation/interfaces/IRemote.h"
#include "foundation/interfaces/ISettings.h"
#include "foundation/interfaces/ITeams.h"
#include "foundation/LangSource.h"
#include "foundation/Notice.h"
#include "foundation/modDatabase.h"
#include "foundation/modFiles.h"
#include "foundation/modFonts.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "foundation/modText.h"
#include "foundation/vb.h"
#include "match/FlatTextBox.h"
#include "match/MDIMain.h"
#include "match/OperatorView.h"
#include "match/PanelPictures.h"
#include "platform/Clock.h"
#include "platform/database/Database.h"
#include "platform/Err.h"
#include "platform/FlatCheckBox.h"
#include "platform/FlatComboBox.h"
#include "platform/FlatEdit.h"
#include "platform/FlatLabel.h"
#include "platform/ImageControl.h"
#include "platform/PictureBox.h"
#include "platform/ProgramFolder.h"
#include "platform/TextLimits.h"
#include "platform/Palette.h"
#include "platform/WinColor.h"

namespace {

constexpr qint64 kDarkGrey = Palette::ButtonGrey, kGreen = Palette::Green, kBlue = Palette::Blue;
constexpr qint64 kPeriodChosen = Palette::TabGreen, kPeriodGrey = Palette::MidGrey;
constexpr qint64 kLineGrey = Palette::LightGrey, kLineRed = Palette::LightRed;
constexpr int kWorkWidth = 521, kWorkHeight = 353;
constexpr int kMaxScore = 99;
// A text is saved at most this long after its change, so a crash loses at most these seconds of
// typing; the clock's buttons, the period, the scores, the shoot-out and the switches the board
// shows are saved at once.
constexpr int kSaveDelayMs = 3000;

// The name of a saved field of the shoot-out: the fields hold the marks while the match's names
// and histories are put aside.
QString shootOutKey(const char* key) { return QStringLiteral("Shoot-out ") + QLatin1String(key); }

// The fields the shoot-out puts aside, with their keys in [BOARD].
struct AsideField {
  int index;
  const char* key;
};
constexpr AsideField kAsideFields[4] = {
    {frmCPBoard::kHomeName, "Home"}, {frmCPBoard::kGuestName, "Guest"},
    {frmCPBoard::kHomeEvents, "Home Scorer"}, {frmCPBoard::kGuestEvents, "Guest Scorer"}};
// Their keys in [PEN] of kx_penalty.ini.
const char* const kPenaltyKeys[4] = {"Home", "Guest", "EventsHome", "EventsGuest"};
const char* const kLogoModeKeys[3] = {"Home Logo Mode", "Guest Logo Mode", "Board Logo Mode"};
const char* const kRedCardKeys[2] = {"Home Red Cards", "Guest Red Cards"};

// Lines that fit in each multi-line field; more turn its underline red.
int lineLimit(int index) {
  switch (index) {
    case frmCPBoard::kHomeName: case frmCPBoard::kGuestName: return 2;
    case frmCPBoard::kHomeEvents: case frmCPBoard::kGuestEvents: return 3;
    case frmCPBoard::kLine1: case frmCPBoard::kLine2: return 1;
    default: return -1;
  }
}

// Pieces of the text split at CRLF; the empty text counts none.
int lineCount(const QString& text) {
  return text.isEmpty() ? 0 : static_cast<int>(text.split(QLatin1String("\r\n")).size());
}

const char* const kMarkerTags[7] = {"[@]", "[@$]", "[@*]", "[@!]", "[!]", "[#]", "[!#]"};

bool isClock(const QString& text) {
  int minutes = 0, seconds = 0;
  return modText::ParseClock(text, &minutes, &seconds);
}

// What the clock field takes while the operator types: a clock, or the beginning of one (up to
// four minute digits, the colon, the seconds' digits as far as they go).
bool clockOrItsBeginning(const QString& text) {
  static const QRegularExpression form(QStringLiteral("^ *\\d{0,4}(:([0-5]\\d?)?)? *$"));
  return form.match(text).hasMatch();
}

// The field of each text control of the record.
struct TextField {
  MatchState::Field field;
  int index;
};
constexpr TextField kTextFields[] = {
    {MatchState::HomeName, frmCPBoard::kHomeName},       {MatchState::GuestName, frmCPBoard::kGuestName},
    {MatchState::HomeScore, frmCPBoard::kHomeScore},     {MatchState::GuestScore, frmCPBoard::kGuestScore},
    {MatchState::Clock, frmCPBoard::kClock},             {MatchState::AddedClock, frmCPBoard::kAddedClock},
    {MatchState::AddedTime, frmCPBoard::kAddedTime},     {MatchState::HomeEvents, frmCPBoard::kHomeEvents},
    {MatchState::GuestEvents, frmCPBoard::kGuestEvents}, {MatchState::Line1, frmCPBoard::kLine1},
    {MatchState::Line2, frmCPBoard::kLine2},
};

int textIndex(MatchState::Field f) {
  for (const TextField& t : kTextFields)
    if (t.field == f) return t.index;
  return -1;
}

// Opacity of the image control for a fade level (0 draws normally, higher values fainter).
int opacityForFade(int fade) { return 100 - fade; }

// The pattern of the open-file dialogs: "*." + each extension of a comma list.
QString extensionPattern(QString list) { return QStringLiteral("*.") + list.replace(QLatin1Char(','), QLatin1String(";*.")); }

void setChosen(zCommand* b, bool chosen) {
  if (!b) return;
  b->setBackColor(chosen ? kGreen : kDarkGrey);
  b->setColor(chosen ? kBlue : Palette::White);
}

}  // namespace

// ---- form life ----

frmCPBoard::frmCPBoard() : QWidget(MDIMain::get()->ClientArea()) {
  setObjectName(QStringLiteral("frmCPBoard"));
  setWindowTitle(QStringLiteral("CONTROL PANEL"));
  WinColor::apply(this, Palette::PanelGrey, Palette::White);
  buildControls();
  TimerBlink.setInterval(500);
  connect(&TimerBlink, &QTimer::timeout, this, &frmCPBoard::TimerBlink_Timer);
  TimerCounter.setInterval(250);
  TimerCounter.setTimerType(Qt::PreciseTimer);  // a coarse timer may come up to 5 % late
  connect(&TimerCounter, &QTimer::timeout, this, &frmCPBoard::TimerCounter_Timer);
  TimerSave.setSingleShot(true);
  TimerSave.setInterval(kSaveDelayMs);
  connect(&TimerSave, &QTimer::timeout, this, &frmCPBoard::TimerSave_Timer);
  hide();
}

frmCPBoard::~frmCPBoard() {
  if (&MatchState::current() == this) MatchState::install(nullptr);
}

void frmCPBoard::Form_Load() {
  MatchState::install(this);
  // Placed over the main window's client area (the main window's layout keeps it there).
  if (parentWidget()) setGeometry(0, 0, parentWidget()->width(), parentWidget()->height());
  for (PictureBox* box : {pH, pV}) box->setBackColor(Palette::PanelGrey);
  for (int i : {kHomeName, kGuestName, kLine1, kLine2}) txt_team[i]->setColors(Palette::PanelGrey, Palette::White);
  {
    // Filling the list is no choice of the operator: SponsorType stays as the start read it.
    const QSignalBlocker quiet(cbSp);
    cbSp->clear();
    // Each entry reads in the operator's language; what it stands for is its data.
    for (const char* kind : {"Rotation", "Infinity"}) LangCaption::addItem(cbSp, {kind}, QString::fromLatin1(kind));
  }
  cbSpdirection->clear();
  for (const char* direction : {"left", "right", "up", "down"})
    LangCaption::addItem(cbSpdirection, {QStringLiteral("Direction ") + QLatin1String(direction)}, QString::fromLatin1(direction));
  LoadFormDefaults();
  kindOnAir_ = modMain::DisplayType;
  LoadLast();
  loaded_ = true;
}

void frmCPBoard::Form_Unload() {
  // Nothing may save after the final save: it would set the flag of a live match again.
  loaded_ = false;
  TimerCounter.stop();
  TimerBlink.stop();
  TimerSave.stop();
  SaveMatch(nullptr, true);
  MatchState::install(nullptr);
}

bool frmCPBoard::SaveMatch(QString* failure, bool final) {
  const QString ini = modINI::OpenIniPath(), board = QStringLiteral("BOARD");
  const auto text = [this](int index) { return modINI::IniText(txt_team[index]->Text()); };
  // The clock's exact time is kept while the clock shows it: running, or paused and untouched.
  QString clockMs;
  if (modMain::ChronoRunning == 1) clockMs = QString::number(elapsedMs());
  else if (resume_.valid && lastValidClock_ == resume_.clockText) clockMs = QString::number(resume_.elapsedMs);
  QList<QPair<QString, QString>> values = {
      {QStringLiteral("Match Live"), final ? QString() : QStringLiteral("1")},
      {modINI::ExactTextsKey, QStringLiteral("1")},
      {QStringLiteral("Home Score"), text(kHomeScore)},
      {QStringLiteral("Guest Score"), text(kGuestScore)},
      {QStringLiteral("Period"), QString::number(modMain::CurrentPeriod)},
      {QStringLiteral("Clock"), modINI::IniText(lastValidClock_)},
      {QStringLiteral("Clock Ms"), clockMs},
      {QStringLiteral("Clock Saved At"), Clock::now().toUTC().toString(Qt::ISODateWithMs)},
      {QStringLiteral("Clock Running"), QString::number(modMain::ChronoRunning == 1 ? 1 : 0)},
      {QStringLiteral("Added Clock"), addedClockVisible() ? text(kAddedClock) : QString()},
      {QStringLiteral("Added Time"), text(kAddedTime)},
      {QStringLiteral("Show Clock"), QString::number(CheckClock->Value())},
      {QStringLiteral("Show Added"), QString::number(CheckAd->Value())},
      {QStringLiteral("Home Short Name"), modINI::IniText(txt_team_short[0]->Text())},
      {QStringLiteral("Guest Short Name"), modINI::IniText(txt_team_short[1]->Text())},
      {QStringLiteral("Extra1"), text(kLine1)},
      {QStringLiteral("Extra2"), text(kLine2)},
      {QStringLiteral("Home Logo"), ai_team[0]->Tag},
      {QStringLiteral("Guest Logo"), ai_team[1]->Tag},
      {QStringLiteral("Board Logo"), ai_team[2]->Tag},
      // A kind still on its way to the screen at the end was chosen, and a phone's choice was
      // answered as done: the next start starts it.
      {QStringLiteral("Display Type"), QString::number(final && trying_ ? modMain::DisplayType : kindOnAir_)},
      {QStringLiteral("Sponsor Type"), QString::number(modMain::SponsorType)},
  };
  for (int i = 0; i < 3; ++i) values.append({QLatin1String(kLogoModeKeys[i]), ai_list[i]->Tag});
  for (int side = 0; side < 2; ++side)
    values.append({QLatin1String(kRedCardKeys[side]), QString::number(modMain::RedCardCount[side])});
  // During the shoot-out the name and history fields hold the shoot-out: the match's own names
  // and histories are the ones it put aside, which an orderly end keeps.
  const bool shootOut = modMain::CurrentPeriod == 4;
  for (int i = 0; i < 4; ++i) {
    const AsideField& f = kAsideFields[i];
    values.append({QLatin1String(f.key), shootOut && putAside_ ? modINI::IniText(putAsideTexts_[i]) : text(f.index)});
    values.append({shootOutKey(f.key), shootOut ? text(f.index) : QString()});
  }
  const bool saved = modINI::WriteINIValues(ini, board, values, failure);
  if (saved) savedRedCards_ = modMain::RedCardCount;
  return saved;
}

bool frmCPBoard::SaveNow(QString* failure) {
  if (failure) failure->clear();
  if (!loaded_) return true;
  TimerSave.stop();
  if (SaveMatch(failure)) {
    saveWarned_ = false;
    if (modMain::ChronoRunning == 1) keepSaving();
    return true;
  }
  // Tried again every few seconds, as every save that failed.
  TimerSave.start(kSaveDelayMs);
  return false;
}

void frmCPBoard::scheduleSave() {
  if (!loaded_) return;
  // A save already due is not put off: a run of typing is saved every few seconds.
  if (!TimerSave.isActive() || TimerSave.remainingTime() > kSaveDelayMs) TimerSave.start(kSaveDelayMs);
}

void frmCPBoard::saveAtOnce() {
  // As soon as the handler that changed the match is done: all its changes in one write.
  if (loaded_) TimerSave.start(0);
}

void frmCPBoard::keepSaving() {
  if (loaded_ && !TimerSave.isActive()) TimerSave.start(kSaveDelayMs);
}

void frmCPBoard::restoreLiveMatch(const modINI::IniSection& saved) {
  // A line of [BOARD] lost at this start (a key damaged on the disk, told by the start) may have
  // taken a value of the live match with it: every save writes them all, so one missing then was
  // not read. It starts anew, is named, and the message claims nothing of it.
  const bool linesLost = modINI::LostLinesOf(modINI::OpenIniPath(), QStringLiteral("BOARD"));
  QStringList unread;
  const auto read = [&](const QString& key) {
    if (linesLost && !saved.has(key) && !unread.contains(key)) unread << key;
    return saved.value(key);
  };
  const auto text = [&](const QString& key) {
    read(key);
    return saved.text(key);
  };
  // The save writes the live flag beside the mark of its texts: a flag lost beside a mark that
  // stands leaves unknown whether the last run ended in order. The match comes back rather than
  // be lost, and the message says why.
  const bool flagLost = linesLost && !saved.has(QStringLiteral("Match Live")) && saved.has(modINI::ExactTextsKey);
  if (!flagLost && saved.value(QStringLiteral("Match Live")) != QLatin1String("1")) return;
  const int period = static_cast<int>(vb::Val(read(QStringLiteral("Period"))));
  if (period >= 0 && period <= 4) zCommand_Click(period);
  if (period == 4) {
    // The shoot-out: its button above put the match's names and histories aside again; the
    // fields take the marks and histories of the shoot-out.
    for (int i = 0; i < 4; ++i) {
      const QString key = shootOutKey(kAsideFields[i].key);
      restoreText(txt_team[kAsideFields[i].index], key, text(key));
    }
  }
  // A score every save of a live match holds: lost with a damaged line, or no number, it shows 0,
  // never an empty box (nor is it saved so).
  for (const auto& [field, key] : {std::pair{txt_team[kHomeScore], "Home Score"}, {txt_team[kGuestScore], "Guest Score"}}) {
    const QString score = text(QLatin1String(key)).trimmed();
    bool number = false;
    const int value = score.toInt(&number);
    const bool good = saved.has(QLatin1String(key)) && (score.isEmpty() || (number && value >= 0 && value <= 99));
    restoreText(field, QLatin1String(key), good ? score : QStringLiteral("0"));
  }
  for (const auto& [field, key] : {std::pair{txt_team[kAddedTime], "Added Time"}, {txt_team_short[0], "Home Short Name"},
                                   {txt_team_short[1], "Guest Short Name"}})
    restoreText(field, QLatin1String(key), text(QLatin1String(key)));
  // The switches the board shows.
  CheckClock->setValue(static_cast<int>(vb::Val(read(QStringLiteral("Show Clock")))));
  CheckAd->setValue(static_cast<int>(vb::Val(read(QStringLiteral("Show Added")))));
  for (int i = 0; i < 3; ++i)
    setLogoMode(i, qBound(0, static_cast<int>(vb::Val(read(QLatin1String(kLogoModeKeys[i])))), 2));
  for (int side = 0; side < 2; ++side)
    modMain::RedCardCount[side] = qBound(0, static_cast<int>(vb::Val(read(QLatin1String(kRedCardKeys[side])))), 4);
  savedRedCards_ = modMain::RedCardCount;

  // Only a clock comes back (a file of an earlier version may hold a mistyped one).
  QString clock = text(QStringLiteral("Clock"));
  if (!isClock(clock)) clock = QStringLiteral("00:00");
  txt_team[kClock]->setText(clock);
  // A paused clock shows the added time it stood at; a running one counts it again below.
  const QString addedClock = text(QStringLiteral("Added Clock"));
  setAddedClock(addedClock, !addedClock.isEmpty());
  const bool running = read(QStringLiteral("Clock Running")) == QLatin1String("1");
  bool msOk = false;
  qint64 ms = read(QStringLiteral("Clock Ms")).toLongLong(&msOk);
  msOk = msOk && ms >= 0;
  // A running clock also counts the time the program was down since that save, as the
  // referee's watch did: unless the time of day went back or more than a match has passed.
  QString downtime;
  if (running && msOk && period != 4) {
    const DowntimeGap gap = downtimeSince(read(QStringLiteral("Clock Saved At")));
    if (gap.added) ms += gap.ms;
    downtime = gap.message;
  }
  // The clock goes on from exactly that time, to the millisecond.
  if (msOk) resume_ = {true, ms, clock};
  if (running) {
    startChrono();
    showElapsed(elapsedMs());
    afterChronoClick();
  }
  // What the message says was saved is only what was read: a value not read shows "?" there.
  const auto told = [&](int index, const char* key) {
    return unread.contains(QLatin1String(key)) ? QStringLiteral("?") : txt_team[index]->Text();
  };
  const QString score = told(kHomeScore, "Home Score") + QStringLiteral(" - ") + told(kGuestScore, "Guest Score");
  QString message =
      flagLost ? modDatabase::LangTextOr("Msg_Match_Restored_Unsure",
                                         QStringLiteral("The settings file does not tell whether the program ended in "
                                                        "order last time: that line of it was damaged. The match is "
                                                        "back as it was last saved: score @, clock $."))
      : period == 4 ? modDatabase::LangTextOr("Msg_Match_Restored_Shoot_Out",
                                              QStringLiteral("The program did not end in order last time. The penalty "
                                                             "shoot-out is back as it was last saved: score @."))
                    : modDatabase::LangTextOr("Msg_Match_Restored",
                                              QStringLiteral("The program did not end in order last time. The match "
                                                             "is back as it was last saved: score @, clock $."));
  message = LangSource::fill(message, score, told(kClock, "Clock"));
  if (!downtime.isEmpty()) message += QLatin1Char(' ') + downtime;
  if (!unread.isEmpty())
    message += QStringLiteral("\n\n") + modDatabase::LangMessage("Msg_Match_Values_Unread",
                                                                 "These values of the last save could not be read, and "
                                                                 "start anew: @.",
                                                                 unread.join(QStringLiteral(", ")));
  // Told once the start is done (TellRestored), so the main window, the boards and the remote
  // control are up while the message waits for its OK.
  restoredMessage_ = message;
}

frmCPBoard::DowntimeGap frmCPBoard::downtimeSince(const QString& savedAt) const {
  const QDateTime saved = QDateTime::fromString(savedAt, Qt::ISODateWithMs);
  // A save from before the stamp was kept: nothing to count, and the message names the clock.
  if (!saved.isValid()) return {};
  const qint64 ms = saved.msecsTo(Clock::now());
  const qint64 longest = 60LL * 1000 * modMain::PeriodEnd[4];
  if (ms < 0 || ms > longest)
    return {false, 0, modDatabase::LangMessage("Msg_Match_Downtime_Not_Added",
                                               "The time between the last save and this start was not added to the "
                                               "clock: the time of day went back, or more than a match has passed "
                                               "since. Please check the clock.")};
  return {true, ms, modDatabase::LangMessage("Msg_Match_Downtime_Added",
                                             "The clock counts the @ seconds the program was down.",
                                             QString::number(ms / 1000))};
}

bool frmCPBoard::restoreText(FlatTextBox* field, const QString& key, const QString& text) {
  // A text longer than the field keeps (a file of an earlier version) is cut, and named.
  if (!field->setText(text)) return false;
  cutOnLoad_ << key;
  return true;
}

void frmCPBoard::TellRestored() {
  QString text = std::exchange(restoredMessage_, QString());
  if (!cutOnLoad_.isEmpty()) {
    const QString cut = modDatabase::LangMessage(
        "Msg_Texts_Cut_On_Load",
        "These texts of the settings file were longer than the program keeps and were cut to what a board can show: @.",
        cutOnLoad_.join(QStringLiteral(", ")));
    cutOnLoad_.clear();
    text = text.isEmpty() ? cut : text + QStringLiteral("\n\n") + cut;
  }
  if (text.isEmpty()) return;
  // A notice: an unattended restart leaves the panel, the boards and the phone as usable as any
  // start, whether or not anybody reads it.
  Notice::tell(text, modDatabase::LangMessage("Title_Kexora", QStringLiteral("/* kexora \u00A9 */")));
}

void frmCPBoard::TimerSave_Timer() {
  QString failure;
  if (SaveMatch(&failure)) {
    saveWarned_ = false;
    return;
  }
  // Tried again every few seconds until it goes through (room freed on the disk, the file
  // writable again): until then a crash would lose the match.
  TimerSave.start(kSaveDelayMs);
  // One message for a run of failed saves, not one every few seconds of the match.
  if (saveWarned_) return;
  saveWarned_ = true;
  Notice::tell(failure, QStringLiteral(" "), Notice::Look::Warning);
}

void frmCPBoard::LoadFormDefaults() {
  modFonts::ApplyFormFont(this);
  // The team names' fields say whose they are while empty, and always on hover.
  for (const auto& [index, key] : {std::pair{kHomeName, "Home Team Name"}, std::pair{kGuestName, "Visitor Team Name"}}) {
    LangCaption::set(txt_team[index], "placeholderText", {key});
    LangCaption::setToolTip(txt_team[index], {key});
  }
  LangCaption::setText(Label[0], {"Show Clock"});
  LangCaption::setText(Label[1], {"Show Added"});
  LangCaption::setText(zCommand_[0], {"FIRST HALF"});
  LangCaption::setText(zCommand_[1], {"SECOND HALF"});
  LangCaption::setText(zCommand_[2], {"EXTRA TIME1"});
  LangCaption::setText(zCommand_[3], {"EXTRA TIME2"});
  zCommand_[4]->setText(QStringLiteral("P"));
  for (ImageControl* logo : ai_team) LangCaption::setToolTip(logo, {"Right Click SHOWHIDE"});
  for (FlatLabel* hover : l_hover) LangCaption::setText(hover, {"Select Image"});
  LangCaption::setText(lblSpSetting[0], {"Loop"});
  LangCaption::setText(lblSpSetting[1], {"Height"});
  LangCaption::setText(zSet[1], {"Save"});
  LangCaption::setText(zBoard[0], {"St"});
  LangCaption::setText(zBoard[1], {"Ad"});
  LangCaption::setText(zBoard[2], {"CK"});
  LangCaption::setText(zBoard[3], {"Sp"});

  QFont small = font();
  small.setPointSize(qMax(1, (modMain::FontSize > 0 ? modMain::FontSize : font().pointSize()) - 2));
  for (int i : {kHomeName, kGuestName, kLine1, kLine2, kHomeEvents, kGuestEvents}) txt_team[i]->setFont(small);
  for (FlatLabel* l : Label) l->setFont(small);
  for (zCommand* b : zBoard) b->setFont(small);
  // Scores and clocks in the display face, sized in pixels like the rest of the panel so that
  // the screen's resolution never pushes the digits out of their fields.
  const struct { int index, pixels; } digital[] = {{3, 56}, {4, 56}, {5, 46}, {6, 22}};
  for (const auto& d : digital) {
    QFont f(QStringLiteral("DS-Digital"));
    f.setPixelSize(d.pixels);
    txt_team[d.index]->setFont(f);
  }

  cbSp->setCurrentIndex(modMain::SponsorType != 0 ? 1 : 0);
  cbSp_Change();  // the direction list shows with Infinity also when the text did not change
  ShowSponsorSettings();
}

void frmCPBoard::ShowSponsorSettings() {
  const auto css = [](const char* property) {
    return modHTML::GetDesignCssValue(22, QStringLiteral("Sponsors"), QStringLiteral(".rotateslider-container"),
                                      QString::fromLatin1(property));
  };
  feSpCSS[0]->setText(css("timer"));
  feSpCSS[1]->setText(css("height"));
  feSpCSS[2]->setText(css("image-height"));
  feSpCSS[3]->setText(css("image-padding"));
  const int direction = cbSpdirection->findData(css("direction").trimmed());
  if (direction >= 0) cbSpdirection->setCurrentIndex(direction);
}

void frmCPBoard::LoadLast() {
  // Every field restores on its own: a value that cannot be used leaves only that field at its
  // empty value, and whatever was read is what the unload writes back.
  const modINI::IniSection saved(modINI::OpenIniPath(), QStringLiteral("BOARD"));
  const auto text = [this, &saved](int index, const char* key) {
    restoreText(txt_team[index], QLatin1String(key), saved.text(QLatin1String(key)));
  };
  text(kHomeName, "Home");
  text(kGuestName, "Guest");
  text(kLine1, "Extra1");
  text(kLine2, "Extra2");
  const char* const logoKeys[3] = {"Home Logo", "Guest Logo", "Board Logo"};
  for (int i = 0; i < 3; ++i)
    set(static_cast<MatchState::Field>(MatchState::HomeLogo + i), saved.value(QLatin1String(logoKeys[i])));
  text(kHomeEvents, "Home Scorer");
  text(kGuestEvents, "Guest Scorer");
  restoreLiveMatch(saved);
  zBoard_Click(modMain::DisplayType);
  sendAction();
}

void frmCPBoard::ShowPanel() {
  MDIMain::get()->MarkTab(0);
  show();
  raise();
  activateWindow();
  // The field the operator typed in last keeps the keyboard: a board kind switched from the phone
  // comes here while he types.
  QWidget* typing = focusWidget();
  if (typing && typing != this && typing->isVisible() && typing->isEnabled()) typing->setFocus();
  else setFocus();
}

void frmCPBoard::resizeEvent(QResizeEvent*) {
  pWork->move((width() - kWorkWidth) / 2, (height() - kWorkHeight) / 2 + 8);
}

// ---- the record ----

QString frmCPBoard::get(MatchState::Field f) const {
  using namespace MatchState;
  // The clock is the last one the field held: never a text the operator is still typing.
  if (f == MatchState::Clock) return lastValidClock_;
  const int index = textIndex(f);
  if (index >= 0) return txt_team[index]->Text();
  switch (f) {
    case HomeShortName: return txt_team_short[0]->Text();
    case GuestShortName: return txt_team_short[1]->Text();
    case HomeLogo: case GuestLogo: case BoardLogo: return ai_team[f - HomeLogo]->Tag;
    case HomeLogoMode: case GuestLogoMode: case BoardLogoMode: return ai_list[f - HomeLogoMode]->Tag;
    case ShowClock: return QString::number(CheckClock->Value());
    case ShowAdded: return QString::number(CheckAd->Value());
    default: return QString();
  }
}

void frmCPBoard::set(MatchState::Field f, const QString& value) {
  using namespace MatchState;
  const int index = textIndex(f);
  if (index >= 0) {
    // A clock field takes only a clock; each field keeps what fits its bound.
    if ((f == MatchState::Clock || f == MatchState::AddedClock) && !isClock(value)) return;
    txt_team[index]->setText(value);
    // Written while the clock runs, a clock is where the match is now: the next tick goes on
    // from it rather than overwriting it.
    if (f == MatchState::Clock && modMain::ChronoRunning == 1) goOnFrom(value);
    // A whole value from outside the panel (the phone, a goal's history, a team taken from the
    // database) is saved as soon as its handler is done: it is no run of typing, and a kill
    // right after the reply must not lose it.
    saveAtOnce();
    return;
  }
  switch (f) {
    case HomeShortName: txt_team_short[0]->setText(value); break;
    case GuestShortName: txt_team_short[1]->setText(value); break;
    case HomeLogo: case GuestLogo: case BoardLogo: {
      ImageControl* logo = ai_team[f - HomeLogo];
      logo->Tag = value;
      // A picture that cannot be read leaves the logo empty; a missing file keeps the old one.
      if (clsIniFile::FileExists(value, false)) logo->LoadImage(value);
      scheduleSave();
      break;
    }
    case HomeLogoMode: case GuestLogoMode: case BoardLogoMode: setLogoMode(f - HomeLogoMode, static_cast<int>(vb::Val(value))); break;
    case ShowClock: CheckClock->setValue(static_cast<int>(vb::Val(value))); break;
    case ShowAdded: CheckAd->setValue(static_cast<int>(vb::Val(value))); break;
    default: break;
  }
}

bool frmCPBoard::addedClockVisible() const { return !txt_team[kAddedClock]->isHidden(); }

// ---- text fields, event histories and sending ----

void frmCPBoard::txt_team_Change(int Index) {
  if (Index == kHomeScore || Index == kGuestScore) {
    refuseScoreOverLimit(Index);
    saveAtOnce();
    return;
  }
  const int limit = lineLimit(Index);
  // Names, free lines and histories are what a save keeps; in the shoot-out the names hold its
  // marks, which are saved at once.
  if (modMain::CurrentPeriod == 4 && (Index == kHomeName || Index == kGuestName)) saveAtOnce();
  else if (limit > 0) scheduleSave();
  if (Index == kAddedTime) scheduleSave();
  if (Index == kClock) keepSaving();  // typed, or set by the remote control
  if (limit < 0) {
    if (Index == kClock) {
      // A clock written by code (the phone, a period, the shoot-out's empty one too) is the
      // clock; what the operator types is the clock only once it is committed.
      const QString clock = txt_team[kClock]->Text();
      if (!txt_team[kClock]->WrittenByCode()) clockTyped_ = true;
      else {
        clockTyped_ = false;
        if (isClock(clock)) lastValidClock_ = clock;
      }
    }
    return;
  }
  const int count = lineCount(txt_team[Index]->Text());
  if (Index == kHomeEvents || Index == kGuestEvents) setPendingLook();
  if (QFrame* line = LineT[Index]) {
    line->setProperty("Color", count > limit ? kLineRed : kLineGrey);
    WinColor::apply(line, count > limit ? kLineRed : kLineGrey, Palette::White);
  }
}

void frmCPBoard::txt_team_GotFocus(int Index) {
  pSp->hide();
  if (Index == kHomeEvents)
    for (int k = 0; k < 7; ++k) ai_event[k]->show();
  if (Index == kGuestEvents)
    for (int k = 7; k < 14; ++k) ai_event[k]->show();
}

void frmCPBoard::txt_team_LostFocus(int Index) {
  for (ImageControl* marker : ai_event) marker->hide();
  if (Index == kClock) commitTypedClock();
}

void frmCPBoard::commitTypedClock() {
  FlatTextBox* field = txt_team[kClock];
  const QString typed = field->Text();
  const bool whole = clockTyped_ && isClock(typed) && !typed.trimmed().isEmpty();
  clockTyped_ = false;
  if (!whole) {
    // Nothing typed, or a clock left half typed: the field shows the clock again.
    if (typed != lastValidClock_) field->setText(lastValidClock_);
    return;
  }
  lastValidClock_ = typed;
  // Typed while the clock runs, it is where the match is now: the clock goes on from there.
  if (modMain::ChronoRunning == 1) goOnFrom(typed);
  saveAtOnce();
}

void frmCPBoard::ai_del_Click(int Index) {
  if (Index < 0 || Index >= static_cast<int>(ai_del.size()) || !txt_team[Index]) return;
  txt_team[Index]->setText(QString());
}

void frmCPBoard::ai_event_Click(int Index) {
  if (Index < 0 || Index > 13) return;
  FlatTextBox* field = txt_team[Index < 7 ? 9 : 10];
  const QString tag = QString::fromLatin1(kMarkerTags[Index % 7]);
  const QString text = field->Text();
  // A full history takes no further marker: cutting its end would lose its last lines.
  if (field->MaxLength() > 0 && text.size() + tag.size() > field->MaxLength()) {
    TextLimits::tellCut(field, field->MaxLength());
    return;
  }
  const int p = qBound(0, field->SelStart(), static_cast<int>(text.size()));
  field->setText(text.left(p) + tag + text.mid(p));
  // The caret follows the tag, so a second marker goes after the first.
  QTextCursor caret = field->textCursor();
  const QString before = text.left(p) + tag;
  caret.setPosition(static_cast<int>(before.size() - before.count(QLatin1String("\r\n"))));
  field->setTextCursor(caret);
}

void frmCPBoard::setPendingLook() {
  modMain::PendingChanges = true;
  ai_c[2]->setPicture(ai_send[0]->Picture());
  MDIMain::get()->zCommand[0]->setColor(kGreen);
  if (!TimerBlink.isActive()) TimerBlink.start();
}

void frmCPBoard::ResetSendLook() {
  // The red cards of the INFO hub reach the board with a send; they are saved with the match.
  if (modMain::RedCardCount != savedRedCards_) saveAtOnce();
  ai_c[2]->setPicture(ai_send[1]->Picture());
  MDIMain::get()->zCommand[0]->setColor(Palette::White);
  TimerBlink.stop();
}

void frmCPBoard::TimerBlink_Timer() {
  if (vb::Val(ai_c[2]->Tag) != 0) {
    ai_c[2]->Tag = QStringLiteral("0");
    ai_c[2]->setPicture(ai_send[0]->Picture());
  } else {
    ai_c[2]->Tag = QStringLiteral("1");
    ai_c[2]->setPicture(ai_send[1]->Picture());
  }
}

void frmCPBoard::sendAction() {
  // (A phone's command leaves the keyboard where the operator has it.)
  if (!OperatorView::held()) pWork->setFocus();
  BoardSwitching::SendChangesToBoard();
  TimerBlink.stop();
}

void frmCPBoard::ClearEventHistory() {
  ai_del_Click(9);
  ai_del_Click(10);
  sendAction();
  saveAtOnce();  // the phone's command: kept at once, as its other changes are
}

// ---- logos, background, templates, sponsor strip ----

void frmCPBoard::setLogoMode(int Index, int mode) {
  if (Index < 0 || Index > 2) return;
  ai_list[Index]->Tag = QString::number(mode);
  ai_team[Index]->setOpacity(opacityForFade(mode == 1 ? 50 : mode == 2 ? 75 : 0));
  saveAtOnce();
}

void frmCPBoard::ai_team_MouseDown(int Index, Qt::MouseButton button) {
  if (button == Qt::RightButton) {
    const int m = static_cast<int>(vb::Val(ai_list[Index]->Tag));
    setLogoMode(Index, m == 0 ? 1 : m == 1 ? 2 : 0);
  }
  BoardSwitching::SendChangesToBoard();
}

void frmCPBoard::ai_team_Click(int Index) {
  const QString pattern = extensionPattern(modMain::FileTypeImage);
  QPointer<frmCPBoard> self(this);
  const QString path = modFiles::ShowOpenW(this, pattern, platform::programPath(QStringLiteral("kx_common/images/logos")));
  if (!self || path.isEmpty()) return;  // the dialog let the event loop run
  if (clsIniFile::FileExists(path, false)) ai_team[Index]->LoadImage(path);
  ai_team[Index]->Tag = path;
  scheduleSave();
  BoardSwitching::SendChangesToBoard();
}

void frmCPBoard::ai_c_Click(int Index) {
  if (Index == 2) {
    sendAction();
    return;
  }
  chooseBackground(Index);
}

void frmCPBoard::chooseBackground(int Index) {
  pWork->setFocus();
  pSp->hide();
  const QString list = Index == 0 ? QStringLiteral("kxq,mp4,") + modMain::FileTypeImage : modMain::FileTypeImage;
  QPointer<frmCPBoard> self(this);
  const QString path = modFiles::ShowOpenW(this, extensionPattern(list), platform::programPath(QStringLiteral("kx_common/images/backs")));
  if (!self || path.isEmpty()) return;  // the dialog let the event loop run
  storeBackground(Index, path);
}

void frmCPBoard::ai_x_Click(int Index) {
  ai_x[Index]->hide();
  storeBackground(Index, QString());
}

void frmCPBoard::storeBackground(int Index, const QString& path) {
  const QString handle = Index == 0 ? QStringLiteral("KX_BACK_VIDEO") : QStringLiteral("KX_BACK_IMAGE");
  // The path goes in as a quoted value: a quote in a folder name cannot break the statement.
  Err::clear();
  if (!modDatabase::SetDBValue(QStringLiteral("TBL_SETTINGS"), QStringLiteral("DATA"),
                               QStringLiteral("HANDLE=") + db::sqlText(handle), path))
    modDatabase::ShowFailure();
  // The board is built from the stored rows: a refused change shows as it is stored.
  BoardSwitching::RestartBoard();
}

void frmCPBoard::ai_st_i_Click() {
  pSp->hide();
  pTemplate->move(64, 0);
  pTemplate->setVisible(pTemplate->isHidden());
  pTemplate->raise();
  pTemplate->setFocus();
}

void frmCPBoard::ai_temp_Click(int Index) {
  const qint64 id = static_cast<qint64>(vb::Val(ai_temp[Index]->Tag));
  const QString name = modDatabase::GetDBValue(QStringLiteral("TBL_DESIGN"), QStringLiteral("nme"),
                                               QStringLiteral("id=") + QString::number(id));
  QString question = modDatabase::LangText(QStringLiteral("Msg_Board_Reset"));
  QPointer<frmCPBoard> self(this);
  frmGuard::ShowForm(question.replace(QLatin1Char('@'), name), 210, Palette::White, 1, false);
  if (!self || !modMain::GuardAnswer) return;
  modHTML::LoadBoardTemplate(id);
  BoardSwitching::SendChangesToBoard();
  zBoard_Click(0);
}

void frmCPBoard::ai_sp_i_Click() {
  pTemplate->hide();
  pSp->move(64, 0);
  pSp->setVisible(pSp->isHidden());
  pSp->raise();
  pSp->setFocus();
}

void frmCPBoard::cbSp_Change() {
  const bool rotation = cbSp->currentIndex() != 1;
  modMain::SponsorType = rotation ? 0 : 1;
  scheduleSave();
  cbSpdirection->setVisible(!rotation);
}

void frmCPBoard::zSet_Click() {
  const QString board = QStringLiteral("22"), element = QStringLiteral("Sponsors");
  // The three sizes go into the scoreboard's style: each is a size by the rule the page reads
  // them with, or nothing is stored and the operator learns why.
  QString sizes[3];
  for (int i = 0; i < 3; ++i) {
    QString why;
    sizes[i] = CssSize::parse(feSpCSS[i + 1]->text(), &why);
    if (!why.isEmpty()) {
      Notice::tell(why, modDatabase::LangMessage("Title_Error", "/* Error */"), Notice::Look::Warning);
      return;
    }
  }
  for (int i = 0; i < 3; ++i) feSpCSS[i + 1]->setText(sizes[i]);
  Err::clear();
  const bool stored =
      modHTML::SetObjectCSS(board, element, QStringLiteral("timer"), QString::number(vb::Val(feSpCSS[0]->text()))) &&
      modHTML::SetObjectCSS(board, element, QStringLiteral("direction"), cbSpdirection->currentData().toString()) &&
      modHTML::SetObjectCSS(board, element, QStringLiteral("height"), sizes[0]) &&
      modHTML::SetObjectCSS(board, element, QStringLiteral("image-height"), sizes[1]) &&
      modHTML::SetObjectCSS(board, element, QStringLiteral("image-padding"), sizes[2]);
  // The fields show what the strip is built from, also when a change was refused.
  if (!stored) {
    modDatabase::ShowFailure();
    ShowSponsorSettings();
  }
  modINI::WriteINI(modINI::OpenIniPath(), QStringLiteral("BOARD"), QStringLiteral("Sponsor Type"), QString::number(modMain::SponsorType));
  zBoard_Click(3);
}

// ---- board kind ----

void frmCPBoard::zBoard_Click(int Index) {
  // While an earlier choice still tries its board, the kind before is the one on the screen.
  const int before = trying_ ? kindOnAir_ : modMain::DisplayType;
  const quint64 choice = ++boardChoices_;
  // Who waits for an earlier choice of this kind learns what becomes of this one; of another
  // kind, that it will not come (this one takes its place).
  for (auto it = choiceWaits_.begin(); it != choiceWaits_.end();) {
    if (it->kind == Index) {
      it->choice = choice;
      ++it;
      continue;
    }
    const auto done = std::move(it->done);
    it = choiceWaits_.erase(it);
    done(modDatabase::LangMessage("Msg_Board_Choice_Replaced",
                                  "Another board kind was chosen before this one came on the stadium screen."));
  }
  choiceKind_ = Index;
  pTemplate->hide();
  pSp->hide();
  showBoardKind(Index);
  modMain::DisplayType = Index;
  if (Index == 2) {
    fillShortNames();
    subsystem::get<IChromaKey>().StartPanel();
    ShowPanel();
  } else if (Index == 1) {
    for (zCommand* b : zBoardAd) b->setBackColor(kDarkGrey);
    subsystem::get<IAdScreen>().StartPanel();
    subsystem::get<IAdScreen>().ShowPanel();
  }
  // Another kind's board stays on the stadium screen until the new one shows its page: one that
  // cannot be shown leaves the screen, the kind, its button and its save as they were.
  if (Index != before && isBoardKind(before)) {
    // The panels of the new kind are the operator's at once (the fifth tab, the match panel in
    // front); its board comes on the screen when it is ready.
    BoardSwitching::ShowKindTab(Index);
    ShowPanel();
    trying_ = true;
    QPointer<frmCPBoard> self(this);
    const bool byPhone = OperatorView::held();
    BoardSwitching::TryBoard([self, before, choice, byPhone](std::optional<BoardSwitching::BoardFailure> refused) {
      // A later choice made while the board loaded puts its own board on the screen.
      if (!self || self->boardChoices_ != choice) return;
      self->boardKindChosen(before, refused, true, byPhone);
      if (self) self->choiceDecided(choice, refused ? BoardSwitching::KeptMessage(*refused) : QString());
    });
    return;
  }
  // The kind on the screen started again: its new page comes over the one on air once it is ready.
  // A page it cannot show leaves the board on air (or, where it had none, what the stadium sees):
  // the operator is told, and whoever waits for the choice (a phone) learns that it did not come.
  // (The answer waits for the page, as a change of kind does; given while the restart was still
  // in hand, it comes once the choice is done.)
  struct Restart {
    bool started = false;
    std::optional<std::optional<BoardSwitching::BoardFailure>> early;
  };
  auto restart = std::make_shared<Restart>();
  QPointer<frmCPBoard> self(this);
  BoardSwitching::TryBoard([self, choice, restart](std::optional<BoardSwitching::BoardFailure> refused) {
    if (refused) BoardSwitching::TellBoardKept(*refused);
    if (!restart->started) {
      restart->early = std::move(refused);
      return;
    }
    if (self && self->boardChoices_ == choice)
      self->choiceDecided(choice, refused ? BoardSwitching::KeptMessage(*refused) : QString());
  });
  restart->started = true;
  boardKindChosen(before, std::nullopt, false, OperatorView::held());
  if (self && restart->early && boardChoices_ == choice)
    choiceDecided(choice, *restart->early ? BoardSwitching::KeptMessage(**restart->early) : QString());
}

void frmCPBoard::boardKindChosen(int before, const std::optional<BoardSwitching::BoardFailure>& refused,
                                 bool tried, bool byPhone) {
  trying_ = false;
  // (The panel of a choice whose board came on later was put in front at the choice: the
  // operator may have gone to another tab meanwhile.)
  const bool waited = tried && !refused;
  if (refused) {
    modMain::DisplayType = before;
    showBoardKind(before);
  }
  kindOnAir_ = modMain::DisplayType;
  saveAtOnce();
  BoardSwitching::CloseOverlayBoards(QString());
  // The board window never takes the keyboard (an output window): the operator goes on typing. A
  // phone's choice leaves his panel where it is.
  if (!waited && !byPhone) ShowPanel();
  // Told by a notice, which holds nothing: the panel and the phone that chose go on at once.
  if (refused) BoardSwitching::TellBoardKept(*refused);
}

void frmCPBoard::choiceDecided(quint64 choice, const QString& notShownWhy) {
  decided_ = choice;
  decidedWhy_ = notShownWhy;
  std::vector<ChoiceWait> done;
  std::erase_if(choiceWaits_, [&](ChoiceWait& w) {
    if (w.choice != choice) return false;
    done.push_back(std::move(w));
    return true;
  });
  for (const ChoiceWait& w : done) w.done(notShownWhy);
}

void frmCPBoard::WhenBoardChosen(std::function<void(const QString& notShownWhy)> done) {
  if (!done) return;
  if (boardChoices_ == 0 || decided_ == boardChoices_) {
    done(decidedWhy_);
    return;
  }
  choiceWaits_.push_back({boardChoices_, choiceKind_, std::move(done)});
}

bool frmCPBoard::isBoardKind(int kind) { return kind >= 0 && kind <= 3; }

void frmCPBoard::showBoardKind(int Index) {
  ai_st->setVisible(Index == 0);
  ai_sp->setVisible(Index == 3);
  for (zCommand* b : zBoard) setChosen(b, false);
  if (isBoardKind(Index)) setChosen(zBoard[Index], true);
  // The ad-source buttons, with the ad screen where the settings show them.
  for (zCommand* b : zBoardAd) b->setVisible(Index == 1 && modMain::ShowCKMPShift == 1);
  // The chroma-key board shows the short names, over the top of smaller side logos.
  const bool chromaKey = Index == 2;
  pH->setVisible(chromaKey);
  pV->setVisible(chromaKey);
  for (ImageControl* logo : {ai_team[0], ai_team[1]})
    logo->setGeometry(logo->x(), chromaKey ? 32 : 0, logo->width(), chromaKey ? 68 : 99);
}

void frmCPBoard::zBoardAd_Click(int Index) {
  subsystem::get<IAdScreen>().scORmp(Index);
  for (zCommand* b : zBoardAd) b->setBackColor(kDarkGrey);
  if (Index == 0 || Index == 1) zBoardAd[Index]->setBackColor(Index == 0 ? Palette::AdOrange : Palette::TabBlue);
  MDIMain::get()->SelectToTab(0);
}

// ---- panel buttons ----

void frmCPBoard::ai_flag_Click() {
  MDIMain* main = MDIMain::get();
  if (main->LastTabShowsClock()) {
    main->TellSettingsWaitForTheClock(ai_flag);
    return;
  }
  main->SelectToTab(5);
  subsystem::get<ISettings>().ShowLanguageEditor();
  subsystem::get<ISettings>().SelectLanguageApplication();
}

void frmCPBoard::ai_remote_Click() {
  subsystem::get<IRemote>().ShowSettings();
}

// ---- chronometer ----

bool frmCPBoard::parseClock(const QString& text, int* minutes, int* seconds) {
  return modText::ParseClock(text, minutes, seconds);
}

QString frmCPBoard::formatClock(qint64 minutes, qint64 seconds) {
  return QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
}

void frmCPBoard::startChrono() {
  // A whole clock typed and not yet committed is where the start goes on from; half a clock
  // typed starts from the clock the board shows, its last valid one.
  if (clockTyped_) commitTypedClock();
  if (txt_team[kClock]->Text() != lastValidClock_) txt_team[kClock]->setText(lastValidClock_);
  qint64 elapsedMs = 0;
  if (resume_.valid && lastValidClock_ == resume_.clockText) {
    // Nobody changed the clock since the pause: go on from the exact time it stood at, with
    // its fraction of a second and any added time.
    elapsedMs = resume_.elapsedMs;
  } else {
    int minutes = 0, seconds = 0;
    parseClock(lastValidClock_, &minutes, &seconds);
    elapsedMs = (60LL * minutes + seconds) * 1000;
  }
  resume_ = {};
  // A stamp on the steady clock, to the millisecond: a change of the system time or a match
  // past midnight never moves the match clock.
  modMain::ChronoStart = static_cast<double>(Clock::monotonicMs() - elapsedMs);
  modMain::ChronoRunning = 1;
  txt_team[kClock]->setForeColor(kGreen);
  paceTicks(elapsedMs);
  TimerCounter.start();
  ai_time[1]->setPicture(ai_list[6]->Picture());
  ai_time[1]->Tag = QStringLiteral("PAUSE");
}

void frmCPBoard::goOnFrom(const QString& clock) {
  int minutes = 0, seconds = 0;
  if (!parseClock(clock, &minutes, &seconds)) return;
  resume_ = {};
  modMain::ChronoStart = static_cast<double>(Clock::monotonicMs() - (60LL * minutes + seconds) * 1000);
  showElapsed(elapsedMs());
}

qint64 frmCPBoard::elapsedMs() const {
  // Never below zero, whatever the stamp holds.
  return qMax<qint64>(0, Clock::monotonicMs() - static_cast<qint64>(modMain::ChronoStart));
}

void frmCPBoard::ai_time_Click(int Index) {
  if (Index == 1 && modMain::ChronoRunning == 0) {
    startChrono();
  } else if (modMain::ChronoRunning == 1 && (Index == 0 || Index == 1)) {
    modMain::ChronoRunning = 0;
    TimerCounter.stop();
    // The clock shows where it stopped, and the next start goes on from exactly there.
    const qint64 elapsed = elapsedMs();
    showElapsed(elapsed);
    resume_ = {true, elapsed, lastValidClock_};
    txt_team[kClock]->setForeColor(Palette::White);
    ai_time[1]->setPicture(ai_list[5]->Picture());
    ai_time[1]->Tag = QStringLiteral("PLAY");
  } else if (Index == 0) {
    resume_ = {};
    txt_team[kClock]->setText(QStringLiteral("00:00"));
    setAddedClock(QString(), false);
    txt_team[kClock]->setForeColor(Palette::White);
    TimerCounter.stop();
    ai_time[1]->Tag = QStringLiteral("PLAY");
  }
  afterChronoClick();
}

void frmCPBoard::afterChronoClick() {
  saveAtOnce();
  if (modMain::ChronoRunning == 1) {
    for (zCommand* b : zCommand_) b->setColor(kPeriodGrey);
    if (modMain::CurrentPeriod >= 0 && modMain::CurrentPeriod <= 4) zCommand_[modMain::CurrentPeriod]->setColor(Palette::White);
    ai_st->hide();
  } else {
    MDIMain::get()->ShowLastTabCaption();
    for (zCommand* b : zCommand_) b->setColor(Palette::White);
    if (modMain::DisplayType == 3) ai_sp->show();
    if (modMain::DisplayType == 0) ai_st->show();
  }
  if (!OperatorView::held()) pWork->setFocus();
}

void frmCPBoard::setAddedClock(const QString& text, bool shown) {
  txt_team[kAddedClock]->setText(text);
  txt_team[kAddedClock]->setVisible(shown);
  modMain::AddedTimeShown = shown;
}

void frmCPBoard::TimerCounter_Timer() {
  if (modMain::ChronoRunning == 1) MDIMain::get()->ShowClockOnLastTab(lastValidClock_);
  const qint64 elapsed = elapsedMs();
  const QString before = lastValidClock_ + txt_team[kAddedClock]->Text();
  showElapsed(elapsed);
  // The boards on the stadium screen show a new second at once, not at their next copy: a second
  // stood in sight up to half a second longer than the one before it (the tick's lag and the
  // copy's added), and over a board change, with the machine busy, far longer.
  if (lastValidClock_ + txt_team[kAddedClock]->Text() != before) BoardWindow::copyLiveValuesNow(elapsed % 1000);
  // The running clock is a change of the match, also while the added time counts beside a
  // clock that stands at the period's end.
  if (modMain::ChronoRunning == 1) {
    keepSaving();
    paceTicks(elapsed);
  }
}

void frmCPBoard::paceTicks(qint64 elapsedMs) {
  // Every 250 ms at most, and one just after each whole second of the match: the second changes
  // within a few milliseconds of its time.
  const qint64 toNextSecond = 1000 - elapsedMs % 1000;
  TimerCounter.setInterval(static_cast<int>(std::min<qint64>(250, toNextSecond + 3)));
}

void frmCPBoard::showElapsed(qint64 elapsedMs) {
  const qint64 S = elapsedMs / 1000;
  const qint64 M = S / 60, R = S - 60 * M;
  const int period = modMain::CurrentPeriod;
  if (period >= 0 && period <= 3) {
    const int E = modMain::PeriodEnd[period + 1];
    if (M >= E && modMain::NonStopChronometer == 0) {
      showRunningClock(QString::number(E) + QStringLiteral(":00"));
      setAddedClock(formatClock(M - E, R), true);
    } else {
      setAddedClock(QString(), false);
      showRunningClock(formatClock(M, R));
    }
  } else if (period == 4) {
    // The shoot-out shows the time of day, which follows the system time.
    showRunningClock(Clock::time().toString(QStringLiteral("HH:mm")));
    setAddedClock(QString(), false);
  }
}

void frmCPBoard::showRunningClock(const QString& clock) {
  FlatTextBox* field = txt_team[kClock];
  // The field never changes under the operator's hand: while it has the keyboard (or holds a
  // selection) it keeps what it shows and what is typed there; the board's clock goes on.
  if (field->hasFocus() || field->textCursor().hasSelection()) {
    lastValidClock_ = clock;
    return;
  }
  field->setText(clock);
}

// ---- periods and shoot-out ----

void frmCPBoard::zCommand_Click(int Index) {
  if (modMain::ChronoRunning != 0 || Index < 0 || Index > 4) return;
  for (zCommand* b : zCommand_) {
    b->setBackColor(Palette::PanelGrey);
    b->setColor(Palette::White);
  }
  zCommand_[Index]->setBackColor(kPeriodChosen);
  txt_team[kClock]->setForeColor(Palette::White);
  // Only what this shoot-out put aside comes back: when it could not be put aside, the fields
  // still hold the match. The histories that come back go to the board at once, as the emptied
  // ones did.
  const bool backFromShootOut = !pPenalty->isHidden() && putAside_;
  if (backFromShootOut) {
    const modINI::IniSection pen(modINI::PenaltyIniPath(), QStringLiteral("PEN"));
    // A text longer than its field keeps (the file of an earlier version) is cut, and named once
    // the handler is done (a phone's request may have ended the shoot-out).
    bool cut = false;
    for (int i = 0; i < 4; ++i)
      if (restoreText(txt_team[kAsideFields[i].index], QStringLiteral("[PEN] ") + QLatin1String(kPenaltyKeys[i]),
                      pen.text(QLatin1String(kPenaltyKeys[i]))))
        cut = true;
    if (cut) QTimer::singleShot(0, this, [this] { TellRestored(); });
  }
  putAside_ = false;
  ai_time[0]->show();
  ai_time[1]->show();
  pPenalty->hide();
  resume_ = {};
  if (Index < 4) {
    modMain::CurrentPeriod = Index;
    txt_team[kClock]->setText(Index == 0 ? QStringLiteral("00:00") : QString::number(modMain::PeriodEnd[Index]) + QStringLiteral(":00"));
    setAddedClock(QString(), false);
    if (backFromShootOut) sendAction();
    saveAtOnce();
    return;
  }
  modMain::CurrentPeriod = 4;
  // The names and histories are emptied only once they are safely put aside, all four in one
  // write of the file.
  QList<QPair<QString, QString>> aside = {{modINI::ExactTextsKey, QStringLiteral("1")}};
  for (int i = 0; i < 4; ++i) {
    putAsideTexts_[i] = txt_team[kAsideFields[i].index]->Text();
    aside.append({QLatin1String(kPenaltyKeys[i]), modINI::IniText(putAsideTexts_[i])});
  }
  putAside_ = modINI::WriteINIValues(modINI::PenaltyIniPath(), QStringLiteral("PEN"), aside);
  if (putAside_) {
    for (const AsideField& f : kAsideFields) txt_team[f.index]->setText(QString());
  }
  txt_team[kClock]->setText(QString());
  ai_time[0]->hide();
  ai_time[1]->hide();
  pPenalty->show();
  // A shoot-out brought back at the load is sent with the rest of the match when the load is done.
  if (loaded_) sendAction();
  saveAtOnce();
}

QString frmCPBoard::ownName(int side) const {
  const QString own = MatchState::WithoutPenaltyMarks(txt_team[side]->Text());
  if (own.trimmed().isEmpty() && modMain::CurrentPeriod == 4 && putAside_) return putAsideTexts_[side];
  return own;
}

void frmCPBoard::fillShortNames() {
  for (int side = 0; side < 2; ++side) {
    const QString typed = txt_team_short[side]->Text();
    if (!typed.trimmed().isEmpty() && !MatchState::HoldsPenaltyMark(typed)) continue;
    txt_team_short[side]->setText(MatchState::ShortNameOf(ownName(side)));
  }
}

void frmCPBoard::ai_penalty_Click(int Index) {
  if (Index < 0 || Index > 3) return;
  FlatTextBox* name = txt_team[Index < 2 ? 0 : 1];
  const QString mark = Index % 2 == 0 ? QStringLiteral(" [O]") : QStringLiteral(" [X]");
  // A field full of marks takes no more (half a mark would show as text), and says so.
  if (name->MaxLength() > 0 && name->Text().size() + mark.size() > name->MaxLength()) {
    TextLimits::tellCut(name, name->MaxLength());
    return;
  }
  // Nor more marks than the board shows whole.
  if (MatchState::PenaltyMarks(name->Text()) >= MatchState::MostPenaltyMarks) {
    TextLimits::tellRefused(name, modDatabase::LangMessage("Msg_Too_Many_Marks",
                                                           QStringLiteral("A side takes at most @ shoot-out marks: the "
                                                                          "board shows no more."),
                                                           QString::number(MatchState::MostPenaltyMarks)));
    return;
  }
  name->setText(name->Text() + mark);
}

// ---- scores and remote entry points ----

void frmCPBoard::ai_u_Click(int Index) {
  if (Index < 0 || Index > 1) return;
  // The operator's buttons keep the same 0..99 range as the remote control; up never lowers.
  FlatTextBox* field = txt_team[kHomeScore + Index];
  const double score = vb::Val(field->Text());
  if (score < kMaxScore) field->setText(QString::number(qMax(0, static_cast<int>(score) + 1)));
  pWork->setFocus();
}

void frmCPBoard::ai_d_Click(int Index) {
  if (Index < 0 || Index > 1) return;
  FlatTextBox* field = txt_team[kHomeScore + Index];
  const double score = vb::Val(field->Text());
  field->setText(QString::number(score > kMaxScore ? kMaxScore : qMax(0, static_cast<int>(score) - 1)));
  pWork->setFocus();
}

void frmCPBoard::refuseScoreOverLimit(int Index) {
  const int side = Index - kHomeScore;
  FlatTextBox* field = txt_team[Index];
  if (vb::Val(field->Text()) <= kMaxScore) {
    lastScore_[side] = field->Text();
    return;
  }
  // A score above the range is refused where it is typed: the field keeps its last score.
  field->setText(lastScore_[side]);
  field->moveCursor(QTextCursor::End);
}

void frmCPBoard::PlayPauseStop(const QString& text) {
  if (text == QLatin1String("play")) {
    if (modMain::ChronoRunning == 0) ai_time_Click(1);
  } else if (text == QLatin1String("pause")) {
    if (modMain::ChronoRunning != 0) ai_time_Click(1);
  } else if (text == QLatin1String("stop")) {
    ai_time_Click(0);
    ai_time_Click(0);
  }
}

void frmCPBoard::BoardClick(int Index) {
  switch (Index) {
    // (The phone's board kind leaves the operator's panel in front: OperatorView.)
    case 0: case 1: case 3: zBoard_Click(Index); break;
    case 10: CheckClock->setValue(CheckClock->Value() == 0 ? 1 : 0); break;
    case 11: CheckAd->setValue(CheckAd->Value() == 0 ? 1 : 0); break;
    case 20: case 21: case 22: case 23: zCommand_Click(Index - 20); break;
    case 30: ai_time_Click(1); break;
    case 31: ai_time_Click(0); break;
    default: break;
  }
}

// ---- pointer events that the image controls do not signal themselves ----

bool frmCPBoard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    for (int i = 0; i < 3; ++i)
      if (watched == ai_team[i]) ai_team_MouseDown(i, static_cast<QMouseEvent*>(event)->button());
  } else if (event->type() == QEvent::FocusOut && watched == pTemplate) {
    pTemplate->hide();
  } else if (event->type() == QEvent::FocusIn && watched == pWork) {
    pSp->hide();
  }
  return QWidget::eventFilter(watched, event);
}

// ---- controls ----

void frmCPBoard::buildControls() {
  using PanelPictures::glyph;
  pWork = new PictureBox(this);
  pWork->setObjectName(QStringLiteral("pWork"));
  pWork->setBackColor(Palette::PanelGrey);
  pWork->setGeometry(0, 0, kWorkWidth, kWorkHeight);
  pWork->setFocusPolicy(Qt::ClickFocus);
  pWork->installEventFilter(this);

  const auto image = [this](QWidget* parent, const QRect& r, const QPixmap& picture) {
    auto* c = new ImageControl(parent);
    c->setGeometry(r);
    c->setPicture(picture);
    return c;
  };
  const auto button = [](QWidget* parent, const QRect& r, qint64 back) { return zCommand::place(parent, r, back); };

  // Picture stores, hidden outside pWork.
  const PanelPictures::Glyph stores[10] = {PanelPictures::Up, PanelPictures::Down, PanelPictures::Up, PanelPictures::Down,
                                           PanelPictures::Stop, PanelPictures::Play, PanelPictures::Pause,
                                           PanelPictures::Stop, PanelPictures::Play, PanelPictures::Pause};
  for (int i = 0; i < 10; ++i) {
    const bool hover = i == 2 || i == 3 || i >= 7;
    const QSize size = i < 4 ? QSize(24, 24) : QSize(80, 25);
    ai_list[i] = image(this, QRect(QPoint(0, 0), size), glyph(stores[i], size.width(), size.height(), hover ? 65535 : Palette::White));
    ai_list[i]->hide();
  }
  ai_list[0]->Tag = ai_list[1]->Tag = ai_list[2]->Tag = QStringLiteral("0");
  ai_send[0] = image(this, QRect(0, 0, 21, 16), glyph(PanelPictures::Send, 21, 16, 33023));
  ai_send[1] = image(this, QRect(0, 0, 21, 16), glyph(PanelPictures::Send, 21, 16, Palette::White));
  for (ImageControl* c : ai_send) c->hide();

  // Board kinds and the ad source.
  const int boardTops[4] = {0, 48, 72, 24};  // St, Ad, CK, Sp
  for (int i = 0; i < 4; ++i) {
    zBoard[i] = button(pWork, QRect(0, boardTops[i], 41, 22), kDarkGrey);
    connect(zBoard[i], &zCommand::Click, this, [this, i] { zBoard_Click(i); });
  }
  for (int i = 0; i < 2; ++i) {
    zBoardAd[i] = button(pWork, QRect(41, 48 + 10 * i, 17, 12), kDarkGrey);
    zBoardAd[i]->setText(QString());
    zBoardAd[i]->hide();
    connect(zBoardAd[i], &zCommand::Click, this, [this, i] { zBoardAd_Click(i); });
  }
  ai_st = new PictureBox(pWork);
  ai_st->setGeometry(44, 3, 16, 16);
  ai_st_i = image(ai_st, QRect(0, 0, 16, 16), glyph(PanelPictures::Template, 16, 16, Palette::White));
  LangCaption::setToolTip(ai_st_i, {"SELECT TEMPLATE"});
  connect(ai_st_i, &ImageControl::Click, this, &frmCPBoard::ai_st_i_Click);
  ai_sp = new PictureBox(pWork);
  ai_sp->setGeometry(44, 26, 16, 16);
  ai_sp_i = image(ai_sp, QRect(0, 0, 16, 16), glyph(PanelPictures::Settings, 16, 16, Palette::White));
  LangCaption::setToolTip(ai_sp_i, {"SETTINGS"});
  connect(ai_sp_i, &ImageControl::Click, this, &frmCPBoard::ai_sp_i_Click);
  ai_st->hide();
  ai_sp->hide();

  // Logos with their hover labels; the short names sit over the top edge of the side logos.
  const QRect logoRects[3] = {QRect(64, 0, 107, 99), QRect(352, 0, 107, 99), QRect(224, 4, 75, 75)};
  for (int i = 0; i < 3; ++i) {
    ai_team[i] = image(pWork, logoRects[i], QPixmap());
    ai_team[i]->installEventFilter(this);
    l_hover[i] = new FlatLabel(QString(), pWork);
    l_hover[i]->setGeometry(logoRects[i].left(), logoRects[i].bottom() - 14, logoRects[i].width(), 14);
    l_hover[i]->setAlignment(Qt::AlignCenter);
    l_hover[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    l_hover[i]->hide();
    connect(ai_team[i], &ImageControl::Click, this, [this, i] { ai_team_Click(i); });
    connect(ai_team[i], &ImageControl::MouseEnter, l_hover[i], &QWidget::show);
    connect(ai_team[i], &ImageControl::MouseLeave, l_hover[i], &QWidget::hide);
  }
  pH = new PictureBox(pWork);
  pH->setGeometry(64, 0, 107, 28);
  pV = new PictureBox(pWork);
  pV->setGeometry(352, 0, 107, 28);
  for (int side = 0; side < 2; ++side) {
    PictureBox* holder = side == 0 ? pH : pV;
    txt_team_short[side] = new FlatTextBox(holder);
    txt_team_short[side]->setGeometry(4, 4, 99, 20);
    txt_team_short[side]->setCentered(true);
    txt_team_short[side]->setColors(kDarkGrey, Palette::White);
    connect(txt_team_short[side], &FlatTextBox::Change, this, &frmCPBoard::scheduleSave);
    holder->hide();
  }

  ai_remote = image(pWork, QRect(474, 8, 16, 16), glyph(PanelPictures::Remote, 16, 16, Palette::White));
  LangCaption::setToolTip(ai_remote, {"REMOTE CONTROL"});
  connect(ai_remote, &ImageControl::Click, this, &frmCPBoard::ai_remote_Click);
  ai_flag = image(pWork, QRect(498, 8, 16, 16), glyph(PanelPictures::Language, 16, 16, Palette::White));
  LangCaption::setToolTip(ai_flag, {"LANGUAGE"});
  connect(ai_flag, &ImageControl::Click, this, &frmCPBoard::ai_flag_Click);

  // The text fields of the record, with the underlines of the multi-line ones.
  const struct { int index; QRect r; bool centered; qint64 back; } fields[] = {
      {0, QRect(21, 104, 192, 32), true, Palette::PanelGrey},   {1, QRect(309, 104, 192, 32), true, Palette::PanelGrey},
      {20, QRect(21, 137, 192, 18), true, Palette::PanelGrey},  {21, QRect(309, 137, 192, 18), true, Palette::PanelGrey},
      {6, QRect(222, 128, 79, 35), true, 0},            {3, QRect(76, 156, 81, 95), true, 0},
      {4, QRect(364, 156, 81, 95), true, 0},            {5, QRect(171, 159, 180, 66), true, 0},
      {9, QRect(21, 250, 192, 48), false, kDarkGrey},   {10, QRect(309, 250, 192, 48), false, kDarkGrey},
      {7, QRect(237, 256, 48, 20), true, kDarkGrey},
  };
  for (const auto& f : fields) {
    FlatTextBox* t = new FlatTextBox(pWork);
    t->setGeometry(f.r);
    t->setCentered(f.centered);
    t->setColors(f.back, Palette::White);
    txt_team[f.index] = t;
    const int i = f.index;
    connect(t, &FlatTextBox::Change, this, [this, i] { txt_team_Change(i); });
    connect(t, &FlatTextBox::GotFocus, this, [this, i] { txt_team_GotFocus(i); });
    connect(t, &FlatTextBox::LostFocus, this, [this, i] { txt_team_LostFocus(i); });
    if (lineLimit(i) > 0) {
      LineT[i] = new QFrame(pWork);
      LineT[i]->setGeometry(f.r.left(), f.r.bottom() + 1, f.r.width(), 1);
      WinColor::apply(LineT[i], kLineGrey, Palette::White);
      LineT[i]->setProperty("Color", kLineGrey);
    }
  }
  // Scores and clocks read left to right in either direction of the panels ("+3", not "3+").
  for (int i : {kHomeScore, kGuestScore, kClock, kAddedClock, kAddedTime}) txt_team[i]->setLayoutDirection(Qt::LeftToRight);
  // Each field keeps what a board can show of it; the clock takes only a clock.
  for (const TextField& t : kTextFields) txt_team[t.index]->setMaxLength(MatchState::MaxLength(t.field));
  for (int side = 0; side < 2; ++side) txt_team_short[side]->setMaxLength(MatchState::MaxLength(MatchState::HomeShortName));
  // Enter commits a typed clock, as leaving the field does.
  txt_team[kClock]->setCommitsOnEnter(true);
  connect(txt_team[kClock], &FlatTextBox::Commit, this, &frmCPBoard::commitTypedClock);
  txt_team[kClock]->setAccepts(clockOrItsBeginning, [] {
    return modDatabase::LangMessage("Msg_Clock_Form", "A clock is minutes, a colon and two digits of seconds, such as 45:00.");
  });
  txt_team[kHomeScore]->setText(QStringLiteral("0"));
  txt_team[kGuestScore]->setText(QStringLiteral("0"));
  txt_team[kClock]->setText(QStringLiteral("00:00"));
  txt_team[kAddedClock]->setText(QStringLiteral("00:00"));
  txt_team[kAddedClock]->hide();
  txt_team[kAddedTime]->setText(QStringLiteral("+3"));

  const struct { int index; QPoint at; } dels[] = {{0, {8, 132}}, {1, {502, 132}}, {9, {8, 293}}, {10, {502, 293}}};
  for (const auto& d : dels) {
    ai_del[d.index] = image(pWork, QRect(d.at, QSize(12, 11)), glyph(PanelPictures::Delete, 12, 11, kLineGrey));
    const int i = d.index;
    connect(ai_del[i], &ImageControl::Click, this, [this, i] { ai_del_Click(i); });
  }

  // Show switches.
  Label[0] = new FlatLabel(QString(), pWork);
  Label[0]->setGeometry(206, 89, 111, 14);
  CheckClock = new FlatCheckBox(QString(), pWork);
  CheckClock->setGeometry(254, 107, 16, 16);
  Label[1] = new FlatLabel(QString(), pWork);
  Label[1]->setGeometry(202, 280, 119, 14);
  CheckAd = new FlatCheckBox(QString(), pWork);
  CheckAd->setGeometry(254, 298, 16, 16);
  // What the board's added-time box shows is saved at once.
  for (FlatCheckBox* c : {CheckClock, CheckAd}) connect(c, &FlatCheckBox::Click, this, &frmCPBoard::saveAtOnce);
  for (FlatLabel* l : Label) l->setAlignment(Qt::AlignCenter);

  // Scores.
  for (int side = 0; side < 2; ++side) {
    const int left = side == 0 ? 52 : 446;
    ai_u[side] = image(pWork, QRect(left, 174, 24, 24), ai_list[0]->Picture());
    ai_d[side] = image(pWork, QRect(left, 210, 24, 24), ai_list[1]->Picture());
    connect(ai_u[side], &ImageControl::Click, this, [this, side] { ai_u_Click(side); });
    connect(ai_d[side], &ImageControl::Click, this, [this, side] { ai_d_Click(side); });
    connect(ai_u[side], &ImageControl::MouseEnter, this, [this, side] { ai_u[side]->setPicture(ai_list[2]->Picture()); });
    connect(ai_u[side], &ImageControl::MouseLeave, this, [this, side] { ai_u[side]->setPicture(ai_list[0]->Picture()); });
    connect(ai_d[side], &ImageControl::MouseEnter, this, [this, side] { ai_d[side]->setPicture(ai_list[3]->Picture()); });
    connect(ai_d[side], &ImageControl::MouseLeave, this, [this, side] { ai_d[side]->setPicture(ai_list[1]->Picture()); });
  }

  // Chronometer buttons: stop and start/pause.
  for (int i = 0; i < 2; ++i) {
    ai_time[i] = image(pWork, QRect(i == 0 ? 179 : 263, 224, 80, 25), ai_list[i == 0 ? 4 : 5]->Picture());
    connect(ai_time[i], &ImageControl::Click, this, [this, i] { ai_time_Click(i); });
    connect(ai_time[i], &ImageControl::MouseEnter, this, [this, i] {
      ai_time[i]->setPicture(ai_list[i == 0 ? 7 : (modMain::ChronoRunning == 1 ? 9 : 8)]->Picture());
    });
    connect(ai_time[i], &ImageControl::MouseLeave, this, [this, i] {
      ai_time[i]->setPicture(ai_list[i == 0 ? 4 : (modMain::ChronoRunning == 1 ? 6 : 5)]->Picture());
    });
  }
  ai_time[1]->Tag = QStringLiteral("PLAY");

  // Penalty marks, home on the left and guest on the right, scored above missed.
  pPenalty = new PictureBox(pWork);
  pPenalty->setGeometry(179, 226, 164, 30);
  const QPixmap success = PanelPictures::boardIcon(QStringLiteral("success.png"));
  const QPixmap fail = PanelPictures::boardIcon(QStringLiteral("fail.png"));
  for (int i = 0; i < 4; ++i) {
    ai_penalty[i] = image(pPenalty, QRect(i < 2 ? 25 : 109, i % 2 == 0 ? 1 : 16, 30, 13), i % 2 == 0 ? success : fail);
    connect(ai_penalty[i], &ImageControl::Click, this, [this, i] { ai_penalty_Click(i); });
  }
  pPenalty->hide();

  // Event markers: hidden, faint until the pointer is over them, never taking the focus.
  const char* const icons[7] = {"b.png", "rb.png", "p.png", "pm.png", "yc.png", "rc.png", "ryc.png"};
  for (int k = 0; k < 14; ++k) {
    ai_event[k] = image(pWork, QRect((k < 7 ? 21 : 309) + 30 * (k % 7), 302, 12, 12), PanelPictures::boardIcon(QString::fromLatin1(icons[k % 7])));
    ai_event[k]->setOpacity(opacityForFade(80));
    ai_event[k]->setFocusPolicy(Qt::NoFocus);
    // A press on a marker leaves the focus (and the caret) in its history field, so the markers
    // stay up and the tag goes in where the caret stands.
    ai_event[k]->setFocusProxy(txt_team[k < 7 ? kHomeEvents : kGuestEvents]);
    ai_event[k]->setToolTip(QString::fromLatin1(kMarkerTags[k % 7]));
    ai_event[k]->hide();
    connect(ai_event[k], &ImageControl::Click, this, [this, k] { ai_event_Click(k); });
    connect(ai_event[k], &ImageControl::MouseEnter, this, [this, k] { ai_event[k]->setOpacity(opacityForFade(0)); });
    connect(ai_event[k], &ImageControl::MouseLeave, this, [this, k] { ai_event[k]->setOpacity(opacityForFade(80)); });
  }

  // Periods.
  const int periodLefts[5] = {21, 108, 195, 282, 369}, periodWidths[5] = {85, 85, 85, 85, 25};
  for (int i = 0; i < 5; ++i) {
    zCommand_[i] = button(pWork, QRect(periodLefts[i], 320, periodWidths[i], 25), i == 0 ? kPeriodChosen : Palette::PanelGrey);
    connect(zCommand_[i], &zCommand::Click, this, [this, i] { zCommand_Click(i); });
  }

  // Background media, layer image, send changes; the clear buttons over the first two.
  const QRect cRects[3] = {QRect(408, 324, 21, 16), QRect(448, 324, 21, 16), QRect(480, 324, 21, 16)};
  const PanelPictures::Glyph cGlyphs[3] = {PanelPictures::Media, PanelPictures::Layer, PanelPictures::Send};
  const char* const cTips[3] = {"SELECT BACK MEDIA", "SELECT LAYER IMAGE", "SEND CHANGES 2 DISPLAY"};
  for (int k = 0; k < 3; ++k) {
    ai_c[k] = image(pWork, cRects[k], glyph(cGlyphs[k], 21, 16, Palette::White));
    LangCaption::setToolTip(ai_c[k], {cTips[k]});
    connect(ai_c[k], &ImageControl::Click, this, [this, k] { ai_c_Click(k); });
  }
  ai_c[2]->Tag = QStringLiteral("0");
  for (int k = 0; k < 2; ++k) {
    ai_x[k] = image(pWork, QRect(k == 0 ? 421 : 460, 334, 12, 11), glyph(PanelPictures::Clear, 12, 11, kLineRed));
    ai_x[k]->hide();
    connect(ai_c[k], &ImageControl::MouseEnter, ai_x[k], [this, k] { ai_x[k]->show(); ai_x[k]->raise(); });
    connect(ai_c[k], &ImageControl::MouseLeave, ai_x[k], [this, k] {
      if (!ai_x[k]->underMouse()) ai_x[k]->hide();
    });
    connect(ai_x[k], &ImageControl::MouseEnter, ai_x[k], &QWidget::show);
    connect(ai_x[k], &ImageControl::Click, this, [this, k] { ai_x_Click(k); });
  }

  // Template popup: the three master designs and the saved designs.
  pTemplate = new PictureBox(pWork);
  pTemplate->setBackColor(Palette::White);
  pTemplate->setGeometry(64, 0, 179, 320);
  pTemplate->setFocusPolicy(Qt::StrongFocus);
  pTemplate->installEventFilter(this);
  for (int k = 0; k < 3; ++k) {
    QPixmap preview(159, 80);
    preview.fill(WinColor::toQColor(k == 0 ? 0x202020 : k == 1 ? 0x402010 : 0x102040));
    QPainter p(&preview);
    p.setPen(Qt::white);
    p.drawText(preview.rect(), Qt::AlignCenter, QStringLiteral("%1").arg(101 + k));
    p.end();
    ai_temp[k] = image(pTemplate, QRect(10, 30 + 90 * k, 159, 80), preview);
    ai_temp[k]->Tag = QString::number(101 + k);
    connect(ai_temp[k], &ImageControl::Click, this, [this, k] { ai_temp_Click(k); });
  }
  aiGame[1] = button(pTemplate, QRect(10, 4, 120, 22), kDarkGrey);
  aiGame[1]->setText(QStringLiteral("..."));
  connect(aiGame[1], &zCommand::Click, this, [] { subsystem::get<ISettings>().StartDesignRecord(); });
  ai_close[1] = image(pTemplate, QRect(155, 6, 16, 16), glyph(PanelPictures::Close, 16, 16, 0));
  connect(ai_close[1], &ImageControl::Click, pTemplate, &QWidget::hide);
  pTemplate->hide();

  // Sponsor strip popup.
  pSp = new PictureBox(pWork);
  pSp->setBackColor(kDarkGrey);
  pSp->setGeometry(64, 0, 179, 192);
  pSp->setFocusPolicy(Qt::StrongFocus);
  cbSp = new FlatComboBox(pSp);
  cbSp->setGeometry(8, 28, 100, 22);
  connect(cbSp, &QComboBox::currentTextChanged, this, &frmCPBoard::cbSp_Change);
  cbSpdirection = new FlatComboBox(pSp);
  cbSpdirection->setGeometry(112, 28, 60, 22);
  lblSpSetting[0] = new FlatLabel(QString(), pSp);
  lblSpSetting[0]->setGeometry(8, 58, 80, 18);
  feSpCSS[0] = new FlatEdit(pSp);
  feSpCSS[0]->setGeometry(92, 58, 80, 18);
  lblSpSetting[1] = new FlatLabel(QString(), pSp);
  lblSpSetting[1]->setGeometry(8, 84, 164, 18);
  const char* const sizeTips[3] = {"Height", "Image Height", "Image Margin"};
  for (int i = 1; i < 4; ++i) {
    feSpCSS[i] = new FlatEdit(pSp);
    feSpCSS[i]->setGeometry(8 + 56 * (i - 1), 106, 52, 18);
    LangCaption::setToolTip(feSpCSS[i], {sizeTips[i - 1]});
  }
  for (FlatEdit* e : feSpCSS) e->setColors(Palette::PanelGrey, Palette::White);
  zSet[1] = button(pSp, QRect(8, 160, 80, 24), kPeriodChosen);
  connect(zSet[1], &zCommand::Click, this, &frmCPBoard::zSet_Click);
  aiGame[2] = button(pSp, QRect(92, 160, 80, 24), Palette::PanelGrey);
  aiGame[2]->setText(QStringLiteral("..."));
  connect(aiGame[2], &zCommand::Click, this, [] { subsystem::get<ITeams>().ShowSponsors(); });
  ai_close[0] = image(pSp, QRect(155, 6, 16, 16), glyph(PanelPictures::Close, 16, 16, Palette::White));
  connect(ai_close[0], &ImageControl::Click, pSp, &QWidget::hide);
  pSp->hide();
}

#pragma once
#include <QDateTime>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "boards/windows/BoardSwitching.h"
#include "foundation/FormInstance.h"
#include "foundation/MatchState.h"
#include "foundation/modINI.h"

class FlatTextBox;
class FlatLabel;
class FlatCheckBox;
class FlatComboBox;
class FlatEdit;
class ImageControl;
class PictureBox;
class zCommand;
class QFrame;


// The panel of the MATCH tab and the owner of the live match record: every MatchState field
// is one of its controls, and writing a field through the record runs the control's change
// handling exactly as typing would. It restores the last match from [BOARD] of kx_open.ini
// when it loads and saves it when it unloads.
class frmCPBoard : public QWidget, public FormInstance<frmCPBoard>, public MatchState::Source {
  Q_OBJECT
  friend class FormInstance<frmCPBoard>;

 public:

  // The one panel (created and loaded on first touch) next to the record's field access.
  using FormInstance<frmCPBoard>::get;

  // MatchState::Source
  QString get(MatchState::Field f) const override;
  void set(MatchState::Field f, const QString& value) override;
  bool addedClockVisible() const override;

  // Public members, as the remote control and the other panels call them.
  void ClearEventHistory();
  void PlayPauseStop(const QString& text);
  void BoardClick(int Index);
  // What became of the board-kind choice made last: done runs with "" once its board is on the
  // stadium screen, or with why it is not (the operator's words: which board, and why) once its
  // board was refused or a choice of another kind came after it; at once when that is known.
  void WhenBoardChosen(std::function<void(const QString& notShownWhy)> done);
  void LoadFormDefaults();
  void LoadLast();
  // Writes the fields LoadLast restores into [BOARD] of kx_open.ini, in one write of the file,
  // with the live match (scores, period, clock, added time, the shoot-out, short names and the
  // switches the board shows) and the flag "Match Live" that lets the next start restore it;
  // the orderly end (final) clears the flag, so the next start begins with the live match at its
  // start values. During the shoot-out the names and histories saved as the match's are the ones
  // it put aside. False when it failed: the operator is told, or, when failure is given, the
  // message goes there.
  bool SaveMatch(QString* failure = nullptr, bool final = false);
  // The match saved now rather than by the timer (a phone is told done once it is on disk); false
  // with the reason when it failed (tried again by the timer).
  bool SaveNow(QString* failure);
  // Tells the operator, once, that the load brought back a match the last run did not end in
  // order; the start calls it when the main window is up.
  void TellRestored();
  // Shows the panel in front in the main window's client area and gives it the focus.
  void ShowPanel();
  // The idle look of the send button: normal picture, MATCH tab text white, blinking off.
  void ResetSendLook();

  // Handlers, named control and event.
  void txt_team_Change(int Index);
  void txt_team_GotFocus(int Index);
  void txt_team_LostFocus(int Index);
  void ai_del_Click(int Index);
  void ai_event_Click(int Index);
  void ai_c_Click(int Index);
  void ai_x_Click(int Index);
  void ai_team_Click(int Index);
  void ai_team_MouseDown(int Index, Qt::MouseButton button);
  void ai_st_i_Click();
  void ai_temp_Click(int Index);
  void ai_sp_i_Click();
  void cbSp_Change();
  void zSet_Click();
  void zBoard_Click(int Index);
  void zBoardAd_Click(int Index);
  void zCommand_Click(int Index);
  void ai_time_Click(int Index);
  void ai_penalty_Click(int Index);
  void ai_u_Click(int Index);
  void ai_d_Click(int Index);
  void ai_flag_Click();
  void ai_remote_Click();
  void TimerBlink_Timer();
  void TimerCounter_Timer();
  // Saves the match a few seconds after the last change of a saved field.
  void TimerSave_Timer();

  // Minutes and seconds of a clock text "m:ss" (any number of minute digits, two second
  // digits); the empty text is 0:00. False for anything else.
  static bool parseClock(const QString& text, int* minutes, int* seconds);
  // Minutes with at least two digits, ":" and two-digit seconds.
  static QString formatClock(qint64 minutes, qint64 seconds);

  // The indexes of the text fields of the record in txt_team.
  enum TextBox : int {
    kHomeName = 0, kGuestName = 1, kHomeScore = 3, kGuestScore = 4, kClock = 5, kAddedClock = 6, kAddedTime = 7,
    kHomeEvents = 9, kGuestEvents = 10, kLine1 = 20, kLine2 = 21,
  };

  // Controls, named and indexed as the panel names them (unused indexes stay null).
  PictureBox* pWork = nullptr;
  std::array<FlatTextBox*, 22> txt_team{};
  std::array<QFrame*, 22> LineT{};
  std::array<ImageControl*, 11> ai_del{};
  std::array<FlatTextBox*, 2> txt_team_short{};
  PictureBox* pH = nullptr;
  PictureBox* pV = nullptr;
  std::array<ImageControl*, 3> ai_team{};
  std::array<FlatLabel*, 3> l_hover{};
  std::array<ImageControl*, 10> ai_list{};
  std::array<ImageControl*, 3> ai_c{};
  std::array<ImageControl*, 2> ai_x{};
  std::array<ImageControl*, 2> ai_send{};
  std::array<ImageControl*, 14> ai_event{};
  QTimer TimerBlink;
  PictureBox* ai_st = nullptr;
  ImageControl* ai_st_i = nullptr;
  PictureBox* pTemplate = nullptr;
  std::array<ImageControl*, 3> ai_temp{};
  std::array<zCommand*, 3> aiGame{};
  std::array<ImageControl*, 2> ai_close{};
  PictureBox* ai_sp = nullptr;
  ImageControl* ai_sp_i = nullptr;
  PictureBox* pSp = nullptr;
  FlatComboBox* cbSp = nullptr;
  FlatComboBox* cbSpdirection = nullptr;
  std::array<FlatEdit*, 4> feSpCSS{};
  std::array<FlatLabel*, 2> lblSpSetting{};
  std::array<zCommand*, 2> zSet{};
  ImageControl* ai_flag = nullptr;
  ImageControl* ai_remote = nullptr;
  std::array<FlatLabel*, 2> Label{};
  FlatCheckBox* CheckClock = nullptr;
  FlatCheckBox* CheckAd = nullptr;
  std::array<zCommand*, 4> zBoard{};
  std::array<zCommand*, 2> zBoardAd{};
  std::array<zCommand*, 5> zCommand_{};  // the period buttons zCommand(0..4)
  std::array<ImageControl*, 2> ai_time{};
  QTimer TimerCounter;
  QTimer TimerSave;
  PictureBox* pPenalty = nullptr;
  std::array<ImageControl*, 4> ai_penalty{};
  std::array<ImageControl*, 2> ai_u{};
  std::array<ImageControl*, 2> ai_d{};

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  frmCPBoard();
  ~frmCPBoard() override;
  void Form_Load();
  void Form_Unload();
  void buildControls();
  void sendAction();
  void setPendingLook();
  void setLogoMode(int Index, int mode);
  void chooseBackground(int Index);
  // Stores the background media (0) or layer picture (1) and restarts the board, which shows what
  // is stored; a refused change is told.
  void storeBackground(int Index, const QString& path);
  // The sponsor strip's settings as its design holds them, into the popup's fields.
  void ShowSponsorSettings();
  void afterChronoClick();
  void startChrono();
  // Match time since the start stamp, in ms of the steady clock (never negative).
  qint64 elapsedMs() const;
  // The running clock's next tick: within 250 ms, and just after the match's next whole second.
  void paceTicks(qint64 elapsedMs);
  // The clock fields for an elapsed time in the current period.
  void showElapsed(qint64 elapsedMs);
  // The running clock's text into its field, unless the operator is typing a new clock there.
  void showRunningClock(const QString& clock);
  // A clock the operator typed becomes the clock (Enter, leaving the field, a start); anything
  // else typed there gives way to the clock.
  void commitTypedClock();
  // The running chronometer goes on from the clock given (set by the phone or the operator).
  void goOnFrom(const QString& clock);
  void setAddedClock(const QString& text, bool shown);
  // A save a few seconds after a change of a text, without putting off one already due.
  void scheduleSave();
  // A save as soon as the running handler is done (clock buttons, period, scores, shoot-out,
  // switches the board shows).
  void saveAtOnce();
  // A save soon, without putting off one already due (the running clock changes all the time).
  void keepSaving();
  // After an end that was not orderly: the live match of the last save comes back.
  void restoreLiveMatch(const modINI::IniSection& saved);
  // The time from a save's stamp ([BOARD] "Clock Saved At") to now, and what the operator is told
  // of it: added when it is neither negative nor longer than a whole match (to the end of extra
  // time); no message for a save without a stamp.
  struct DowntimeGap {
    bool added = false;
    qint64 ms = 0;
    QString message;
  };
  DowntimeGap downtimeSince(const QString& savedAt) const;
  // The board-kind buttons, the ad-source buttons and the side logos for the kind (no board started).
  void showBoardKind(int Index);
  static bool isBoardKind(int kind);
  void refuseScoreOverLimit(int Index);
  // A saved text into its field, cut to the field's bound (and named for the operator) when longer;
  // true when it was cut.
  bool restoreText(FlatTextBox* field, const QString& key, const QString& text);
  // A side's own name: its field without the shoot-out's marks, or, where the shoot-out's field
  // holds marks alone, the match's name the shoot-out put aside.
  QString ownName(int side) const;
  // Short names the chroma-key board shows: a blank one becomes the first three characters of the
  // side's own name; one the marks made (a cut mark, as the marks alone gave it) counts as blank.
  void fillShortNames();

  QString lastValidClock_ = QStringLiteral("00:00");
  bool clockTyped_ = false;  // the operator edited the clock field since it was last committed
  // Where a pause left the chronometer, valid while the clock still shows the paused text.
  struct Resume {
    bool valid = false;
    qint64 elapsedMs = 0;
    QString clockText;
  } resume_;
  bool putAside_ = false;     // the shoot-out put the names and histories into kx_penalty.ini
  std::array<QString, 4> putAsideTexts_;  // what it put aside: names, then histories
  std::array<int, 2> savedRedCards_{0, 0};  // the red cards of the last save
  bool loaded_ = false;       // LoadLast has run: changes from now on are the operator's
  // The board kind on the stadium screen, which the save keeps: DisplayType, except while a
  // choice of another kind tries its board.
  int kindOnAir_ = 0;
  quint64 boardChoices_ = 0;  // counts the board-kind choices, so a choice sees a later one
  bool trying_ = false;       // a choice's board is on its way while the kind before stays on air
  // The end of a board-kind choice, once the new kind's board is on the screen or refused: the
  // kind saved, the boards of the kind before closed (or the kind before put back and told).
  // tried: the new kind's board was tried while the kind before stayed on the screen.
  void boardKindChosen(int before, const std::optional<BoardSwitching::BoardFailure>& refused, bool tried, bool byPhone);
  // Those who wait for what became of a choice (WhenBoardChosen), and what became of the last
  // choice decided.
  struct ChoiceWait {
    quint64 choice;
    int kind;
    std::function<void(const QString&)> done;
  };
  std::vector<ChoiceWait> choiceWaits_;
  int choiceKind_ = -1;      // the kind of the last choice
  quint64 decided_ = 0;      // the last choice whose end is known...
  QString decidedWhy_;       // ...and why its board is not on the screen ("" when it is)
  void choiceDecided(quint64 choice, const QString& notShownWhy);
  bool saveWarned_ = false;   // a failed save was reported and none succeeded since
  QString restoredMessage_;   // the match was restored; the operator is told after the start
  QStringList cutOnLoad_;     // saved texts cut to their fields' bounds at the load
  std::array<QString, 2> lastScore_{QStringLiteral("0"), QStringLiteral("0")};
};

#pragma once
#include <QList>
#include <QString>
#include <QWidget>
#include <array>

#include "foundation/FormInstance.h"
#include "foundation/LangCaption.h"
#include "platform/Palette.h"

class FlatCheckBox;
class FlatComboBox;
class FlatEdit;
class FlatLabel;
class FlatRadioButton;
class ImageControl;
class zCommand;

// The event panels are dropped from their own back arrow, so they go once the handler is done.
inline constexpr FormRules kEventPanelRules{.loadOnGet = true, .deferDelete = true};

// What the goal, card, substitution and multiple-substitution panels share: the title strip
// with the back arrow (back and Esc unload the panel), the centred work area, the two side
// logos, the choice of the board's background (kept in the panel's section of kx_open.ini: Use
// 0 the scoreboard's background, 1 the chosen file in Path, 2 black) with its file row, the
// sponsor strip from i_sponsors.txt, the picture previews with their clear buttons, and the
// split of a player entry "(10) Name" into number and name.
class EventPanel : public QWidget {
  Q_OBJECT
 public:
  // Fade levels of the logos and sponsor slots: 0 drawn normally, higher values fainter.
  static constexpr int kChosen = 0, kLogoFaded = 75, kSponsorFaded = 80;
  // Title strip colours of the two modes (status 2 is the chroma-key mode).
  static constexpr qint64 kNormalTitle = 8003944, kChromaKeyTitle = Palette::TabMagenta;

  FlatLabel* lTitle = nullptr;
  ImageControl* ai_back = nullptr;
  QWidget* pWork = nullptr;
  std::array<ImageControl*, 2> ai_logo{};
  FlatRadioButton* rb_1 = nullptr;  // the scoreboard's background
  FlatRadioButton* rb_2 = nullptr;  // the chosen file
  FlatRadioButton* rb_3 = nullptr;  // black
  QWidget* pHide = nullptr;         // the file row, shown while rb_2 is on
  zCommand* zCmdSelect = nullptr;
  FlatEdit* fe_Path = nullptr;
  zCommand* zCmdPlay = nullptr;
  ImageControl* ai_del = nullptr;
  std::array<ImageControl*, 5> ai_sponsor{};
  // 0 the player (coming on), 1 the player going off, 2 the sponsor; Tag = the picture's path.
  std::array<ImageControl*, 3> aiPreview{};
  std::array<QWidget*, 3> previewFrame{};
  std::array<ImageControl*, 4> ai_windows{};  // the clear buttons; what each clears is the panel's
  QWidget* pCk = nullptr;  // the chroma-key mode's cover
  // Every panel's player row: its caption and the side's player list (in the substitution
  // panels the player coming on).
  FlatLabel* lbl_in = nullptr;
  FlatComboBox* cmbPlayer = nullptr;

  // The side chosen by the logos: "H" home, "V" guest (the form's Tag).
  QString Tag = QStringLiteral("H");

  // Fills the sponsor strip from i_sponsors.txt and selects the ticked sponsor.
  void LoadSponsorImages();
  // The shirt number and the name of a player entry "(number) name", each as the player list
  // has it ("" for the number "-", which marks none). A text that is no entry is all name.
  static QString SplitNum(const QString& sText);
  static QString SplitPlayerName(const QString& sText);

  // The background SHOW passes to the board: the scoreboard's (rb_1), the file row's text
  // (rb_2), or "" (rb_3, black).
  QString ChosenBackground() const;
  // The fade level of a logo or sponsor slot.
  static int Fade(const ImageControl* image);

  // Handlers.
  void ai_back_Click();
  void rb_Click(int choice);  // 0 rb_1, 1 rb_2, 2 rb_3
  void zCmdSelect_Click();
  void ai_del_Click();
  void zCmdPlay_Click();
  void ai_sponsor_Click(int index);
  void aiPreview_Click(int index);
  virtual void ai_windows_Click(int index) = 0;
  virtual void ai_logo_Click(int index) = 0;

 protected:
  EventPanel(const QString& name, const QString& iniSection, qint64 previewFrameColour);

  // The panel's load: place, captions, background choice.
  void LoadTemplate();
  virtual void LoadFormDefaults() = 0;
  // Unloads the panel (its FormInstance).
  virtual void ClosePanel() = 0;

  // The captions of the background radios and the Play button; the radios in the smaller font.
  void ApplySharedCaptions(const QList<QWidget*>& smaller);
  // Title text and colour of the mode; shows or hides the cover pCk over the label column.
  void ApplyMode(int status, const LangCaption::Text& title, QWidget* labelColumn);
  // The two logos take the pictures of the match's logos.
  void CopyLogos();
  // The side choice's look: "H" or "V", the chosen logo drawn normally and the other faded.
  void ChooseSide(int index);
  // Empties a player list and fills it with the side's players, each entry "(bnum) nme" with
  // the player's id as item data. False when the players could not be read.
  bool FillPlayers(const QList<FlatComboBox*>& lists);
  // A player's picture for the event boards, "" when there is none.
  static QString PlayerPicture(const FlatComboBox* list);
  void ClearPreview(int index);
  void ShowPreview(int index, const QString& path);
  void ClearSponsor();
  static void SetFade(ImageControl* image, int level);

  // Places a control in the work area at design values in twips.
  static void PlaceTwips(QWidget* w, int left, int top, int width, int height);
  void PlacePreview(int index, int left, int top, int size);
  // Controls of the work area at design values in twips.
  FlatLabel* AddLabel(const QString& name, int left, int top, int width, int height);
  FlatComboBox* AddList(const QString& name, int left, int top, int width, int height);
  FlatEdit* AddEdit(const QString& name, int left, int top, int width, int height);
  FlatCheckBox* AddCheck(const QString& name, int left, int top, int value);
  zCommand* AddButton(const QString& name, int left, int top, int width, qint64 textColour, qint64 backColour);

  // The rows of the goal, card and substitution panels, at their design places. A player row:
  // its caption across the work area and the player list over it.
  void AddPlayerRow(FlatLabel*& label, FlatComboBox*& list, const QString& labelName, const QString& listName, int top);
  // The minute row: its caption, the minute, and the clear button ai_windows[clear] at its end.
  void AddMinuteRow(FlatLabel*& label, FlatEdit*& minute, int top, int clear);
  // The foot: Add to Events (off) and Show Bottom Score (on) over SHOW and SHOW WITH PICTURE.
  void AddShowRow(FlatCheckBox*& addToEvents, FlatCheckBox*& bottomScore, std::array<zCommand*, 2>& show);
  // The foot's captions.
  static void ApplyShowCaptions(FlatCheckBox* addToEvents, FlatCheckBox* bottomScore, const std::array<zCommand*, 2>& show);
  // The minute row shows while Add to Events is ticked.
  void ShowMinuteRow(const FlatCheckBox* addToEvents, FlatLabel* label, FlatEdit* minute, int clear);
  // A player's picture in preview index, shown; an empty preview when he has none.
  void ShowPlayerPicture(const FlatComboBox* list, int index);
  // The clear buttons: ai_windows 0 .. players-1 clear the player previews, the next one the
  // minute, the one after it the sponsor.
  void ClearByButton(int index, int players, FlatEdit* minute);
  // The end of every start: the sponsor strip filled and the panel shown in front.
  void ShowStarted();
  // Add to Events found the side's history full (AddToEvents::Record): the operator is told that
  // line was not added and the history is as it was. Nothing when line is empty.
  static void TellHistoryFull(const QString& line);

  void resizeEvent(QResizeEvent*) override;

  QString m_section;
  int m_status = 1;
};

#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>

class FlatEdit;
class FlatRadioButton;
class ImageControl;
class QLabel;
class zCommand;

// What the VAR, event-text and info panels share: the title strip with the back arrow (back and
// Esc only hide the panel, which keeps its fields), the centred work area, the choice of the
// board's background with its path row (choose, preview on the media window, forget), the
// preview pictures whose Tag is the path their board shows, and their clear buttons.
// The background choice is kept in the panel's section of kx_open.ini: Use 0 the scoreboard's
// background, 1 the chosen file (Path), 2 none.
//
// The info and event-text panels also have the sponsor strip: five pictures from the sponsor
// list, one of which (a click, or the list's current sponsor) goes into preview 0, the
// sponsor preview; their second clear button empties the panel's text. The VAR panel has no
// strip and two previews, the second of them its sponsor preview.
class InfoPanelFrame : public QWidget {
  Q_OBJECT
 public:
  QLabel* lTitle = nullptr;
  ImageControl* ai_back = nullptr;
  QWidget* pWork = nullptr;
  FlatRadioButton* rb_1 = nullptr;
  FlatRadioButton* rb_2 = nullptr;
  FlatRadioButton* rb_3 = nullptr;
  QWidget* pHide = nullptr;  // the path row, shown while rb_2 is chosen
  zCommand* zCmdSelect = nullptr;
  FlatEdit* fe_Path = nullptr;
  zCommand* zCmdPlay = nullptr;
  ImageControl* ai_del = nullptr;
  std::array<ImageControl*, 2> aiPreview{};
  std::array<ImageControl*, 2> ai_windows{};
  std::array<ImageControl*, 5> ai_sponsor{};  // the sponsor strip, on the panels that have one

  // The background the board is shown on: the scoreboard's (rb_1), the chosen file (rb_2), none.
  QString ChosenBackground() const;

  // Handlers.
  void rb_Click(int choice);  // 0, 1, 2
  void zCmdSelect_Click();
  void ai_del_Click();
  void zCmdPlay_Click();
  void aiPreview_Click(int index);
  // Clears preview index (with the current sponsor when it is the sponsor preview); on a panel
  // with one preview, clear button 1 empties the panel's text instead.
  void ai_windows_Click(int index);
  void ai_sponsor_Click(int index);

  // Fills the sponsor strip from the sponsor list: the first five pictures that exist, the
  // current sponsor drawn fully and put into the sponsor preview. Nothing on a panel without
  // a strip.
  void LoadSponsorImages();

  // Shows a picture in a preview and keeps its path in the preview's Tag.
  static void ShowPreview(ImageControl* preview, const QString& path);

 protected:
  enum class Sponsors { Strip, Preview };
  // previews: 1 or 2. Sponsors::Strip gives the strip with preview 0 as the sponsor preview;
  // Sponsors::Preview makes the last preview the sponsor preview.
  InfoPanelFrame(QWidget* parent, const QString& iniSection, int previews, Sponsors sponsors);

  // The panel's text field, emptied by clear button 1 of a panel with one preview.
  virtual void ClearText() {}
  int sponsorPreview() const { return m_sponsorPreview; }

  // Reads Use and Path and chooses the button they name (unknown values choose rb_1).
  void LoadBackgroundChoice();
  // The panel's section of kx_open.ini.
  QString ReadSetting(const QString& key) const;
  void WriteSetting(const QString& key, const QString& value) const;
  // The captions of the shared controls, in the panel's font.
  void ApplySharedDefaults();
  // A stored text (key of the panel's section) that its field kept shorter than stored (a
  // settings file of an earlier version): named to the operator once the handler that loaded it
  // is done (the panel may load hidden, for a board a phone's request shows).
  void TellIfCut(const QString& key, const QString& stored, const QString& kept);

  void resizeEvent(QResizeEvent*) override;
  static void FillColour(QWidget* w, qint64 colour);

  QString m_section;
  int m_sponsorPreview = 0;
  QStringList m_cutOnLoad;
};

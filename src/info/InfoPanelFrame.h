#pragma once
#include <QString>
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

  // The background the board is shown on: the scoreboard's (rb_1), the chosen file (rb_2), none.
  QString ChosenBackground() const;

  // Handlers.
  void rb_Click(int choice);  // 0, 1, 2
  void zCmdSelect_Click();
  void ai_del_Click();
  void zCmdPlay_Click();
  void aiPreview_Click(int index);
  virtual void ai_windows_Click(int index);

  // The sponsor list's lines as (current-sponsor flag, picture path), in file order; empty
  // lines left out.
  struct SponsorLine {
    bool current = false;
    QString picture;
  };
  static QList<SponsorLine> SponsorLines();
  // Shows a picture in a preview and keeps its path in the preview's Tag.
  static void ShowPreview(ImageControl* preview, const QString& path);

 protected:
  InfoPanelFrame(QWidget* parent, const QString& iniSection, int previews);

  // Reads Use and Path and chooses the button they name (unknown values choose rb_1).
  void LoadBackgroundChoice();
  // The panel's section of kx_open.ini.
  QString ReadSetting(const QString& key) const;
  void WriteSetting(const QString& key, const QString& value) const;
  // The captions of the shared controls, in the panel's font.
  void ApplySharedDefaults();

  void resizeEvent(QResizeEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  static void FillColour(QWidget* w, qint64 colour);

  QString m_section;
};

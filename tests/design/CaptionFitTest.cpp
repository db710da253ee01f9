#include <QAbstractButton>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>

#include "DesignFixture.h"
#include "controls/zCommand.h"
#include "design/frmCPSettings.h"
#include "design/frmCP_S_Lang.h"
#include "foundation/MatchState.h"
#include "foundation/interfaces/ISettings.h"
#include "foundation/modMain.h"
#include "match/MDIMain.h"
#include "match/frmCPBoard.h"
#include "platform/database/Database.h"
#include "platform/FlexGrid.h"
#include "platform/PictureBox.h"

namespace {

// The captions of root's visible buttons and one-line labels that are wider than their control,
// measured with the control's own font.
QStringList overflowing(QWidget* root) {
  QStringList out;
  for (zCommand* b : root->findChildren<zCommand*>()) {
    if (!b->isVisibleTo(root) || b->Text().isEmpty()) continue;
    const int need = QFontMetrics(b->Label()->font()).horizontalAdvance(b->Text());
    if (need > b->width()) out << QString("%1 \"%2\" %3>%4").arg(b->objectName(), b->Text()).arg(need).arg(b->width());
  }
  for (QLabel* l : root->findChildren<QLabel*>()) {
    if (!l->isVisibleTo(root) || l->text().isEmpty() || l->wordWrap() || qobject_cast<zCommand*>(l->parentWidget())) continue;
    const int need = QFontMetrics(l->font()).horizontalAdvance(l->text());
    if (need > l->contentsRect().width()) out << QString("label \"%1\" %2>%3").arg(l->text()).arg(need).arg(l->contentsRect().width());
  }
  for (QAbstractButton* c : root->findChildren<QAbstractButton*>()) {
    if (!c->isVisibleTo(root) || c->text().isEmpty()) continue;
    const int need = QFontMetrics(c->font()).horizontalAdvance(c->text());
    if (need > c->width()) out << QString("button \"%1\" %2>%3").arg(c->text()).arg(need).arg(c->width());
  }
  return out;
}

class CaptionFitTest : public DesignTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void TearDown() override {
    frmCPBoard::unload();
    MatchState::install(nullptr);
    DesignTest::TearDown();
  }
};

}  // namespace

// After a switch of language the captions of the tab bar, the match panel, the settings panel
// and the language editor still fit their controls.
TEST_P(CaptionFitTest, CaptionsFitTheirControls) {
  const QString lang = GetParam();
  ASSERT_TRUE(db::execute("UPDATE TBL_LANG SET DATA=" + lang));
  MDIMain* main = MDIMain::get();
  main->resize(MDIMain::kWidthTwips / 15, MDIMain::kHeightTwips / 15);
  main->LoadFormDefaults();
  main->Layout();
  main->show();

  const QStringList tabs = overflowing(main->pMenu);
  // The five left tabs end before the SETTINGS tab begins.
  EXPECT_LT(main->zCommand[4]->geometry().right(), main->zCommand[5]->x())
      << main->zCommand[4]->Text().toStdString() << " / " << main->zCommand[5]->Text().toStdString();
  for (::zCommand* t : main->zCommand) EXPECT_NE(t->Text(), QString()) << "empty tab caption";

  frmCPBoard* board = frmCPBoard::get();
  board->ShowPanel();
  subsystem::get<ISettings>().ShowPanel();
  frmCPSettings* settings = frmCPSettings::get();
  settings->zCmd_Click(1);
  subsystem::get<ISettings>().ShowLanguageEditor();
  frmCP_S_Lang* editor = frmCP_S_Lang::get();

  EXPECT_EQ(tabs, QStringList()) << "tab bar, " << lang.toStdString();
  EXPECT_EQ(overflowing(board), QStringList()) << "match panel, " << lang.toStdString();
  EXPECT_EQ(overflowing(settings), QStringList()) << "settings panel, " << lang.toStdString();
  EXPECT_EQ(overflowing(editor), QStringList()) << "language editor, " << lang.toStdString();
  // The row captions of the display properties fit their column.
  const QFontMetrics grid(settings->fgProp->font());
  for (int r = 0; r < frmCPSettings::kPropRows; ++r)
    EXPECT_LE(grid.horizontalAdvance(settings->fgProp->TextMatrix(r, 0)) + 6, settings->fgProp->columnWidth(0))
        << settings->fgProp->TextMatrix(r, 0).toStdString();
  // The settings buttons stay left of the page they open.
  for (int i = 1; i <= 6; ++i) EXPECT_LE(settings->zCmd[i]->geometry().right(), settings->pWork[1]->x()) << i;

  // Pictures for the eye when asked for (KX_SHOT_DIR).
  const QString shots = qEnvironmentVariable("KX_SHOT_DIR");
  if (!shots.isEmpty()) {
    QDir().mkpath(shots);
    board->ShowPanel();
    main->grab().save(shots + "/main_" + lang + ".png");
    settings->show();
    settings->raise();
    main->grab().save(shots + "/settings_" + lang + ".png");
    editor->SelectApplication();
    editor->show();
    editor->raise();
    main->grab().save(shots + "/language_" + lang + ".png");
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionFitTest,
                         ::testing::Values("EN", "DE", "RU", "ES", "PT", "IT", "FR", "TR", "SA", "BE", "CN", "HU"));

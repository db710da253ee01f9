#pragma once
// The standard design editor open on the scoreboard, with the real pages in the web engine.
#include "DesignFixture.h"
#include "boards/windows/BoardSwitching.h"
#include "boards/windows/PageReveal.h"
#include "design/frmCP_S_Design.h"
#include "foundation/interfaces/ISettings.h"
#include "foundation/modMain.h"
#include "platform/FlexGrid.h"

class DesignPreviewLiveTest : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    BoardWindow::setDocumentOverride(nullptr);  // the real pages
    // Fourteen boards in turn, each a fresh page: on a machine busy with other web tests one load
    // has taken over ten seconds, and a board's time to be ready counts from its load's start.
    revealDeadline_ = PageReveal::deadlineMs();
    PageReveal::setDeadlineMs(60000);
    modMain::BoardWidth = 640;
    modMain::BoardHeight = 360;
    subsystem::get<ISettings>().ShowDesignEditor(1, settingsRow("ST_Scoreboard").toInt());
    ed = frmCP_S_Design::get();
  }
  void TearDown() override {
    frmCP_S_Design::unload();
    BoardSwitching::CloseOverlayBoards(QString());
    PageReveal::setDeadlineMs(revealDeadline_);
    DesignTest::TearDown();
  }
  int revealDeadline_ = 0;
  QString selectorOfCurrent() {
    return firstText("SELECT nme FROM TBL_KX_DOM_CLS WHERE id=" + ed->fge->TextMatrix(ed->fge->Row(), 1));
  }
  // Selects the first element of the board with a colour declaration; the declaration's row, or
  // -1 when the board has none.
  int selectColourDeclaration() {
    for (int r = 0; r < ed->fge->Rows(); ++r) {
      ed->fge->setRow(r);
      for (int d = 0; d < ed->fgc->Rows(); ++d)
        if (ed->fgc->TextMatrix(d, 0).trimmed() == "color") return d;
    }
    return -1;
  }
  frmCP_S_Design* ed = nullptr;
};

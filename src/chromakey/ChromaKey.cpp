/*
 * Gives the rest of the program one interface to the chroma-key windows. Calls are passed straight
 * on to the panel, the board, the region overlay or the capture window, and no state is kept here.
 * The short overlay starters and the StartForm_CK calls end in the same board methods; the short
 * ones just fix the arguments their callers do not supply. init has to run before other code asks
 * the subsystem registry for IChromaKey.
 */
#include "chromakey/ChromaKey.h"

#include "chromakey/OneClik.h"
#include "chromakey/frmBoardCK.h"
#include "chromakey/frmBoardSC.h"
#include "chromakey/frmCPBoardCK.h"
#include "foundation/interfaces/IChromaKey.h"

namespace {

// The board is looked up through get() on every call and no reference is held, because a start of
// the scoreboard may put a new window in place of the old one.
struct ChromaKey final : IChromaKey {
  // Only obtains the panel; StartPanel is the call that also runs its StartForm.
  void LoadPanel() override { frmCPBoardCK::get(); }
  void StartPanel() override { frmCPBoardCK::get()->StartForm(); }
  // Starting the scoreboard also takes off an overlay on view, so an overlay meant to be seen has
  // to be started after it.
  void StartBoard(const QString& sDOM) override { frmBoardCK::get().StartForm(sDOM); }
  void SetLogos() override { frmBoardCK::get().SetLogos(); }
  void StartGoalOverlay(const QString& HorV, const QString& sPlayerNum, const QString& sPlayerName,
                        const QString& sMinute, const QString& sDOM) override {
    // The last two flags keep the bottom score strip and leave the animation on, so the goal ball
    // picture is filled in.
    frmBoardCK::get().StartForm_CKGoal(HorV, sPlayerNum, sPlayerName, QString(), sMinute, false, QString(), sDOM, true,
                                       false);
  }
  void StartSubstOverlay(const QString& HorV, const QString& sPlayerInNum, const QString& sPlayerInName,
                         const QString& sPlayerOutNum, const QString& sPlayerOutName, const QString& sDOM) override {
    // The three empty strings stand for the two player pictures and the background, which the
    // board's substitution overlay does not use.
    frmBoardCK::get().StartForm_CKSubst(HorV, sPlayerInNum, sPlayerInName, sPlayerOutNum, sPlayerOutName, QString(),
                                        QString(), QString(), sDOM, true);
  }
  void StartCardOverlay(const QString& HorV, const QString& sPlayerNum, const QString& sPlayerName,
                        const QString& sCardType, const QString& sDOM) override {
    // A card type of "Y" gives the yellow card; any other value gives the red one.
    frmBoardCK::get().StartForm_CKCard(HorV, sPlayerNum, sPlayerName, QString(), sCardType, QString(), sDOM, true);
  }
  // The goal, card and substitution panels' SHOW in chroma-key mode.
  void StartForm_CKGoal(const QString& HorV, const QString& sPlayerCardNum, const QString& sPlayerCardName,
                        const QString& sImgGoalPlayerPath, const QString& sMinute, bool bShowAnim,
                        const QString& sBackPath, const QString& sDOM, bool bBtmScore, bool bNoAnimation) override {
    frmBoardCK::get().StartForm_CKGoal(HorV, sPlayerCardNum, sPlayerCardName, sImgGoalPlayerPath, sMinute, bShowAnim,
                                       sBackPath, sDOM, bBtmScore, bNoAnimation);
  }
  void StartForm_CKCard(const QString& HorV, const QString& sPlayerCardNum, const QString& sPlayerCardName,
                        const QString& sImgCardPath, const QString& sCardType, const QString& sBackPath,
                        const QString& sDOM, bool bBtmScore) override {
    frmBoardCK::get().StartForm_CKCard(HorV, sPlayerCardNum, sPlayerCardName, sImgCardPath, sCardType, sBackPath, sDOM,
                                       bBtmScore);
  }
  void StartForm_CKSubst(const QString& HorV, const QString& sPlayerInNum, const QString& sPlayerInName,
                         const QString& sPlayerOutNum, const QString& sPlayerOutName, const QString& sImgInPath,
                         const QString& sImgOutPath, const QString& sBackPath, const QString& sDOM,
                         bool bBtmScore) override {
    frmBoardCK::get().StartForm_CKSubst(HorV, sPlayerInNum, sPlayerInName, sPlayerOutNum, sPlayerOutName, sImgInPath,
                                        sImgOutPath, sBackPath, sDOM, bBtmScore);
  }
  // Needs no player arguments: team names, scores and logos are read from the match state when the
  // page is filled.
  void StartEventOverlay(const QString& sDOM) override { frmBoardCK::get().StartForm_CKEvent(sDOM); }
  // The board kind chosen at that moment decides what opens; with the standard scoreboard nothing
  // does.
  void ShowCaptureOverlay() override { OneClik::ShowForm(); }
  // Unloading the current board also unloads the capture window, whereas UnloadCapture leaves the
  // board up.
  void UnloadBoard() override { frmBoardCK::unload(); }
  void UnloadCapture() override { frmBoardSC::unload(); }
};

}  // namespace

namespace chromakey {

void init() {
  // Static, so the registered pointer stays valid after init returns; calling init again provides
  // the same object.
  static ChromaKey impl;
  subsystem::provide<IChromaKey>(&impl);
}

}  // namespace chromakey

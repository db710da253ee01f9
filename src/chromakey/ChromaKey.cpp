#include "chromakey/ChromaKey.h"

#include "chromakey/frmBoardCK.h"
#include "chromakey/frmBoardSC.h"
#include "chromakey/frmCPBoardCK.h"
#include "foundation/interfaces/IChromaKey.h"

namespace {

struct ChromaKey final : IChromaKey {
  void LoadPanel() override { frmCPBoardCK::get(); }
  void StartPanel() override { frmCPBoardCK::get()->StartForm(); }
  void StartBoard(const QString& sDOM) override { frmBoardCK::get().StartForm(sDOM); }
  void SetLogos() override { frmBoardCK::get().SetLogos(); }
  void StartGoalOverlay(const QString& HorV, const QString& sPlayerNum, const QString& sPlayerName,
                        const QString& sMinute, const QString& sDOM, bool bNoAnimation) override {
    frmBoardCK::get().StartForm_CKGoal(HorV, sPlayerNum, sPlayerName, QString(), sMinute, bNoAnimation, QString(), sDOM,
                                       true, bNoAnimation);
  }
  void StartSubstOverlay(const QString& HorV, const QString& sPlayerInNum, const QString& sPlayerInName,
                         const QString& sPlayerOutNum, const QString& sPlayerOutName, const QString& sDOM) override {
    frmBoardCK::get().StartForm_CKSubst(HorV, sPlayerInNum, sPlayerInName, sPlayerOutNum, sPlayerOutName, QString(),
                                        QString(), QString(), sDOM, true);
  }
  void StartCardOverlay(const QString& HorV, const QString& sPlayerNum, const QString& sPlayerName,
                        const QString& sCardType, const QString& sDOM) override {
    frmBoardCK::get().StartForm_CKCard(HorV, sPlayerNum, sPlayerName, QString(), sCardType, QString(), sDOM, true);
  }
  void StartEventOverlay(const QString& sDOM) override { frmBoardCK::get().StartForm_CKEvent(sDOM); }
  void UnloadBoard() override { frmBoardCK::unload(); }
  void UnloadCapture() override { frmBoardSC::unload(); }
};

}  // namespace

namespace chromakey {

void init() {
  static ChromaKey impl;
  subsystem::provide<IChromaKey>(&impl);
}

}  // namespace chromakey

#include "chromakey/OneClik.h"

#include <QTimer>

#include "chromakey/frmCPBoardCK.h"
#include "foundation/interfaces/IAdScreen.h"
#include "foundation/modMain.h"

namespace {

// The board kinds whose panel has a capture rectangle.
constexpr int kAdScreen = 1, kChromaKey = 2;

// The rectangle drawn, as drawn, goes to the panel of the board kind chosen now, whichever button
// opened the overlay (the phone may have switched the kind during the drag); other kinds store
// nothing.
void storeDrawn(const QRect& r) {
  if (modMain::DisplayType == kChromaKey) frmCPBoardCK::get()->StoreCaptureRect(r.top(), r.left(), r.width(), r.height());
  else if (modMain::DisplayType == kAdScreen) subsystem::get<IAdScreen>().StoreCaptureRect(r.top(), r.left(), r.width(), r.height());
}

}  // namespace

OneClik::OneClik() {
  setObjectName(QStringLiteral("OneClik"));
  // The form goes through unload(), not through its own close.
  setAttribute(Qt::WA_DeleteOnClose, false);
  connect(this, &CaptureRegionOverlay::drawn, this, [](const QRect& r) {
    storeDrawn(r);
    QTimer::singleShot(0, [] { unload(); });
  });
  connect(this, &CaptureRegionOverlay::cancelled, this, [] { QTimer::singleShot(0, [] { unload(); }); });
}

void OneClik::ShowForm() {
  std::optional<QRect> current;
  switch (modMain::DisplayType) {
    case 0: return;  // the standard scoreboard captures nothing
    case kAdScreen: current = subsystem::get<IAdScreen>().CaptureFields(); break;
    case kChromaKey: current = frmCPBoardCK::get()->FieldsRect(); break;
    default: break;  // opens without a current rectangle, and stores nothing
  }
  get()->open(current);
}

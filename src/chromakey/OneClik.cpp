#include "chromakey/OneClik.h"

#include <QTimer>

#include "chromakey/frmCPBoardCK.h"

OneClik::OneClik() {
  setObjectName(QStringLiteral("OneClik"));
  // The form goes through unload(), not through its own close.
  setAttribute(Qt::WA_DeleteOnClose, false);
  connect(this, &CaptureRegionOverlay::drawn, this, [](const QRect& r) {
    frmCPBoardCK::get()->StoreCaptureRect(r.top(), r.left() - 5, r.width(), r.height());
    QTimer::singleShot(0, [] { unload(); });
  });
  connect(this, &CaptureRegionOverlay::cancelled, this, [] { QTimer::singleShot(0, [] { unload(); }); });
}

void OneClik::ShowForm() {
  const QRect current = frmCPBoardCK::get()->FieldsRect();
  get()->open(current);
}

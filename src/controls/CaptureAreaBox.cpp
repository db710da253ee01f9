#include "controls/CaptureAreaBox.h"

#include "controls/zCommand.h"
#include "foundation/modDatabase.h"
#include "platform/FlatCheckBox.h"
#include "platform/FlatGroupBox.h"
#include "platform/FlatLabel.h"

namespace CaptureAreaBox {

void setCaptions(FlatGroupBox* box, const char* titleKey, std::span<FlatLabel* const> labels, FlatCheckBox* aspect,
                 zCommand* selectRegion) {
  box->setTitle(modDatabase::LangText(titleKey));
  labels[0]->setText(modDatabase::LangText("SOURCE"));
  labels[1]->setText(modDatabase::LangText("TARGET"));
  labels[2]->setText(modDatabase::LangText("Top,Left"));
  labels[3]->setText(labels[2]->text());
  labels[4]->setText(modDatabase::LangText("Width,Height"));
  labels[5]->setText(labels[4]->text());
  aspect->setText(modDatabase::LangText("Aspect Ratio"));
  selectRegion->setText(modDatabase::LangText("Select Region"));
  labels[6]->setText(modDatabase::LangText("Click to select the capture rectangle by drawing"));
}

}  // namespace CaptureAreaBox

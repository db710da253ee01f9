/*
 * Moves a capture rectangle between four edit fields, an INI section and the four integers in use.
 * Typed numbers enter through storeFields and picked ones directly through storeRect, which checks
 * them before anything changes. The fields, the keys and the integers all share one order: top,
 * left, width, height.
 */
#include "controls/CaptureAreaBox.h"

#include "controls/zCommand.h"
#include "foundation/LangCaption.h"
#include "foundation/Notice.h"
#include "foundation/modDatabase.h"
#include "foundation/modINI.h"
#include "foundation/vb.h"
#include "platform/Dialogs.h"
#include "platform/FlatCheckBox.h"
#include "platform/FlatEdit.h"
#include "platform/FlatGroupBox.h"
#include "platform/FlatLabel.h"
#include "platform/capture/CaptureRect.h"

namespace CaptureAreaBox {

// The labels are reached by fixed index without a size check, so the span must hold at least
// seven.
void setCaptions(FlatGroupBox* box, const char* titleKey, std::span<FlatLabel* const> labels, FlatCheckBox* aspect,
                 zCommand* selectRegion) {
  LangCaption::setText(box, {titleKey});
  LangCaption::setText(labels[0], {"SOURCE"});
  LangCaption::setText(labels[1], {"TARGET"});
  LangCaption::setText(labels[2], {"Top,Left"});
  LangCaption::setText(labels[3], {"Top,Left"});
  LangCaption::setText(labels[4], {"Width,Height"});
  LangCaption::setText(labels[5], {"Width,Height"});
  LangCaption::setText(aspect, {"Aspect Ratio"});
  LangCaption::setText(selectRegion, {"Select Region"});
  LangCaption::setText(labels[6], {"Click to select the capture rectangle by drawing"});
}

namespace {
const char* const kKeys[4] = {"SC_Top", "SC_Left", "SC_Width", "SC_Height"};
}

// Each stored text goes through a number and back, so the field shows the number's own form and
// not the raw INI text.
void loadFields(std::span<FlatEdit* const> sourceFields, const QString& section) {
  for (int i = 0; i < 4; ++i)
    sourceFields[i]->setText(vb::NumberText(vb::Val(modINI::ReadINI(modINI::OpenIniPath(), section, QLatin1String(kKeys[i])))));
}

bool storeRect(std::span<FlatEdit* const> sourceFields, const QString& section, std::span<int* const> inUse, double top,
               double left, double width, double height) {
  // The check covers all four numbers at once; a single one out of range leaves the INI section
  // and the integers in use untouched.
  const auto rect = platform::captureRect16(top, left, width, height);
  if (!rect) {
    loadFields(sourceFields, section);
    Notice::tell(modDatabase::LangTextOr("Msg_Capture_Range",
                                         QStringLiteral("The capture rectangle takes numbers from -32768 to 32767; "
                                                        "the rectangle in use stays.")),
                 modDatabase::LangMessage("Title_Error", "/* Error */"),
                 Notice::Look::Warning);
    return false;
  }
  const double v[4] = {top, left, width, height};
  QList<QPair<QString, QString>> values;
  for (int i = 0; i < 4; ++i) {
    sourceFields[i]->setText(vb::NumberText(v[i]));
    values.append({QLatin1String(kKeys[i]), vb::NumberText(v[i])});
  }
  // The result is kept instead of returned at once, because the integers in use must be set even
  // when the write fails.
  const bool written = modINI::WriteINIValues(modINI::OpenIniPath(), section, values);
  // The capture follows at its next tick, stored or not: the operator sees what was chosen.
  *inUse[0] = rect->top();
  *inUse[1] = rect->left();
  *inUse[2] = rect->width();
  *inUse[3] = rect->height();
  return written;
}

QRect fieldsRect(std::span<FlatEdit* const> sourceFields) {
  const auto v = [&](int i) { return static_cast<int>(vb::RoundHalfEven(vb::Val(sourceFields[i]->text()))); };
  // QRect wants left before top, so the indexes are swapped: fields 10, 20, 300, 200 give x 20, y
  // 10, width 300 and height 200.
  return QRect(v(1), v(0), v(2), v(3));
}

// Reads the texts before storeRect rewrites the fields, so all four numbers come from the same
// state of the box.
bool storeFields(std::span<FlatEdit* const> sourceFields, const QString& section, std::span<int* const> inUse) {
  return storeRect(sourceFields, section, inUse, vb::Val(sourceFields[0]->text()), vb::Val(sourceFields[1]->text()),
                   vb::Val(sourceFields[2]->text()), vb::Val(sourceFields[3]->text()));
}

}  // namespace CaptureAreaBox

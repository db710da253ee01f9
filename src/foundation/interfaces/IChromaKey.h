#pragma once
#include <QString>

#include "foundation/Subsystem.h"

// The chroma-key board, its panel and the screen capture (chroma-key subsystem).
// Every member does nothing until the subsystem registers its implementation.
struct IChromaKey {
  virtual ~IChromaKey() = default;
  virtual void StartPanel() { subsystem::missing("IChromaKey::StartPanel"); }
  virtual void StartBoard(const QString& sDOM) { subsystem::missing("IChromaKey::StartBoard"); }
  virtual void SetLogos() { subsystem::missing("IChromaKey::SetLogos"); }
};

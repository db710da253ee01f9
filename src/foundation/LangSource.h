#pragma once
#include <QString>

// Where captions and messages by their language-table key come from. The language table
// (modDatabase) installs its lookup when the program links it; a program without a database
// (the stand-alone player) has none, and a key then stands for itself.
namespace LangSource {

using Lookup = QString (*)(const QString& handle);

inline Lookup& lookup() {
  static Lookup installed = nullptr;
  return installed;
}
inline void install(Lookup l) { lookup() = l; }
inline QString text(const QString& handle) { return lookup() ? lookup()(handle) : handle; }
// The text, or english where the table has none (or there is no table).
inline QString textOr(const QString& handle, const QString& english) {
  const QString found = lookup() ? lookup()(handle) : QString();
  return found.isEmpty() ? english : found;
}

}  // namespace LangSource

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
// The text with its "@" and "$" filled in one pass, so a value that itself holds "@" or "$"
// (a name, a path) stays as it is. Messages put their variable parts where each language wants
// them this way rather than gluing texts together.
inline QString fill(const QString& text, const QString& at, const QString& dollar = QString()) {
  QString out;
  out.reserve(text.size() + at.size() + dollar.size());
  for (const QChar c : text) {
    if (c == u'@') out += at;
    else if (c == u'$') out += dollar;
    else out += c;
  }
  return out;
}
// A message by its key for code that the stand-alone player shares: textOr, filled.
inline QString message(const QString& handle, const QString& english, const QString& at = QString(),
                       const QString& dollar = QString()) {
  return fill(textOr(handle, english), at, dollar);
}

}  // namespace LangSource

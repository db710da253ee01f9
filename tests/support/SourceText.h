#pragma once
#include <QString>

// Reading the program's own source in tests that look over every call of a kind.
namespace sourcetext {

// The index of the parenthesis that closes the one at open, string literals skipped; the text's
// size when it is not closed.
inline qsizetype closingParenthesis(const QString& s, qsizetype open) {
  int depth = 0;
  bool inString = false;
  for (qsizetype i = open; i < s.size(); ++i) {
    const QChar c = s[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      return i;
    }
  }
  return s.size();
}

}  // namespace sourcetext

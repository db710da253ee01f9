#pragma once
#include <QString>

// The operator's language as the program shows it: the language whose texts are in use, the
// code the board pages name it by, and its direction. The panels lay out right to left for a
// language that reads so (Qt's layout direction, the whole application), and a language saved
// while the program runs takes effect at once: every caption follows it by its key and the
// windows lay out anew.
namespace ProgramLanguage {

// The column of TBL_LANG whose texts are in use ("EN", "SA"...): modDatabase::ActiveLanguage.
QString Column();
// The code a page's lang attribute takes ("es", "ar", "zh").
QString PageCode();
// Whether the language reads right to left.
bool RightToLeft();

// At the start, once the database is open: the layout direction of the language.
void Apply();
// After a language was saved: the language is read again, the layout direction follows it, every
// caption that knows its key shows its new text (LangCaption), the tab bar its captions, and every
// window is told (QEvent::LanguageChange), so a panel that lays its controls out by their captions
// does so again.
void Changed();

}  // namespace ProgramLanguage

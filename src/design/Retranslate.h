#pragma once
#include <QHash>
#include <QString>

class QWidget;

// A language saved while the program runs: what every loaded panel shows of the language table
// (captions, tooltips, list entries, grid heads) takes the new language at once, and nothing
// the operator typed or chose changes: text fields are left as they stand, a list keeps its
// chosen entry, a grid keeps its rows.
namespace Retranslate {

// Each text of the language in use, by key (lower case): read before and after a save.
QHash<QString, QString> LanguageTexts();

// Puts the new text of a key in every caption of the window that shows the old text of exactly
// one key (a text two keys share with different new texts is left as it is).
void Window(QWidget* window, const QHash<QString, QString>& before, const QHash<QString, QString>& after);

// Every live form.
void LiveForms(const QHash<QString, QString>& before, const QHash<QString, QString>& after);

}  // namespace Retranslate

#pragma once
#include <QMetaType>
#include <QString>
#include <QVariant>

class FlexGrid;
class QComboBox;
class QObject;
class QWidget;

// A caption from the language table that knows its key: a control's caption, tooltip or title, a
// list's entry, a grid's cell. A language saved while the program runs puts each key's new text
// where the key's text stands (Retranslate); two keys with one text in the old language (the
// Spanish "Borrar fila" is both "Delete Row" and "Clear Row") each take their own. A caption that
// code has since given another text no longer stands for its key and is left as it is.
namespace LangCaption {

struct Text {
  // The key; a text of none (a name the operator gave) is english as it stands, and follows no
  // language.
  QString key;
  // Shown where the table has no text for the key (a null text: the table's empty text).
  QString english = QString();
  // The caption around the key's text, "%1" (a blank before it: " %1").
  QString form = QStringLiteral("%1");
  // "@" and "$" of the key's text, filled in one pass (LangSource::fill).
  QString at = QString(), dollar = QString();
  bool upper = false;
  // The caption in the language in use.
  QString shown() const;
};

// Shows text in a property of the object ("text", "toolTip", "title", "windowTitle",
// "placeholderText") and keeps its key there.
void set(QObject* object, const char* property, const Text& text);
// The caption of a button, label, check box or field ("text"), or the title of a group box.
void setText(QWidget* w, const Text& text);
void setToolTip(QWidget* w, const Text& text);
// A list's entry; addItem appends one with its data (the value it stands for).
void setItem(QComboBox* list, int index, const Text& text);
void addItem(QComboBox* list, const Text& text, const QVariant& data = QVariant());
// A grid's cell (a column head, a row's name).
void setCell(FlexGrid* grid, int row, int col, const Text& text);

// The key that a caption still shows the text of; "" when it shows none (for tests and reports).
QString keyOf(const QObject* object, const char* property);
QString itemKeyOf(const QComboBox* list, int index);
QString cellKeyOf(const FlexGrid* grid, int row, int col);
// The caption as it stands for its key (its form and fill), in the language in use: what a
// caption of that key must show now. The null text when it stands for none.
QString expectedOf(const QObject* object, const char* property);
QString expectedItemOf(const QComboBox* list, int index);
QString expectedCellOf(const FlexGrid* grid, int row, int col);

// Every caption of the widget and its children shows its key's text in the language now in
// use; All does it for every widget of the program.
void Retranslate(QWidget* w);
void RetranslateAll();

}  // namespace LangCaption

Q_DECLARE_METATYPE(LangCaption::Text)

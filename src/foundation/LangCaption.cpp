#include "foundation/LangCaption.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalBlocker>
#include <QWidget>
#include <optional>

#include "foundation/LangSource.h"
#include "platform/FlexGrid.h"

namespace LangCaption {

// A caption as it was put: its key and form, and the text it showed then.
struct Kept {
  Text text;
  QString shown;
};

namespace {

// Where an object keeps the key of one of its properties, and a list entry or a grid cell theirs.
const QByteArray kPrefix = QByteArrayLiteral("kxLang:");
constexpr int kKeyRole = Qt::UserRole + 0x4B4C;

QByteArray keptName(const char* property) { return kPrefix + property; }

// What a caption keeps: nothing for a text of no key (a name the operator gave).
QVariant keep(const Text& text, const QString& shown) {
  return text.key.isEmpty() ? QVariant() : QVariant::fromValue(Kept{text, shown});
}

std::optional<Kept> keptIn(const QVariant& v) {
  if (!v.canConvert<Kept>()) return std::nullopt;
  return v.value<Kept>();
}

// The kept caption while what stands there is still what it showed.
std::optional<Kept> standing(const QVariant& kept, const QString& now) {
  std::optional<Kept> k = keptIn(kept);
  if (k && k->shown != now) return std::nullopt;
  return k;
}

const char* textProperty(const QWidget* w) {
  const QMetaObject* m = w->metaObject();
  return m->indexOfProperty("text") < 0 && m->indexOfProperty("title") >= 0 ? "title" : "text";
}

}  // namespace

QString Text::shown() const {
  QString text = key.isEmpty() ? english : english.isNull() ? LangSource::text(key) : LangSource::textOr(key, english);
  if (!at.isNull() || !dollar.isNull()) text = LangSource::fill(text, at, dollar);
  if (upper) text = text.toUpper();
  return form == QLatin1String("%1") ? text : QString(form).replace(QLatin1String("%1"), text);
}

void set(QObject* object, const char* property, const Text& text) {
  if (!object) return;
  const QString shown = text.shown();
  object->setProperty(property, shown);
  object->setProperty(keptName(property), keep(text, shown));
}

void setText(QWidget* w, const Text& text) {
  if (w) set(w, textProperty(w), text);
}

void setToolTip(QWidget* w, const Text& text) { set(w, "toolTip", text); }

void setItem(QComboBox* list, int index, const Text& text) {
  if (!list || index < 0 || index >= list->count()) return;
  const QString shown = text.shown();
  list->setItemText(index, shown);
  list->setItemData(index, keep(text, shown), kKeyRole);
}

void addItem(QComboBox* list, const Text& text, const QVariant& data) {
  if (!list) return;
  list->addItem(QString(), data);
  setItem(list, list->count() - 1, text);
}

void setCell(FlexGrid* grid, int row, int col, const Text& text) {
  if (!grid || row < 0 || col < 0 || row >= grid->Rows() || col >= grid->Cols()) return;
  const QString shown = text.shown();
  grid->setTextMatrix(row, col, shown);
  grid->setCellData(row, col, keep(text, shown), kKeyRole);
}

namespace {

std::optional<Kept> ofProperty(const QObject* object, const char* property) {
  return object ? standing(object->property(keptName(property)), object->property(property).toString()) : std::nullopt;
}
std::optional<Kept> ofItem(const QComboBox* list, int index) {
  return list ? standing(list->itemData(index, kKeyRole), list->itemText(index)) : std::nullopt;
}
std::optional<Kept> ofCell(const FlexGrid* grid, int row, int col) {
  return grid ? standing(grid->CellData(row, col, kKeyRole), grid->TextMatrix(row, col)) : std::nullopt;
}
QString key(const std::optional<Kept>& k) { return k ? k->text.key : QString(); }
QString expected(const std::optional<Kept>& k) { return k ? k->text.shown() : QString(); }

}  // namespace

QString keyOf(const QObject* object, const char* property) { return key(ofProperty(object, property)); }
QString itemKeyOf(const QComboBox* list, int index) { return key(ofItem(list, index)); }
QString cellKeyOf(const FlexGrid* grid, int row, int col) { return key(ofCell(grid, row, col)); }
QString expectedOf(const QObject* object, const char* property) { return expected(ofProperty(object, property)); }
QString expectedItemOf(const QComboBox* list, int index) { return expected(ofItem(list, index)); }
QString expectedCellOf(const FlexGrid* grid, int row, int col) { return expected(ofCell(grid, row, col)); }

namespace {

void retranslateOne(QWidget* w) {
  for (const QByteArray& name : w->dynamicPropertyNames()) {
    if (!name.startsWith(kPrefix)) continue;
    const QByteArray property = name.mid(kPrefix.size());
    // A caption that code has given another text since stands for its key no more.
    if (const std::optional<Kept> k = ofProperty(w, property.constData())) set(w, property.constData(), k->text);
    else w->setProperty(name.constData(), QVariant());
  }
  if (auto* list = qobject_cast<QComboBox*>(w)) {
    // The entries only: an editable list's typed text stays, and so does the chosen entry.
    const QSignalBlocker quiet(list);
    for (int i = 0; i < list->count(); ++i)
      if (const std::optional<Kept> k = ofItem(list, i)) setItem(list, i, k->text);
  } else if (auto* grid = qobject_cast<FlexGrid*>(w)) {
    for (int r = 0; r < grid->Rows(); ++r)
      for (int c = 0; c < grid->Cols(); ++c)
        if (const std::optional<Kept> k = ofCell(grid, r, c)) setCell(grid, r, c, k->text);
  }
}

}  // namespace

void Retranslate(QWidget* w) {
  if (!w) return;
  retranslateOne(w);
  for (QWidget* child : w->findChildren<QWidget*>()) retranslateOne(child);
}

void RetranslateAll() {
  for (QWidget* top : QApplication::topLevelWidgets()) Retranslate(top);
}

}  // namespace LangCaption

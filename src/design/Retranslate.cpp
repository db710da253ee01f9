#include "design/Retranslate.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSet>
#include <QSignalBlocker>
#include <QWidget>

#include "controls/zCommand.h"
#include "foundation/FormInstance.h"
#include "platform/FlexGrid.h"
#include "platform/database/Database.h"

namespace Retranslate {

namespace {

// Old text -> new text, for the texts that changed and name one new text only.
QHash<QString, QString> changes(const QHash<QString, QString>& before, const QHash<QString, QString>& after) {
  QHash<QString, QString> to;
  QSet<QString> ambiguous;
  for (auto it = before.constBegin(); it != before.constEnd(); ++it) {
    const QString old = it.value(), now = after.value(it.key());
    if (old.isEmpty() || now.isEmpty()) continue;
    const auto known = to.constFind(old);
    if (known != to.constEnd() && *known != now) ambiguous << old;
    else to.insert(old, now);
  }
  for (const QString& old : ambiguous) to.remove(old);
  for (auto it = to.begin(); it != to.end();) it = it.key() == it.value() ? to.erase(it) : ++it;
  return to;
}

}  // namespace

QHash<QString, QString> LanguageTexts() {
  QHash<QString, QString> texts;
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT HANDLE, DATA FROM TBL_LANG"))) return texts;
  for (; !rs.eof(); rs.moveNext()) texts.insert(rs.text(QStringLiteral("HANDLE")).toLower(), rs.text(QStringLiteral("DATA")).trimmed());
  return texts;
}

void Window(QWidget* window, const QHash<QString, QString>& before, const QHash<QString, QString>& after) {
  const QHash<QString, QString> to = changes(before, after);
  if (to.isEmpty() || !window) return;
  // The text a caption shows next: the new one when it shows an old text as it stands.
  const auto next = [&to](const QString& shown, QString* out) {
    const auto it = to.constFind(shown.trimmed());
    if (it == to.constEnd()) return false;
    *out = *it;
    return true;
  };
  QString text;
  const bool languageEditor = window->objectName() == QLatin1String("frmCP_S_Lang");
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  for (QWidget* w : widgets) {
    if (next(w->toolTip(), &text)) w->setToolTip(text);
    if (auto* button = qobject_cast<zCommand*>(w)) {
      if (next(button->Text(), &text)) button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      // A flat button's own label follows its button.
      if (qobject_cast<zCommand*>(label->parentWidget() ? label->parentWidget()->parentWidget() : nullptr)) continue;
      if (qobject_cast<zCommand*>(label->parentWidget())) continue;
      if (next(label->text(), &text)) label->setText(text);
    } else if (auto* check = qobject_cast<QAbstractButton*>(w)) {
      if (next(check->text(), &text)) check->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
      if (next(group->title(), &text)) group->setTitle(text);
    } else if (auto* list = qobject_cast<QComboBox*>(w)) {
      // The entries only: an editable list's typed text stays, and so does the chosen entry.
      const QSignalBlocker quiet(list);
      for (int i = 0; i < list->count(); ++i)
        if (next(list->itemText(i), &text)) list->setItemText(i, text);
    } else if (auto* grid = qobject_cast<FlexGrid*>(w); grid && !languageEditor) {
      // The heads only (the fixed rows, and the fixed columns that name the rows, such as the
      // display properties): the rest is the operator's. The language editor's grids hold the
      // table's keys and the texts being edited.
      for (int r = 0; r < grid->Rows(); ++r)
        for (int c = 0; c < grid->Cols(); ++c)
          if ((r < grid->FixedRows() || c < grid->FixedCols()) && next(grid->TextMatrix(r, c), &text))
            grid->setTextMatrix(r, c, text);
    }
  }
}

void LiveForms(const QHash<QString, QString>& before, const QHash<QString, QString>& after) {
  for (QObject* form : forms::liveObjects())
    if (auto* window = qobject_cast<QWidget*>(form)) Window(window, before, after);
}

}  // namespace Retranslate

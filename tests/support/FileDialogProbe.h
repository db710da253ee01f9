#pragma once
#include <QString>
#include <QStringList>

class QFileDialog;

// What the real open dialog lists: the names it shows (enabled) in folder with filter, its first
// entry chosen, as the operator sees them. The folder is made and holds pictures() first.
QStringList listedByFileDialog(const QString& filter, const QString& folder);
// The pictures every open dialog for pictures must list, in the order listedByFileDialog sorts.
QStringList pictures();
// The names the open dialog d lists enabled in folder, once it lists at least atLeast entries
// (its model reads the folder on a thread of its own), in the model's order.
QStringList namesListed(QFileDialog* d, const QString& folder, int atLeast);

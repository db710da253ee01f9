#include "support/FileDialogProbe.h"

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/Dialogs.h"

QStringList pictures() { return {"a.JPG", "b.webp", "c.png"}; }

QStringList listedByFileDialog(const QString& filter, const QString& folder) {
  QDir().mkpath(folder);
  for (const QString& name : pictures()) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Any picture format's bytes do: the dialog lists by name.
    image.save(folder + "/" + name, "PNG");
  }
  QFile(folder + "/notes.txt").open(QIODevice::WriteOnly);
  QStringList shown;
  Dialogs::runFileDialog(nullptr, QString(), filter, folder, QFileDialog::ExistingFile, [&](QFileDialog* d) {
    auto* model = d->findChild<QFileSystemModel*>();
    if (model) {
      const QModelIndex root = model->index(folder);
      QTest::qWaitFor([&] { return model->rowCount(root) >= int(pictures().size()); }, 20000);
      for (int r = 0; r < model->rowCount(root); ++r) {
        const QModelIndex i = model->index(r, 0, root);
        if (model->flags(i) & Qt::ItemIsEnabled) shown << i.data().toString();
      }
    }
    d->reject();
  });
  shown.sort();
  return shown;
}

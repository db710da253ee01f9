/*
 * Opens the program's file dialog on a prepared folder and reads the enabled names from its file
 * model. listedByFileDialog makes the files; its callback waits in namesListed for the listing,
 * then rejects the dialog so that runFileDialog can return.
 */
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
  // A file that is no picture shows whether the filter holds it back.
  QFile(folder + "/notes.txt").open(QIODevice::WriteOnly);
  QStringList shown;
  Dialogs::runFileDialog(nullptr, QString(), filter, folder, QFileDialog::ExistingFile, [&](QFileDialog* d) {
    shown = namesListed(d, folder, int(pictures().size()));
    d->reject();
  });
  shown.sort();
  return shown;
}

QStringList namesListed(QFileDialog* d, const QString& folder, int atLeast) {
  auto* model = d->findChild<QFileSystemModel*>();
  EXPECT_NE(model, nullptr) << "the dialog has no file list";
  if (!model) return {};
  const QModelIndex root = model->index(folder);
  EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) >= atLeast; }, 20000)) << "the folder's files were never listed";
  QStringList shown;
  for (int r = 0; r < model->rowCount(root); ++r) {
    const QModelIndex i = model->index(r, 0, root);
    // The model can keep names the filter rejects as disabled rows, so being in the model is not
    // enough.
    if (model->flags(i) & Qt::ItemIsEnabled) shown << i.data().toString();
  }
  return shown;
}

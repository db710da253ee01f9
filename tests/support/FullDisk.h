#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A small tmpfs of its own, mounted for one test case and unmounted at its end, that a test
// fills to its last pages to see what a save does on a full disk. Mounting needs root: as any
// other user (or where mounting is refused) mounted() is false and skipReason() says why.
class FullDisk {
 public:
  explicit FullDisk(int kibibytes = 256);
  // Mounted over an existing folder (its files are hidden until the end of the case).
  FullDisk(const QString& mountPoint, int kibibytes);
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  bool mounted() const { return mounted_; }
  QString skipReason() const { return skipReason_; }
  QString path(const QString& relative) const { return root_ + "/" + relative; }

  // Fills the disk with one filler file until nothing more fits, then gives back pagesFree
  // pages of it. True when the disk is full to that point.
  bool fill(int pagesFree = 0);
  // Frees the filler's space again.
  void release();

  static QByteArray readBytes(const QString& file);

 private:
  void mount(int kibibytes);
  QTemporaryDir dir_;
  QString root_;
  bool mounted_ = false;
  QString skipReason_;
};

#pragma once
#include <QString>

// A folder whose files' times move only with the kernel's coarse clock, for one test case: a
// ramfs of its own mounted over it (and unmounted at the end). A file rewritten in place twice
// within one tick of that clock keeps its times and its size, as on file systems of coarse times
// (FAT keeps two seconds); the usual file systems here give a file read in between a finer time.
// Mounting needs root: as any other user (or where mounting is refused) mounted() is false and
// skipReason() says why.
class CoarseTimesFolder {
 public:
  explicit CoarseTimesFolder(const QString& folder);
  ~CoarseTimesFolder();
  CoarseTimesFolder(const CoarseTimesFolder&) = delete;
  CoarseTimesFolder& operator=(const CoarseTimesFolder&) = delete;

  bool mounted() const { return mounted_; }
  QString skipReason() const { return skipReason_; }

 private:
  QString folder_;
  bool mounted_ = false;
  QString skipReason_;
};

#pragma once
#include <QString>

struct mpv_handle;

// Whether libmpv can play a file, asked before it goes into a playlist: a player of its own with
// no video or audio output opens the file (its container read, its streams found) without
// playing it. It has no window, so waiting for its answer cannot wait on this thread; each answer
// is waited for at most a bounded time, and a file that is no file (a FIFO, a device) is never
// handed to it. One probe serves any number of files, one after the other.
class MediaProbe {
 public:
  enum class Answer { Plays, CannotPlay, NoAnswer };

  MediaProbe();
  ~MediaProbe();
  MediaProbe(const MediaProbe&) = delete;
  MediaProbe& operator=(const MediaProbe&) = delete;

  // Plays when the file opened as an item; CannotPlay when it did not (empty, cut short before
  // its index, no media at all) or is no file; NoAnswer when the player could not be made or did
  // not answer within timeoutMs.
  Answer probe(const QString& path, int timeoutMs = 3000);

 private:
  bool open();
  mpv_handle* mpv_ = nullptr;
  bool tried_ = false;
};

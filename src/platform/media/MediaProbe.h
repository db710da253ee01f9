#pragma once
#include <QString>
#include <atomic>

struct mpv_handle;

// Whether libmpv can play a file, asked before it goes into a playlist: a player of its own with
// no video or audio output opens the file (its container read, its streams found) without
// playing it. Its answer is waited for, so a probe belongs off the GUI thread: each probe is used
// by one thread at a time, and probes on several threads run side by side. Each answer is waited
// for at most a bounded time, and a file that is no file (a FIFO, a device) is never handed to
// it. One probe serves any number of files, one after the other.
class MediaProbe {
 public:
  enum class Answer { Plays, CannotPlay, NoAnswer };

  MediaProbe();
  ~MediaProbe();
  // libmpv reads numbers with the C library and refuses to start under another LC_NUMERIC. The
  // locale is the whole process's: it is set on the GUI thread before probes go to other threads.
  static void useCNumbers();
  MediaProbe(const MediaProbe&) = delete;
  MediaProbe& operator=(const MediaProbe&) = delete;

  // How long an answer is waited for. A clip is judged in about 25 ms here; a sanitized build
  // beside a busy loop per core took over 3 s for an empty one. The bound is for a player that
  // never answers, never a judgement of a slow one: a clip it gave up on would be taken unjudged.
  static constexpr int AnswerWaitMs = 30000;
  // Plays when the file opened as an item; CannotPlay when it did not (empty, cut short before
  // its index, no media at all) or is no file; NoAnswer when the player could not be made or did
  // not answer within timeoutMs, or when cancel was set meanwhile (it is looked at every 50 ms).
  Answer probe(const QString& path, int timeoutMs = AnswerWaitMs, const std::atomic_bool* cancel = nullptr);

 private:
  bool open();
  mpv_handle* mpv_ = nullptr;
  bool tried_ = false;
};

/*
 * Judges whether libmpv can open a file by loading it, paused and without outputs, into a private
 * player and reading that player's events until one decides. The first probe that gets past the
 * regular-file check creates the player, and later probes reuse it, each loadfile replacing the
 * item before.
 */
#include "platform/media/MediaProbe.h"

#include <QDeadlineTimer>
#include <clocale>
#include <mpv/client.h>

#include "platform/RegularFile.h"

MediaProbe::MediaProbe() = default;

void MediaProbe::useCNumbers() { std::setlocale(LC_NUMERIC, "C"); }

// The player is made with the first file asked about.
bool MediaProbe::open() {
  // A failed creation is remembered in tried_, so later probes answer NoAnswer at once instead of
  // trying again.
  if (mpv_ || tried_) return mpv_ != nullptr;
  tried_ = true;
  mpv_ = mpv_create();
  if (!mpv_) return false;
  const char* const options[][2] = {{"vo", "null"},           {"ao", "null"},           {"idle", "yes"},
                                    {"pause", "yes"},         {"terminal", "no"},       {"config", "no"},
                                    {"load-scripts", "no"},   {"ytdl", "no"},           {"osc", "no"},
                                    {"input-default-bindings", "no"}, {"audio-display", "no"},
                                    {"sub-auto", "no"},       {"audio-file-auto", "no"}};
  // Set before mpv_initialize, which is when config and script loading would happen. With idle on,
  // the player outlives each file and can take the next.
  for (const auto& option : options) mpv_set_option_string(mpv_, option[0], option[1]);
  if (mpv_initialize(mpv_) < 0) {
    mpv_terminate_destroy(mpv_);
    mpv_ = nullptr;
  }
  return mpv_ != nullptr;
}

MediaProbe::~MediaProbe() {
  if (mpv_) mpv_terminate_destroy(mpv_);
}

MediaProbe::Answer MediaProbe::probe(const QString& path, int timeoutMs, const std::atomic_bool* cancel) {
  if (!platform::isRegularFile(path)) return Answer::CannotPlay;
  if (!open()) return Answer::NoAnswer;
  const QByteArray file = path.toUtf8();
  const char* command[] = {"loadfile", file.constData(), "replace", nullptr};
  if (mpv_command(mpv_, command) < 0) return Answer::NoAnswer;
  // The events of the file before (its end as this one replaces it) come first: only the item
  // that starts after the command is this file's.
  qint64 entry = -1;
  const QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired() && !(cancel && cancel->load())) {
    // Waits in slices of at most 50 ms so that cancel is noticed; with 20 ms left it waits 0.02 s.
    const mpv_event* ev = mpv_wait_event(mpv_, qMin<qint64>(deadline.remainingTime(), 50) / 1000.0);
    switch (ev->event_id) {
      case MPV_EVENT_START_FILE:
        entry = static_cast<mpv_event_start_file*>(ev->data)->playlist_entry_id;
        break;
      case MPV_EVENT_FILE_LOADED:
        if (entry >= 0) return Answer::Plays;
        break;
      case MPV_EVENT_END_FILE: {
        const auto* end = static_cast<mpv_event_end_file*>(ev->data);
        // The replaced file's end arrives before this file's start, or carries another id, and
        // says nothing about this one.
        if (entry < 0 || end->playlist_entry_id != entry) break;
        return end->reason == MPV_END_FILE_REASON_ERROR ? Answer::CannotPlay : Answer::NoAnswer;
      }
      case MPV_EVENT_SHUTDOWN: return Answer::NoAnswer;
      default: break;
    }
  }
  return Answer::NoAnswer;
}

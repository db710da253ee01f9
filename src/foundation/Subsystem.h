#pragma once
#include <functional>

// How subsystems reach each other. Each subsystem that others call has one small interface in
// foundation/interfaces/ whose members do nothing and return the empty result; the subsystem
// derives its implementation from it and registers it from its init(), which the program's
// main calls in dependency order. A call on an interface nobody registered runs the base
// member: it does nothing, returns the empty result and logs once which call found no
// implementation.
//
//   subsystem::get<IMediaPlayer>().PlayListEnd();
//   static MediaPlayerImpl impl;  subsystem::provide<IMediaPlayer>(&impl);   // in media::init()
namespace subsystem {

// Logs, once per call name, that a call found no implementation.
void missing(const char* call);

// Drops every registration and the once-only log memory, and puts every seam that registered
// with onForget back to the program's own (test set-up).
void forgetAll();

// Registers what forgetAll() runs to put a seam (a test stand-in, an installed panel) back.
void onForget(std::function<void()> reset);

namespace detail {
template <class I>
I*& slot() {
  static I* impl = nullptr;
  return impl;
}
}  // namespace detail

// Registers the implementation of interface I; the caller keeps it alive. nullptr unregisters.
template <class I>
void provide(I* impl) {
  static const bool remembered = (onForget([] { detail::slot<I>() = nullptr; }), true);
  (void)remembered;
  detail::slot<I>() = impl;
}

template <class I>
bool provided() {
  return detail::slot<I>() != nullptr;
}

// The registered implementation, or the interface's own do-nothing members.
template <class I>
I& get() {
  static I fallback;
  I* impl = detail::slot<I>();
  return impl ? *impl : fallback;
}

}  // namespace subsystem

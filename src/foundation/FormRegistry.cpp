/*
 * Keeps a name-keyed table of callbacks through which callers query, unload or drive a form
 * without linking to its class; unknown names fall through harmlessly.
 */
#include "foundation/FormRegistry.h"

namespace FormRegistry {

namespace {
// Built on first use, so registering works even during static initialisation.
QHash<QString, Form>& forms() {
  static QHash<QString, Form> all;
  return all;
}
}  // namespace

// Replaces the whole entry: members of an earlier registration are not merged in.
void add(const QString& name, Form form) { forms().insert(name, std::move(form)); }
void remove(const QString& name) { forms().remove(name); }
void clear() { forms().clear(); }

bool has(const QString& name) { return forms().contains(name); }

bool isLoaded(const QString& name) {
  const auto it = forms().constFind(name);
  if (it == forms().constEnd()) return false;
  return !it->isLoaded || it->isLoaded();
}

void unload(const QString& name) {
  // Copy first: unloading may register or remove forms.
  const auto it = forms().constFind(name);
  if (it == forms().constEnd() || !it->unload) return;
  if (it->isLoaded && !it->isLoaded()) return;
  const auto fn = it->unload;
  fn();
}

bool call(const QString& name, const QString& member, const QString& argument) {
  const auto it = forms().constFind(name);
  if (it == forms().constEnd()) return false;
  const auto m = it->members.constFind(member);
  // An empty function counts as absent, since calling it would throw std::bad_function_call.
  if (m == it->members.constEnd() || !*m) return false;
  // Copied because the member may re-register or remove its own form, destroying the stored
  // function mid-call.
  const Member fn = *m;
  fn(argument);
  return true;
}

}  // namespace FormRegistry

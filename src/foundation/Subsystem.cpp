/*
 * Keeps the process-wide state behind the header's templates: the call names already logged and
 * the resets that forgetAll runs.
 */
#include "foundation/Subsystem.h"

#include <QDebug>
#include <QSet>
#include <QString>
#include <vector>

namespace subsystem {

namespace {
QSet<QString>& reported() {
  static QSet<QString> names;
  return names;
}
std::vector<std::function<void()>>& resets() {
  static std::vector<std::function<void()>> all;
  return all;
}
}  // namespace

void missing(const char* call) {
  const QString name = QString::fromLatin1(call);
  if (reported().contains(name)) return;
  reported().insert(name);
  qInfo().noquote() << "No implementation for" << name;
}

void forgetAll() {
  for (const auto& reset : resets()) reset();
  // The resets stay registered: provide adds its own only once per interface, so clearing them
  // would leave later registrations in place.
  reported().clear();
}

void onForget(std::function<void()> reset) { resets().push_back(std::move(reset)); }

}  // namespace subsystem

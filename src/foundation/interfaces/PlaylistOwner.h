#pragma once
#include <QHash>
#include <QString>
#include <functional>

// What a media display calls back on the form that started an item, when the item ends:
// PlayNext while a list runs, PlayMediaEnd otherwise. An owner offers either, both or neither;
// a member it does not offer returns false and does nothing.
struct PlaylistOwner {
  virtual ~PlaylistOwner() = default;
  virtual bool PlayNext() { return false; }
  virtual bool PlayMediaEnd() { return false; }
};

// Owners are passed to the displays by their form name and looked up at the end of the item
// through the getter they registered, which loads the form again when it was unloaded meanwhile,
// so a display never calls a form that is gone. A name nobody registered gets no call-back.
namespace PlaylistOwners {

inline QHash<QString, std::function<PlaylistOwner*()>>& table() {
  static QHash<QString, std::function<PlaylistOwner*()>> owners;
  return owners;
}
inline void add(const QString& name, std::function<PlaylistOwner*()> getter) { table().insert(name, std::move(getter)); }
inline void remove(const QString& name) { table().remove(name); }
inline void clear() { table().clear(); }
inline PlaylistOwner* resolve(const QString& name) {
  const auto it = table().constFind(name);
  return it == table().constEnd() || !*it ? nullptr : (*it)();
}

}  // namespace PlaylistOwners

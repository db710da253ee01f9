#include "foundation/FormInstance.h"

#include <QDebug>
#include <QObject>
#include <vector>

namespace forms {

namespace {
std::vector<LiveForm>& live() {
  static std::vector<LiveForm> all;
  return all;
}
}  // namespace

void created(const LiveForm& form) {
  dropped(form.key);  // a form deleted behind its back left its old entry
  live().push_back(form);
}

void dropped(const void* key) {
  auto& all = live();
  std::erase_if(all, [key](const LiveForm& f) { return f.key == key; });
}

void unloadAll() {
  // An unload may load another form (it then goes next); a form that keeps coming back must
  // not hold the end of the program forever.
  for (int left = 1000; !live().empty(); --left) {
    if (left == 0) {
      qWarning() << "Forms kept loading while the program ended:" << liveNames();
      live().clear();
      return;
    }
    const LiveForm newest = live().back();
    live().pop_back();
    newest.unload();
  }
}

QList<QObject*> liveObjects() {
  QList<QObject*> objects;
  for (const LiveForm& f : live())
    if (QObject* o = f.object()) objects << o;
  return objects;
}

QStringList liveNames() {
  QStringList names;
  for (const LiveForm& f : live())
    if (QObject* o = f.object()) names << o->objectName();
  return names;
}

}  // namespace forms

#pragma once
#include <QPointer>
#include <QStringList>

// Every live form, in the order the forms were created. FormInstance enters a form when get()
// creates it and takes it out when it is unloaded; the end of the program unloads them all,
// the newest first, so no list of forms is kept by hand anywhere.
namespace forms {

struct LiveForm {
  const void* key;         // one per form class
  void (*unload)();        // the form's unload()
  QObject* (*object)();    // the form, or nullptr once it is gone
};

void created(const LiveForm& form);
void dropped(const void* key);
// Unloads every live form, the newest first. A form that an unload loads again is unloaded
// in turn.
void unloadAll();
// The object names of the live forms, oldest first.
QStringList liveNames();
// The live forms themselves, oldest first.
QList<QObject*> liveObjects();

}  // namespace forms

// How the one instance of a form comes and goes.
struct FormRules {
  // get() runs the new form's Form_Load (board windows load nothing until they are started).
  bool loadOnGet = true;
  // unload() forgets the form first, runs its Form_Unload, hides it and deletes it once control
  // is back in the event loop, since the form may be dropped from inside one of its own handlers.
  // Otherwise unload() runs Form_Unload while the form is still current and deletes it at once.
  bool deferDelete = false;
};

// Top-level windows that close themselves from their own handlers (the splash, the main window).
inline constexpr FormRules kWindowFormRules{.loadOnGet = true, .deferDelete = true};

// Every form exists once: get() creates it on first touch and runs its Form_Load without
// showing it; unload() runs its Form_Unload (when it has one) and destroys it, so the next
// touch starts afresh.
template <class F, FormRules Rules = FormRules{}>
class FormInstance {
 public:
  static F* get() {
    if (!instance()) {
      instance() = new F();
      forms::created({key(), &FormInstance::unload, &FormInstance::object});
      if constexpr (Rules.loadOnGet) instance()->Form_Load();
    }
    return instance();
  }
  static bool isLoaded() { return !instance().isNull(); }
  // The form is now `next`, a new one of its class that takes over from the one before (which
  // keeps on as it is until it goes): get() gives it and unload() drops it.
  static void handOver(F* next) { instance() = next; }
  static void unload() {
    forms::dropped(key());
    F* f = instance();
    if (!f) return;
    if constexpr (Rules.deferDelete) {
      instance() = nullptr;
      runUnload(f);
      f->hide();
      f->deleteLater();
    } else {
      runUnload(f);
      delete f;
    }
  }

 private:
  static void runUnload(F* f) {
    if constexpr (requires { f->Form_Unload(); }) f->Form_Unload();
  }
  static QPointer<F>& instance() {
    static QPointer<F> form;
    return form;
  }
  static const void* key() { return &instance(); }
  static QObject* object() { return instance().data(); }
};

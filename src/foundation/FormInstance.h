#pragma once
#include <QPointer>

#include "foundation/FormRegistry.h"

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
      if constexpr (Rules.loadOnGet) instance()->Form_Load();
    }
    return instance();
  }
  static bool isLoaded() { return !instance().isNull(); }
  static void unload() {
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
  // The registry entry through which other subsystems see and unload the form by name; the
  // form adds the members it offers.
  static FormRegistry::Form registryEntry() {
    FormRegistry::Form form;
    form.isLoaded = [] { return isLoaded(); };
    form.unload = [] { unload(); };
    return form;
  }

 private:
  static void runUnload(F* f) {
    if constexpr (requires { f->Form_Unload(); }) f->Form_Unload();
  }
  static QPointer<F>& instance() {
    static QPointer<F> form;
    return form;
  }
};

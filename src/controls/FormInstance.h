#pragma once
#include <QPointer>

// Every form exists once: get() creates it on first touch and runs its Form_Load without
// showing it; unload() runs its Form_Unload and destroys it, so the next touch starts afresh.
template <class F>
class FormInstance {
 public:
  static F* get() {
    if (!instance()) {
      instance() = new F();
      instance()->Form_Load();
    }
    return instance();
  }
  static bool isLoaded() { return !instance().isNull(); }
  static void unload() {
    if (F* f = instance()) {
      f->Form_Unload();
      delete f;
    }
  }

 protected:
  void Form_Unload() {}

 private:
  static QPointer<F>& instance() {
    static QPointer<F> form;
    return form;
  }
};

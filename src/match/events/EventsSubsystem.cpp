/*
 * Reaches the goal, card, substitution and multiple-substitution panels through one IEventPanels
 * object, which init registers. Its methods keep no state and forward to the panel classes' own
 * instances. A start call gets the panel, hands it the id, title and mode, and then gives it the
 * focus.
 */
#include "match/events/EventsSubsystem.h"

#include "foundation/interfaces/IEventPanels.h"
#include "match/events/frmCP_I_Card.h"
#include "match/events/frmCP_I_Goal.h"
#include "match/events/frmCP_I_Subst.h"
#include "match/events/frmCP_I_Subst_Multi.h"

namespace events {

namespace {

struct EventPanels final : IEventPanels {
  void LoadCardPanel() override { frmCP_I_Card::get(); }
  void LoadGoalPanel() override { frmCP_I_Goal::get(); }
  void LoadSubstPanel() override { frmCP_I_Subst::get(); }
  // The multiple-substitution panel is not among these three; this object reaches it only through
  // StartSubstMulti.
  void UnloadEntryPanels() override {
    frmCP_I_Card::unload();
    frmCP_I_Goal::unload();
    frmCP_I_Subst::unload();
  }
  void HideEntryPanels() override {
    hideIfLoaded<frmCP_I_Card>();
    hideIfLoaded<frmCP_I_Goal>();
    hideIfLoaded<frmCP_I_Subst>();
  }
  void StartGoal(const QString& id, const LangCaption::Text& title, int status) override { start<frmCP_I_Goal>(id, title, status); }
  void StartCard(const QString& id, const LangCaption::Text& title, int status) override { start<frmCP_I_Card>(id, title, status); }
  void StartSubst(const QString& id, const LangCaption::Text& title, int status) override {
    start<frmCP_I_Subst>(id, title, status);
  }
  void StartSubstMulti(const QString& id, const LangCaption::Text& title, int status) override {
    start<frmCP_I_Subst_Multi>(id, title, status);
  }

 private:
  // Hiding must not create a panel that was never opened.
  template <class F>
  static void hideIfLoaded() {
    if (F::isLoaded()) F::get()->hide();
  }

  // Every caller gives the panel the focus once it is started.
  template <class F>
  static void start(const QString& id, const LangCaption::Text& title, int status) {
    F* f = F::get();
    // StartForm has to come first: Qt activates only a visible window, and a panel fresh from
    // get() may not be shown yet.
    f->StartForm(id, title, status);
    f->activateWindow();
    f->setFocus();
  }
};

}  // namespace

void init() {
  // provide receives a bare pointer, so the object is static and lives until the program ends.
  static EventPanels impl;
  subsystem::provide<IEventPanels>(&impl);
}

}  // namespace events

/*
 * Connects the information panels with the rest of the program through interfaces. Info turns each
 * request into a call on the hub or on one panel; its start methods run the panel's StartForm and
 * then set the focus. PanelFields works in the other direction: the pages ask it for values, and
 * it reads them from the panels at that moment without keeping a copy. init registers both, so it
 * has to run before anyone asks for IInfo or these page inputs.
 */
#include "info/InfoSubsystem.h"

#include "boards/pages/PageInputs.h"
#include "foundation/interfaces/IInfo.h"
#include "foundation/interfaces/ITeams.h"
#include "info/frmCPInfo.h"
#include "info/frmCP_I_Events.h"
#include "info/frmCP_I_Info.h"
#include "info/frmCP_I_Referee.h"
#include "info/frmCP_I_VAR.h"
#include "platform/FlexGrid.h"

namespace info {

namespace {

class Info : public IInfo {
 public:
  void ShowHub() override {
    // The match player list's unsaved edits are dropped when the INFO tab is chosen.
    subsystem::get<ITeams>().UnloadPlayerList();
    frmCPInfo::get()->ShowHub();
  }
  void ShowMatchEvents() override { frmCPInfo::get()->ShowMatchEvents(); }
  void ShowMatchStats() override { frmCPInfo::get()->ShowMatchStats(); }
  void ShowWeekResults() override { frmCPInfo::get()->ShowWeekResults(); }
  void ShowTable() override { frmCPInfo::get()->ShowTable(); }
  void StartRefereeList(const QString& id, const LangCaption::Text& title, int status) override {
    frmCP_I_Referee* f = frmCP_I_Referee::get();
    f->StartForm(id, title, status);
    // The focus goes to the grid inside the form, unlike the other start methods, which focus the
    // form itself.
    f->fg->setFocus();
  }
  void StartInfoDisplay() override {
    frmCP_I_Info* f = frmCP_I_Info::get();
    f->StartForm();
    f->setFocus();
  }
  void StartEventText() override {
    frmCP_I_Events* f = frmCP_I_Events::get();
    f->StartForm();
    f->setFocus();
  }
  void StartVar() override {
    frmCP_I_VAR* f = frmCP_I_VAR::get();
    f->StartForm();
    f->setFocus();
  }
};

// The pages read the panels' fields; reading them loads the panel (hidden) first, so a board or
// a design preview shown before the panel was opened shows its stored values.
class PanelFields : public PageInputs::InfoDisplayState, public PageInputs::KickTextState, public PageInputs::VarDisplayState {
 public:
  // Each getter fetches its panel anew through get(), so no panel pointer is held here that could
  // outlive its panel.
  QString Layout() const override { return frmCP_I_Info::get()->Layout(); }
  QString InfoText() const override { return frmCP_I_Info::get()->InfoText(); }
  QString InfoLogoPath() const override { return frmCP_I_Info::get()->InfoLogoPath(); }
  QString Line1Text() const override { return frmCP_I_Info::get()->Line1Text(); }
  QString Line2Text() const override { return frmCP_I_Info::get()->Line2Text(); }
  QString Line1Clock() const override { return frmCP_I_Info::get()->Line1Clock(); }
  QString Line2Clock() const override { return frmCP_I_Info::get()->Line2Clock(); }
  QString Text() const override { return frmCP_I_Events::get()->Text(); }
  QString Animation() const override { return frmCP_I_Events::get()->Animation(); }
  QString FontSize() const override { return frmCP_I_Events::get()->FontSize(); }
  QString LineHeight() const override { return frmCP_I_Events::get()->LineHeight(); }
  QString KickSponsorPath() const override { return frmCP_I_Events::get()->KickSponsorPath(); }
  QString DecisionHandle() const override { return frmCP_I_VAR::get()->DecisionHandle(); }
  QString LogoPath() const override { return frmCP_I_VAR::get()->LogoPath(); }
  QString SponsorPath() const override { return frmCP_I_VAR::get()->SponsorPath(); }
};

}  // namespace

void init() {
  // Both objects are static because their addresses are handed out and must stay valid after init
  // returns. Constructing them touches no panel; that happens at the first call.
  static Info impl;
  static PanelFields fields;
  subsystem::provide<IInfo>(&impl);
  // One object serves three interfaces, and each cast selects the base that is installed.
  PageInputs::install(static_cast<const PageInputs::InfoDisplayState*>(&fields));
  PageInputs::install(static_cast<const PageInputs::KickTextState*>(&fields));
  PageInputs::install(static_cast<const PageInputs::VarDisplayState*>(&fields));
}

}  // namespace info

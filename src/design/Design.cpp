#include "design/Design.h"

#include "design/frmCPSettings.h"
#include "design/frmCP_S_Design.h"
#include "design/frmCP_S_DesignRecord.h"
#include "design/frmCP_S_Lang.h"
#include "foundation/FormRegistry.h"
#include "foundation/interfaces/ISettings.h"

namespace design {

namespace {

class Settings : public ISettings {
 public:
  void ShowPanel() override {
    // Every opening starts from storage: the design editor and the panel are loaded afresh.
    FormRegistry::unload(QStringLiteral("frmCP_S_Design"));
    frmCPSettings::unload();
    frmCPSettings::get()->ShowForm();
    frmCPSettings::get()->setFocus();
  }
  void ShowLanguageEditor() override {
    frmCP_S_Lang* editor = frmCP_S_Lang::get();
    editor->ShowForm();
    editor->show();
    editor->raise();
    editor->setFocus();
  }
  void SelectLanguageApplication() override { frmCP_S_Lang::get()->SelectApplication(); }
  void StartDesignRecord() override {
    frmCP_S_DesignRecord* list = frmCP_S_DesignRecord::get();
    list->StartForm();
    list->setFocus();
  }
  void ShowDesignEditor(int iType, int iBoard) override {
    frmCP_S_Design* editor = frmCP_S_Design::get();
    editor->ShowForm(iType, iBoard);
    editor->show();
    editor->raise();
    editor->setFocus();
  }
};

}  // namespace

void init() {
  static Settings settings;
  subsystem::provide<ISettings>(&settings);
  frmCPSettings::Register();
  frmCP_S_Lang::Register();
  frmCP_S_Design::Register();
  frmCP_S_DesignRecord::Register();
}

}  // namespace design

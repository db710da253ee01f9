#include "design/Design.h"

#include "design/frmCPSettings.h"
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
    if (FormRegistry::call(QStringLiteral("frmCP_S_DesignRecord"), QStringLiteral("StartForm")))
      FormRegistry::call(QStringLiteral("frmCP_S_DesignRecord"), QStringLiteral("Show"));
  }
  void ShowDesignEditor(int iType, int iBoard) override {
    // The board design editor joins the registry when it is built.
    if (FormRegistry::call(QStringLiteral("frmCP_S_Design"), QStringLiteral("ShowForm"),
                           QStringLiteral("%1,%2").arg(iType).arg(iBoard)))
      FormRegistry::call(QStringLiteral("frmCP_S_Design"), QStringLiteral("Show"));
  }
};

}  // namespace

void init() {
  static Settings settings;
  subsystem::provide<ISettings>(&settings);
  frmCPSettings::Register();
  frmCP_S_Lang::Register();
}

}  // namespace design

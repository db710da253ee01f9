/*
 * Puts the design, language and settings forms behind ISettings, so that callers reach them
 * without knowing their classes. The one Settings object holds no state: it passes calls on to the
 * forms' own instances or to the Retranslate functions.
 */
#include "design/Design.h"

#include "controls/PanelLook.h"
#include "design/frmCPSettings.h"
#include "design/frmCP_S_Design.h"
#include "design/frmCP_S_DesignRecord.h"
#include "design/Retranslate.h"
#include "design/frmCP_S_Lang.h"
#include "foundation/interfaces/ISettings.h"

namespace design {

namespace {

class Settings : public ISettings {
 public:
  void UnloadPanels() override {
    frmCP_S_Design::unload();
    frmCPSettings::unload();
  }
  void ShowPanel() override {
    // Every opening starts from storage: the design editor and the panel are loaded afresh.
    frmCP_S_Design::unload();
    frmCPSettings::unload();
    frmCPSettings::get()->ShowForm();
    frmCPSettings::get()->setFocus();
  }
  void ShowLanguageEditor() override {
    frmCP_S_Lang* editor = frmCP_S_Lang::get();
    editor->ShowForm();
    PanelLook::bringForward(editor);
  }
  void SelectLanguageApplication() override { frmCP_S_Lang::get()->SelectApplication(); }
  QHash<QString, QString> LanguageTexts() override { return ::Retranslate::LanguageTexts(); }
  // The new texts are read during the call, so the caller collects the old ones before the
  // language changes and calls this afterwards.
  void Retranslate(const QHash<QString, QString>& before) override {
    ::Retranslate::LiveForms(before, ::Retranslate::LanguageTexts());
  }
  void StartDesignRecord() override {
    frmCP_S_DesignRecord* list = frmCP_S_DesignRecord::get();
    list->StartForm();
    list->setFocus();
  }
  void ShowDesignEditor(int iType, int iBoard) override {
    frmCP_S_Design* editor = frmCP_S_Design::get();
    editor->ShowForm(iType, iBoard);
    PanelLook::bringForward(editor);
  }
};

}  // namespace

void init() {
  // The registry receives a bare address, so the object is static and stays valid after init
  // returns.
  static Settings settings;
  subsystem::provide<ISettings>(&settings);
}

}  // namespace design

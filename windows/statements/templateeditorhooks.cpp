#include "windows/statements/templateeditorhooks.h"

namespace {

CTemplateCheckHooks& InstalledCheckHooks() {
  static CTemplateCheckHooks hooks;
  return hooks;
}

ITemplateRowProperties*& InstalledRowProperties() {
  static ITemplateRowProperties* properties = nullptr;
  return properties;
}

}  // namespace

CTemplateCheckHooks SetTemplateCheckHooks(const CTemplateCheckHooks& hooks) {
  const CTemplateCheckHooks previous = InstalledCheckHooks();
  InstalledCheckHooks() = hooks;
  return previous;
}

const CTemplateCheckHooks& GetTemplateCheckHooks() { return InstalledCheckHooks(); }

bool RunTemplateCheck(CWnd* parent, bool balanceSheet, bool showAllClear) {
  const CTemplateCheckHooks& hooks = InstalledCheckHooks();
  return hooks.checkTemplate ? hooks.checkTemplate(parent, balanceSheet, showAllClear) : true;
}

ITemplateRowProperties* SetTemplateRowProperties(ITemplateRowProperties* properties) {
  ITemplateRowProperties* previous = InstalledRowProperties();
  InstalledRowProperties() = properties;
  return previous;
}

ITemplateRowProperties* GetTemplateRowProperties() { return InstalledRowProperties(); }

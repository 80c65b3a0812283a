#include "windows/statements/templateeditorhooks.h"

#include "platform/base/hook.h"

namespace {

using InstalledCheckHooks = CHook<CTemplateCheckHooks, struct InstalledCheckHooksTag>;
using InstalledRowProperties = CHook<ITemplateRowProperties*, struct InstalledRowPropertiesTag>;

}  // namespace

CTemplateCheckHooks SetTemplateCheckHooks(const CTemplateCheckHooks& hooks) { return InstalledCheckHooks::Set(hooks); }

const CTemplateCheckHooks& GetTemplateCheckHooks() { return InstalledCheckHooks::Get(); }

bool RunTemplateCheck(CWnd* parent, bool balanceSheet, bool showAllClear) {
  const CTemplateCheckHooks& hooks = InstalledCheckHooks::Get();
  return hooks.checkTemplate ? hooks.checkTemplate(parent, balanceSheet, showAllClear) : true;
}

ITemplateRowProperties* SetTemplateRowProperties(ITemplateRowProperties* properties) {
  return InstalledRowProperties::Set(properties);
}

ITemplateRowProperties* GetTemplateRowProperties() { return InstalledRowProperties::Get(); }

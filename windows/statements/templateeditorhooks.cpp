/*
 * Keeps one pointer to the row-properties interface in a hook slot with its own tag type, replaced
 * and read through two functions.
 */
#include "windows/statements/templateeditorhooks.h"

#include "platform/base/hook.h"

namespace {

using InstalledRowProperties = CHook<ITemplateRowProperties*, struct InstalledRowPropertiesTag>;

}  // namespace

ITemplateRowProperties* SetTemplateRowProperties(ITemplateRowProperties* properties) {
  return InstalledRowProperties::Set(properties);
}

ITemplateRowProperties* GetTemplateRowProperties() { return InstalledRowProperties::Get(); }

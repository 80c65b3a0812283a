#include "windows/statements/templateeditorhooks.h"

namespace {

ITemplateRowProperties*& InstalledRowProperties() {
  static ITemplateRowProperties* properties = nullptr;
  return properties;
}

}  // namespace

ITemplateRowProperties* SetTemplateRowProperties(ITemplateRowProperties* properties) {
  ITemplateRowProperties* previous = InstalledRowProperties();
  InstalledRowProperties() = properties;
  return previous;
}

ITemplateRowProperties* GetTemplateRowProperties() { return InstalledRowProperties(); }

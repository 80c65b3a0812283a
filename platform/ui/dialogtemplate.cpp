/*
 * Keeps the registry of dialog templates and converts dialog units to pixels. A registration
 * object enters its template in one of two maps, by number or by name, and removes it when
 * destroyed; the find functions read the same maps. These hold bare pointers, so a template must
 * outlive its entry.
 */
#include "platform/ui/dialogtemplate.h"

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/cstring.h"

namespace {

// Pixels = units * base / divisor, with halves rounded away from zero.
int Scale(int units, int base, int divisor) {
  // Doubling both sides puts the half into whole numbers: 3 units at base 6 and divisor 4 give (36
  // + 4) / 8 = 5 for 4.5, and -3 gives -5. The 64-bit product avoids overflow.
  const long long product = 2LL * units * base;
  const long long rounded = (std::llabs(product) + divisor) / (2LL * divisor);
  return int(product < 0 ? -rounded : rounded);
}

// Made on first use, so static registration objects in other source files can add to it whatever
// the order of initialisation.
std::map<std::pair<HINSTANCE, int>, const DialogTemplate*>& Templates() {
  static std::map<std::pair<HINSTANCE, int>, const DialogTemplate*> templates;
  return templates;
}

// Templates with a name, by module and the name in capitals.
std::map<std::pair<HINSTANCE, std::string>, const DialogTemplate*>& NamedTemplates() {
  static std::map<std::pair<HINSTANCE, std::string>, const DialogTemplate*> templates;
  return templates;
}

std::string NameKey(const char* name) {
  CString key = name;
  key.MakeUpper();
  return key.str();
}

}  // namespace

DialogBaseUnits BaseUnitsOfFont(const char* fontName, int pointSize) {
  // The measured units of the program's dialog font; other fonts and sizes scale from it by the point size.
  const DialogBaseUnits reference;
  // A missing or negative size counts as 8 points.
  if (pointSize <= 0) pointSize = 8;
  if (fontName && CString(fontName).CompareNoCase("MS Sans Serif") == 0 && pointSize == 8) return reference;
  // At 12 points both units become one and a half times the reference.
  return DialogBaseUnits{Scale(pointSize, reference.x, 8), Scale(pointSize, reference.y, 8)};
}

// A horizontal unit is a quarter of base.x, a vertical one an eighth of base.y.
int DialogUnitsToPixelsX(int units, const DialogBaseUnits& base) { return Scale(units, base.x, 4); }
int DialogUnitsToPixelsY(int units, const DialogBaseUnits& base) { return Scale(units, base.y, 8); }

RECT DialogUnitsToPixels(const RECT& units, const DialogBaseUnits& base) {
  return RECT{DialogUnitsToPixelsX(units.left, base), DialogUnitsToPixelsY(units.top, base),
              DialogUnitsToPixelsX(units.right, base), DialogUnitsToPixelsY(units.bottom, base)};
}

void AddDialogTemplate(HINSTANCE module, const DialogTemplate& dialogTemplate) {
  // A later template with the same module and key replaces the earlier one.
  if (dialogTemplate.name)
    NamedTemplates()[{module, NameKey(dialogTemplate.name)}] = &dialogTemplate;
  else
    Templates()[{module, dialogTemplate.id}] = &dialogTemplate;
}

const DialogTemplate* FindDialogTemplate(HINSTANCE module, int id) {
  auto it = Templates().find({module, id});
  return it == Templates().end() ? nullptr : it->second;
}

std::vector<const DialogTemplate*> DialogTemplatesOf(HINSTANCE module) {
  std::vector<const DialogTemplate*> found;
  for (const auto& [key, dialogTemplate] : Templates())
    if (key.first == module) found.push_back(dialogTemplate);
  for (const auto& [key, dialogTemplate] : NamedTemplates())
    if (key.first == module) found.push_back(dialogTemplate);
  return found;
}

const DialogTemplate* FindDialogTemplateByName(HINSTANCE module, const char* name) {
  if (!name) return nullptr;
  auto it = NamedTemplates().find({module, NameKey(name)});
  return it == NamedTemplates().end() ? nullptr : it->second;
}

CDialogTemplateRegistration::CDialogTemplateRegistration(const char* moduleName, const DialogTemplate& dialogTemplate)
    : module_(GetRegisteringModule(moduleName)), template_(&dialogTemplate) {
  AddDialogTemplate(module_, dialogTemplate);
}

CDialogTemplateRegistration::~CDialogTemplateRegistration() {
  if (template_->name) {
    auto named = NamedTemplates().find({module_, NameKey(template_->name)});
    // Another registration may have taken over the key, and its entry must stay.
    if (named != NamedTemplates().end() && named->second == template_) NamedTemplates().erase(named);
    return;
  }
  auto it = Templates().find({module_, template_->id});
  if (it != Templates().end() && it->second == template_) Templates().erase(it);
}

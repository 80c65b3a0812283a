#include "windows/company/amountunits.h"

namespace {

struct UnitName {
  const char* text;
  int unit;
};
constexpr UnitName kUnitNames[] = {{"KR", 0}, {"KKR", 1}, {"KSEK", 1}, {"MKR", 2}, {"SEK", 3}};
constexpr const char* kUnitTexts[] = {"kr", "kkr", "Mkr", "SEK"};

}  // namespace

std::vector<CString> DispositionUnitItems(const CUnitRules& rules) {
  std::vector<CString> items{"kr", "SEK", "kkr"};
  if (!rules.k2WithoutElectronicFiling) items.emplace_back("Mkr");
  return items;
}

std::vector<CString> ReportUnitItems(const CUnitRules& rules) {
  if (rules.electronicK2) return {CString("SEK")};
  return DispositionUnitItems(rules);
}

CString UnitText(int unit) { return unit >= 0 && unit <= 3 ? kUnitTexts[unit] : "kr"; }

CString ReportUnitText(int unit, const CUnitRules& rules) {
  if (unit == 0 && rules.electronicK2) return "SEK";
  return UnitText(unit);
}

int UnitOfText(const char* text) {
  const CString typed(text ? text : "");
  for (const UnitName& name : kUnitNames)
    if (typed.CompareNoCase(name.text) == 0) return name.unit;
  return -1;
}

// The thousands unit is named "KSEK" in the warning whichever spelling was read.
CString ElectronicFilingUnitRefusal(const char* text) {
  const int unit = UnitOfText(text);
  if (unit < 0 || unit == 3) return CString();
  const char* shown = unit == 0 ? "kr" : unit == 1 ? "KSEK" : "Mkr";
  CString warning;
  warning.Format("Enheten %s kan inte väljas när elektronisk inlämning används,\nSEK väljs in istället.", shown);
  return warning;
}

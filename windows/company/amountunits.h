#pragma once
// The amount units of the annual report (closing's amountUnit and amountUnit2: 0 "kr", 1 "kkr", 2 "Mkr", 3 "SEK")
// as the two unit lists of the company page offer and read them. Electronic filing under K2 takes SEK only; a K2
// closing without electronic filing offers no millions.

#include <vector>

#include "platform/base/cstring.h"

// The closing's filing situation that decides the choices.
struct CUnitRules {
  bool electronicK2 = false;
  bool k2WithoutElectronicFiling = false;
};

// The items of the report's unit list: "SEK" alone with electronic K2 filing; else "kr", "SEK", "kkr" and, unless
// K2 without electronic filing, "Mkr". The disposition list offers the latter set.
std::vector<CString> ReportUnitItems(const CUnitRules& rules);
std::vector<CString> DispositionUnitItems(const CUnitRules& rules);
// The item shown for a stored unit: 0 "SEK" with electronic K2 filing, else "kr"; 1 "kkr"; 2 "Mkr"; 3 "SEK";
// any other "kr".
CString ReportUnitText(int unit, const CUnitRules& rules);
CString UnitText(int unit);
// The unit of a list text, without regard to case: "KR" 0, "KKR" or "KSEK" 1, "MKR" 2, "SEK" 3; -1 for any other.
int UnitOfText(const char* text);
// The warning for a unit read while filing electronically under K2, which allows SEK only; empty for SEK and for
// texts that are no unit.
CString ElectronicFilingUnitRefusal(const char* text);

#include "framework/print/printmargins.h"

#include <cstdio>

#include "framework/controls/appsupport.h"

const RECT* DefaultPrintMargins::portrait = nullptr;
const RECT* DefaultPrintMargins::landscape = nullptr;

namespace {

constexpr const char* kMarginsKey = "Margins";
constexpr const char* kMarginsDefault = "30,25,20,25";

RECT& Loaded() {
  static RECT margins;
  return margins;
}

}  // namespace

RECT ParsePrintMargins(const char* text) {
  int left = 0, top = 0, right = 0, bottom = 0;
  if (!text || std::sscanf(text, "%d,%d,%d,%d", &left, &top, &right, &bottom) != 4) return RECT{30, 25, 20, 25};
  return RECT{left, top, right, bottom};
}

void SetDefaultPrintMargins(const char* text) {
  Loaded() = ParsePrintMargins(text);
  DefaultPrintMargins::portrait = &Loaded();
  DefaultPrintMargins::landscape = &Loaded();
}

void LoadDefaultPrintMargins(CAppSupport* app) {
  if (!app) {
    SetDefaultPrintMargins(kMarginsDefault);
    return;
  }
  const CString text = app->GetSettingString(app->GetProfileSection(), kMarginsKey, kMarginsDefault);
  SetDefaultPrintMargins(text);
}

void ClearDefaultPrintMargins() {
  DefaultPrintMargins::portrait = nullptr;
  DefaultPrintMargins::landscape = nullptr;
}

#include "closing/forms/kit/constanthandler.h"

#include <algorithm>

#include "closing/document/data/basebokfdata.h"
#include "closing/settings/settings.h"
#include "closing/settings/wholefile.h"
#include "framework/services/versioninfo.h"


void CConstantHandler::Load() {
  const int programYear = GetProgramYear();
  const CString path = GetRateFilePath();
  if (path.IsEmpty()) return;
  Clear();
  CString bytes;
  if (!ReadFileBytes(path, bytes)) return;
  table_ = ParseRateFile(bytes.view(), programYear);
}

void CConstantHandler::LoadWhenEmpty() {
  if (!IsLoaded()) Load();
}

double CConstantHandler::GetValue(int key, int year) {
  LoadWhenEmpty();
  for (const CRateEntry& entry : table_.entries)
    if (entry.key == key && entry.year == year) return entry.value;
  return 0;
}

int CConstantHandler::GetMinYear() {
  LoadWhenEmpty();
  if (table_.entries.empty()) return 0;
  return std::min_element(table_.entries.begin(), table_.entries.end(),
                          [](const CRateEntry& a, const CRateEntry& b) { return a.year < b.year; })
      ->year;
}

int CConstantHandler::GetMaxYear() {
  LoadWhenEmpty();
  if (table_.entries.empty()) return 0;
  return std::max_element(table_.entries.begin(), table_.entries.end(),
                          [](const CRateEntry& a, const CRateEntry& b) { return a.year < b.year; })
      ->year;
}

CString CConstantHandler::GetText(int index) const {
  if (index < 0 || index >= GetTextCount()) return CString();
  return CString(table_.texts[size_t(index)]);
}

CString CConstantHandler::GetRateFilePath() const {
  if (useSettingsFolder) return GetProcentSatsPath(kRateFileName, false);
  const CBaseBokfData* closing = GetClosingData();
  return closing ? closing->GetBinFolder() + kRateFileName : CString();
}

int CConstantHandler::GetProgramYear() const {
  return ProgramYearOfVersion(GetOwnVersionString("FileVersion").str());
}

CConstantHandler& GetConstantHandler() {
  static CConstantHandler handler;
  return handler;
}

#pragma once
// The upgrade of an older closing's annual report, whose table columns named their year only by a placeholder in
// the heading: the first visitor turns placeholders into year types, carrying them to a continuation table under
// the same heading; the second gives the columns of known tables, found by their alternative's name, their year
// types.

#include <cstdint>
#include <map>
#include <string>

#include "closing/report/model/repvisitor.h"
#include "platform/base/cstring.h"

// "#AKTÅR#", "#AKTÅRRR#", "#AKTÅRBR#" and "#FGÅR#", "#FGÅRRR#", "#FGÅRBR#", the whole heading in any case.
bool IsCurrentYearPlaceholder(const CString& heading);
bool IsPreviousYearPlaceholder(const CString& heading);

// What a closing file of the version needs: placeholders below version 55, known tables below version 57. The
// loader calls it once the report of such a file is loaded.
void UpgradeReportYearColumns(IReportCtrl* ctrl, int32_t fileVersion);

class CRepVisitorUpdateVersionAktAR2AR : public CRepVisitorAllData {
 public:
  void VisitRub(CReportRub& rub) override;
  void VisitTabell(CRepTabell& table) override;

 private:
  int currentColumn_ = -1;
  int previousColumn_ = -1;
  int columnCount_ = -1;
};

class CRepVisitorUpdateVersionAktAR2ARSPECIAL : public CRepVisitorAllData {
 public:
  CRepVisitorUpdateVersionAktAR2ARSPECIAL();
  void VisitAlt(CReportAlt& alt) override;
  void VisitTabell(CRepTabell& table) override;

 private:
  std::map<std::string, CString> knownTables_;  // alternative name to tab-separated year types, column 0 first
  const CString* currentList_ = nullptr;
};

#include "closing/report/data/yearcolumnupgrade.h"

#include <vector>

#include "closing/document/data/splittext.h"
#include "closing/report/model/reportalt.h"
#include "closing/report/model/reporttable.h"

namespace {

constexpr const char* kCurrentYearType = "Aktuellt";
constexpr const char* kPreviousYearType = "Föregående";

bool IsOneOfPlaceholders(const CString& heading, std::initializer_list<const char*> placeholders) {
  for (const char* placeholder : placeholders)
    if (heading.CompareNoCase(placeholder) == 0) return true;
  return false;
}

// The known tables' columns; column 0 holds the row texts and keeps its own year type.
constexpr struct {
  const char* alternative;
  const char* columns;
} kKnownYearTables[] = {
    {"Ekonomisk översikt", "\tAktuellt\tFöregående\tFFöregående\tFFFöregående\tFFFFöregående"},
    {"Medelantalet anställda, tabell", "\tAktuellt\tAktuellt\tFöregående\tFöregående"},
    {"Medelantalet anställda, nystartat bolag", "\tAktuellt\tFöregående"},
    {"Justering för poster som inte ingår i kassaflödet mm", "\tAktuellt\tFöregående"},
    {"Transaktioner som inte medför betalning", "\tAktuellt\tFöregående"},
    {"Kassaflöden i löpande verksamhet per rörelsegren", "\tAktuellt\tFöregående"},
    {"Förvärv av dotterföretag och andra affärsenheter", "\tAktuellt\tFöregående"},
    {"Avyttring av dotterföretag och andra affärsenheter", "\tAktuellt\tFöregående"},
    {"Operativt kassaflöde", "\tAktuellt\tFöregående"},
    {"Nettolåneskuldens förändring", "\tAktuellt\tFöregående"},
    {"Likvida medel", "\tAktuellt\tFöregående"},
    {"Noterade andelar", "\tAktuellt\tAktuellt"},
    {"Kortfristiga placeringar", "\tAktuellt\tAktuellt"},
    {"Övriga ställda panter och säkerheter", "\tAktuellt\tFöregående"},
    {"Övriga ställda panter och säkerheter, inga", "\tAktuellt\tFöregående"},
    {"Ansvarsförbindelser, med koncern- o intresseföretag", "\tAktuellt\tFöregående"},
    {"Ansvarsförbindelser, utan koncern- o intresseföretag", "\tAktuellt\tFöregående"},
    {"Ansvarsförbindelser, inga", "\tAktuellt\tFöregående"},
    {"Ansvarsförbindelser enl SRF", "\tAktuellt\tFöregående"},
};

}  // namespace

bool IsCurrentYearPlaceholder(const CString& heading) {
  return IsOneOfPlaceholders(heading, {"#AKTÅR#", "#AKTÅRRR#", "#AKTÅRBR#"});
}

bool IsPreviousYearPlaceholder(const CString& heading) {
  return IsOneOfPlaceholders(heading, {"#FGÅR#", "#FGÅRRR#", "#FGÅRBR#"});
}

void UpgradeReportYearColumns(IReportCtrl* ctrl, int32_t fileVersion) {
  if (fileVersion < 55) CRepVisitorUpdateVersionAktAR2AR().VisitCtrl(ctrl);
  if (fileVersion < 57) CRepVisitorUpdateVersionAktAR2ARSPECIAL().VisitCtrl(ctrl);
}

// A remembered year column carries over between the tables of one heading only.
void CRepVisitorUpdateVersionAktAR2AR::VisitRub(CReportRub& rub) {
  CRepVisitorAllData::VisitRub(rub);
  currentColumn_ = previousColumn_ = columnCount_ = -1;
}

void CRepVisitorUpdateVersionAktAR2AR::VisitTabell(CRepTabell& table) {
  const int count = table.GetKolCount();
  if ((currentColumn_ >= 0 || previousColumn_ >= 0) && count == columnCount_) {
    bool headingsEmpty = true;
    for (int i = 0; i < count; ++i) headingsEmpty = headingsEmpty && table.GetKolHeading(i).IsEmpty();
    if (headingsEmpty) {
      if (currentColumn_ >= 0) table.SetKolYearType(currentColumn_, kCurrentYearType);
      if (previousColumn_ >= 0) table.SetKolYearType(previousColumn_, kPreviousYearType);
    }
  }
  for (int i = 0; i < count; ++i) {
    const CString heading = table.GetKolHeading(i);
    if (IsCurrentYearPlaceholder(heading)) {
      table.SetKolYearType(i, kCurrentYearType);
      currentColumn_ = i;
      columnCount_ = count;
    } else if (IsPreviousYearPlaceholder(heading)) {
      table.SetKolYearType(i, kPreviousYearType);
      previousColumn_ = i;
      columnCount_ = count;
    }
  }
}

CRepVisitorUpdateVersionAktAR2ARSPECIAL::CRepVisitorUpdateVersionAktAR2ARSPECIAL() {
  for (const auto& known : kKnownYearTables) knownTables_[known.alternative] = known.columns;
}

void CRepVisitorUpdateVersionAktAR2ARSPECIAL::VisitAlt(CReportAlt& alt) {
  const auto found = knownTables_.find(alt.GetName(false).str());
  if (found == knownTables_.end()) return;
  currentList_ = &found->second;
  CRepVisitorAllData::VisitAlt(alt);
  currentList_ = nullptr;
}

void CRepVisitorUpdateVersionAktAR2ARSPECIAL::VisitTabell(CRepTabell& table) {
  if (!currentList_) return;
  const std::vector<CString> yearTypes = SplitAtSeparator(*currentList_, '\t');
  if (int(yearTypes.size()) != table.GetKolCount()) return;
  for (int i = 0; i < table.GetKolCount(); ++i)
    if (!yearTypes[size_t(i)].IsEmpty()) table.SetKolYearType(i, yearTypes[size_t(i)]);
}

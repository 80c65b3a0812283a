#include "windows/company/reportfields.h"

#include <cstdlib>

#include "closing/report/model/repcheckfield.h"
#include "platform/base/hook.h"

namespace {

using ReportfieldsInstalled = CHook<IReportCompanyFields*, struct ReportfieldsInstalledTag>;

struct FieldOfRecord {
  const char* name;
  CDString CNVAppData::*member;
};

// The record's fields in the order the report takes them; the sums of employees stand between the votes and the
// counts of women.
constexpr FieldOfRecord kLeadingFields[] = {
    {"Adress", &CNVAppData::address},           {"Ort", &CNVAppData::city},
    {"Postnummer", &CNVAppData::postalCode},     {"Telefon", &CNVAppData::phone},
    {"Telefax", &CNVAppData::fax},               {"E-post", &CNVAppData::email},
    {"Besöksadr", &CNVAppData::visitingAddress}, {"Kontaktperson", &CNVAppData::contact},
    {"Antal A-aktier", &CNVAppData::sharesA},    {"Antal B-aktier", &CNVAppData::sharesB},
    {"Nom värde A", &CNVAppData::nominalA},      {"Nom värde B", &CNVAppData::nominalB},
    {"Röstantal A", &CNVAppData::votesA},        {"Röstantal B", &CNVAppData::votesB},
};
constexpr FieldOfRecord kTrailingFields[] = {
    {"Antal kvinnor", &CNVAppData::womenNow}, {"Antal kvinnor fg år", &CNVAppData::womenPrev},
    {"Antal män", &CNVAppData::menNow},       {"Antal män fg år", &CNVAppData::menPrev},
    {"Styrelsens säte", &CNVAppData::boardSeat},
};
constexpr const char* kEmployeeSumNames[] = {"Antal anst", "Antal anst fg år"};

}  // namespace

IReportCompanyFields* SetReportCompanyFields(IReportCompanyFields* fields) {
  return ReportfieldsInstalled::Set(fields);
}

IReportCompanyFields* GetReportCompanyFields() { return ReportfieldsInstalled::Get(); }

void InvalidateReportField(const char* name) {
  InvalidateReportFieldInReport(name);
  if (IReportCompanyFields* fields = ReportfieldsInstalled::Get()) fields->InvalidateField(name);
}

void SetReportField(const char* name, const char* value) {
  IReportCompanyFields* fields = ReportfieldsInstalled::Get();
  if (!fields) return;
  if (fields->HasField(name))
    fields->SetFieldValue(name, value);
  else
    fields->AddField(name, value);
}

bool IsFixedCompanyFieldName(const char* name) {
  const CString text(name);
  for (const FieldOfRecord& field : kLeadingFields)
    if (text.CompareNoCase(field.name) == 0) return true;
  for (const FieldOfRecord& field : kTrailingFields)
    if (text.CompareNoCase(field.name) == 0) return true;
  for (const char* sum : kEmployeeSumNames)
    if (text.CompareNoCase(sum) == 0) return true;
  return false;
}

CString WholeNumberSumText(const char* a, const char* b) {
  CString text;
  text.Format("%ld", std::strtol(a ? a : "", nullptr, 10) + std::strtol(b ? b : "", nullptr, 10));
  return text;
}

void PushCompanyFieldsToReport(const CNVAppData& company) {
  for (const FieldOfRecord& field : kLeadingFields) SetReportField(field.name, company.*field.member);
  SetReportField(kEmployeeSumNames[0], WholeNumberSumText(company.womenNow, company.menNow));
  SetReportField(kEmployeeSumNames[1], WholeNumberSumText(company.womenPrev, company.menPrev));
  for (const FieldOfRecord& field : kTrailingFields) SetReportField(field.name, company.*field.member);
  for (const CUserValue& pair : company.freeFields) SetReportField(pair.name, pair.value);
}

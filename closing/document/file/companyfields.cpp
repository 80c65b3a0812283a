// The company fields of the closing document: a fixed table of labelled fields of the company record, two
// read-only sums of employees, then the record's free fields.

#include "closing/document/file/bokfdata.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "framework/values/intvalue.h"

#include <iterator>

namespace {

struct CompanyField {
  const char* label;
  CDString CNVAppData::*field;  // null: a read-only sum
};

constexpr CompanyField kCompanyFields[] = {
    {"Adress", &CNVAppData::address},
    {"Ort", &CNVAppData::city},
    {"Postnummer", &CNVAppData::postalCode},
    {"Telefon", &CNVAppData::phone},
    {"Telefax", &CNVAppData::fax},
    {"E-post", &CNVAppData::email},
    {"Besöksadr", &CNVAppData::visitingAddress},
    {"Kontaktperson", &CNVAppData::contact},
    {"Antal A-aktier", &CNVAppData::sharesA},
    {"Antal B-aktier", &CNVAppData::sharesB},
    {"Nom värde A", &CNVAppData::nominalA},
    {"Nom värde B", &CNVAppData::nominalB},
    {"Röstantal A", &CNVAppData::votesA},
    {"Röstantal B", &CNVAppData::votesB},
    {"Antal anst", nullptr},
    {"Antal anst fg år", nullptr},
    {"Antal kvinnor", &CNVAppData::womenNow},
    {"Antal kvinnor fg år", &CNVAppData::womenPrev},
    {"Antal män", &CNVAppData::menNow},
    {"Antal män fg år", &CNVAppData::menPrev},
    {"Styrelsens säte", &CNVAppData::boardSeat},
};
constexpr int kFixedFieldCount = int(std::size(kCompanyFields));
constexpr int kEmployeesNow = 14;
constexpr int kEmployeesPrev = 15;

// A count of employees as an integer; a text that is not one counts 0.
int CountOf(const CDString& text) {
  CInt value;
  return value.SetText(text) && value.HasValue() ? int(value) : 0;
}

CString EmployeeSum(const CNVAppData& record, int index) {
  const bool now = index == kEmployeesNow;
  const int sum = CountOf(now ? record.womenNow : record.womenPrev) + CountOf(now ? record.menNow : record.menPrev);
  return CInt(sum).GetText();
}

}  // namespace

bool CBokfData::GetCompanyField(int index, CString& name, CString& value, bool fromStartParameters) {
  name.Empty();
  value.Empty();
  const CNVAppData& record = fromStartParameters ? GetStartParameterData() : GetCurrentCompanyData();
  if (index < 0) return false;
  if (index < kFixedFieldCount) {
    const CompanyField& field = kCompanyFields[index];
    name = field.label;
    value = field.field ? (record.*field.field).GetString() : EmployeeSum(record, index);
    return true;
  }
  const size_t free = size_t(index - kFixedFieldCount);
  if (free >= record.freeFields.size()) return false;
  name = record.freeFields[free].name;
  value = record.freeFields[free].value;
  return true;
}

int CBokfData::FindField(const char* name) {
  for (int index = 0; index < kFixedFieldCount; ++index) {
    if (kCompanyFields[index].field && IsSameFieldName(name, kCompanyFields[index].label)) return index;
  }
  return -1;
}

void CBokfData::SetField(int index, const char* value) {
  if (index < 0 || index >= kFixedFieldCount || !kCompanyFields[index].field) return;
  GetCurrentCompanyData().*kCompanyFields[index].field = value;
}

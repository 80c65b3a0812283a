// The customer, project and code-table operations of CVendroAPI. Each opens its table, works, closes, and catches
// the connection exception, reporting it unless the user has been told already.

#include "framework/files/optionalvalue.h"
#include "framework/files/pricelookup.h"
#include "framework/files/vendroapi.h"
#include "framework/files/vendrorecords.h"
#include "framework/values/intvalue.h"

namespace {

constexpr int kCustomerNumber = 0;
constexpr int kCustomerName = 1;
constexpr int kCustomerOrgNumber = 12;
constexpr int kCustomerNumberValue = 30;
constexpr int kCustomerSignature = 38;
constexpr int kCustomerSortKey = 29;
constexpr int kProjectNumber = 0;
constexpr int kProjectName = 1;
constexpr int kProjectCustomer = 6;
constexpr int kProjectResponsible = 4;
constexpr int kProjectSortOrder = 23;
constexpr int kTable6SortOrder = 16;
constexpr int kTable6 = 6;
// The price lookup: the customer's price list, discount and a further value; the article's price rows, found by
// price list and article number, with the gross price and the calculation cost (another field in variant 3).
constexpr int kCustomerPriceList = 40;
constexpr int kCustomerDiscount = 14;
constexpr int kCustomerPriceExtra = 41;
constexpr int kArticleNumber = 0;
constexpr int kArticlePriceList = 7;
constexpr int kArticleGross = 4;
constexpr int kArticleCost = 5;
constexpr int kArticleCostVariant3 = 6;
constexpr int kArticleExtra = 8;

// When a customer text is written.
enum class When { kSet, kNotEmpty, kValid, kNotVariant3, kNotVariant2Or3 };

struct CustomerText {
  int field;
  COptionalString CVendroCustomer::*holder;
  When when = When::kSet;
  COptionalBool CVendroCustomer::*valid = nullptr;
};

constexpr CustomerText kCustomerTexts[] = {
    {0, &CVendroCustomer::number},
    {1, &CVendroCustomer::name},
    {2, &CVendroCustomer::postalAddress},
    {3, &CVendroCustomer::postalAddress2},
    {4, &CVendroCustomer::visitingAddress},
    {5, &CVendroCustomer::field5},
    {6, &CVendroCustomer::town},
    {8, &CVendroCustomer::telephone},
    {9, &CVendroCustomer::telephone2},
    {15, &CVendroCustomer::email},
    {10, &CVendroCustomer::fax},
    {11, &CVendroCustomer::reference},
    {17, &CVendroCustomer::field17},
    {18, &CVendroCustomer::deliveryAddress},
    {19, &CVendroCustomer::deliveryAddress2},
    {20, &CVendroCustomer::field20},
    {21, &CVendroCustomer::deliveryTown},
    {23, &CVendroCustomer::deliveryVisitingAddress},
    {25, &CVendroCustomer::field25},
    {26, &CVendroCustomer::field26},
    {27, &CVendroCustomer::field27},
    {28, &CVendroCustomer::vatNumber},
    {16, &CVendroCustomer::field16, When::kNotEmpty},
    {24, &CVendroCustomer::field24, When::kNotEmpty},
    {31, &CVendroCustomer::bankgiro, When::kValid, &CVendroCustomer::bankgiroValid},
    {32, &CVendroCustomer::plusgiro, When::kValid, &CVendroCustomer::plusgiroValid},
    {36, &CVendroCustomer::categoryCode},
    {7, &CVendroCustomer::country},
    {22, &CVendroCustomer::deliveryCountry},
    {12, &CVendroCustomer::orgNumber, When::kValid, &CVendroCustomer::orgNumberValid},
    {33, &CVendroCustomer::field33, When::kNotVariant2Or3},
    {29, &CVendroCustomer::sortKey, When::kNotVariant3},
    {34, &CVendroCustomer::field34, When::kNotVariant3},
};

const COptionalString* CustomerTextOfField(const CVendroCustomer& customer, int field) {
  for (const CustomerText& text : kCustomerTexts) {
    if (text.field == field) return &(customer.*text.holder);
  }
  return nullptr;
}

struct ProjectText {
  int field;
  COptionalString CVendroProject::*holder;
};

constexpr ProjectText kProjectTexts[] = {
    {0, &CVendroProject::number},    {1, &CVendroProject::name},     {4, &CVendroProject::responsible},
    {5, &CVendroProject::field5},    {6, &CVendroProject::customer}, {7, &CVendroProject::customerOrderNumber},
    {10, &CVendroProject::contactPerson},
};

COptionalString* ProjectTextOfField(CVendroProject& project, int field) {
  for (const ProjectText& text : kProjectTexts) {
    if (text.field == field) return &(project.*text.holder);
  }
  return nullptr;
}

// The customer texts a read fills, with the field each comes from.
constexpr CustomerText kCustomerTextsRead[] = {
    {1, &CVendroCustomer::name},          {38, &CVendroCustomer::signature, When::kNotVariant3},
    {7, &CVendroCustomer::country},       {22, &CVendroCustomer::deliveryCountry},
    {36, &CVendroCustomer::categoryCode}, {31, &CVendroCustomer::bankgiro},
    {32, &CVendroCustomer::plusgiro},     {12, &CVendroCustomer::orgNumber},
};

bool IsEmptyOrBlank(const CString& text) { return text.IsEmpty() || text == " "; }

// A failed store names its cause by outcome; each cause clears one flag of the result.
struct OutcomeFlag {
  int outcome;
  int flag;
};
constexpr OutcomeFlag kCustomerStoreFlags[] = {
    {2, CCustomerUpdateResult::kCountryKnown},     {5, CCustomerUpdateResult::kDeliveryCountryKnown},
    {7, CCustomerUpdateResult::kCategoryKnown},    {4, CCustomerUpdateResult::kSalespersonKnown},
    {1, CCustomerUpdateResult::kRecordNotOpen},
};
constexpr OutcomeFlag kProjectStoreFlags[] = {
    {1, CProjectUpdateResult::kRecordNotOpen},
    {8, CProjectUpdateResult::kNotFinished},
};

template <size_t N, size_t F>
void ClearFlagOfOutcome(const OutcomeFlag (&table)[N], int outcome, int otherFlag, std::array<uint8_t, F>& flags) {
  for (const OutcomeFlag& entry : table) {
    if (entry.outcome == outcome) {
      flags[size_t(entry.flag)] = 0;
      return;
    }
  }
  flags[size_t(otherFlag)] = 0;
}

}  // namespace

bool CVendroAPI::CodeExists(int tableIndex, int index, const CString& text, int flagIndex) {
  bool exists = false;
  try {
    Open(tableIndex, true);
    const int field = MapFieldIndex(index);
    int32_t length = 0;
    Keep(ulk_.getLength(codeTableData_, field, &length));
    CheckError();
    Keep(ulk_.setStr(codeTableData_, field, text));
    CheckError();
    Keep(ulk_.find(codeTableData_));
    if (lastResult_.word[0] == 0) {
      CString found = ReadFieldText(codeTableData_, field);
      if (CheckError()) {
        CString wanted = text;
        found.MakeUpper();
        wanted.MakeUpper();
        exists = found == wanted;
        if (exists && flagIndex != -1) {
          int32_t flag = 0;
          Keep(ulk_.getBool(codeTableData_, flagIndex, &flag));
          exists = CheckError() && flag != 0;
        }
      }
    }
  } catch (const CVendroAPIConnectionException& exception) {
    ReportConnectionException(exception);
  }
  Close();
  if (codeTableData_ && ulk_.deleteStruct) {
    Keep(ulk_.deleteStruct(codeTableData_));
    codeTableData_ = nullptr;
    CheckError();
  }
  return exists;
}

bool CVendroAPI::IsValidCodeOfTable4(const CString& text) {
  return IsEmptyOrBlank(text) || CodeExists(4, 35, text, -1);
}

bool CVendroAPI::IsValidCodeOfTable3(const CString& text) {
  return IsEmptyOrBlank(text) || CodeExists(3, 39, text, 2);
}

CVendroCustomer CVendroAPI::ReadCustomer(const CString& number) {
  CVendroCustomer customer;
  try {
    Open(kVendroTableCustomers, true);
    if (FindText(kCustomerNumber, number)) {
      const bool variant3 = IsVariant3();
      for (const CustomerText& text : kCustomerTextsRead) {
        if (text.when == When::kNotVariant3 && variant3) continue;
        GetString(text.field, customer.*text.holder);
      }
      customer.bankgiroValid.Set(1);
      customer.plusgiroValid.Set(1);
      customer.orgNumberValid.Set(1);
      if (!customerFlag42_.IsSet()) {
        GetBool(42, customerFlag42_);
        bool flag = false;
        customerFlag44_ = GetBool(44, flag) ? int32_t(flag) : -1;
        customerFlag43_ = GetBool(43, flag) ? int32_t(flag) : -1;
      }
    }
  } catch (const CVendroAPIConnectionException& exception) {
    ReportConnectionException(exception);
  }
  Close();
  return customer;
}

void CVendroAPI::DeleteRecord(int tableIndex, const CString& number, const CString& name) {
  ClearResult();
  try {
    Open(tableIndex, true);
    if (FindText(0, number) && FieldEqualsText(MapFieldIndex(1), name)) DeleteByKey(0, number);
  } catch (const CVendroAPIConnectionException& exception) {
    ReportConnectionException(exception);
  }
  Close();
}

void CVendroAPI::DeleteCustomer(const CString& number, const CString& name) {
  DeleteRecord(kVendroTableCustomers, number, name);
}

void CVendroAPI::DeleteProject(const CString& number, const CString& name) {
  DeleteRecord(kVendroTableProjects, number, name);
}

bool CVendroAPI::CustomerExists(const CString& number, const CString& name) {
  bool exists = false;
  try {
    Open(kVendroTableCustomers, true);
    exists = FindText(kCustomerNumber, number) && FindText(kCustomerName, name);
  } catch (const CVendroAPIConnectionException& exception) {
    ReportConnectionException(exception);
  }
  Close();
  return exists;
}

bool CVendroAPI::CheckCustomerFieldLengths(const CVendroCustomer& customer, CCustomerFieldOverflow& overflow) {
  try {
    Open(kVendroTableCustomers, true);
    const bool variant3 = IsVariant3();
    for (size_t slot = 0; slot < overflow.slots.size(); ++slot) {
      const int field = CCustomerFieldOverflow::kFields[slot];
      overflow.slots[slot] = -1;
      if (field == kCustomerSortKey && variant3) continue;
      const COptionalString* value = CustomerTextOfField(customer, field);
      int maximum = 0;
      if (value && GetLength(field, maximum) && maximum < value->GetValue().GetLength()) {
        overflow.slots[slot] = maximum;
      }
    }
  } catch (const CVendroAPIConnectionException& exception) {
    ReportConnectionException(exception);
  }
  Close();
  return overflow.IsEmpty();
}

bool CVendroAPI::CheckProjectFieldLengths(CVendroProject& project, CProjectFieldOverflow& overflow) {
  try {
    Open(kVendroTableProjects, true);
    for (size_t slot = 0; slot < overflow.slots.size(); ++slot) {
      const int field = CProjectFieldOverflow::kFields[slot];
      overflow.slots[slot] = -1;
      COptionalString* value = ProjectTextOfField(project, field);
      int maximum = 0;
      if (!value || !GetLength(field, maximum) || maximum >= value->GetValue().GetLength()) continue;
      if (field == kProjectResponsible) {
        value->Set(value->GetValue().Left(maximum));  // cut to fit rather than refused
      } else {
        overflow.slots[slot] = maximum;
      }
    }
  } catch (const CVendroAPIConnectionException& exception) {
    ReportConnectionException(exception);
  }
  Close();
  return overflow.IsEmpty();
}

bool CVendroAPI::PrepareCustomerStore(const CVendroCustomer& customer, bool overwrite) {
  if (!FindText(kCustomerNumber, customer.number.GetValue())) {
    PrepareNew();
    return true;
  }
  const bool same = FieldEqualsText(MapFieldIndex(kCustomerName), customer.name.GetValue()) &&
                    FieldEqualsText(MapFieldIndex(kCustomerOrgNumber), customer.orgNumber.GetValue());
  if (!same && !overwrite) return false;
  PrepareUpdate();
  return true;
}

CCustomerUpdateResult CVendroAPI::WriteCustomerFields(const CVendroCustomer& customer) {
  CCustomerUpdateResult result;
  const int variant = GetVariant();
  for (const CustomerText& text : kCustomerTexts) {
    const COptionalString& holder = customer.*text.holder;
    if (!holder.IsSet()) continue;
    if (text.when == When::kNotEmpty && holder.GetValue().IsEmpty()) continue;
    if (text.when == When::kNotVariant3 && variant == 3) continue;
    if (text.when == When::kNotVariant2Or3 && (variant == 2 || variant == 3)) continue;
    if (text.when == When::kValid) {
      const COptionalBool& valid = customer.*text.valid;
      if (!valid.IsSet() || !valid.GetValue()) continue;
    }
    SetString(text.field, holder.GetValue());
  }
  if (customer.field30.IsSet()) SetDouble(kCustomerNumberValue, customer.field30.GetValue());
  if (customer.signature.IsSet() && variant != 3) {
    int maximum = 0;
    if (GetLength(kCustomerSignature, maximum) && customer.signature.GetValue().GetLength() > maximum) {
      result.flags[CCustomerUpdateResult::kSignatureFits] = 0;
    } else {
      SetString(kCustomerSignature, customer.signature.GetValue());
    }
  }
  const struct {
    const COptionalBool CVendroCustomer::*valid;
    int flag;
  } validity[] = {
      {&CVendroCustomer::bankgiroValid, CCustomerUpdateResult::kBankgiroValid},
      {&CVendroCustomer::plusgiroValid, CCustomerUpdateResult::kPlusgiroValid},
      {&CVendroCustomer::orgNumberValid, CCustomerUpdateResult::kOrgNumberValid},
  };
  for (const auto& v : validity) {
    const COptionalBool& valid = customer.*v.valid;
    if (valid.IsSet() && !valid.GetValue()) result.flags[size_t(v.flag)] = 0;
  }
  if (customer.flag42.IsSet() && !SetBool(42, customer.flag42.GetValue())) {
    result.flags[CCustomerUpdateResult::kField42Written] = 0;
  }
  if (customer.flag43.IsSet()) SetBool(43, customer.flag43.GetValue());
  if (customer.flag44.IsSet()) SetBool(44, customer.flag44.GetValue());
  return result;
}

CCustomerUpdateResult CVendroAPI::TestCustomerUpdate(const CVendroCustomer& customer, bool overwrite) {
  CCustomerUpdateResult result;
  try {
    Open(kVendroTableCustomers, true);
    if (PrepareCustomerStore(customer, overwrite)) {
      SetReportErrors(false);
      result = WriteCustomerFields(customer);
      SetReportErrors(true);
    } else {
      result.flags[CCustomerUpdateResult::kSameCustomer] = 0;
    }
  } catch (const CVendroAPIConnectionException& exception) {
    ReportConnectionException(exception);
    result.flags[CCustomerUpdateResult::kStored] = 0;  // nothing could be tried
  }
  Close();
  return result;
}

CCustomerUpdateResult CVendroAPI::SaveCustomer(const CVendroCustomer& customer, bool overwrite, bool quiet) {
  CCustomerUpdateResult result;
  try {
    Open(kVendroTableCustomers, true);
    if (!PrepareCustomerStore(customer, overwrite)) {
      result.flags[CCustomerUpdateResult::kSameCustomer] = 0;
    } else {
      if (quiet) SetReportErrors(false);
      result = WriteCustomerFields(customer);
      if (quiet) SetReportErrors(true);
      CInt outcome(0);
      if (result.IsAllOK() && !Store(outcome)) {
        ClearFlagOfOutcome(kCustomerStoreFlags, outcome, CCustomerUpdateResult::kStored, result.flags);
      }
    }
  } catch (const CVendroAPIConnectionException& exception) {
    ReportConnectionException(exception);
    result.flags[CCustomerUpdateResult::kStored] = 0;  // a failed connection stored nothing
  }
  Close();
  return result;
}

bool CVendroAPI::PrepareProjectStore(const CVendroProject& project, bool overwrite) {
  if (!FindText(kProjectNumber, project.number.GetValue())) {
    PrepareNew();
    return true;
  }
  const bool same = project.name.GetValue().IsEmpty() ||
                    (FieldEqualsText(MapFieldIndex(kProjectName), project.name.GetValue()) &&
                     FieldEqualsText(MapFieldIndex(kProjectCustomer), project.customer.GetValue()));
  if (!same && !overwrite) return false;
  PrepareUpdate();
  return true;
}

void CVendroAPI::WriteProjectFields(const CVendroProject& project) {
  for (const ProjectText& text : kProjectTexts) {
    const COptionalString& holder = project.*text.holder;
    if (holder.IsSet()) SetString(text.field, holder.GetValue());
  }
  if (project.date2.IsSet()) SetDate(2, project.date2.GetValue());
  if (project.date3.IsSet()) SetDate(3, project.date3.GetValue());
  if (project.finished.IsSet()) SetBool(11, project.finished.GetValue());
}

CProjectUpdateResult CVendroAPI::SaveProject(const CVendroProject& project, bool overwrite) {
  CProjectUpdateResult result;
  try {
    Open(kVendroTableProjects, true);
    if (!PrepareProjectStore(project, overwrite)) {
      result.flags[CProjectUpdateResult::kSameProject] = 0;
    } else {
      WriteProjectFields(project);
      CInt outcome(0);
      if (!Store(outcome)) ClearFlagOfOutcome(kProjectStoreFlags, outcome, CProjectUpdateResult::kStored, result.flags);
    }
  } catch (const CVendroAPIConnectionException& exception) {
    ReportConnectionException(exception);
    result.flags[CProjectUpdateResult::kStored] = 0;  // a failed connection stored nothing
  }
  Close();
  return result;
}

void CVendroAPI::ReadProject(const CString& number, CVendroProject& project) {
  try {
    Open(kVendroTableProjects, true);
    SetSortOrder(kProjectSortOrder);
    if (FindText(kProjectNumber, number)) {
      GetString(0, project.number);
      GetString(1, project.name);
      GetDate(2, project.date2);
      GetDate(3, project.date3);
      for (const ProjectText& text : kProjectTexts) {
        if (text.field > kProjectName) GetString(text.field, project.*text.holder);
      }
      GetBool(11, project.finished);
    }
  } catch (const CVendroAPIConnectionException&) {
  }
  Close();
}

void CVendroAPI::ReadTable6Record(const CString& key, CVendroTable6Record& record) {
  try {
    Open(kTable6, true);
    SetSortOrder(kTable6SortOrder);
    if (FindText(0, key)) {
      GetString(0, record.text0);
      GetString(1, record.text1);
      GetBool(2, record.flag2);
      GetString(3, record.text3);
    }
  } catch (const CVendroAPIConnectionException&) {
  }
  Close();
}

namespace {

// The customer's price list, discount and further value into the row; the row's customer is listed as missing, or
// as having no price list, when that is so. False when the row cannot be priced.
bool ReadPriceCustomer(CVendroAPI& api, CPriceRow& row, CPriceLookupWarnings& warnings) {
  if (!api.FindText(kCustomerNumber, row.customerNumber)) {
    warnings.AddMissingCustomer(row.customerText);
    return false;
  }
  api.GetString(kCustomerPriceList, row.priceList);
  api.GetString(kCustomerPriceExtra, row.customerExtra);
  if (!api.GetNum2(kCustomerDiscount, row.discount)) row.discount.SetInvalid();
  CString list = row.priceList;
  if (!list.Trim().IsEmpty()) return true;
  warnings.AddCustomerWithoutPriceList(row.customerText);
  return false;
}

// The article's row in the customer's price list: its gross price less the discount, its cost and further value.
void ReadPriceArticle(CVendroAPI& api, CPriceRow& row, bool variant3, CPriceLookupWarnings& warnings) {
  double gross = 0;
  if (!api.FindText2(kArticlePriceList, row.priceList, kArticleNumber, row.articleNumber) ||
      !api.GetDouble(kArticleGross, gross)) {
    warnings.AddMissingArticle(row.articleNumber);
    return;
  }
  if (!api.GetNum2(variant3 ? kArticleCostVariant3 : kArticleCost, row.cost)) row.cost.SetNull();
  api.GetString(kArticleExtra, row.articleExtra);
  row.ComputeNetPrice(gross);
  row.notFound = 0;
}

}  // namespace

void CVendroAPI::LookupPrices(std::vector<CPriceRow>& rows, CPriceLookupWarnings& warnings) {
  std::vector<CPriceRow*> priced;
  try {
    Open(kVendroTableCustomers, true);
    for (CPriceRow& row : rows)
      if (ReadPriceCustomer(*this, row, warnings)) priced.push_back(&row);
    Close();
    if (priced.empty()) return;
    Open(kTable6, true);
    const bool variant3 = IsVariant3();
    for (CPriceRow* row : priced) ReadPriceArticle(*this, *row, variant3, warnings);
  } catch (CVendroAPIConnectionException& exception) {
    warnings.contact = 0;
    if (const CVendroAPIError* error = exception.GetError()) warnings.error = *error;
  }
  Close();
}

#include "closing/settings/nvappdata.h"

#include "closing/settings/startstate.h"
#include "framework/filesystem/paths.h"
#include "framework/text/strutil.h"
#include "framework/values/numtext.h"

namespace {

// The fields that the record's copy takes as they are, by their kind.
constexpr CDString CNVAppData::*kBoundTexts[] = {
    &CNVAppData::dataFolder,      &CNVAppData::norvangExe,      &CNVAppData::productName,
    &CNVAppData::baseFolder,      &CNVAppData::customerNumber,  &CNVAppData::fiscalYear,
    &CNVAppData::fiscalYearLong,  &CNVAppData::companyName,     &CNVAppData::address,
    &CNVAppData::postalAddress,   &CNVAppData::postalCode,      &CNVAppData::city,
    &CNVAppData::signature,       &CNVAppData::userName,        &CNVAppData::companyForm,
    &CNVAppData::contactNumber,   &CNVAppData::contact,         &CNVAppData::visitingAddress,
    &CNVAppData::phone,           &CNVAppData::fax,             &CNVAppData::email,
    &CNVAppData::category,        &CNVAppData::responsible,     &CNVAppData::sharesA,
    &CNVAppData::sharesB,         &CNVAppData::nominalA,        &CNVAppData::nominalB,
    &CNVAppData::votesA,          &CNVAppData::votesB,          &CNVAppData::womenNow,
    &CNVAppData::womenPrev,       &CNVAppData::menNow,          &CNVAppData::menPrev,
    &CNVAppData::boardSeat,       &CNVAppData::boardCount,      &CNVAppData::accountingExe,
    &CNVAppData::accountingFolder, &CNVAppData::accountingConnectInfo, &CNVAppData::companyNameCopy,
};
constexpr CString CNVAppData::*kPlainTexts[] = {
    &CNVAppData::norvangData, &CNVAppData::bureauVersion, &CNVAppData::comServer, &CNVAppData::comDatabaseInfo,
    &CNVAppData::userEmail,   &CNVAppData::bureauGuid,    &CNVAppData::kSwitch,   &CNVAppData::paramFilePath,
    &CNVAppData::paramFileText,
};

const char* const kCompanyForms[] = {
    "Aktiebolag, ekonomisk förening",
    "Ideell förening, stiftelse",
    "Handels-/kommanditbolag",
    "Enskild firma",
};

const char* const kAccountingPrograms[] = {"Vendro", "Mivox", "Pellor"};

CString ReplaceChar(const char* text, char from, char to) {
  CString result = text ? text : "";
  result.Replace(from, to);
  return result;
}

}  // namespace

CNVAppData::~CNVAppData() = default;

CNVAppData& CNVAppData::operator=(const CNVAppData& other) {
  if (this == &other) return *this;
  for (CDString CNVAppData::*field : kBoundTexts) this->*field = other.*field;
  for (CString CNVAppData::*field : kPlainTexts) this->*field = other.*field;
  orgNumber = other.orgNumber;
  customerType = other.customerType;
  isSqlDatabase = other.isSqlDatabase;
  for (int i = 0; i < 8; ++i) oldRoles[i] = other.oldRoles[i];
  board.CopyFrom(other.board);
  writeAccess = other.writeAccess;
  freeFields = other.freeFields;
  return *this;
}

bool SplitKSwitch(CString& text, CString& rest) {
  bool quoted = false;
  for (int i = 0; i + 1 < text.GetLength(); ++i) {
    const char ch = text[i];
    if (ch == '"') quoted = !quoted;
    const bool tokenStart = i == 0 || text[i - 1] == ' ';
    if (quoted || ch != '-' || !tokenStart) continue;
    if (text[i + 1] != 'k' && text[i + 1] != 'K') continue;
    rest = text.Mid(i);
    text = text.Left(i);
    text.TrimRight(' ');
    return true;
  }
  return false;
}

CString GetCompanyFormName(int type) {
  if (type >= kCustomerTypeLimited && type <= kCustomerTypeSoleTrader) return kCompanyForms[type - 1];
  return "Ingen företagsform vald";
}

CString GetCurrentCompanyFormName() { return GetCompanyFormName(GetCurrentCompanyData().customerType); }

CString GetCompanyFormNameOfText(const char* type) {
  CInt value;
  if (!type || !*type || !value.SetText(type) || !value.HasValue()) return CString();
  return GetCompanyFormName(value);
}

int GetStartAccountingProgram() {
  if (IsStandaloneStart()) return 0;
  CString folder = GetCurrentCompanyData().accountingFolder.GetString();
  RemoveBackslash(folder);
  const CString last = folder.Mid(folder.ReverseFind('\\') + 1);
  for (int kind = 1; kind <= 3; ++kind)
    if (last.CompareNoCase(kAccountingPrograms[kind - 1]) == 0) return kind;
  return 0;
}

CString GetStartAccountingProgramName(int kind) {
  if (IsStandaloneStart() || kind < 1 || kind > 3) return CString();
  return kAccountingPrograms[kind - 1];
}

CString ToProgramDecimal(const char* text) { return ReplaceChar(text, '.', GetDecimalSeparator()); }
CString ToFileDecimal(const char* text) { return ReplaceChar(text, GetDecimalSeparator(), '.'); }

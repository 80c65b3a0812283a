// The company section of the closing file: the company part of the start-parameter record, its board and its free
// fields, and the conversion of the single persons that older files kept outside the board list.

#include <memory>

#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "framework/files/cachefile.h"
#include "framework/values/textutil.h"

namespace {

// The file versions at which items of the section appeared or went.
constexpr int32_t kPostalCodeVersion = 82;
constexpr int32_t kBoardSeatVersion = 72;
constexpr int32_t kFirstOldRolesVersion = 43;
constexpr int32_t kLastOldRolesVersion = 113;
constexpr int32_t kBoardListVersion = 114;
constexpr int32_t kNameCopyVersion = 41;
constexpr int32_t kFreeFieldsVersion = 85;
constexpr int32_t kFirstConvertedVersion = 111;
// A free field is two texts, each at least its length and its zero byte.
constexpr UINT kLeastFreeFieldBytes = 2 * 3;

// Texts between the postal address and the shares, in file order.
constexpr CDString CNVAppData::*kMiddleTexts[] = {
    &CNVAppData::companyForm, &CNVAppData::contactNumber, &CNVAppData::contact, &CNVAppData::visitingAddress,
    &CNVAppData::phone,       &CNVAppData::fax,           &CNVAppData::email,   &CNVAppData::category,
    &CNVAppData::responsible, &CNVAppData::sharesA,       &CNVAppData::sharesB,
};
constexpr CDString CNVAppData::*kNominals[] = {&CNVAppData::nominalA, &CNVAppData::nominalB};
constexpr CDString CNVAppData::*kVotes[] = {&CNVAppData::votesA, &CNVAppData::votesB};
constexpr CDString CNVAppData::*kEmployees[] = {&CNVAppData::womenNow, &CNVAppData::womenPrev, &CNVAppData::menNow,
                                                &CNVAppData::menPrev};

// The version from which each old role text is stored (texts 1 to 8).
constexpr int32_t kOldRoleVersions[8] = {43, 43, 43, 43, 72, 73, 90, 90};

// What each old role text becomes: a board role, or the managing director's flag (role 0 with the flag).
struct OldRole {
  int text;  // 0-based
  int boardRole;
  bool managingDirector;
};
constexpr OldRole kOldRoles[] = {
    {0, kBoardRoleNone, true},
    {1, kBoardRoleChairman, false},
    {2, kBoardRoleAuthorisedAuditor, false},
    {3, kBoardRoleApprovedAuditor, false},
    {6, kBoardRoleEmployeeRepresentative, false},
    {7, kBoardRoleDeputyAuditor, false},
};

struct FreeFieldRole {
  const char* nameHolds;
  int boardRole;
};
constexpr FreeFieldRole kFreeFieldRoles[] = {
    {"Styrelseledamot", kBoardRoleMember},
    {"Styrelsesuppleant", kBoardRoleDeputy},
};

// A board record of a person's name: "first last" gives both, a single word the last name only.
std::unique_ptr<CStyrelseKontakt> MakePerson(const CString& text, int boardRole) {
  auto record = std::make_unique<CStyrelseKontakt>();
  const int blank = text.Find(' ');
  if (blank < 0) {
    record->lastName = text;
  } else {
    record->firstName = text.Left(blank);
    CString rest = text.Mid(blank + 1);
    rest.TrimLeft(' ');
    const int end = rest.Find(' ');
    record->lastName = end < 0 ? rest : rest.Left(end);
  }
  record->boardRole = boardRole;
  return record;
}

}  // namespace

bool CNVAppData::WriteCompany(CPWriteFile& file) const {
  file.WriteString(customerNumber.GetString());
  file.WriteString(orgNumber.GetText());
  for (const CDString* text : {&fiscalYear, &companyName, &address, &postalAddress, &postalCode, &city, &signature,
                               &userName})
    file.WriteString(text->GetString());
  for (CDString CNVAppData::*text : kMiddleTexts) file.WriteString((this->*text).GetString());
  for (CDString CNVAppData::*text : kNominals) file.WriteString(ToFileDecimal((this->*text).GetString()));
  for (CDString CNVAppData::*text : kVotes) file.WriteString((this->*text).GetString());
  for (CDString CNVAppData::*text : kEmployees) file.WriteString(ToFileDecimal((this->*text).GetString()));
  file.WriteString(boardSeat.GetString());
  file.WriteString(boardCount.GetString());
  board.Write(file);
  file.WriteString(companyNameCopy.GetString());
  file.WriteLong(int32_t(freeFields.size()));
  for (const CUserValue& pair : freeFields) {
    file.WriteString(pair.name);
    file.WriteString(pair.value);
  }
  return true;
}

bool CNVAppData::ReadCompany(CPReadFile& file) {
  const int32_t version = file.m_nFileVersion;
  const CString customer = file.ReadString();
  if (IsStandaloneStart()) customerNumber = customer;  // a client-handler start keeps its parameter file's number
  orgNumber.CPOrgNoEx::SetText(file.ReadString(), true);
  for (CDString* text : {&fiscalYear, &companyName, &address, &postalAddress}) *text = file.ReadString();
  if (version >= kPostalCodeVersion) {
    postalCode = file.ReadString();
    city = file.ReadString();
  } else {
    CString code, town;
    SplitPostalAddress(postalAddress.GetString(), code, town);
    postalCode = code;
    city = town;
  }
  file.ReadString();  // the signature and the user name of the program that saved it are not ours
  file.ReadString();
  for (CDString CNVAppData::*text : kMiddleTexts) this->*text = file.ReadString();
  for (CDString CNVAppData::*text : kNominals) this->*text = ToProgramDecimal(file.ReadString());
  for (CDString CNVAppData::*text : kVotes) this->*text = file.ReadString();
  for (CDString CNVAppData::*text : kEmployees) this->*text = ToProgramDecimal(file.ReadString());
  if (version >= kBoardSeatVersion) boardSeat = file.ReadString();
  boardCount = file.ReadString();
  ReadOldRoles(file);
  if (version >= kBoardListVersion)
    board.Read(file);
  else
    board.Clear();
  if (version >= kNameCopyVersion)
    companyNameCopy = file.ReadString();
  else
    companyNameCopy = companyName;
  if (version >= kFreeFieldsVersion) {
    freeFields.clear();
    const int32_t count = file.ReadLong();
    if (!file.CountFits(count, kLeastFreeFieldBytes)) return false;
    for (int32_t i = 0; i < count && file.IsOK(); ++i) {
      CUserValue pair;
      pair.name = file.ReadString();
      pair.value = file.ReadString();
      freeFields.push_back(pair);
    }
  }
  ConvertOldRoles(version);
  return true;
}

void CNVAppData::ReadOldRoles(CPReadFile& file) {
  const int32_t version = file.m_nFileVersion;
  for (CDString& text : oldRoles) text.Empty();
  if (version < kFirstOldRolesVersion || version > kLastOldRolesVersion) return;
  for (int i = 0; i < 8; ++i)
    if (version >= kOldRoleVersions[i]) oldRoles[i] = file.ReadString();
}

void CNVAppData::ConvertOldRoles(int32_t fileVersion) {
  if (fileVersion >= kFirstConvertedVersion) return;
  for (const OldRole& role : kOldRoles) {
    const CString text = oldRoles[role.text].GetString();
    if (text.IsEmpty()) continue;
    auto record = MakePerson(text, role.boardRole);
    if (role.managingDirector) record->managingDirector = CInt(1);
    board.Add(std::move(record));
  }
  for (size_t i = 0; i < freeFields.size();) {
    const CUserValue& pair = freeFields[i];
    bool drop = pair.value.IsEmpty();
    for (const FreeFieldRole& role : kFreeFieldRoles) {
      if (drop || pair.name.Find(role.nameHolds) < 0) continue;
      board.Add(MakePerson(pair.value, role.boardRole));
      drop = true;
    }
    if (drop)
      freeFields.erase(freeFields.begin() + std::ptrdiff_t(i));
    else
      ++i;
  }
}

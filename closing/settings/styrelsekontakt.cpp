/*
 * Holds the company's board members, auditors and contacts, finds them by role or number, turns
 * them into display rows and moves them to and from a versioned file. A record has one board role,
 * 1 to 8, and seven independent flags reached by codes 9 to 15. Three tables drive the flags: one
 * indexed by role code, one in display order and one in file order, so a new flag needs a place in
 * each. The list frames its records with a count, and its Read passes the file version on to each
 * record.
 */
#include "closing/settings/styrelsekontakt.h"

#include <algorithm>

#include "framework/files/cachefile.h"
#include "framework/text/textres.h"
#include "framework/values/tokens.h"

namespace {

// Indexed by board role minus 1, so the order must follow the BoardRole enum: role 5 takes entry
// 4, "Auktoriserad revisor".
const char* const kBoardRoleTexts[] = {
    "Styrelseordförande",   "Styrelseledamot", "Styrelsesuppleant",  "Arbetstagarrepresentant",
    "Auktoriserad revisor", "Godkänd revisor", "Revisorssuppleant", "Redovisningskonsult",
};

// The flags in the order the role text names them.
struct RoleName {
  int code;
  const char* text;
};
constexpr RoleName kRoleNames[] = {
    {kRoleManagingDirector, "VD"},
    {kRoleDeputyManagingDirector, "Vice VD"},
    {kRoleFinanceManager, "Ekonomiansvarig"},
    {kRoleAuthorisedSignatory, "Firmatecknare"},
    {kRoleSigningAuditor, "Påskrivande revisor"},
    {kRoleFilingCoordinator, "Samordnare elektronisk inlämning"},
    {kRoleReviewsAndSigns, "Granskar/signerar ÅR"},
};

// File versions of the list: none before kFirstListVersion; records without the two later flags before
// kFullRecordVersion.
constexpr int32_t kFirstListVersion = 112;
constexpr int32_t kFullRecordVersion = 113;

void Join(CString& text, const char* part) {
  if (!text.IsEmpty()) text += ", ";
  text += part;
}

// The flags in the order of the file form.
constexpr CDInt CStyrelseKontakt::*kFileFlags[] = {
    &CStyrelseKontakt::reviewsAndSigns,     &CStyrelseKontakt::managingDirector,
    &CStyrelseKontakt::deputyManagingDirector, &CStyrelseKontakt::financeManager,
    &CStyrelseKontakt::authorisedSignatory, &CStyrelseKontakt::signingAuditor,
    &CStyrelseKontakt::filingCoordinator,
};

// The flags by role code, from 9 on.
constexpr int kFirstRoleCode = kRoleManagingDirector;
// Indexed by role code minus 9, so the order must match ContactRoleCode: code 12 gives entry 3,
// financeManager.
constexpr CDInt CStyrelseKontakt::*kRoleFlags[] = {
    &CStyrelseKontakt::managingDirector,  &CStyrelseKontakt::authorisedSignatory,
    &CStyrelseKontakt::deputyManagingDirector, &CStyrelseKontakt::financeManager,
    &CStyrelseKontakt::signingAuditor,    &CStyrelseKontakt::filingCoordinator,
    &CStyrelseKontakt::reviewsAndSigns,
};

// Guards the index into kRoleFlags; codes 9 to 15 map to entries 0 to 6, and board roles fall
// outside.
bool IsRoleCode(int code) { return code >= kFirstRoleCode && code <= kRoleReviewsAndSigns; }

}  // namespace

// Copying is spelled out because the copy constructor is deleted; a new field that is not a flag
// in kRoleFlags must be added here by hand.
void CStyrelseKontakt::CopyFrom(const CStyrelseKontakt& other) {
  firstName = other.firstName;
  lastName = other.lastName;
  personNumber = other.personNumber;
  email = other.email;
  extraText = other.extraText;
  for (CDInt CStyrelseKontakt::*flag : kRoleFlags) this->*flag = other.*flag;
  boardRole = other.boardRole;
}

bool CStyrelseKontakt::HasRole(int code) const {
  return IsRoleCode(code) && int(this->*kRoleFlags[code - kFirstRoleCode]) == 1;
}

// A code outside 9 to 15 is ignored, so a board role passed here changes nothing.
void CStyrelseKontakt::SetRole(int code, bool on) {
  if (IsRoleCode(code)) this->*kRoleFlags[code - kFirstRoleCode] = CInt(on ? 1 : 0);
}

CString GetBoardRoleText(int role) {
  return role >= kBoardRoleChairman && role <= kBoardRoleAccountingConsultant ? kBoardRoleTexts[role - 1] : "";
}

bool CStyrelseKontakt::IsComplete() const {
  return !firstName.IsEmpty() && !lastName.IsEmpty() && !email.IsEmpty() && personNumber.IsValid();
}

// Flags come first in kRoleNames order and the board role last: a managing director who also
// chairs the board gives "VD, Styrelseordförande". With boardRoleOnly a record without a board
// role gives an empty text, not "<Inget val>".
CString CStyrelseKontakt::GetRoleText(bool boardRoleOnly) const {
  if (boardRoleOnly) return GetBoardRoleText(boardRole);
  CString text;
  for (const RoleName& role : kRoleNames)
    if (HasRole(role.code)) Join(text, role.text);
  if (boardRole != kBoardRoleNone) Join(text, GetBoardRoleText(boardRole));
  return text.IsEmpty() ? CString("<Inget val>") : text;
}

// The order of fields is the file format and must stay in step with Read; the number lies between
// the names and the e-mail. All seven flags are written whatever the version, which is the layout
// Read expects from 113 on.
void CStyrelseKontakt::Write(CPWriteFile& file) const {
  for (const CDString* text : {&firstName, &lastName}) file.WriteString(text->GetString());
  file.WriteString(personNumber.GetText());
  for (const CDString* text : {&email, &extraText}) file.WriteString(text->GetString());
  for (CDInt CStyrelseKontakt::*flag : kFileFlags) file.WriteLong(int(this->*flag));
  file.WriteLong(boardRole);
}

void CStyrelseKontakt::Read(CPReadFile& file, int32_t fileVersion) {
  firstName = file.ReadString();
  lastName = file.ReadString();
  personNumber.CPOrgNoEx::SetText(file.ReadString(), true);
  email = file.ReadString();
  extraText = file.ReadString();
  for (CDInt CStyrelseKontakt::*flag : kFileFlags) {
    // A version 112 record holds five flags. The two later ones are set to 0 without reading,
    // since a read here would take the next flag's value and shift everything after it.
    const bool laterFlag = flag == &CStyrelseKontakt::deputyManagingDirector || flag == &CStyrelseKontakt::financeManager;
    this->*flag = CInt(laterFlag && fileVersion < kFullRecordVersion ? 0 : file.ReadLong());
  }
  boardRole = file.ReadLong();
}

// Makes new records, so the two lists share none and pointers into the other list stay valid.
void CStyrelseKontaktArray::CopyFrom(const CStyrelseKontaktArray& other) {
  Clear();
  for (const auto& record : other.records_) {
    auto copy = std::make_unique<CStyrelseKontakt>();
    copy->CopyFrom(*record);
    Add(std::move(copy));
  }
}

CStyrelseKontakt* CStyrelseKontaktArray::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? records_[size_t(index)].get() : nullptr;
}

CStyrelseKontakt* CStyrelseKontaktArray::FindStyrelseKontaktByRole(int code) const {
  for (const auto& record : records_)
    if (record->HasRole(code)) return record.get();
  return nullptr;
}

CStyrelseKontakt* CStyrelseKontaktArray::FindByPersonNumber(const CPOrgNo& number) const {
  // Without this test a blank or faulty number could match a record whose own number is just as
  // incomplete.
  if (!number.IsValid()) return nullptr;
  for (const auto& record : records_)
    if (record->personNumber == number) return record.get();
  return nullptr;
}

// Destroys the record, so pointers to it must be dropped first. Later records move down one index
// but stay at their addresses, because the vector holds pointers.
bool CStyrelseKontaktArray::RemoveAt(int index) {
  if (!GetAt(index)) return false;
  records_.erase(records_.begin() + index);
  return true;
}

CStyrelseKontakt* CStyrelseKontaktArray::GetNthByBoardRole(int role, int n) const {
  // The count n falls only on records with the role, as && skips the decrement for others. For
  // board roles 2, 1, 2 a search for role 2 with n = 2 returns the third record.
  for (const auto& record : records_)
    if (record->boardRole == role && --n == 0) return record.get();
  return nullptr;
}

int CStyrelseKontaktArray::CountByBoardRole(int role) const {
  return int(std::count_if(records_.begin(), records_.end(), [&](const auto& record) { return record->boardRole == role; }));
}

int CStyrelseKontaktArray::CountByRole(int code) const {
  return int(std::count_if(records_.begin(), records_.end(), [&](const auto& record) { return record->HasRole(code); }));
}

// Only records with one of the three filing flags are tested, so an incomplete ordinary member
// does not matter and an empty list gives true.
bool CStyrelseKontaktArray::AreFilingParticipantsComplete() const {
  for (const auto& record : records_) {
    const bool participates = record->HasRole(kRoleSigningAuditor) || record->HasRole(kRoleFilingCoordinator) ||
                              record->HasRole(kRoleReviewsAndSigns);
    if (participates && !record->IsComplete()) return false;
  }
  return true;
}

// Rows are appended; the caller's vector is not emptied. Deputies, auditors and consultants are
// left out.
void CStyrelseKontaktArray::GetBoardRows(std::vector<CString>& rows) const {
  for (const auto& record : records_) {
    if (!record->IsChairman() && !record->IsBoardMember() && !record->IsEmployeeRepresentative()) continue;
    rows.push_back(StrPrintf("%s\t%s\t%s", record->firstName.GetString().c_str(),
                             record->lastName.GetString().c_str(), GetBoardRoleText(record->boardRole).c_str()));
  }
}

void CStyrelseKontaktArray::GetAuditorRows(std::vector<CString>& rows) const {
  for (const auto& record : records_) {
    if (!record->IsAuthorisedAuditor() && !record->IsApprovedAuditor()) continue;
    rows.push_back(StrPrintf("%s\t%s\t%s\t%d", record->firstName.GetString().c_str(),
                             record->lastName.GetString().c_str(), GetBoardRoleText(record->boardRole).c_str(),
                             int(record->signingAuditor) == 1 ? 1 : 0));
  }
  // Token 3, counted from 0, is the signing flag. The rotation lifts the first signing row to the
  // front and keeps the order of the rest: flags 0, 1, 0 for rows A, B, C give B, A, C.
  const auto signing =
      std::find_if(rows.begin(), rows.end(), [](const CString& row) { return GetToken(row, 3, '\t') == "1"; });
  if (signing != rows.end()) std::rotate(rows.begin(), signing, signing + 1);
}

// The case numbers are the list's column order; an index or column outside the range gives an
// empty text.
CString CStyrelseKontaktArray::GetColumnText(int index, int column) const {
  const CStyrelseKontakt* record = GetAt(index);
  if (!record) return CString();
  switch (column) {
    case 0: return record->GetRoleText();
    case 1: return record->firstName.GetString();
    case 2: return record->lastName.GetString();
    case 3: return record->GetPersonNumberText();
    case 4: return record->email.GetString();
    default: return CString();
  }
}

void CStyrelseKontaktArray::Write(CPWriteFile& file) const {
  file.WriteLong(GetCount());
  for (const auto& record : records_) record->Write(file);
}

void CStyrelseKontaktArray::Read(CPReadFile& file) {
  Clear();
  const int32_t version = file.m_nFileVersion;
  // Older files have no count here, so nothing may be read; the list stays empty.
  if (version < kFirstListVersion) return;
  const int32_t count = file.ReadLong();
  // The count comes from the file, so it is checked against the least record size, 39 bytes,
  // before any record is made.
  if (!file.CountFits(count, CStyrelseKontakt::kLeastFileBytes)) return;  // the failure flag tells the caller
  // Stops once the file reports a failure. The record being read at that moment is still added, so
  // the caller must check the file before using the list.
  for (int32_t i = 0; i < count && file.IsOK(); ++i) {
    auto record = std::make_unique<CStyrelseKontakt>();
    record->Read(file, version);
    Add(std::move(record));
  }
}

#pragma once
// CStyrelseKontakt: one board member, auditor or contact person of the company, with one role in the board and
// the further roles in the company as flags; CStyrelseKontaktArray: the company's list of them, which owns its
// records.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/cstring.h"

#include "framework/values/boundnumber.h"
#include "framework/values/boundvalue.h"

// Board roles (CStyrelseKontakt::boardRole).
enum BoardRole : int {
  kBoardRoleNone = 0,
  kBoardRoleChairman = 1,
  kBoardRoleMember = 2,
  kBoardRoleDeputy = 3,
  kBoardRoleEmployeeRepresentative = 4,
  kBoardRoleAuthorisedAuditor = 5,
  kBoardRoleApprovedAuditor = 6,
  kBoardRoleDeputyAuditor = 7,
  kBoardRoleAccountingConsultant = 8,
};

// Role codes of the flags, as HasRole takes them.
enum ContactRoleCode : int {
  kRoleManagingDirector = 9,
  kRoleAuthorisedSignatory = 10,
  kRoleDeputyManagingDirector = 11,
  kRoleFinanceManager = 12,
  kRoleSigningAuditor = 13,
  kRoleFilingCoordinator = 14,
  kRoleReviewsAndSigns = 15,
};

class CPReadFile;
class CPWriteFile;

// The text of a board role (1-8); empty for none.
CString GetBoardRoleText(int role);

class CStyrelseKontakt {
 public:
  // The fewest bytes a record takes in a file: five empty texts, the five flags of the oldest records and the role.
  static constexpr uint32_t kLeastFileBytes = 5 * 3 + 5 * 4 + 4;

  CStyrelseKontakt() = default;
  CStyrelseKontakt(const CStyrelseKontakt&) = delete;
  CStyrelseKontakt& operator=(const CStyrelseKontakt&) = delete;

  void CopyFrom(const CStyrelseKontakt& other);
  // The flag of a role code 9-15; false for any other code.
  bool HasRole(int code) const;
  void SetRole(int code, bool on);
  int GetBoardRole() const { return boardRole; }
  bool IsChairman() const { return boardRole == kBoardRoleChairman; }
  bool IsBoardMember() const { return boardRole == kBoardRoleMember; }
  bool IsDeputyBoardMember() const { return boardRole == kBoardRoleDeputy; }
  bool IsEmployeeRepresentative() const { return boardRole == kBoardRoleEmployeeRepresentative; }
  bool IsAuthorisedAuditor() const { return boardRole == kBoardRoleAuthorisedAuditor; }
  bool IsApprovedAuditor() const { return boardRole == kBoardRoleApprovedAuditor; }
  bool IsDeputyAuditor() const { return boardRole == kBoardRoleDeputyAuditor; }
  bool IsAccountingConsultant() const { return boardRole == kBoardRoleAccountingConsultant; }

  CDString GetFirstName() const { return firstName; }
  CDString GetLastName() const { return lastName; }
  CDString GetEmail() const { return email; }
  CString GetPersonNumberText() const { return personNumber.GetText(); }
  CPOrgNoEx GetPersonNumber() const { return personNumber; }
  CString GetFullName() const { return firstName + " " + lastName; }
  // Names, e-mail and a valid personal identity number are there.
  bool IsComplete() const;
  // The set roles and the board role joined by ", ", or "<Inget val>"; boardRoleOnly: the board role's text alone.
  CString GetRoleText(bool boardRoleOnly = false) const;

  // One record of the file form; fileVersion decides which fields a record read holds.
  void Write(CPWriteFile& file) const;
  void Read(CPReadFile& file, int32_t fileVersion);

  CDString firstName;
  CDString lastName;
  CDOrgNo personNumber;
  CDString email;
  CDString extraText;
  CDInt reviewsAndSigns;
  CDInt managingDirector;
  CDInt deputyManagingDirector;
  CDInt financeManager;
  CDInt authorisedSignatory;
  CDInt signingAuditor;
  CDInt filingCoordinator;
  int boardRole = kBoardRoleNone;
};

class CStyrelseKontaktArray {
 public:
  CStyrelseKontaktArray() = default;
  CStyrelseKontaktArray(const CStyrelseKontaktArray&) = delete;
  CStyrelseKontaktArray& operator=(const CStyrelseKontaktArray&) = delete;

  void Clear() { records_.clear(); }
  void CopyFrom(const CStyrelseKontaktArray& other);
  void Add(std::unique_ptr<CStyrelseKontakt> record) { records_.push_back(std::move(record)); }
  int GetCount() const { return int(records_.size()); }
  // Null outside 0 .. count - 1.
  CStyrelseKontakt* GetAt(int index) const;
  // The first record with the flag of a role code 9-15, or null.
  CStyrelseKontakt* FindStyrelseKontaktByRole(int code) const;
  // The first record with this personal identity number, or null; null for a number that is not valid.
  CStyrelseKontakt* FindByPersonNumber(const CPOrgNo& number) const;
  // Deletes the record at index: false when the index is outside the list.
  bool RemoveAt(int index);
  CStyrelseKontakt* FindByBoardRole(int role) const { return GetNthByBoardRole(role, 1); }
  // The n-th record (from 1) with the board role, or null.
  CStyrelseKontakt* GetNthByBoardRole(int role, int n) const;
  int CountByBoardRole(int role) const;
  int CountByRole(int code) const;
  bool HasReviewingSigner() const { return FindStyrelseKontaktByRole(kRoleReviewsAndSigns) != nullptr; }
  bool HasSigningAuditor() const { return FindStyrelseKontaktByRole(kRoleSigningAuditor) != nullptr; }
  bool HasFilingCoordinator() const { return FindStyrelseKontaktByRole(kRoleFilingCoordinator) != nullptr; }
  // False when a record that signs, audits with signature or coordinates the filing is not complete.
  bool AreFilingParticipantsComplete() const;
  // "first\tlast\trole" of the chairman, the members and the employee representatives, in list order.
  void GetBoardRows(std::vector<CString>& rows) const;
  // "first\tlast\trole\t0|1" of the authorised and approved auditors; the first signing auditor comes first.
  void GetAuditorRows(std::vector<CString>& rows) const;
  // The text of a record's column as the list shows it: role, first name, last name, personal number, e-mail.
  CString GetColumnText(int index, int column) const;

  // The file form: a count, then each record. Reading empties the list first; files before version 112 hold no
  // list here.
  void Write(CPWriteFile& file) const;
  void Read(CPReadFile& file);

 private:
  std::vector<std::unique_ptr<CStyrelseKontakt>> records_;
};

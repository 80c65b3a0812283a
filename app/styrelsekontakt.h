#pragma once
// CStyrelseKontakt: one board member, auditor or contact person of the company, with one role in the board and
// the further roles in the company as flags; CStyrelseKontaktArray: the company's list of them, which owns its
// records.

#include <memory>
#include <vector>

#include "framework/types/boundnumber.h"
#include "framework/types/boundvalue.h"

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

class CStyrelseKontakt {
 public:
  CStyrelseKontakt() = default;
  CStyrelseKontakt(const CStyrelseKontakt&) = delete;
  CStyrelseKontakt& operator=(const CStyrelseKontakt&) = delete;

  void CopyFrom(const CStyrelseKontakt& other);
  // The flag of a role code 9-15; false for any other code.
  bool HasRole(int code) const;
  void SetRole(int code, bool on);
  int GetBoardRole() const { return boardRole; }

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
  // The first record with this personal identity number, or null.
  CStyrelseKontakt* FindByPersonNumber(const CPOrgNo& number) const;

 private:
  std::vector<std::unique_ptr<CStyrelseKontakt>> records_;
};

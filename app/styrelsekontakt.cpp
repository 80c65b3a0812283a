#include "app/styrelsekontakt.h"

namespace {

// The flags by role code, from 9 on.
constexpr int kFirstRoleCode = kRoleManagingDirector;
constexpr CDInt CStyrelseKontakt::*kRoleFlags[] = {
    &CStyrelseKontakt::managingDirector,  &CStyrelseKontakt::authorisedSignatory,
    &CStyrelseKontakt::deputyManagingDirector, &CStyrelseKontakt::financeManager,
    &CStyrelseKontakt::signingAuditor,    &CStyrelseKontakt::filingCoordinator,
    &CStyrelseKontakt::reviewsAndSigns,
};

bool IsRoleCode(int code) { return code >= kFirstRoleCode && code <= kRoleReviewsAndSigns; }

}  // namespace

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

void CStyrelseKontakt::SetRole(int code, bool on) {
  if (IsRoleCode(code)) this->*kRoleFlags[code - kFirstRoleCode] = CInt(on ? 1 : 0);
}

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
  for (const auto& record : records_)
    if (record->personNumber == number) return record.get();
  return nullptr;
}

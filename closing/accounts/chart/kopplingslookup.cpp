// Look-ups over the client's tables: every one a scan in table order, the first match winning.

#include <array>

#include "closing/accounts/chart/kopplingstabell.h"
#include "closing/accounts/chart/mappingclosing.h"
#include "closing/accounts/chart/waitcursor.h"

namespace {

template <class Record>
const Record* FindFirst(const CArray<Record>& table, int32_t number, int32_t Record::*key) {
  for (int index = 0; index < table.GetSize(); ++index) {
    if (table[index].*key == number) return &table[index];
  }
  return nullptr;
}

template <class Record>
bool CopyAt(const CArray<Record>& table, int index, Record* record) {
  if (!record || index < 0 || index >= table.GetSize()) return false;
  *record = table[index];
  return true;
}

}  // namespace

bool CKopplingsTabell::FindBaseAccount(int32_t number, CKopplingsKontoInfo* record) const {
  if (!record) return false;
  const CKopplingsKontoInfo* found = FindFirst(baseAccounts_, number, &CKopplingsKontoInfo::number);
  if (!found) return false;
  *record = *found;
  return true;
}

bool CKopplingsTabell::GetFieldCodes(int32_t baseAccount, int32_t& code1, int32_t& code2) const {
  CMappingWaitCursor wait;
  CKopplingsKontoInfo record;
  if (!FindBaseAccount(baseAccount, &record)) return false;
  code1 = record.fieldCode1;
  code2 = record.fieldCode2;
  return true;
}

bool CKopplingsTabell::GetBaseAccountAt(int index, CKopplingsKontoInfo* record) const {
  CMappingWaitCursor wait;
  return CopyAt(baseAccounts_, index, record);
}

bool CKopplingsTabell::GetChartTemplateAccountAt(int index, CKopplingsKontoInfo* record) const {
  CMappingWaitCursor wait;
  return CopyAt(chartTemplate_, index, record);
}

CString CKopplingsTabell::GetBaseAccountName(int32_t number) {
  CMappingWaitCursor wait;
  if (const auto* found = FindFirst(chartTemplate_, number, &CKopplingsKontoInfo::number)) return found->name;
  if (IMappingClosing* closing = GetMappingClosing()) {
    CKopplingsTabell& closingTable = closing->GetMappingTable();
    const std::array<int32_t, 1> request = {number};
    closingTable.LoadKopplaKonto(request);
    if (closing->GetChartType() == kChartTypeBas95) {
      int32_t code1 = 0;
      int32_t code2 = 0;
      CString name;
      number = closingTable.FindProposedMapping(number, code1, code2, name);
    }
  }
  const CKopplingsKontoInfo* base = FindFirst(baseAccounts_, number, &CKopplingsKontoInfo::number);
  return base ? base->name : CString();
}

int32_t CKopplingsTabell::FindProposedMapping(int32_t account, int32_t& code1, int32_t& code2, CString& name) const {
  CMappingWaitCursor wait;
  const CKoppladeKonto* proposal = FindFirst(proposals_, account, &CKoppladeKonto::account);
  if (!proposal) return -1;
  GetFieldCodes(proposal->debitBaseAccount, code1, code2);
  name = proposal->name;
  return proposal->debitBaseAccount;
}

bool CKopplingsTabell::GetProposedBaseAccounts(int32_t account, int32_t& debit, int32_t& credit) const {
  CMappingWaitCursor wait;
  const CKoppladeKonto* proposal = FindFirst(proposals_, account, &CKoppladeKonto::account);
  if (!proposal) return false;
  debit = proposal->debitBaseAccount;
  credit = proposal->creditBaseAccount;
  return debit != -1 && credit != -1;
}

int32_t CKopplingsTabell::GetProposedDebitBaseAccount(int32_t account) const {
  int32_t debit = -1;
  int32_t credit = -1;
  return GetProposedBaseAccounts(account, debit, credit) ? debit : -1;
}

int32_t CKopplingsTabell::GetProposedCreditBaseAccount(int32_t account) const {
  int32_t debit = -1;
  int32_t credit = -1;
  return GetProposedBaseAccounts(account, debit, credit) ? credit : -1;
}

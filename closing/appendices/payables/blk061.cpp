/*
 * Sets the ledger balances of listed accounts against amounts per row, section by section, and
 * shows the difference. Accounts, copies, texts and amounts are parallel arrays over the same ten
 * positions, and the section table says which slice of them belongs together. A linked child form
 * is tied to a row by its uid; when it changes, its total and text are copied to that row and
 * everything is recalculated. The links are saved with the form, one table per section, and are
 * brought back to their fixed sizes after loading.
 */
#include "closing/appendices/payables/blk061.h"

#include <limits>

#include "closing/checks/appendixchecks.h"
#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/engine/cachefilerecords.h"
#include "closing/forms/kit/appendixservices.h"
#include "closing/forms/kit/blkhelpers.h"

IMPLEMENT_DYNCREATE(CBlk061, CBlkData2)

namespace {

// The sections: their first position among the ten listed accounts, their number of rows, the ids of their ledger
// balance and difference, the type of the form that a row takes, and the id under which that form is asked.
struct Section {
  int first;
  int rows;
  int32_t ledger;
  int32_t difference;
  int childType;
  int32_t childKey;
};
// The slices must follow one another without gaps and cover the ten positions (3 + 2 + 2 + 3). The
// order also fixes which stored link table belongs to which section, so moving a line here would
// change how saved files are read.
constexpr Section kSections[kBlk061Sections] = {
    {0, 3, kBlk061CashLedger, kBlk061CashDifference, 11, 10079},
    {3, 2, kBlk061GiroLedger, kBlk061GiroDifference, 15, 10086},
    {5, 2, kBlk061ChequeLedger, kBlk061ChequeDifference, 16, 10092},
    {7, 3, kBlk061BankLedger, kBlk061BankDifference, -1, 0},
};
// Per position: the copy of the listed account, the row's text and its amount.
constexpr int32_t kCopyIds[kBlk061Positions] = {1000, 1010, 1020, 1030, 1040, 1050, 1060, 1070, 1071, 1072};
constexpr int32_t kTextIds[kBlk061Positions] = {12000, 11001, 11002, 11003, 11004, 11005, 11006,
                                                kBlk061BankName, kBlk061BankName + 1, kBlk061BankName + 2};
constexpr int32_t kAmountIds[kBlk061Positions] = {10079, 10080, 10081, 10086, 10087, 10092, 10093,
                                                  kBlk061BankAmount, kBlk061BankAmount + 1, kBlk061BankAmount + 2};
constexpr int32_t kNoteIds[2 * kBlk061Sections] = {10083, 10084, 10089, 10090, 10095, 10096, 10105, 10106};
// The row tables are stored from this file version on.
constexpr int32_t kFirstVersionWithChildRows = 17;

}  // namespace

CBlk061::CBlk061() {
  SetFormType(kBlk061Type);
  for (int i = 0; i < kBlk061Positions; ++i) {
    const size_t p = size_t(i);
    accounts_[p].Bind(this, kBlk061FirstAccount + i, 0, kBlkLong, 0);
    copies_[p].Bind(this, kCopyIds[p], 0, kBlkLong, 50);
    texts_[p].Bind(this, kTextIds[p], 0, kBlkText, 50);
    amounts_[p].Bind(this, kAmountIds[p], 0, kBlkNum2, 0);
  }
  for (int i = 0; i < 3; ++i) bankNumbers_[size_t(i)].Bind(this, kBlk061BankNumber + i, 0, kBlkText, 50);
  for (int s = 0; s < kBlk061Sections; ++s) {
    ledgers_[size_t(s)].Bind(this, kSections[s].ledger, 0, kBlkNum2, 0);
    differences_[size_t(s)].Bind(this, kSections[s].difference, 0, kBlkNum2, 0);
  }
  for (size_t n = 0; n < notes_.size(); ++n) notes_[n].Bind(this, kNoteIds[n], 0, kBlkText, 50);
  correctionVoucher_.Bind(this, kBlk061CorrectionVoucher, 0, kBlkText, 50);
  // The link tables have their full size from the start, one entry for each row of the section.
  for (int s = 0; s < kBlk061Sections; ++s) childRows_[size_t(s)].SetSize(kSections[s].rows, false);
}

int CBlk061::SectionOfChild(int childType) {
  for (int s = 0; s < kBlk061Sections; ++s)
    if (kSections[s].childType == childType) return s;
  return -1;
}

void CBlk061::OnFieldFocus(int fieldId) {
  if (fieldId < kBlk061FirstAccount || fieldId >= kBlk061FirstAccount + kBlk061Positions) return;
  const int32_t account = accounts_[size_t(fieldId - kBlk061FirstAccount)].GetValue();
  if (account != 0) GetAppendixServices().ShowAccountInTracker(account);
}

bool CBlk061::AcceptChild(int childType, int /*childIndex*/, int childUid) {
  const int section = SectionOfChild(childType);
  // A child of a type that fills no section is accepted without a link; one that does is accepted
  // only if its link could be added.
  return section < 0 || childRows_[size_t(section)].AddLink(childType, childUid);
}

void CBlk061::OnChildChanged(int childType, int childIndex, int /*arg*/) {
  const int section = SectionOfChild(childType);
  if (section < 0) return;
  // Links are kept by uid, not by index, so the index is translated before the row is looked up.
  const int uid = ::GetFormUid(childType, childIndex);
  if (uid == -1) return;
  const int row = childRows_[size_t(section)].Find(childType, uid, false);
  if (row < 0 || row >= kSections[section].rows) return;
  // A form of type 11 linked to row 1 lands on position 1, amount field 10080 and text field
  // 11001. The child is asked under the section's one key, 10079, whatever row it fills.
  const size_t position = size_t(kSections[section].first + row);
  CNum amount;
  GetChildTotal(childType, childIndex, amount, kSections[section].childKey);
  amounts_[position] = amount;
  CString text;
  GetChildText(childType, childIndex, text, kSections[section].childKey);
  texts_[position].AssignString(text);
  // The text now comes from the child, so it can't be typed over until ClearChildRow opens the
  // field again.
  EnableField(kTextIds[position], false);
  Calculate(0, 0);
}

void CBlk061::RemoveChild(int childType, int childIndex, int childUid) {
  const int section = SectionOfChild(childType);
  if (section < 0) return;
  CBlkRowInfo& rows = childRows_[size_t(section)];
  const int row = rows.Find(childType, childUid, false);
  // The row must be emptied while the link still exists; once the link is gone, Find could no
  // longer tell which row held the child's amount.
  if (row >= 0) ClearChildRow(childType, childIndex, row);
  rows.ClearLink(childType, childUid);
}

void CBlk061::ClearChildRow(int childType, int /*childIndex*/, int row) {
  const int section = SectionOfChild(childType);
  if (section < 0 || row < 0 || row >= kSections[section].rows) return;
  const size_t position = size_t(kSections[section].first + row);
  amounts_[position].SetNull();
  texts_[position].AssignText("");
  EnableField(kTextIds[position], true);
  Calculate(0, 0);
}

int CBlk061::SaveExtra(CPCacheFile& file) {
  if (!CBlkData2::SaveExtra(file)) return 0;
  CCacheFileRecords records(file);
  // Written in section order with nothing in between; LoadExtra has to read them back in the same
  // order.
  for (const CBlkRowInfo& rows : childRows_) rows.Save(records);
  return 1;
}

int CBlk061::LoadExtra(CPCacheFile& file) {
  int read = CBlkData2::LoadExtra(file);
  // Earlier files hold no link tables, so reading on would take other data for links.
  if (LoadingRecordVersion() < kFirstVersionWithChildRows) return read;
  CCacheFileRecords records(file);
  // Reading is bounded by the end of this form's record; without an owner there is no such limit.
  const uint64_t end = GetOwner() ? GetOwner()->GetLoadingRecordEnd() : std::numeric_limits<uint64_t>::max();
  CBoundedSource source(records, end);
  for (CBlkRowInfo& rows : childRows_)
    if (!rows.Load(source)) {
      // After one table fails, the start of the next is unknown, so the rest are not read. The
      // sizes are still restored below.
      read = 0;
      break;
    }
  FitChildRows();
  return read;
}

// A damaged file may give a table more rows than its section shows: the links beyond them go.
void CBlk061::FitChildRows() {
  for (int s = 0; s < kBlk061Sections; ++s)
    if (childRows_[size_t(s)].GetCount() != kSections[s].rows) childRows_[size_t(s)].SetSize(kSections[s].rows, true);
}

void CBlk061::Calculate(int /*group*/, int /*fieldId*/) {
  for (CBlkNum2E& ledger : ledgers_) ledger = CNum2();
  for (int s = 0; s < kBlk061Sections; ++s) {
    const Section& section = kSections[s];
    CNum2 ledger;
    CNum2 listed;
    for (int p = section.first; p < section.first + section.rows; ++p) {
      const int32_t account = accounts_[size_t(p)].GetValue();
      // A position without an account adds nothing to the ledger side, but its amount still counts
      // as listed and so shows up in the difference.
      if (account != 0) {
        CheckAccountField(kBlk061FirstAccount + p);
        ledger = ledger + GetAccountBalance(accounts_[size_t(p)].GetValue());
      }
      copies_[size_t(p)] = accounts_[size_t(p)];
      listed = listed + amounts_[size_t(p)];
    }
    ledgers_[size_t(s)] = ledger;
    // Positive when the ledger holds more than the rows: balances of 1000 and 500 against amounts
    // of 900 and 500 give 100.
    differences_[size_t(s)] = ledger - listed;
  }
}

int CBlk061::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  int count = 0;
  for (int p = 0; p < kBlk061Positions; ++p) {
    CKontoBelopp line;
    // Works per account, not per section: two accounts that are off by 100 in opposite directions
    // leave the section difference at zero, yet each is handled on its own.
    if (BlkAddDiffLine(count, line, accounts_[size_t(p)].GetValue(), amounts_[size_t(p)])) lines.push_back(line);
  }
  return count;
}

void CBlk061::AddLinkedAccounts(CCheckList& findings) { CheckAppendixAgainstLedger(findings, this); }

void CBlk061::ClearValues() {
  CBlkData2::ClearValues();
  for (CBlkString& text : texts_) text.AssignText("");
  for (CBlkString& number : bankNumbers_) number.AssignText("");
  for (CBlkNum2E& amount : amounts_) amount.SetNull();
  for (CBlkNum2E& ledger : ledgers_) ledger.SetNull();
  for (CBlkNum2E& difference : differences_) difference.SetNull();
  for (CBlkString& note : notes_) note.AssignText("");
  correctionVoucher_.AssignText("");
  // The listed accounts are still there, so their balances are read again; this has to come last,
  // or the differences would be set against the old amounts.
  Calculate(0, 0);
}

/*
 * Binds a member's columns to stored values and gives the family's common answers for bands,
 * buttons, totals, proposals and checks. The constructor lays the columns out in one store per
 * value type and records where each begins; the accessors later find a column by its base id and
 * type. The answers come from the slot table, looked up once by form type. After a row move the
 * base calls the member's SumColumns.
 */
#include "closing/appendices/fixedrows/fixedrowform.h"

#include <string_view>
#include <utility>

#include "closing/checks/appendixchecks.h"
#include "closing/forms/engine/printwithoutsignature.h"
#include "closing/forms/kit/blkhelpers.h"
#include "closing/forms/tree/appendixtotals.h"

IMPLEMENT_DYNAMIC(CFixedRowForm, CBlkData2)

namespace {

// One dialog shared by all forms. As a local static it is constructed on first use, so it can be
// set at any point of the start-up.
std::function<void()>& NewPageDialog() {
  static std::function<void()> dialog;
  return dialog;
}

// The family's lists with the end mark the loader stops at.
constexpr int kScreenBands[] = {255, kFixedRowHiddenBand, 255, 255, 0};
// Printed, the status box goes as on every appendix, and the footer too while the footer switch is on.
constexpr int kPrintBands[] = {kStatusBand, 255, kStatusBand, kFixedRowHiddenBand, 255, kStatusBand, 255, 0};
// The list above with kFooterBand added before each 255.
constexpr int kPrintBandsNoFooter[] = {kStatusBand, kFooterBand, 255,
                                       kStatusBand, kFixedRowHiddenBand, kFooterBand, 255,
                                       kStatusBand, kFooterBand, 255, 0};

// The member's row of the slot table; the entry-only answers for a member without one.
CFixedRowSlots AnswersOf(int type) {
  const CFixedRowSlots none{"", EFixedRowTotal::kZero, 0, EFixedRowProposal::kNone, EFixedRowCheck::kNone, false};
  // Two steps: the type gives the member's code, and the code gives its answers. The codes are
  // compared as text.
  for (const CFixedRowMember& member : kFixedRowMembers) {
    if (member.type != type) continue;
    for (const CFixedRowSlots& answers : kFixedRowSlots)
      if (std::string_view(answers.code) == member.code) return answers;
  }
  return none;
}

constexpr int kButtonNewPage = 11;
constexpr int kButtonAddPage = 300;

}  // namespace

void SetFixedRowNewPageDialog(std::function<void()> dialog) { NewPageDialog() = std::move(dialog); }

CFixedRowForm::CFixedRowForm(int type, std::span<const CFixedColumn> columns, CFixedRowGroup group)
    : answers_(AnswersOf(type)) {
  SetFormType(type);
  // Indexed by type code, so a column's code must lie between 0 and kBlkCheck.
  size_t counts[kBlkCheck + 1] = {};
  for (const CFixedColumn& column : columns) {
    // The offset is the number of values of the same type in earlier columns. In CBlk030 kLender
    // starts at 0 and kLoanNumber at 29 among the texts, while kShortTerm starts at 0 again among
    // the amounts.
    slots_.push_back({column.base, column.rows, column.typeCode, counts[column.typeCode]});
    counts[column.typeCode] += size_t(column.rows);
  }
  // Sized once before binding: the registry keeps the values' addresses.
  texts_.resize(counts[kBlkText]);
  longs_.resize(counts[kBlkLong]);
  dates_.resize(counts[kBlkDate]);
  wholes_.resize(counts[kBlkNum0]);
  amounts_.resize(counts[kBlkNum2]);
  sixes_.resize(counts[kBlkNum6]);
  checks_.resize(counts[kBlkCheck]);
  for (const CFixedColumn& column : columns)
    for (int row = 0; row < column.rows; ++row) {
      const int32_t id = column.base + row;
      // Hides the constructor's form type inside the loop; here it is the column's type code.
      const int32_t type = column.typeCode;
      const int32_t max = column.maximum;
      // The accessors search slots_, so the first loop must have finished. Two columns with the
      // same base and type would both bind the values of the first.
      switch (type) {
        case kBlkText: Texts(column.base)[size_t(row)].Bind(this, id, 0, type, max); break;
        case kBlkLong: Longs(column.base)[size_t(row)].Bind(this, id, 0, type, max); break;
        case kBlkDate: Dates(column.base)[size_t(row)].Bind(this, id, 0, type, max); break;
        case kBlkNum0: Wholes(column.base)[size_t(row)].Bind(this, id, 0, type, max); break;
        case kBlkNum2: Amounts(column.base)[size_t(row)].Bind(this, id, 0, type, max); break;
        case kBlkNum6: Sixes(column.base)[size_t(row)].Bind(this, id, 0, type, max); break;
        case kBlkCheck: Checks(column.base)[size_t(row)].Bind(this, id, 0, type, max); break;
        default: break;
      }
    }
  // The engine is given no field to report after a row move: the member sums again itself (OnRowsInsertedDeleted).
  if (group.first != 0) rowTable_ = {group.first, group.last, group.perRow, 0, 0, 0, 0, 0, 0, 0, 0, 0};
}

const CFixedRowForm::Slot* CFixedRowForm::FindSlot(int32_t base, int32_t typeCode) const {
  // Matches the first id of a column and nothing inside it: in CBlk030 1380 finds kWithinFive,
  // 1381 finds nothing.
  for (const Slot& slot : slots_)
    if (slot.base == base && slot.typeCode == typeCode) return &slot;
  return nullptr;
}

template <class Value>
std::span<Value> CFixedRowForm::Column(std::vector<Value>& store, int32_t base, int32_t typeCode) {
  const Slot* slot = FindSlot(base, typeCode);
  // An empty span is fine for a loop, but Amount and Whole take its front and so need a base that
  // is bound with their type.
  if (!slot) return {};
  return std::span<Value>(store).subspan(slot->offset, size_t(slot->rows));
}

std::span<CBlkString> CFixedRowForm::Texts(int32_t base) { return Column(texts_, base, kBlkText); }
std::span<CBlkLongE> CFixedRowForm::Longs(int32_t base) { return Column(longs_, base, kBlkLong); }
std::span<CBlkDate> CFixedRowForm::Dates(int32_t base) { return Column(dates_, base, kBlkDate); }
std::span<CBlkNum0E> CFixedRowForm::Wholes(int32_t base) { return Column(wholes_, base, kBlkNum0); }
std::span<CBlkNum2E> CFixedRowForm::Amounts(int32_t base) { return Column(amounts_, base, kBlkNum2); }
std::span<CBlkNum6E> CFixedRowForm::Sixes(int32_t base) { return Column(sixes_, base, kBlkNum6); }
std::span<CBlkBoolF> CFixedRowForm::Checks(int32_t base) { return Column(checks_, base, kBlkCheck); }

int CFixedRowForm::RowIn(int fieldId, std::initializer_list<int32_t> bases, int rows, int32_t* base) {
  int row = -1, found = 0;
  // On failure *base is left untouched, so callers test the row before they use the base.
  if (!FindColumn(fieldId, &row, &found, bases.begin(), int(bases.size()), rows)) return -1;
  if (base) *base = found;
  return row;
}

const int* CFixedRowForm::GetCollapsedBands(int printer) {
  // Printing with the signature left out takes the list of CBlkData2; printing otherwise uses the
  // screen list.
  if (printer && PrintWithoutSignature()) return CBlkData2::GetCollapsedBands(printer);
  return kScreenBands;
}

const int* CFixedRowForm::GetCollapsedBandsFor(int printer, uint32_t printCode) {
  // Print codes 1000 to 1999 take the plain list, as the screen does.
  if (!printer || printCode / 1000 == 1) return GetCollapsedBands(printer);
  return PrintWithoutSignature() ? kPrintBandsNoFooter : kPrintBands;
}

int CFixedRowForm::OnButton(int buttonId) {
  // Does nothing while no dialog is set. The return value is 1 for unknown buttons too.
  if (buttonId == kButtonNewPage && NewPageDialog()) NewPageDialog()();
  if (buttonId == kButtonAddPage) AddPage(true);
  return 1;
}

const int32_t* CFixedRowForm::GetRowTables() { return rowTable_[0] != 0 ? rowTable_.data() : nullptr; }

void CFixedRowForm::OnRowsInsertedDeleted(int /*row*/, int /*deleted*/) {
  SetModified();
  // The first field of the row group stands for the whole move. SumColumns runs last and reads all
  // rows, so the row and the direction of the move are not needed.
  OnFieldEdited(rowTable_[0]);
  SumColumns();
}

CNum2 CFixedRowForm::GetTotal(int32_t /*account*/) {
  if (answers_.total != EFixedRowTotal::kField) return CNum2();
  const CIDOTabEntry* entry = FindField(answers_.totalField);
  // A field that is missing or does not hold a number gives an empty total.
  const auto* sum = entry ? dynamic_cast<const CNum*>(entry->value) : nullptr;
  return sum ? CNum2(*sum) : CNum2();
}

int CFixedRowForm::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  if (answers_.proposal != EFixedRowProposal::kStandard) return 0;
  const int32_t account = GetHeaderAccountNumber();
  // The sum covers all appendices of the account, so the ledger is compared with their joint total
  // and not with this form's alone.
  return BlkDiffAgainstLedger(lines, account, SumAppendixTotalsForAccount(account));
}

void CFixedRowForm::AddLinkedAccounts(CCheckList& findings) {
  if (answers_.check == EFixedRowCheck::kStandard)
    CheckAppendixAccountAndLedger(findings, this, GetHeaderAccountNumber(), kFieldAccount);
}

void CFixedRowForm::CheckHeaderAccount(int group, int fieldId) {
  if (fieldId == kFieldAccount || IsFullRecalculation(group, fieldId)) CheckAccountField(kFieldAccount);
}

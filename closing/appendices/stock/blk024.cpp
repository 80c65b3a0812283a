/*
 * Turns the rows of a stock valuation, typed or fetched from child forms, into one stock value.
 * Typed input enters through Calculate, which checks the account and takes the row before calling
 * Recalculate; a changed child enters through OnChildChanged, which fills its row and calls
 * Recalculate directly. Recalculate sums the columns, applies the adjustment lines, derives the
 * alternative value from the percentage and leaves the winner in stockValue, the figure GetTotal
 * reports. The shared class owns the fields and the child handling, while the two concrete forms
 * differ in how they recalculate and which amounts they ask a child for.
 */
#include "closing/appendices/stock/blk024.h"

#include <memory>

#include "closing/appendices/stock/stockcolumns.h"
#include "closing/checks/appendixchecks.h"
#include "closing/checks/ccheck.h"
#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/kit/blkhelpers.h"
#include "closing/forms/tree/appendixtotals.h"
#include "framework/values/format.h"

IMPLEMENT_DYNAMIC(CStockValuation, CBlkData2)
IMPLEMENT_DYNCREATE(CBlk024, CStockValuation)
IMPLEMENT_DYNCREATE(CBlk024Gml, CStockValuation)

namespace {

// These four arrays run in parallel: one index is one adjustment line, 0 and 1 being added and 2
// and 3 deducted by Adjusted. Reordering one array would bind amounts to the wrong line.
// CBlk024Gml::Recalculate repeats the acquisition and fair ids as literals, so a changed id must
// be changed there too.
constexpr int kAdjustmentText[] = {1430, 1460, 1490, 1520};
constexpr int kAdjustmentAcquisition[] = {1440, 1470, 1500, 1530};
constexpr int kAdjustmentFair[] = {1450, 1480, 1510, 1540};
constexpr int kAdjustmentLowest[] = {1452, 1482, 1512, 1542};
// A row typed into by hand is no longer free for a sub-appendix.
constexpr int kTypedColumns[] = {kBlk024Description, kBlk024Reference, kBlk024Acquisition, kBlk024Fair};
constexpr int kAcquisitionColumn[] = {kBlk024Acquisition};
constexpr int kFairColumn[] = {kBlk024Fair};
constexpr char kMissingAcquisition[] = "Anskaffningsvärde saknas för delpost i varulager";

// A row field's id is its column's id plus the row, so acquisition covers 1210 to 1223 for the 14
// rows.
bool InColumn(int fieldId, const int (&column)[1]) {
  return fieldId >= column[0] && fieldId < column[0] + kBlk024Rows;
}

bool IsOneOf(int fieldId, std::initializer_list<int> ids) {
  for (const int id : ids)
    if (fieldId == id) return true;
  return false;
}

// The percentage of the base, as the two values multiply exactly and divide by 100 into the result's decimals.
template <class Result>
Result PercentOfBase(const CNum& base, const CNum& percentage) {
  // Two decimals times two decimals fit in the four of the product, so precision is lost only in
  // the division. A base of 1,210.00 at 3 percent gives 3,630.0000 and then 36.30 with two
  // decimals, or 36 as a whole number.
  CNum4 product;
  CNum::MultiplyFast(CNum2(base), percentage, product);
  Result share = DivideNumTo<Result>(product, CNum(100), false);
  // An invalid product marks the share invalid as well, so the failure follows the result instead
  // of ending as an ordinary number.
  if (!product.IsValid()) share.SetInvalid();
  return share;
}

// The child's answer into the target; a child it cannot find sets it to zero, one that does not answer the key
// leaves it as it was, so that a value typed on a project's row stays.
void AskChildTotal(CBlkData2& parent, int childType, int childIndex, CNum& target, int key) {
  auto* child = parent.GetOwner() && childIndex != -1
                    ? dynamic_cast<CBlkData2*>(parent.GetOwner()->GetForm(childType, childIndex))
                    : nullptr;
  if (!child) {
    target = CNum();
    return;
  }
  // The parent's own form type goes along with the key, so the child can tell which form is asking
  // and answer by that form's column ids. The item list's ids for this parent (1210, 1310, 1350)
  // equal the row column ids here and must stay equal.
  child->GetSubAppendixTotal(parent.GetFormType(), key, target);
}

void SetRule(CBlkString& text, CNum& lower, const char* rule, const CNum& value) {
  text.AssignText(rule);
  lower = value;
}

}  // namespace

// --- Shared ---

CStockValuation::CStockValuation(int formType, bool withLowest) {
  SetFormType(formType);
  GetRowInfo().SetSize(kBlk024Rows, false);
  basis.Bind(this, kBlk024Basis, 0, kBlkText, 50);
  BindStockColumn(this, description, kBlk024Description, kBlkText, 50);
  BindStockColumn(this, reference, kBlk024Reference, kBlkText, 20);
  BindStockColumn(this, acquisition, kBlk024Acquisition, kBlkNum2, kStockAmountMaximum);
  BindStockColumn(this, fair, kBlk024Fair, kBlkNum2, kStockAmountMaximum);
  acquisitionSubtotal.Bind(this, kBlk024AcquisitionSubtotal, 0, kBlkNum2, kStockAmountMaximum);
  fairSubtotal.Bind(this, kBlk024FairSubtotal, 0, kBlkNum2, kStockAmountMaximum);
  for (size_t line = 0; line < adjustments.size(); ++line) {
    CStockAdjustment& adjustment = adjustments[line];
    adjustment.text.Bind(this, kAdjustmentText[line], 0, kBlkText, 50);
    adjustment.acquisition.Bind(this, kAdjustmentAcquisition[line], 0, kBlkNum2, kStockAmountMaximum);
    adjustment.fair.Bind(this, kAdjustmentFair[line], 0, kBlkNum2, kStockAmountMaximum);
    // Without the lowest column these members still exist but have no field id. Shared code such
    // as ClearAll and ClearChildRow can therefore touch them in both variants.
    if (withLowest) adjustment.lowest.Bind(this, kAdjustmentLowest[line], 0, kBlkNum2, kStockAmountMaximum);
  }
  acquisitionTotal.Bind(this, kBlk024AcquisitionTotal, 0, kBlkNum2, kStockAmountMaximum);
  fairTotal.Bind(this, kBlk024FairTotal, 0, kBlkNum2, kStockAmountMaximum);
  mainRuleValue.Bind(this, kBlk024MainRuleValue, 0, kBlkNum2, 0);
  alternativeBase.Bind(this, kBlk024AlternativeBase, 0, kBlkNum2, 0);
  percent.Bind(this, kBlk024Percent, 0, kBlkNum2, kStockAmountMaximum);
  alternativeValue.Bind(this, kBlk024AlternativeValue, 0, kBlkNum2, kStockAmountMaximum);
  ruleText.Bind(this, kBlk024RuleText, 0, kBlkText, 50);
  lowerValue.Bind(this, kBlk024LowerValue, 0, kBlkNum2, 0);
  stockValue.Bind(this, kBlk024StockValue, 0, kBlkNum2, kStockAmountMaximum);
  if (withLowest) {
    BindStockColumn(this, lowest, kBlk024Lowest, kBlkNum2, kStockAmountMaximum);
    lowestSubtotal.Bind(this, kBlk024LowestSubtotal, 0, kBlkNum2, kStockAmountMaximum);
    lowestTotal.Bind(this, kBlk024LowestTotal, 0, kBlkNum2, kStockAmountMaximum);
  }
  // The starting percentage; ClearAll leaves this field out, so a percentage changed by the user
  // is not reset there.
  percent = CNum(3);
}

// The row links are shifted along with the rows, because OnChildChanged finds a child's row
// through them.
void CStockValuation::OnRowsInsertedDeleted(int row, int deleted) {
  GetRowInfo().ShiftRows(row, deleted != 0, 0);
}

// Only the project and list children occupy a row, so only they are passed to the base class;
// other types are accepted at once.
bool CStockValuation::AcceptChild(int childType, int childIndex, int childUid) {
  if (childType != kBlk024ProjectChild && !IsListChild(childType)) return true;
  return CBlkData2::AcceptChild(childType, childIndex, childUid);
}

// The child is read by its index but its row is found by its uid. A uid of -1 skips the filling
// and still refreshes the sums, whereas a known child without a row here changes nothing.
void CStockValuation::OnChildChanged(int childType, int childIndex, int /*arg*/) {
  if (childType != kBlk024ProjectChild && !IsListChild(childType)) return;
  const int uid = ::GetFormUid(childType, childIndex);
  if (uid != -1) {
    const int row = GetRowInfo().Find(childType, uid, false);
    if (row < 0 || row >= kBlk024Rows) return;
    FillChildRow(childType, childIndex, row);
  }
  // Both columns are announced because the old variant sums only the column that the field id
  // falls in; one call would leave the other subtotal stale.
  Recalculate(kBlk024Acquisition);
  Recalculate(kBlk024Fair);
}

// The form's own column ids serve as the questions: the description id asks for the child's
// heading and the reference id for its number. The amounts come last through the virtual call,
// since the two variants ask for them differently.
void CStockValuation::FillChildRow(int childType, int childIndex, int row) {
  CString text;
  GetChildText(childType, childIndex, text, kBlk024Description);
  description[size_t(row)].AssignString(text);
  GetChildText(childType, childIndex, text, kBlk024Reference);
  reference[size_t(row)].AssignString(text);
  FillChildAmounts(childType, childIndex, row);
}

// Empties the row and then reports a change in both amount columns, so that subtotals, totals and
// the chosen rule no longer include the child.
void CStockValuation::ClearChildRow(int /*childType*/, int /*column*/, int row) {
  if (row < 0 || row >= kBlk024Rows) return;
  description[size_t(row)].Empty();
  reference[size_t(row)].Empty();
  for (auto* column : {&acquisition, &fair, &lowest}) (*column)[size_t(row)].SetNull();
  Recalculate(kBlk024Acquisition + row);
  Recalculate(kBlk024Fair + row);
}

int CStockValuation::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  const int32_t account = GetHeaderAccountNumber();
  // The ledger is compared with the sum over the appendices on the account, not with this form's
  // stockValue alone. Two valuations of 40,000 and 60,000 on one account count as 100,000.
  return BlkDiffAgainstLedger(lines, account, SumAppendixTotalsForAccount(account));
}

// Group 0 with field 0 stands for a calculation of the whole form, where an account number of 0 is
// passed over. A change of the account field itself is checked whatever it holds.
void CStockValuation::CheckAccountAndRow(int group, int fieldId) {
  if ((group == 0 && fieldId == 0 && GetHeaderAccountNumber() != 0) || fieldId == kFieldAccount)
    CheckAccountField(kFieldAccount);
  TakeRowForField(kTypedColumns, 4, kBlk024Rows, fieldId);
}

CNum2 CStockValuation::Adjusted(const CNum& subtotal, CBlkNum2E CStockAdjustment::*column,
                                const std::array<CStockAdjustment, 4>& lines) {
  return CNum2(subtotal) + lines[0].*column + lines[1].*column - lines[2].*column - lines[3].*column;
}

void CStockValuation::ClearAll() {
  CBlkData2::ClearValues();
  basis.Empty();
  ruleText.Empty();
  for (auto* column : {&description, &reference})
    for (CBlkString& text : *column) text.Empty();
  for (auto* column : {&acquisition, &fair, &lowest})
    for (CBlkNum2E& amount : *column) amount.SetNull();
  for (CStockAdjustment& line : adjustments) {
    line.text.Empty();
    for (CBlkNum2E* amount : {&line.acquisition, &line.fair, &line.lowest}) amount->SetNull();
  }
  for (CBlkNum2E* amount : {&acquisitionSubtotal, &fairSubtotal, &lowestSubtotal, &acquisitionTotal, &fairTotal,
                            &lowestTotal, &mainRuleValue, &alternativeBase, &alternativeValue, &lowerValue,
                            &stockValue})
    amount->SetNull();
}

// --- Form 024 ---

CBlk024::CBlk024() : CStockValuation(kBlk024Type, true) {
  // Bound here and not in the shared constructor because the deduction has a different number type
  // in each variant: whole numbers here, two decimals in the old form.
  obsolescence.Bind(this, kBlk024Obsolescence, 0, kBlkNum0, kStockAmountMaximum);
}

const int32_t* CBlk024::GetRowTables() {
  static const int32_t table[] = {kBlk024Description, kBlk024Lowest + kBlk024Rows - 1, 5, kBlk024Acquisition, 0, 0,
                                  0, 0, 0, 0, 0, 0};
  return table;
}

// A fair value in row 2 without an acquisition value gives 1212. Recalculate only tests the result
// against 0, while AddLinkedAccounts passes the id on as the field its finding concerns.
int CBlk024::FirstMissingAcquisition() const {
  for (int row = 0; row < kBlk024Rows; ++row)
    if (fair[size_t(row)].HasValue() && acquisition[size_t(row)].IsNull()) return kBlk024Acquisition + row;
  for (size_t line = 0; line < adjustments.size(); ++line)
    if (adjustments[line].fair.HasValue() && adjustments[line].acquisition.IsNull())
      return kAdjustmentAcquisition[line];
  return 0;
}

void CBlk024::Calculate(int group, int fieldId) {
  CheckAccountAndRow(group, fieldId);
  Recalculate(fieldId);
}

// With acquisition 100,000, lowest 98,000 and 3 percent, the deduction is 3,000 and the
// alternative value 97,000, so "Alt." wins and stockValue is 97,000. Had the lowest total been
// 97,000, the tie would give "Huv.".
void CBlk024::Recalculate(int fieldId) {
  const bool missing = FirstMissingAcquisition() != 0;
  // The fair rows are summed again only when a row's acquisition or fair value changed; for other
  // fields the subtotal from the previous call is used.
  if (InColumn(fieldId, kAcquisitionColumn) || InColumn(fieldId, kFairColumn)) BlkSumColumn(fairSubtotal, fair);
  if (missing)
    acquisitionSubtotal.SetNull();
  else
    BlkSumColumn(acquisitionSubtotal, acquisition);
  BlkSumColumn(lowestSubtotal, lowest);
  if (missing) {
    // A partial acquisition sum would make the alternative value too low and let it win wrongly.
    // Emptying the whole chain makes the comparison below fall back to the main rule until the gap
    // is filled.
    for (CNum* amount : {static_cast<CNum*>(&acquisitionTotal), static_cast<CNum*>(&alternativeBase),
                         static_cast<CNum*>(&obsolescence), static_cast<CNum*>(&alternativeValue)})
      amount->SetNull();
  } else {
    acquisitionTotal = Adjusted(acquisitionSubtotal, &CStockAdjustment::acquisition, adjustments);
    alternativeBase = acquisitionTotal;
    obsolescence = PercentOfBase<CNum0>(alternativeBase, percent);
    alternativeValue = alternativeBase - obsolescence;
  }
  fairTotal = Adjusted(fairSubtotal, &CStockAdjustment::fair, adjustments);
  lowestTotal = Adjusted(lowestSubtotal, &CStockAdjustment::lowest, adjustments);
  mainRuleValue = lowestTotal;
  // An equal value, and an alternative value missing, give the main rule.
  if (!alternativeValue.IsNull() && alternativeValue < mainRuleValue)
    SetRule(ruleText, lowerValue, "Alt.", alternativeValue);
  else
    SetRule(ruleText, lowerValue, "Huv.", mainRuleValue);
  stockValue = lowerValue;
}

void CBlk024::FillChildAmounts(int childType, int childIndex, int row) {
  // Each amount has its own question, so a child may answer one key and leave the other amounts in
  // the row untouched.
  AskChildTotal(*this, childType, childIndex, acquisition[size_t(row)], kBlk024Acquisition);
  AskChildTotal(*this, childType, childIndex, fair[size_t(row)], kBlk024Fair);
  AskChildTotal(*this, childType, childIndex, lowest[size_t(row)], kBlk024Lowest);
}

void CBlk024::AddLinkedAccounts(CCheckList& findings) {
  CheckAppendixAccountAndLedger(findings, this, GetHeaderAccountNumber(), kFieldAccount);
  const int missing = FirstMissingAcquisition();
  if (missing == 0) return;
  findings.AddCheck(std::make_unique<CBilageCheck>(
      kCheckError, 3, Format("\t%s", kMissingAcquisition),
      Format("%s %s", header_.title.GetString(), header_.appendixNumber.GetString()), 61160, GetFormType(),
      GetIndex(), missing, 8));
}

void CBlk024::ClearValues() {
  ClearAll();
  obsolescence.SetNull();
}

// --- Form 024GML ---

CBlk024Gml::CBlk024Gml() : CStockValuation(kBlk024GmlType, false) {
  obsolescence.Bind(this, kBlk024Obsolescence, 0, kBlkNum2, kStockAmountMaximum);
  acquisitionCopy.Bind(this, kBlk024GmlAcquisitionCopy, 0, kBlkNum2, kStockAmountMaximum);
  fairCopy.Bind(this, kBlk024GmlFairCopy, 0, kBlkNum2, kStockAmountMaximum);
}

const int32_t* CBlk024Gml::GetRowTables() {
  static const int32_t table[] = {kBlk024Description, kBlk024Fair + kBlk024Rows - 1, 4, kBlk024Acquisition, 0, 0,
                                  0, 0, 0, 0, 0, 0};
  return table;
}

void CBlk024Gml::Calculate(int group, int fieldId) {
  CheckAccountAndRow(group, fieldId);
  Recalculate(fieldId);
}

// Only the side that the changed field belongs to is computed again; the other keeps its totals
// from earlier calls. A row's field also renews its subtotal, while an adjustment or the
// percentage starts from the subtotal already there.
void CBlk024Gml::Recalculate(int fieldId) {
  bool acquisitionSide = IsOneOf(fieldId, {1440, 1470, 1500, 1530, kBlk024Percent});
  bool fairSide = IsOneOf(fieldId, {1450, 1480, 1510, 1540});
  if (InColumn(fieldId, kAcquisitionColumn)) {
    BlkSumColumn(acquisitionSubtotal, acquisition);
    acquisitionSide = true;
  } else if (InColumn(fieldId, kFairColumn)) {
    BlkSumColumn(fairSubtotal, fair);
    fairSide = true;
  }
  if (acquisitionSide) {
    acquisitionTotal = Adjusted(acquisitionSubtotal, &CStockAdjustment::acquisition, adjustments);
    acquisitionCopy = acquisitionTotal;
    alternativeBase = acquisitionCopy;
    obsolescence = PercentOfBase<CNum2>(acquisitionCopy, percent);
    alternativeValue = acquisitionCopy - obsolescence;
  }
  if (fairSide) {
    fairTotal = Adjusted(fairSubtotal, &CStockAdjustment::fair, adjustments);
    fairCopy = fairTotal;
  }
  mainRuleValue = acquisitionTotal < fairTotal ? CNum2(acquisitionTotal) : CNum2(fairTotal);
  // A field on neither side, such as a description, cannot alter the amounts, so the rule and the
  // stock value stay as they are.
  if (!acquisitionSide && !fairSide) return;
  // Without a fair value the alternative rule stands alone and the rule shown stays as it was.
  if (!(fairCopy > CNum2())) {
    // lowerValue is left alone together with the rule text, so on this path it does not follow
    // stockValue.
    stockValue = alternativeValue;
    return;
  }
  if (alternativeValue < fairCopy)
    SetRule(ruleText, lowerValue, "Alt.", alternativeValue);
  else
    SetRule(ruleText, lowerValue, "Huv.", fairCopy);
  stockValue = lowerValue;
}

void CBlk024Gml::FillChildAmounts(int childType, int childIndex, int row) {
  // A project is asked for its acquisition value only, which leaves the row's fair value to the
  // user. An item list delivers both amounts in one call under the acquisition key.
  if (childType == kBlk024ProjectChild)
    AskChildTotal(*this, childType, childIndex, acquisition[size_t(row)], kBlk024Acquisition);
  else
    GetChildTotals2(childType, childIndex, acquisition[size_t(row)], fair[size_t(row)], kBlk024Acquisition);
}

void CBlk024Gml::ClearValues() {
  // ClearAll cannot reach the fields declared in this class, so they are emptied here.
  ClearAll();
  for (CBlkNum2E* amount : {&obsolescence, &acquisitionCopy, &fairCopy}) amount->SetNull();
}

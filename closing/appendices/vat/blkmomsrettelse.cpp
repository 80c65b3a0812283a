#include "closing/appendices/vat/blkmomsrettelse.h"

#include <algorithm>

#include "closing/appendices/vat/boxsums.h"

IMPLEMENT_DYNCREATE(CBlkMomsRettelse, CBlkData2)

namespace rettelse_boxes {

constexpr int kBoxMaximum = 999999999;

// In the order of the calculation: the differences of the sales boxes, section B's totals, the reverse-charge
// differences (box 32's columns swapped), section D's totals, the input VAT, box 49 and what remains after payment.
constexpr CBoxSum kSums[] = {
    {1110, {1100}, 1090},  {1140, {1130}, 1120},  {1170, {1160}, 1150},
    {1180, {1090, 1120, 1150}, 0}, {1190, {1100, 1130, 1160}, 0}, {1200, {1110, 1140, 1170}, 0},
    {1330, {1320}, 1310},  {1360, {1350}, 1340},  {1380, {1390}, 1370},
    {1400, {1310, 1340, 1370}, 0}, {1410, {1320, 1350, 1390}, 0}, {1420, {1330, 1360, 1380}, 0},
    {1610, {1590}, 1600},
    {1622, {1180, 1400}, 1590},    {1625, {1190, 1410}, 1600},    {1620, {1200, 1420, 1610}, 0},
    {1650, {1620}, 1640},
};

}  // namespace rettelse_boxes

using namespace rettelse_boxes;  // NOLINT: the file's own tables

CBlkMomsRettelse::CBlkMomsRettelse() {
  SetFormType(kBlkMomsRettelseType);
  for (size_t i = 0; i < computed_.size(); ++i) {
    computed_[i].Bind(this, kComputedIds[i], 0, kBlkNum0, kBoxMaximum);
    EnableField(kComputedIds[i], false);
  }
  period_.Bind(this, kPeriod, 0, kBlkText, 50);
  for (size_t i = 0; i < entered_.size(); ++i) entered_[i].Bind(this, kEnteredIds[i], 0, kBlkNum0, kBoxMaximum);
  paidOn_.Bind(this, kPaidOn, 0, kBlkDate, 99999999);
  paid_.Bind(this, kPaid, 0, kBlkNum0, kBoxMaximum);
  comment_.Bind(this, kComment, 0, kBlkText, 99999);
}

CBlkNum0E& CBlkMomsRettelse::Value(int id) {
  if (id == kPaid) return paid_;
  if (const auto* at = std::find(std::begin(kComputedIds), std::end(kComputedIds), id); at != std::end(kComputedIds))
    return computed_[size_t(at - std::begin(kComputedIds))];
  const auto* at = std::find(std::begin(kEnteredIds), std::end(kEnteredIds), id);
  return entered_[size_t(at - std::begin(kEnteredIds))];
}

void CBlkMomsRettelse::Calculate(int /*group*/, int /*fieldId*/) {
  ApplyBoxSums(kSums, [this](int id) -> CBlkNum0E& { return Value(id); });
}

void CBlkMomsRettelse::ClearValues() {
  CBlkData2::ClearValues();
  for (auto& amount : entered_) amount.SetNull();
  paidOn_.Clear();
  paid_.SetNull();
  comment_.Empty();
}

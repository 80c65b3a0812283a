#include "closing/forms/tree/blk000rows.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "framework/values/format.h"
#include "framework/values/numtext.h"
#include "framework/values/tokens.h"

namespace {

constexpr char kRecordSeparator = '\t';
constexpr char kAmountSeparator = '\n';

// A TAB, CR or LF typed or pasted into a line would split the stored record.
CString StorableText(const CString& text) {
  CString storable = text;
  for (int i = 0; i < storable.GetLength(); ++i)
    if (storable[i] == '\t' || storable[i] == '\r' || storable[i] == '\n') storable.SetAt(i, ' ');
  return storable;
}

}  // namespace

bool CBlk000RadText::IsBlank() const {
  CString trimmed = text;
  trimmed.TrimLeft();
  return trimmed.IsEmpty() && amount.IsNull();
}

CString AmountText(const CNum& amount) {
  if (amount.IsNull()) return CString();
  return amount.GetText(kStyleGrouped, GetDecimalSeparator(), GetThousandSeparator());
}

CString JoinSpecLines(const std::vector<CSpecLine>& lines) {
  CString joined;
  bool first = true;
  for (const CSpecLine& line : lines) {
    if (line.text.IsEmpty() && line.amount.IsEmpty()) continue;
    if (!first) joined += kRecordSeparator;
    first = false;
    joined += StorableText(line.text);
    joined += kAmountSeparator;
    joined += StorableText(line.amount);
  }
  return joined;
}

std::vector<CSpecLine> SplitSpecLines(const char* stored) {
  std::vector<CSpecLine> lines;
  for (int n = 0;; ++n) {
    const CString record = GetToken(stored, n, kRecordSeparator);
    if (record.IsEmpty()) break;
    lines.push_back(CSpecLine{GetToken(record, 0, kAmountSeparator), GetToken(record, 1, kAmountSeparator)});
  }
  return lines;
}

void CBlk000RadKonto::BuildLines() {
  if (account == -1) return;
  CString stored;
  GetKontoHanterare().GetAccountText(stored, account);
  builtFrom = stored;
  CNum2 lineSum;
  bool hasAmounts = false;
  for (const CSpecLine& record : SplitSpecLines(stored)) {
    auto line = std::make_unique<CBlk000RadText>();
    line->text = record.text;
    if (!record.amount.IsEmpty()) {
      CNum2 amount;
      // An amount the store cannot parse stays null and is not summed.
      if (amount.SetText(record.amount, GetDecimalSeparator(), GetThousandSeparator()) && amount.HasValue()) {
        line->amount.Assign(amount);
        lineSum += amount;
        hasAmounts = true;
      }
    }
    lines.push_back(std::move(line));
  }
  lines.push_back(std::make_unique<CBlk000RadText>());
  CNum2 balance;
  const bool valid = balance.SetText(balanceText, GetDecimalSeparator(), GetThousandSeparator()) && !balanceText.IsEmpty();
  if (!hasAmounts || !valid || balance == lineSum) return;
  auto difference = std::make_unique<CBlk000RadText>();
  difference->text = "Diff";
  difference->kind = kLineDifference;
  CNum2 diff;
  CNum::Subtract(balance, lineSum, diff);
  difference->amount.Assign(diff);
  differenceLine = difference.get();
  lines.push_back(std::move(difference));
}

int CBlk000RadKonto::GetPrintLineCount() const {
  return int(lines.size()) + (groupSum ? 1 : 0) + (total ? 1 : 0) + (differenceLine ? 1 : 0) + (heading ? 1 : 0);
}

bool CBlk000RadKonto::IsUnspecified() const { return lines.size() <= 1 && !differenceLine; }

#pragma once
// A form for the closing check's tests: account, whole-kronor and check-box fields under the ids a test names, the header's
// appendix number "B3" and text "Kundfordringar", and the closing-transaction lines it is told to propose.

#include <deque>
#include <vector>

#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/kit/kontobelopp.h"

class CCheckTestForm : public CBlkData2 {
 public:
  CCheckTestForm(int formType, int index, std::vector<int32_t> accountFields, std::vector<int32_t> amountFields,
                 std::vector<int32_t> checkBoxes = {}) {
    SetFormType(formType);
    SetIndex(index);
    header_.appendixNumber.SetTextAndNotify("B3");
    header_.title.SetTextAndNotify("Kundfordringar");
    for (int32_t id : accountFields) accounts_.emplace_back().Bind(this, id, 0, kBlkLong, 9);
    for (int32_t id : amountFields) amounts_.emplace_back().Bind(this, id, 0, kBlkNum0, 12);
    for (int32_t id : checkBoxes) boxes_.emplace_back().Bind(this, id, 0, kBlkCheck, 1);
  }
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override {
    for (const CNum2& amount : proposed) {
      CKontoBelopp line;
      line.account.SetValue(1510);
      line.amount = amount;
      lines.push_back(line);
    }
    return int(lines.size());
  }
  void Tick(int32_t fieldId) { dynamic_cast<CBlkBool&>(*FindField(fieldId)->value) = 1; }
  void SetAppendixTitle(const char* text) { header_.title.SetTextAndNotify(text); }
  void SetAccount(int32_t fieldId, int32_t account) {
    dynamic_cast<CLong&>(*FindField(fieldId)->value).SetValue(account);
  }
  void SetAmount(int32_t fieldId, int units) { dynamic_cast<CNum&>(*FindField(fieldId)->value) = CNum(units); }

  std::vector<CNum2> proposed;

 private:
  std::deque<CBlkLongE> accounts_;
  std::deque<CBlkNum0E> amounts_;
  std::deque<CBlkBoolF> boxes_;
};

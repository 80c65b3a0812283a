/*
 * Answers the report model's questions from the open closing, unless another source is registered.
 * GetReportData looks up the registration at each call and falls back on one shared closing
 * source, which fetches the closing or the statement trees anew for each question. A second
 * registration supplies the maker of row balances, which the DEFAULT test uses.
 */
#include "closing/report/model/reportregime.h"

#include <utility>

#include "closing/document/file/bokfdata.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/kontobuf.h"
#include "platform/base/hook.h"

namespace {

using RegisteredRowBalancesMaker = CHook<RowBalancesMaker, struct RegisteredRowBalancesMakerTag>;

// The open closing as the report's source.
class CClosingReportData : public IReportData {
 public:
  CReportRegime GetRegime() const override {
    const CBokfData* closing = GetBokfData();
    // Without an open closing the struct's defaults answer: neither K2 nor electronic filing,
    // amount unit 1, previous year present.
    return closing ? CReportRegime::FromClosing(*closing) : CReportRegime{};
  }

  bool EvaluateDefaultCondition(const CString& condition) const override {
    CBokfData* closing = GetBokfData();
    if (!closing) return false;
    CKontoBuf accounts;
    const RowBalancesMaker maker = RegisteredRowBalancesMaker::Get();
    // Without a maker, rows stays null and EvaluateCondition gets a null pointer; otherwise rows
    // owns the balances until the call is done.
    const std::unique_ptr<IConditionBalances> rows = maker ? maker() : nullptr;
    return closing->EvaluateCondition(rows.get(), &accounts, condition);
  }

  int FindRowIdByRef(const CString& refName) const override {
    for (const CBrRrTreeNodePtrList* list : {GetBrTreeList(), GetRrTreeList()})
      if (list)
        if (const CBrRrMallNodeInfo* row = list->FindRowByNoteRef(refName)) return int(row->id);
    return -1;
  }

  CString GetRowRefName(int id) const override {
    for (const CBrRrTreeNodePtrList* list : {GetBrTreeList(), GetRrTreeList()}) {
      if (!list) continue;
      // A row without a reference name in the first tree does not end the search; the second tree
      // is then asked for the same id.
      CString name = list->GetNoteRefById(id);
      if (!name.IsEmpty()) return name;
    }
    return CString();
  }
};

using RegisteredReportData = CHook<IReportData*, struct RegisteredReportDataTag>;

}  // namespace

CReportRegime CReportRegime::FromClosing(const CBokfData& closing) {
  CReportRegime regime;
  regime.k2 = int(closing.k2) == 1;
  regime.electronicFiling = int(closing.electronicFiling) == 1;
  regime.k2Forced = int(closing.k2Chosen) == 1;
  regime.electronicFilingForced = int(closing.electronicFilingChosen) == 1;
  regime.amountUnit = IsAmountUnitSwitchOn() ? closing.GetAmountUnit2() : closing.GetAmountUnit();
  regime.hasPreviousYear = !closing.IsPreviousYearMissing();
  return regime;
}

RowBalancesMaker SetRowBalancesMaker(RowBalancesMaker maker) {
  return RegisteredRowBalancesMaker::Set(maker);
}

IReportData* SetReportData(IReportData* data) { return RegisteredReportData::Set(data); }

const IReportData& GetReportData() {
  static const CClosingReportData closing;
  const IReportData* data = RegisteredReportData::Get();
  return data ? *data : closing;
}

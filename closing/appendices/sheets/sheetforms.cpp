#include "closing/appendices/sheets/sheetforms.h"

#include "closing/appendices/sheets/blk050.h"
#include "closing/appendices/sheets/blk066.h"
#include "closing/appendices/sheets/blk067.h"
#include "closing/appendices/sheets/blk068.h"
#include "closing/appendices/sheets/blk071.h"
#include "closing/appendices/sheets/blk102.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/forms/engine/formcatalog.h"
#include "framework/values/tokens.h"
#include "platform/base/resources.h"

namespace {

const StringResource kStrings[] = {
    {IDS_EMPLOYER_TABLE_LABELS,
     "Avgift %\tLöneskatt %\tBruttolöner enl bokf > 1000 kr\tNaturaförmån \\nBilförmån\tSumma bruttoersättning\t"
     "Avgår: Kostnadsavdrag\tSumma avgiftsunderlag\tSumma avgift\tLöner och förmåner > 65 år\tAvgår för löneskatt\t"
     "Nedsättning 5%\tÖvrig nedsättning enl spec\tUpplupna arb.givaravgift\tRedovisat avgiftsunderlag\t"
     "Inbetald arb.givaravgift\tDiff\tBet dag"},
    {IDS_SHORT_MONTHS, "Jan\tFeb\tMar\tApr\tMaj\tJun\tJul\tAug\tSep\tOkt\tNov\tDec"},
};
const CStringTableRegistration kStringRegistration("Fjolmar2012", kStrings);

}  // namespace

CString FiscalMonthName(int offset) {
  const CBaseBokfData* closing = GetClosingData();
  const int first = closing && closing->fiscalYearStart.IsValid() ? closing->fiscalYearStart.GetMonth() : 1;
  return GetTokenRes(IDS_SHORT_MONTHS, (first - 1 + offset) % 12, '\t');
}

void RegisterSheetForms() {
  SetFormClass(kBlk050Type, RUNTIME_CLASS(CBlk050));
  SetFormClass(kBlk066Type, RUNTIME_CLASS(CBlk066));
  SetFormClass(kBlk067Type, RUNTIME_CLASS(CBlk067));
  SetFormClass(kBlk068Type, RUNTIME_CLASS(CBlk068));
  SetFormClass(kBlk069Type, RUNTIME_CLASS(CBlk069));
  SetFormClass(kBlk071Type, RUNTIME_CLASS(CBlk071));
  SetFormClass(kBlk076Type, RUNTIME_CLASS(CBlk076));
  SetFormClass(kBlk102Type, RUNTIME_CLASS(CBlk102));
}

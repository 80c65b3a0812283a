#include "closing/appendices/sheets/blk102.h"

#include "closing/appendices/sheets/sheetforms.h"
#include "framework/values/tokens.h"

IMPLEMENT_DYNCREATE(CBlk102, CBlkData2)

CBlk102::CBlk102() {
  SetFormType(kBlk102Type);
  BindHalf(upper_, 1000, 2000, kUpperColumns);
  BindHalf(lower_, 3000, 4000, kLowerColumns);
  for (int k = 0; k < kTextRows; ++k) {
    upper_.texts[0][size_t(k)].AssignString(GetTokenRes(IDS_EMPLOYER_TABLE_LABELS, k, '\t'));
    lower_.texts[0][size_t(k)].AssignFrom(upper_.texts[0][size_t(k)]);
  }
  for (int i = 0; i < kAmountRows; ++i) {
    upper_.amountLabels[size_t(i)].AssignString(GetTokenRes(IDS_EMPLOYER_TABLE_LABELS, kTextRows + i, '\t'));
    lower_.amountLabels[size_t(i)].AssignFrom(upper_.amountLabels[size_t(i)]);
  }
}

void CBlk102::BindHalf(Half& half, int textBase, int amountBase, int columns) {
  for (int c = 0; c <= columns; ++c)
    for (int k = 0; k < kTextRows; ++k)
      half.texts[size_t(c)][size_t(k)].Bind(this, textBase + 10 * c + k, 0, kBlkText, 50);
  for (int i = 0; i < kAmountRows; ++i) half.amountLabels[size_t(i)].Bind(this, amountBase + i, 0, kBlkText, 50);
  for (int c = 0; c < columns; ++c)
    for (int i = 0; i < kAmountRows; ++i)
      half.amounts[size_t(c)][size_t(i)].Bind(this, amountBase + 100 * (c + 1) + i, 0, kBlkNum0, 99999999);
}

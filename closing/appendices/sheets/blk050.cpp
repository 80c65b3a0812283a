/*
 * Ties the sheet's amounts, account numbers and texts to their field ids once, in the constructor,
 * and calculates nothing afterwards.
 */
#include "closing/appendices/sheets/blk050.h"

#include <iterator>

IMPLEMENT_DYNCREATE(CBlk050, CBlkData2)

namespace {

constexpr int kAmountIds[] = {1000, 1030, 1060, 1070, 1080, 1110, 1140, 1150, 1180, 1210, 1240,
                              1270, 1280, 1310, 1340, 1370, 1400, 1410};
constexpr int kAccountIds[] = {1010, 1040, 1090, 1120, 1220, 1250, 1350, 1380};
constexpr int kTextIds[] = {1020, 1050, 1100, 1130, 1160, 1170, 1190, 1200,
                            1230, 1260, 1290, 1300, 1320, 1330, 1360, 1390};

}  // namespace

CBlk050::CBlk050() {
  SetFormType(kBlk050Type);
  // The loops index the member arrays by these tables, so a new id needs both its count here and
  // the array's size in the class raised.
  static_assert(std::size(kAmountIds) == 18 && std::size(kAccountIds) == 8 && std::size(kTextIds) == 16);
  for (size_t i = 0; i < std::size(kAmountIds); ++i) amounts_[i].Bind(this, kAmountIds[i], 0, kBlkNum2, 99999999);
  for (size_t i = 0; i < std::size(kAccountIds); ++i) accounts_[i].Bind(this, kAccountIds[i], 0, kBlkInt, 9999);
  for (size_t i = 0; i < std::size(kTextIds); ++i) texts_[i].Bind(this, kTextIds[i], 0, kBlkText, 99999999);
  // These four ids also stand in kAmountIds, so they are bound before they are closed to typing.
  for (const int id : kDifferenceIds) EnableField(id, false);
}

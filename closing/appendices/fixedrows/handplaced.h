#pragma once
// The fixed-row members whose body pages are placed cell by cell rather than in columns of rows: the VAT periods
// worksheet 101, the withheld tax per month 103, the equity specification 035B and the one-page depreciation plan
// 022PLAN2. All four are entry-only: their fields are entered, stored and printed; the sum, difference and check
// cells of their pages are display-only and the forms fill none of them.

#include "closing/appendices/fixedrows/fixedrowform.h"

inline constexpr int kBlk101Type = 49;
inline constexpr int kBlk103Type = 51;
inline constexpr int kBlk035BType = 68;
inline constexpr int kBlk022AType = 69;

// Per reporting period 1 to 12 a cell base + 10 * (period - 1), and the Summa cell base + 120. The page of
// thirteen columns is wider than an upright sheet: the form prints on a landscape sheet.
class CBlkTest101 : public CFixedRowForm {
  DECLARE_DYNCREATE(CBlkTest101)

 public:
  CBlkTest101();
  bool IsLandscape() override { return true; }
};

// Its page of nine columns prints on a landscape sheet too.
class CBlkTest103 : public CFixedRowForm {
  DECLARE_DYNCREATE(CBlkTest103)

 public:
  CBlkTest103();
  bool IsLandscape() override { return true; }
};

class CBlk035B : public CFixedRowForm {
  DECLARE_DYNCREATE(CBlk035B)

 public:
  CBlk035B();
};

// The head and 27 lines of eight columns, line i of the column with base b having the id b + i, and the sum line.
// The page's button "Lägg till sida" reaches the family's button 300, which a single-page form refuses.
class CBlk022A : public CFixedRowForm {
  DECLARE_DYNCREATE(CBlk022A)

 public:
  CBlk022A();
};

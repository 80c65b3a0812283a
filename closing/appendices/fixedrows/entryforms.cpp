/*
 * Describes the fields of the entry-only forms as constant tables and hands each table, with the
 * form's type number, to the CFixedRowForm constructor. The base binds the fields and looks up the
 * form's answers by that number, so a form here is little more than its table. The small helper
 * functions fill in the type code and maximum of a column. Sums in the tables are fields like the
 * others; nothing here computes them.
 */
#include "closing/appendices/fixedrows/entryforms.h"

#include <array>

// Creating a form from its runtime class needs the default constructor, which is why the type
// number and table are fixed inside each constructor below.
IMPLEMENT_DYNCREATE(CBlk013443e, CFixedRowForm)
IMPLEMENT_DYNCREATE(CBlk014415, CFixedRowForm)
IMPLEMENT_DYNCREATE(CBlk014425a, CFixedRowForm)
IMPLEMENT_DYNCREATE(CBlk014425d, CFixedRowForm)
IMPLEMENT_DYNCREATE(CBlk014445b, CFixedRowForm)
IMPLEMENT_DYNCREATE(CBlk014445c, CFixedRowForm)
IMPLEMENT_DYNCREATE(CBlk029, CFixedRowForm)
IMPLEMENT_DYNCREATE(CBlk039, CFixedRowForm)
IMPLEMENT_DYNCREATE(CBlkTest201, CFixedRowForm)
IMPLEMENT_DYNCREATE(CBlkTest202, CFixedRowForm)
IMPLEMENT_DYNCREATE(CBlkTest901, CFixedRowForm)
IMPLEMENT_DYNCREATE(CBlkTest902, CFixedRowForm)
IMPLEMENT_DYNCREATE(CBlkTest903, CFixedRowForm)
IMPLEMENT_DYNCREATE(CBlkTestL006, CFixedRowForm)

namespace {

constexpr int32_t kMax = kFixedRowMaximum;

// For a text the maximum holds the length, where the number columns hold the largest amount.
constexpr CFixedColumn Text(int32_t base, int rows, int32_t length) { return {base, rows, kBlkText, length}; }
// The helpers from here to Longs share their names with CFixedRowForm's accessors but describe
// columns instead of giving values. Inside a member function of a form the plain name finds the
// accessor, not the helper.
constexpr CFixedColumn Amounts(int32_t base, int rows, int32_t maximum = kMax) {
  return {base, rows, kBlkNum2, maximum};
}
constexpr CFixedColumn Wholes(int32_t base, int rows) { return {base, rows, kBlkNum0, kMax}; }
constexpr CFixedColumn Dates(int32_t base, int rows) { return {base, rows, kBlkDate, 0}; }
constexpr CFixedColumn Longs(int32_t base, int rows) { return {base, rows, kBlkLong, kMax}; }

// The premium statement: 62 single amounts, 1000 to 1610 by tens.
constexpr std::array<CFixedColumn, 62> PremiumFields() {
  std::array<CFixedColumn, 62> fields{};
  // Each amount is a column of its own, since the rows of one column get consecutive ids and these
  // lie ten apart.
  for (int i = 0; i < 62; ++i) fields[size_t(i)] = Amounts(1000 + 10 * i, 1);
  return fields;
}
constexpr auto k013443eFields = PremiumFields();

// Eight columns of 35 rows and one single amount, 281 fields in all. The bases lie 100 apart, so
// 35 rows end well before the next column.
constexpr CFixedColumn k014415Fields[] = {
    Longs(1000, 35),   Text(1100, 35, 50), Amounts(1200, 35), Amounts(1300, 35), Amounts(1400, 35),
    Amounts(1500, 35), Amounts(1600, 35),  Amounts(1700, 35), Amounts(1800, 1),
};
constexpr CFixedColumn k014425dFields[] = {
    Text(1000, 35, 50), Dates(1100, 35), Text(1200, 35, 50), Amounts(1300, 35), Amounts(1400, 35),
};
// Workers (12 rows), salaried employees (9) and managers (6), each group with its sum, and the total.
constexpr CFixedColumn k014445bFields[] = {
    Amounts(1000, 12), Text(1100, 12, 50), Amounts(1200, 12), Amounts(1300, 1),
    Amounts(1310, 9),  Text(1410, 9, 20),  Amounts(1510, 9),  Amounts(1610, 1),
    Amounts(1620, 6, 999999999), Text(1720, 6, 50), Amounts(1820, 6), Amounts(1920, 1),
    Amounts(1930, 1),
};
constexpr CFixedColumn k014445cFields[] = {
    Text(1000, 35, 50), Wholes(1100, 35), Wholes(1200, 35), Wholes(1300, 35), Amounts(1400, 35), Amounts(1500, 1),
};
// Bills payable: the fields of the bills receivable, computing nothing.
constexpr CFixedColumn k029Fields[] = {
    Text(1000, 35, 50), Dates(1100, 35), Amounts(1200, 35), Amounts(1300, 35), Amounts(1400, 35),
    Amounts(1500, 1),   Amounts(1510, 1), Amounts(1520, 1),
};
constexpr CFixedColumn k039Fields[] = {Text(1000, 35, 50), Text(1100, 35, 20), Amounts(1200, 35), Amounts(1300, 1)};
// Pledges (201) and contingent liabilities (202) share their fields.
constexpr CFixedColumn k201Fields[] = {
    Text(1000, 35, 50), Text(1100, 35, 20), Amounts(1200, 35), Amounts(1300, 35), Amounts(1400, 35),
    Amounts(1500, 35),  Amounts(1600, 1),   Amounts(1610, 1),  Amounts(1620, 1),  Amounts(1630, 1),
};
constexpr CFixedColumn k901Fields[] = {Text(1000, 1, 50)};
constexpr CFixedColumn k902Fields[] = {Text(900, 1, 50), Text(902, 1, 50), Text(1000, 35, 50), Amounts(1100, 35),
                                       Amounts(1900, 1)};
// 1900 and 1901 are two columns of one row, not one column of two, so each can be reached by its
// own id as a base.
constexpr CFixedColumn k903Fields[] = {Text(900, 1, 50),   Text(902, 1, 50),  Text(904, 1, 50),
                                       Text(1000, 35, 50), Amounts(1100, 35), Amounts(1200, 35),
                                       Amounts(1900, 1),   Amounts(1901, 1)};
// Six columns of 31 rows between two sets of five single amounts, 196 fields in all. The first
// column runs from 1050 to 1080.
constexpr CFixedColumn kL006Fields[] = {
    Amounts(1000, 1),  Amounts(1010, 1),  Amounts(1020, 1),  Amounts(1030, 1),  Amounts(1040, 1),
    Amounts(1050, 31), Amounts(1150, 31), Amounts(1250, 31), Amounts(1350, 31), Amounts(1450, 31),
    Amounts(1550, 31), Amounts(1650, 1),  Amounts(1660, 1),  Amounts(1670, 1),  Amounts(1680, 1),
    Amounts(1690, 1),
};

}  // namespace

// The number must be the form's type in kFixedRowMembers, or the base falls back to its empty
// answers. No row group is passed by the constructors here, so GetRowTables gives null for these
// forms.
CBlk013443e::CBlk013443e() : CFixedRowForm(21, k013443eFields) {}
CBlk014415::CBlk014415() : CFixedRowForm(23, k014415Fields) {}
// With an empty table no field is bound here and each column accessor gives an empty span.
CBlk014425a::CBlk014425a() : CFixedRowForm(24, {}) {}
CBlk014425d::CBlk014425d() : CFixedRowForm(25, k014425dFields) {}
CBlk014445b::CBlk014445b() : CFixedRowForm(26, k014445bFields) {}
CBlk014445c::CBlk014445c() : CFixedRowForm(27, k014445cFields) {}
CBlk029::CBlk029() : CFixedRowForm(38, k029Fields) {}
CBlk039::CBlk039() : CFixedRowForm(48, k039Fields) {}
CBlkTest201::CBlkTest201() : CFixedRowForm(52, k201Fields) {}
// Shares the table of CBlkTest201 but not its type number, so its total, proposal and check are
// looked up separately.
CBlkTest202::CBlkTest202() : CFixedRowForm(53, k201Fields) {}
CBlkTest901::CBlkTest901() : CFixedRowForm(54, k901Fields) {}
CBlkTest902::CBlkTest902() : CFixedRowForm(55, k902Fields) {}
CBlkTest903::CBlkTest903() : CFixedRowForm(56, k903Fields) {}
CBlkTestL006::CBlkTestL006() : CFixedRowForm(57, kL006Fields) {}

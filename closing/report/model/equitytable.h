#pragma once
// The table of changes in equity (the tuple "ForandringEgetKapital") as the report prints and files it, once its
// cells are computed. Its rows are told by their XBRL marks: the balances at the year's start (the opening row) and
// at its end, the funds' changes, the year's result, and the dividend row, which takes what is left of free
// equity's change. The balances and the year's result are the balance sheet's as it prints them, row by row
// rounded; every change is a rounded row, and each column adds up as printed, the rounding on the change nearest
// the end (in free equity the year's result last, the dividend only where there is no other):
// - a fund's change moves between the fund and free equity, so free equity shows it on the fund's row: the reserve
//   fund's either way (an allocation from free equity or a release into it), the revaluation fund's where it falls
//   (dissolved into free equity; a rise comes from a revaluation of assets, not from free equity);
// - what free equity lost beyond its named changes is the dividend paid; a rise left there has no kind the
//   taxonomy names (it names no other change), and is printed, not filed.
// The sum column is the sum of its row.

class CRepTabell;

// Nothing happens to any other table (nor to one of bound equity's balances alone), nor to the balances when the
// closing's balance sheet is not at hand or has no equity rows.
void ShowEquityChanges(CRepTabell& table);

/*
 * Builds a result analysis from a fixed row table and prints it with this year, last year and
 * optionally the budget. The constructor copies the table into rows_, LoadAccounts adds every
 * usable account to the first row that covers its base account, and ComputeSummaryRows then adds
 * rows into summary rows. That order is required, since the summaries read what the accounts left
 * in their children. Print only lays out the finished rows, except for the ratio row, whose
 * percentages are worked out while printing.
 */
#include "closing/statements/resultatanalys.h"

#include <cstdlib>

#include "closing/accounts/chart/accountnumbers.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/statements/statementheading.h"
#include "framework/values/format.h"

namespace {

// Children are positions in the table and must lie above the row that names them, because the
// summaries are computed in one pass from the top. Inserting or moving a row means renumbering
// them, along with the two row constants below.
struct AnalysRowSpec {
  int kind;
  bool ruleAbove;
  bool spaceAfter;
  const char* intervals;
  int children[10];  // ended by the first 0 after the first entry, or all -1
  const char* text;
};

// Ends a child list before the zeros that fill up the array, which would otherwise be read as row
// 0. A list of ten children fills the array and needs no end mark.
constexpr int kNoChild = -1;

// Summary rows add up rows above them; those with intervals take their accounts as account rows do.
constexpr AnalysRowSpec kAnalysRows[CResultatAnalys::kRowCount] = {
    {0, false, false, "3000-3499", {kNoChild}, "Intäkter utfört arbete"},
    {0, false, false, "3500-3979,3990-3999", {kNoChild}, "Övriga intäkter"},
    {0, false, false, "3980-3989", {kNoChild}, "Erhållna bidrag"},
    {1, true, false, "", {0, 1, 2, kNoChild}, "Summa intäkter"},
    {0, false, false, "4000-4599,4700-4899", {kNoChild}, "Materialkostnader"},
    {0, false, false, "4600-4699", {kNoChild}, "Legoarbeten"},
    {0, false, false, "4900-4999", {kNoChild}, "Lagerförändring"},
    {1, true, true, "", {4, 5, 6, kNoChild}, "Summa varukostnader"},
    {1, false, false, "", {3, 7, kNoChild}, "Förädlingsvärde (%s)"},
    {1, false, true, "", {8, 3, kNoChild}, "Förädlingsvärde (%)"},
    {0, false, false, "7000-7199", {kNoChild}, "Löner arbetare"},
    {0, false, false, "7200-7299", {kNoChild}, "Löner FTG/tjänstemän"},
    {0, false, false, "7300-7399", {kNoChild}, "Kostnadsersättningar"},
    {0, false, false, "7500-7599", {kNoChild}, "Sociala avgifter"},
    {0, false, false, "7400-7499", {kNoChild}, "Pensioner"},
    {0, false, false, "7600-7699", {kNoChild}, "Övriga personalkostnader"},
    {1, true, false, "", {10, 11, 12, 13, 14, 15, kNoChild}, "Summa personalkostnader"},
    {1, false, false, "5000-5099", {kNoChild}, "Summa lokalkostnader"},
    {1, false, false, "5100-5199", {kNoChild}, "Summa fastighetskostnader"},
    {0, false, false, "5200-5299", {kNoChild}, "Hyra/leasing av anläggningstillgångar"},
    {0, false, false, "5300-5399", {kNoChild}, "Bränsle, energi, vatten"},
    {0, false, false, "5400-5499", {kNoChild}, "Förbrukningsinv. och material"},
    {0, false, false, "5500-5599", {kNoChild}, "Reparationer och underhåll"},
    {1, true, false, "", {19, 20, 21, 22, kNoChild}, "Summa driftskostnader"},
    {0, false, false, "6100-6199", {kNoChild}, "Kontorsmaterial"},
    {0, false, false, "6500-6599", {kNoChild}, "Diverse främmande tjänster"},
    {0, false, false, "6200-6299", {kNoChild}, "Telefon och post"},
    {1, true, false, "", {24, 25, 26, kNoChild}, "Summa adm. kostnader"},
    {0, false, false, "5600-5699", {kNoChild}, "Transportmedel"},
    {0, false, false, "5700-5799", {kNoChild}, "Frakter"},
    {0, false, false, "5800-5899", {kNoChild}, "Resor"},
    {1, true, false, "", {28, 29, 30, kNoChild}, "Summa transportkostnader"},
    {0, false, false, "6000-6099", {kNoChild}, "Försäljningskostnader"},
    {0, false, false, "5900-5999", {kNoChild}, "Reklam och PR"},
    {1, true, false, "", {32, 33, kNoChild}, "Summa försäljningskostnader"},
    {0, false, false, "6300-6399", {kNoChild}, "Företagsförsäkringar/risk"},
    {0, false, false, "6400-6499", {kNoChild}, "Förvaltningskostnader"},
    {0, false, false, "6600-6999", {kNoChild}, "Diverse"},
    {1, true, false, "", {35, 36, 37, kNoChild}, "Summa övriga kostnader"},
    {1, false, false, "7900-7999", {kNoChild}, "Summa div res.påv poster"},
    {1, true, false, "", {8, 16, 17, 18, 23, 27, 31, 34, 38, 39}, "Resultat före avskrivningar"},
    {0, false, false, "7700-7799", {kNoChild}, "Nedskrivningar/återf av nedskr"},
    {0, false, false, "7800-7899", {kNoChild}, "Avskrivningar enligt plan"},
    {1, true, false, "", {40, 41, 42, kNoChild}, "Resultat före finansiella poster"},
    {0, false, false, "8000-8299", {kNoChild}, "Resultat från finansiella tillgångar"},
    {0, false, false, "8300-8399", {kNoChild}, "Ränteintäkter och liknande"},
    {0, false, false, "8400-8499", {kNoChild}, "Räntekostnader och liknande"},
    {1, true, false, "", {43, 44, 45, 46, kNoChild}, "Resultat före fjolmarsdisp och skatt"},
};

constexpr int kAnalysRatioRow = 9;
// The only row whose text is used as a format, with the amount unit filled in. The next row's text
// has a bare per cent sign and is copied as it stands.
constexpr int kAnalysValueAddedRow = 8;
constexpr int kAnalysPercentLimit = 10000;

bool AnalysIsZero(const CNum& n) { return n.GetRaw() == 0; }
bool AnalysIsNegative(const CNum& n) { return n.GetRaw() < 0; }

CNum0 AnalysWholeKronor(const CNum& amount) {
  CNum0 out = amount;
  out.Round(0);
  return out;
}

// A quotient in per cent: "*" across zero or over nothing, ">>" and "<<" beyond the limits.
template <class Digits>
CString AnalysPercentOf(const CNum& numerator, const CNum& denominator, bool change) {
  if (AnalysIsZero(denominator)) return AnalysIsZero(numerator) ? CString() : CString("*");
  // Zero counts as not negative: 0 against -100 gives "*", while a change from 100 to 0 passes and
  // gives -100.
  if (AnalysIsNegative(numerator) != AnalysIsNegative(denominator)) return "*";
  CNum base = denominator;
  // With the base made positive, the sign of a change tells its direction: from -100 to -50 the
  // difference is 50, over 100, giving 50 per cent, a rise.
  if (change && AnalysIsNegative(base)) CNum::NegateNum(base, base);
  CNum top = numerator;
  if (change) CNum::Subtract(numerator, denominator, top);
  CNum quotient;
  CNum::DivideNum(top, base, quotient, false);
  Digits percent;
  CNum::MultiplyNum(quotient, CNum(100), percent, false);
  // Must come before the limits, which need a valid number to compare.
  if (!percent.IsValid()) return "#";
  if (percent.Compare(CNum(kAnalysPercentLimit)) >= 0) return ">>";
  if (percent.Compare(CNum(-kAnalysPercentLimit)) <= 0) return "<<";
  return percent.GetText(1, 1, 1);
}

}  // namespace

// With inUnits the result is a count of units for printing, otherwise kronor rounded to the unit
// for further sums: at unit 1000, an amount of 1500 gives 2 or 2000.
CNum0 RoundToAmountUnit(const CNum& amount, bool inUnits) {
  const int unit = GetReportAmountUnit();
  if (unit != 1000 && unit != 1000000) return AnalysWholeKronor(amount);
  // Whole units half away from zero on the integer part, as the printed columns show them.
  const int64_t whole = amount.GetRaw() / CNum::kUnit;
  // Integer division cuts towards zero, so the half is added with the amount's own sign: -1500
  // becomes -2000 / 1000 = -2, and 1499 becomes 1999 / 1000 = 1.
  const int64_t half = unit / 2;
  const int64_t units = whole > 0 ? (whole + half) / unit : (whole - half) / unit;
  CNum0 out;
  out.SetRaw((inUnits ? units : units * unit) * CNum::kUnit, false, 0);
  return out;
}

CString FormatChangePercent(const CNum& p, const CNum& q) { return AnalysPercentOf<CNum1>(p, q, true); }

CString FormatRatioPercent(const CNum& q, const CNum& r) { return AnalysPercentOf<CNum2>(q, r, false); }

CString AppendPercentSign(const CString& text) {
  // These are marks, or an empty text, and not figures, so they get no per cent sign.
  for (const char* mark : {"", "<<", ">>", "#", "+", "-", "*"})
    if (text == mark) return text;
  return text + " %";
}

CResultatAnalys::CResultatAnalys(bool withBudget) : withBudget_(withBudget) {
  rows_.resize(kRowCount);
  for (int pos = 0; pos < kRowCount; ++pos) {
    const AnalysRowSpec& spec = kAnalysRows[pos];
    Row& row = rows_[size_t(pos)];
    row.text = pos == kAnalysValueAddedRow ? Format(spec.text, GetAmountUnitText()) : CString(spec.text);
    row.kind = spec.kind;
    row.ruleAbove = spec.ruleAbove;
    row.spaceAfter = spec.spaceAfter;
    ParseAccountRanges(row.accounts, spec.intervals);
    for (int child : spec.children) {
      if (child == kNoChild) break;
      row.children.push_back(child);
    }
    row.ratio = pos == kAnalysRatioRow;
    // The accounts are subtracted in place from these, so they must start at zero.
    row.thisYear = row.prevYear = row.budget = CNum0(0);
  }
  LoadAccounts();
  ComputeSummaryRows();
}

void CResultatAnalys::LoadAccounts() {
  const CKontoHanterare& chart = GetKontoHanterare();
  for (int i = 0; i < chart.GetAccountCount(); ++i) {
    const CKonto* account = chart.GetAccountAt(i);
    if (!account) break;
    // Rounded per account, before adding, so a row may differ slightly from the rounded sum of the
    // exact balances.
    const CNum0 thisYear = AnalysWholeKronor(account->GetBalance());
    const CNum0 prevYear = AnalysWholeKronor(account->GetPreviousYearBalance());
    const CNum0 budget = AnalysWholeKronor(account->budget);
    if (AnalysIsZero(thisYear) && AnalysIsZero(prevYear) && AnalysIsZero(budget)) continue;
    const int32_t base = account->baseAccount;
    if (base < 1000 || base > 9999) continue;
    // The first matching row takes the account, so it counts once. The ranges run from 3000 to
    // 8499; other base accounts find no row. A balance of -800 on an income account becomes 800 in
    // its row, a cost of 300 becomes -300.
    for (Row& row : rows_) {
      if (!UIntArrayContains(row.accounts, uint32_t(base))) continue;
      // Report signs: income positive, costs negative.
      row.thisYear.SubtractInPlace(thisYear);
      row.prevYear.SubtractInPlace(prevYear);
      row.budget.SubtractInPlace(budget);
      break;
    }
  }
}

void CResultatAnalys::ComputeSummaryRows() {
  for (Row& row : rows_) {
    // Summary rows with intervals of their own have no children, so they keep the amounts from
    // LoadAccounts and get only the change text here.
    if (row.kind != 1) continue;
    if (row.ratio && row.children.size() != 2) row.ratio = false;
    if (!row.ratio) {
      // Summary rows add their children as the columns show them: rounded to the unit, kept in kronor.
      for (int child : row.children) {
        const Row& part = rows_[size_t(child)];
        // At unit 1000, children of 1400 and 1400 add up to 2000, matching the printed 1 + 1 = 2,
        // where rounding the exact sum of 2800 would show 3.
        row.thisYear.AddInPlace(RoundToAmountUnit(part.thisYear, false));
        row.prevYear.AddInPlace(RoundToAmountUnit(part.prevYear, false));
        row.budget.AddInPlace(RoundToAmountUnit(part.budget, false));
      }
    }
    row.changeText = FormatChangePercent(row.thisYear, row.prevYear);
  }
}

int CResultatAnalys::OnNewPageEx(uint32_t, int pageIndex) {
  if (CBaseBokfData* closing = GetClosingData())
    closing->PrintPageHeader(false, *this, "Resultatanalys", pageIndex, 0);
  LineFeed(100);
  LineFeed(100);
  return 1;
}

int CResultatAnalys::Print(uint32_t) {
  // Right edge of the budget column. With a budget the columns end at 49, 66, 83 and 100; without
  // one, 117 moves the other three to 66, 83 and 100.
  const int base = withBudget_ ? 100 : 117;
  const CBaseBokfData* closing = GetClosingData();
  const int year = closing && closing->periodEnd.HasValue() ? closing->periodEnd.GetYear() : 0;
  CString thisYearText, prevYearText;
  if (year > 0) {
    thisYearText.Format("%d", year);
    prevYearText.Format("%d", year - 1);
  }
  BeginBlock(0);
  const CStatementFonts fonts = GetStatementFonts();
  const int size = fonts.tableSize * 90 / 100;
  SetFont(fonts.tableFace, 32, size, false, true, false);
  PrintValue(0, Format("Belopp i %s", GetAmountUnitText()), 0);
  PrintRight(base - 51, "Utfall " + thisYearText, 0);
  PrintRight(base - 34, "Förändring %", 0);
  PrintRight(base - 17, "Utfall " + prevYearText, 0);
  if (withBudget_) PrintRight(base, "Budget " + thisYearText, 0);
  LineFeed(100);
  DrawRule(0, 100, 0, 0);
  LineFeed(100);
  for (int pos = 0; pos < kRowCount; ++pos) PrintRow(pos, base);
  NewPage();
  return 1;
}

void CResultatAnalys::PrintRow(int pos, int base) {
  const Row& row = rows_[size_t(pos)];
  // The budget is tested even when it is not printed, so a row with only a budget still appears,
  // showing zeros. Summary rows are printed even when zero.
  if (row.kind == 0 && AnalysIsZero(row.thisYear) && AnalysIsZero(row.prevYear) && AnalysIsZero(row.budget)) return;
  // The same offsets as the headings in Print; the two must be changed together.
  const int thisColumn = base - 51, changeColumn = base - 34, prevColumn = base - 17;
  if (row.ruleAbove) {
    for (int column : {thisColumn, prevColumn, changeColumn}) DrawRule(column - 12, column, 0, 0);
    if (withBudget_) DrawRule(base - 12, base, 0, 0);
    LineFeed(10);
  }
  const CStatementFonts fonts = GetStatementFonts();
  const int size = fonts.tableSize * 90 / 100;
  SetFont(fonts.tableFace, 32, size, row.kind == 1, false, false);
  PrintValue(0, row.text, 0);
  SetFont(fonts.tableFace, 32, size, false, false, false);
  // Divides the first child by the second, column by column: 400 of 1000 gives 40 per cent. The
  // change column stays blank.
  if (row.ratio) {
    const Row* part = row.children.size() > 0 ? &rows_[size_t(row.children[0])] : nullptr;
    const Row* whole = row.children.size() > 1 ? &rows_[size_t(row.children[1])] : nullptr;
    const auto ratio = [&](CNum0 Row::*column) {
      return part && whole ? AppendPercentSign(FormatRatioPercent(part->*column, whole->*column)) : CString("#");
    };
    PrintRight(thisColumn, ratio(&Row::thisYear), 0);
    PrintRight(prevColumn, ratio(&Row::prevYear), 0);
    if (withBudget_) PrintRight(base, ratio(&Row::budget), 0);
  } else {
    // Sums of children are already whole units, so rounding again does not alter them.
    PrintRight(thisColumn, RoundToAmountUnit(row.thisYear, true).GetText(1, 1, 1), 0);
    if (row.kind == 1) PrintRight(changeColumn, AppendPercentSign(row.changeText), 0);
    PrintRight(prevColumn, RoundToAmountUnit(row.prevYear, true).GetText(1, 1, 1), 0);
    if (withBudget_) PrintRight(base, RoundToAmountUnit(row.budget, true).GetText(1, 1, 1), 0);
  }
  // The rule above the next row brings a feed of 10 itself, so the feed before it is shortened to
  // 85.
  const bool nextRule = pos + 1 < kRowCount && rows_[size_t(pos + 1)].ruleAbove;
  LineFeed(nextRule ? 85 : 100);
  if (row.kind == 1) LineFeed(20);
  // Feeds add up: a summary row with space after it, followed by a row without a rule, takes 100 +
  // 20 + 60 = 180.
  if (row.spaceAfter) LineFeed(60);
}

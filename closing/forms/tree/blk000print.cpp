// The closing appendix on paper: not its page layout but a list through the line printer, with a page header of
// the company and the closing date, the account table with its lines and sums, optionally the checks of its action
// list and the appendix comment, and the prepared-by footer.

#include "closing/document/data/basebokfdata.h"
#include "closing/forms/engine/printwithoutsignature.h"
#include "closing/forms/kit/blkstatus.h"
#include "closing/forms/tree/blk000.h"
#include "closing/forms/tree/closingservices.h"
#include "closing/forms/tree/tablefont.h"
#include "framework/print/printcolumns.h"
#include "framework/values/format.h"
#include "framework/values/tokens.h"

namespace {

// Prints the appendix in up to three sections, and printSection_ carries the current one from
// Print to the page header. A page break can come at any request for room, and OnNewPageEx then
// ends with the column headings of that section. The section must therefore be set before anything
// that may break the page. For checks and comment a flag records that the headings are out, so
// that a break just before the section does not give them twice.
enum PrintSection : int { kSectionAccounts = 0, kSectionChecks = 1, kSectionComment = 2 };

// Decides whether the table gets a previous-year column; the edges, headings, rows and sums all
// ask here, so that they agree.
bool HasPreviousYear() {
  // A closing without a previous fiscal year has neither of its dates.
  const CBaseBokfData* closing = GetClosingData();
  return closing && (closing->prevFiscalYearStart.IsValid() || closing->prevFiscalYearEnd.IsValid());
}

CString Blk000printDateText(const CPDate& date) { return date.IsValid() ? date.GetText(2, '-') : CString(); }

}  // namespace

void CBlk000::SetTableFont(int percent, bool bold, bool italic) { SelectTableFont(*this, percent, bold, italic); }

// Without a previous year this edge and BalanceEdge both move 18 to the right, from 65 and 81 to
// 83 and 99. The balance column keeps its width of 16 and ends where the previous year's column
// would have ended.
int CBlk000::AmountEdge() const { return HasPreviousYear() ? 65 : 83; }

int CBlk000::BalanceEdge() const { return HasPreviousYear() ? 81 : 99; }

// Variant 1 adds the checks and the comment, 2 adds the status line, 3 adds both; any other value
// prints the plain account table.
int CBlk000::Print(uint32_t variant) {
  printStatusLine_ = variant == 2 || variant == 3;
  const bool withChecks = variant == 1 || variant == 3;
  // Cleared for each run, since the flags from an earlier print would suppress the headings.
  checksHeadingPrinted_ = commentHeadingPrinted_ = false;
  printSection_ = kSectionAccounts;
  NeedsNewPage(100);
  BeginBlock(0);
  PrintAccountRows();
  if (accountRows_.empty()) PrintValue(0, "", 1);
  if (withChecks) {
    printSection_ = kSectionChecks;
    LineFeed(100);
    PrintChecks();
    DrawRule(0, 100, 1, 0);
    printSection_ = kSectionComment;
    LineFeed(20);
    NeedsNewPage(3);
    SetTableFont(80, false, false);
    PrintValue(0, " ", 1);
    // If the request for room above started a new page, its header has already printed this
    // heading.
    if (!commentHeadingPrinted_) PrintColumnHeadings();
    PrintText(storedText, "Arial", 10, 0, 100, false, false, false);
  }
  BeginBlock(0);
  NewPage();
  return 1;
}

int CBlk000::OnNewPageEx(uint32_t /*option*/, int pageIndex) {
  LineFeed(100);
  LineFeed(100);
  // The appendix number is printed at the right edge first; going back to the saved position lets
  // the company name begin on the same line in its larger face.
  int x = 0, y = 0, page = 0;
  GetPrintPosition(&x, &y, &page);
  SetTableFont(100, true, false);
  char number[64] = {};
  GetFieldText(kFieldAppendixNumber, nullptr, nullptr, number, sizeof number, nullptr);
  PrintRight(100, CString("Fjolmarsbilaga ") + number, 0);
  SetPrintPosition(x, y, page);
  SetTableFont(140, true, false);
  CBaseBokfData* closing = GetClosingData();
  const CString company = closing ? closing->CheckCompanyName() : CString();
  const int companyLines = CountTokensStr(company, "\r\n", false);
  // A name with line breaks takes one printed line for each part.
  for (int n = 0; n < companyLines; ++n) PrintValue(0, GetTokenStr(company, n, "\r\n"), 1);
  // Without a company name its line stays empty: the page number below goes on a line of its own rather than on
  // the appendix number's.
  if (companyLines == 0) LineFeed(100);
  SetTableFont(100, false, false);
  PrintValue(0, closing ? closing->GetOrgNumberText() : CString(), 0);
  PrintPageReference(100, pageIndex + 1, true, true);
  LineFeed(100);
  LineFeed(100);
  LineFeed(100);
  PrintValue(0, "Fjolmarsdatum: " + (closing ? Blk000printDateText(closing->periodEnd) : CString()), 0);
  if (printStatusLine_) {
    const CString status = GetStatus().IsFinished() ? "Klar" : GetStatus().IsChanged() ? "Ändrad" : "";
    PrintValue(84, Format("Status: %s", status), 1);
  } else {
    // Stands in for the status text, so that the line is ended in this case too.
    LineFeed(100);
  }
  LineFeed(100);
  LineFeed(100);
  SetTableFont(100, true, false);
  PrintValue(0, GetTitleText(), 1);
  LineFeed(100);
  PrintColumnHeadings();
  return 1;
}

// One filled field is enough for both labels to be printed, the other then without a value. With
// neither filled, or when printing without signature, the foot stays empty.
int CBlk000::OnPageFootEx(uint32_t /*option*/, int /*pageIndex*/) {
  char by[64] = {}, on[64] = {};
  GetFieldText(kFieldPreparedBy, nullptr, nullptr, by, sizeof by, nullptr);
  GetFieldText(kFieldPreparedOn, nullptr, nullptr, on, sizeof on, nullptr);
  if ((!by[0] && !on[0]) || PrintWithoutSignature()) return 1;
  SetTableFont(100, false, false);
  PrintValue(50, CString("Upprättad av ") + by, 0);
  PrintRight(100, CString("Datum ") + on, 0);
  return 1;
}

// Prints the headings of the current section in the small face and leaves the regular face at full
// size for the rows that follow.
void CBlk000::PrintColumnHeadings() {
  SetTableFont(80, false, false);
  CBaseBokfData* closing = GetClosingData();
  switch (printSection_) {
    case kSectionAccounts: {
      PrintValue(0, "Konto", 0);
      PrintValue(8, "Benämning", 0);
      CString first = closing ? Blk000printDateText(closing->periodEnd) : CString();
      CString second = closing ? Blk000printDateText(closing->prevPeriodEnd) : CString();
      // Dates head the columns only when all that are needed are known. If the previous year
      // exists but its date is missing, both columns fall back to words, so a date never stands
      // beside "Saldo fg år". Without a previous year only the first date matters.
      if (first.IsEmpty() || (second.IsEmpty() && HasPreviousYear())) {
        first = "Saldo";
        second = "Saldo fg år";
      }
      PrintRight(BalanceEdge(), first, 0);
      if (HasPreviousYear()) PrintRight(99, second, 0);
      break;
    }
    case kSectionChecks:
      PrintValue(0, "Kontroller/avstämningar i fjolmarsarbetet", 0);
      PrintValue(40, "Status", 0);
      PrintValue(60, "Kommentar", 0);
      PrintValue(80, "Hänvisning", 0);
      checksHeadingPrinted_ = true;
      break;
    case kSectionComment:
      PrintValue(0, "Kommentar hela balans- och resultatposten", 0);
      commentHeadingPrinted_ = true;
      break;
    default: break;
  }
  LineFeed(100);
  DrawRule(0, 100, 0, 0);
  LineFeed(50);
  SetTableFont(100, false, false);
}

// Asks for room for a block without demanding it all for a long one. Up to 10 lines are asked for
// in full, 11 to 14 are lowered by 5, and from 15 on it is 10: 12 becomes 7 and 40 becomes 10.
// Zero or less asks for nothing.
void CBlk000::KeepLinesTogether(int lines) {
  if (lines < 1) return;
  if (lines >= 15) lines = 10;
  else if (lines >= 11) lines -= 5;
  NeedsNewPage(lines);
}

void CBlk000::PrintAccountRows() {
  SetTableFont(100, false, false);
  for (size_t i = 0; i < accountRows_.size(); ++i) {
    const CBlk000RadKonto& row = *accountRows_[i];
    if (row.startsGroup) {
      int lines = 0;
      // Adds up the printed lines from the group's first account through the next row with a group
      // sum, or to the end when none follows.
      for (size_t j = i; j < accountRows_.size(); ++j) {
        lines += accountRows_[j]->GetPrintLineCount();
        if (accountRows_[j]->groupSum) break;
      }
      KeepLinesTogether(lines);
    }
    PrintAccountRow(row);
  }
}

// The grand total is labelled and entirely bold; a group sum has no label and returns to the
// regular face before its amounts.
void CBlk000::PrintSums(const CBlk000RadSumma& sum, bool labelled) {
  SetTableFont(100, true, false);
  DrawRule(AmountEdge(), BalanceEdge(), 0, 0);
  if (HasPreviousYear()) DrawRule(BalanceEdge() + 5, 99, 0, 0);
  LineFeed(20);
  if (labelled) PrintValue(0, sum.label, 0);
  else SetTableFont(100, false, false);
  PrintRight(BalanceEdge(), AmountText(sum.sum), 0);
  if (HasPreviousYear()) PrintRight(99, AmountText(sum.previousSum), 0);
  SetTableFont(100, false, false);
  LineFeed(100);
  LineFeed(100);
}

void CBlk000::PrintAccountRow(const CBlk000RadKonto& row) {
  KeepLinesTogether(row.GetPrintLineCount());
  // Asks for two lines whatever the row's own count gave, since KeepLinesTogether does nothing for
  // a count below 1.
  NeedsNewPage(2);
  if (row.heading) {
    SetTableFont(100, true, false);
    LineFeed(20);
    PrintValue(0, *row.heading, 0);
    SetTableFont(100, false, false);
    LineFeed(100);
  }
  // The name wraps before the balance column, the balances standing beside its first line.
  CPrintColumnRow line(*this);
  line.Left(Format("%d", row.account), 0, 7).Left(row.name, 8, AmountEdge());
  line.Right(row.balanceText, AmountEdge(), BalanceEdge());
  if (HasPreviousYear()) line.Right(row.previousText, BalanceEdge(), 99);
  line.Print();
  LineFeed(100);
  for (size_t n = 0; n < row.lines.size(); ++n) {
    const CBlk000RadText& line = *row.lines[n];
    // The last two lines do not ask for room themselves. With five lines, the third asks for three
    // and so keeps the last three on one page.
    if (n + 2 < row.lines.size()) NeedsNewPage(3);
    const CString amount = AmountText(line.amount);
    // Only a line without both text and amount is left out; a text of one space is not empty and
    // keeps its place.
    if (line.text.IsEmpty() && amount.IsEmpty()) continue;
    const bool difference = line.kind == kLineDifference;
    if (difference) SetTableFont(100, false, true);
    CString fitted;
    // The text is fitted between 8 and 47, well clear of the amount that ends at AmountEdge.
    FitText(fitted, line.text, 8, 47, 0);
    PrintValue(8, fitted, 0);
    PrintRight(AmountEdge(), amount, 1);
    if (difference) {
      SetTableFont(100, false, false);
      LineFeed(100);
    }
  }
  if (row.groupSum) PrintSums(*row.groupSum, false);
  if (row.total) PrintSums(*row.total, true);
}

void CBlk000::PrintChecks() {
  NeedsNewPage(3);
  SetTableFont(80, false, false);
  PrintValue(0, " ", 1);
  // The request for room above may have started a page whose header already holds these headings.
  if (!checksHeadingPrinted_) PrintColumnHeadings();
  IClosingAppendixServices& services = GetClosingAppendixServices();
  const int count = services.CountActions(GetFormUid());
  for (int n = 0; n < count; ++n) {
    const CAppendixAction* action = services.GetAction(GetFormUid(), n);
    if (!action) continue;
    SetTableFont(100, false, true);
    NeedsNewPage(1);
    SetTableFont(100, false, false);
    LineFeed(10);
    // The check in the regular face, what was said of it in italics.
    const auto regular = [&] { SetTableFont(100, false, false); };
    const auto italic = [&] { SetTableFont(100, false, true); };
    CPrintColumnRow line(*this);
    line.Left(action->check, 0, 39, regular);
    // Only the value 1 counts as done; with any other the status column stays blank. An invalid
    // date adds nothing after the signature.
    if (action->done == 1)
      line.Left("Klar " + action->signature + " " + Blk000printDateText(action->doneDate), 40, 59, italic);
    if (!action->comment.IsEmpty()) line.Left(action->comment, 60, 79, italic);
    if (!action->reference.IsEmpty()) line.Left(action->reference, 80, 100, italic);
    line.Print();
    // The last column may have left italics on, so the regular face is restored before the feeds
    // and the rule.
    regular();
    LineFeed(100);
    LineFeed(50);
    DrawRule(0, 100, 0, 0);
  }
}

#include "closing/sie/importsiekonto.h"

#include <memory>
#include <string_view>
#include <utility>

#include "closing/accounts/chart/accountnumbers.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/accounts/chart/kopplingstabell.h"
#include "closing/accounts/chart/mappingclosing.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/tree/blk000.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/files/siefile.h"
#include "framework/files/sieline.h"
#include "framework/messages/appmessages.h"
#include "framework/values/date.h"
#include "framework/values/format.h"
#include "platform/base/drives.h"
#include "platform/base/hook.h"
#include "platform/ui/messagebox.h"

namespace {

using ChangedAccountsRunner = CHook<SieChangedAccountsRunner, struct ChangedAccountsRunnerTag>;

// The base chart a file without #KPTYP is built on, by the button chosen; Escape leaves it unset.
int AskSieChartType() {
  return PMessageBoxQuestion("Vilken baskontoplan baserar sig kontoplanen på?", "BAS95/96;BAS2012;NE2012 (K1)", 2, 0);
}

void TakeProposedCode(int32_t& field, int32_t code, bool all) {
  if (all || field == 0) field = code;
}

bool ImportAmountsDiffer(const CNum2& a, const CNum2& b) { return a.IsValid() && b.IsValid() && a.Compare(b) != 0; }

// Why the file cannot be imported at all, named in the message; empty when it can. A file that does not say it is
// an SIE file, or that gives no balance of its year, would give every account an empty balance.
CString RefusalOf(const CImpKontoList& records, const CString& path) {
  const CString shown = PathAsUserKnowsIt(path);
  if (!records.sieMarked)
    return Format("Filen %s är ingen SIE-fil: den saknar både #FLAGGA och #SIETYP.\n\nIngen import gjordes.", shown);
  if (!records.HasYearBalances())
    return Format("SIE-filen %s innehåller inga saldon för räkenskapsåret (#UB eller #RES för år 0).\n\n"
                  "Ingen import gjordes.",
                  shown);
  return CString();
}

CString UnendedLineText(const CString& path, int lineNumber, const CString& line, bool inVoucher) {
  return Format("Filen %s slutar mitt i en rad: rad %d saknar radslut, så filen kan vara avklippt %s.\n\nRad %d: "
                "%s\n\nVill du fortsätta importen ändå? Nej lämnar fjolmaret som det är.",
                PathAsUserKnowsIt(path), lineNumber,
                inVoucher ? "mitt i ett verifikat" : "och radens belopp ofullständigt", lineNumber, line);
}

// The blocks ("{" to "}") a file holds open after the line: a voucher's transactions stand in one.
int OpenBlocksAfter(const CSieFields& fields, int open) {
  const std::string_view line = fields.Line();
  if (line.starts_with('{')) return open + 1;
  if (line.starts_with('}')) return open > 0 ? open - 1 : 0;
  return open;
}

// Whether a last line without its line end can be what is left of a longer one: a record with a field (an amount
// or a name cut short), or any line inside a block that is not closed. A "}" that closes the last block open, or a
// record that is its label alone, is whole as it stands: many programs end their files so.
bool MayHaveBeenCut(const CSieFields& fields, int openBlocks) { return fields.Count() > 1 || openBlocks > 0; }

CPDate ClosingDate(const CDDate* date) { return date ? CPDate(*date) : CPDate(); }

}  // namespace

SieChangedAccountsRunner SetSieChangedAccountsRunner(SieChangedAccountsRunner runner) {
  return ChangedAccountsRunner::Set(std::move(runner));
}

CImportSIEKonto::CImportSIEKonto() : records_([](const CString& text) { ShowWarning(text); }) {}

CString CImportSIEKonto::DateToPeriodText(const CString& text, const CPDate& date) {
  CPDate parsed = date;
  if (!text.IsEmpty()) parsed.Parse(text);
  return CSieFile::SieDateText(parsed).Left(6);
}

bool CImportSIEKonto::Parse(const CString& path, int* chartType, CString yearStartText, CString periodEndText,
                            CString previousStartText, CString previousEndText, CString& rarText) {
  const CBokfData* closing = GetBokfData();
  CImpPeriods periods;
  periods.first = DateToPeriodText(yearStartText, ClosingDate(closing ? &closing->fiscalYearStart : nullptr));
  periods.last = DateToPeriodText(periodEndText, ClosingDate(closing ? &closing->periodEnd : nullptr));
  periods.previousFirst =
      DateToPeriodText(previousStartText, ClosingDate(closing ? &closing->prevFiscalYearStart : nullptr));
  periods.previousLast = DateToPeriodText(previousEndText, ClosingDate(closing ? &closing->prevPeriodEnd : nullptr));

  CSieFile file;
  if (!file.OpenRead(path)) {
    CString text;
    text.Format("Kan inte läsa '%s'.", PathAsUserKnowsIt(path).c_str());
    ShowMessageBox(text, MB_OK);
    return false;
  }
  CSieRecord record;
  CString unendedLine;  // the file's last line, when the file may have been cut inside it
  int unendedNumber = 0;
  int openBlocks = 0;
  try {
    while (file.ReadRecord(record)) {
      records_.TakeLine(record.Fields(), periods, chartType, rarText, file.LineNumber());
      openBlocks = OpenBlocksAfter(record.Fields(), openBlocks);
      if (file.EndedInsideLine() && MayHaveBeenCut(record.Fields(), openBlocks)) {
        unendedLine = record.Line();
        unendedNumber = file.LineNumber();
      }
    }
  } catch (const CFileException&) {
    // A read error ends the file where it broke; what was read is kept and checked like any other import.
  }
  const CString tooLong = file.LineTooLong() ? file.LineTooLongText(path) : CString();
  file.CloseFile();
  // A file refused, or stopped at its damaged amounts, leaves the records unused: the caller changes nothing.
  if (!tooLong.IsEmpty()) {
    ShowMessageBox(tooLong + "\n\nIngen import gjordes.", MB_OK | MB_ICONWARNING);
    return false;
  }
  if (!records_.sieMarked) {
    ShowMessageBox(RefusalOf(records_, path), MB_OK | MB_ICONWARNING);
    return false;
  }
  // A file cut short may end in a cut amount ("#RES 0 7010 600" of 600000): the user sees the line and decides.
  const bool inVoucher = openBlocks > 0;
  if (unendedNumber > 0 && ShowMessageBox(UnendedLineText(path, unendedNumber, unendedLine, inVoucher),
                                          MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
    return false;
  // Going on leaves the damaged lines out and takes the rounded amounts; the question's default stops.
  const CString damaged = DamagedAmountsText(records_.damagedLines, path);
  if (!damaged.IsEmpty() && ShowMessageBox(damaged, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) return false;
  if (const CString refusal = RefusalOf(records_, path); !refusal.IsEmpty()) {
    ShowMessageBox(refusal, MB_OK | MB_ICONWARNING);
    return false;
  }
  if (chartType && *chartType == 0) *chartType = AskSieChartType();
  records_.ListUnnamed();
  const CString warning = ImportProblemsText(records_.problems, true, true);
  if (!warning.IsEmpty()) ShowMessageBox(warning, MB_OK);
  if (const CString unequal = YearSumsText(records_.SumYear(), path); !unequal.IsEmpty())
    ShowMessageBox(unequal, MB_OK | MB_ICONWARNING);
  return true;
}

bool CImportSIEKonto::LoadBaseChart() {
  bool read = false;  // the mapping table gave at least one base account
  if (IMappingClosing* closing = GetMappingClosing()) {
    const CKopplingsTabell& table = closing->GetMappingTable();
    CKopplingsKontoInfo info;
    for (int i = 0; table.GetBaseAccountAt(i, &info); ++i) {
      read = true;
      if (CImpKonto* record = records_.FindRecord(info.number)) {
        if (record->name.IsEmpty())
          record->name = info.name;
        else
          AddToAccountList(records_.problems.duplicates, info.number);
        continue;
      }
      auto record = std::make_unique<CImpKonto>();
      record->number = info.number;
      record->name = info.name;
      record->name.TrimRight();
      if (!records_.InsertSorted(std::move(record))) AddToAccountList(records_.problems.notImportable, info.number);
    }
  }
  if (!read) return false;
  records_.ListUnnamed();
  const CString warning = ImportProblemsText(records_.problems, false, false);
  if (!warning.IsEmpty()) ShowMessageBox(warning, MB_OK);
  return true;
}

// Proposals are asked for main accounts: the service knows the base chart's four-digit numbers only.
void CImportSIEKonto::ProposeBaseAccounts(bool all) {
  IMappingClosing* closing = GetMappingClosing();
  if (!closing) return;
  std::vector<CImpKonto*> chosen;
  std::vector<int32_t> mainAccounts;
  for (int i = 0; i < records_.GetRecordCount(); ++i) {
    CImpKonto* record = records_.GetRecord(i);
    if (!all && record->baseAccount != 0) continue;
    chosen.push_back(record);
    mainAccounts.push_back(GetMainAccountNumber(record->number));
  }
  if (chosen.empty()) return;
  CKopplingsTabell& table = closing->GetMappingTable();
  table.LoadKopplaKonto(mainAccounts);
  for (CImpKonto* record : chosen) {
    const int32_t main = GetMainAccountNumber(record->number);
    int32_t code1 = 0;
    int32_t code2 = 0;
    CString name;
    const int32_t proposal = table.FindProposedMapping(main, code1, code2, name);
    if (proposal <= 0) {
      if (all) record->baseAccount = 0;
      continue;
    }
    int32_t debit = 0;
    int32_t credit = 0;
    if (!table.GetProposedBaseAccounts(main, debit, credit) || credit <= 0) debit = proposal, credit = 0;
    record->baseAccount = debit;
    code1 = code2 = 0;
    table.GetFieldCodes(debit, code1, code2);
    TakeProposedCode(record->fieldCode1, code1, all);
    TakeProposedCode(record->fieldCode2, code2, all);
    if (credit <= 0) continue;
    record->creditBaseAccount = credit;
    code1 = code2 = 0;
    table.GetFieldCodes(credit, code1, code2);
    TakeProposedCode(record->creditFieldCode1, code1, all);
    TakeProposedCode(record->creditFieldCode2, code2, all);
  }
}

CNum2 CImportSIEKonto::OfferedBalance(const CImpKonto& record) const { return records_.OfferedBalance(record); }

CNum2 CImportSIEKonto::OfferedPreviousYear(const CImpKonto& record) const {
  return records_.periodFile == 1 && records_.hasPreviousPeriods == 1 ? record.previousPeriodBalance
                                                                       : record.openingBalance;
}

bool CImportSIEKonto::CompareWithChart(const CImpKonto& record, uint32_t& flags, bool withPreviousYear) const {
  CKonto* account = GetKontoHanterare().FindAccount(record.number);
  if (!account) {
    flags = kSieImportNewAccount;
    return true;
  }
  if (account->name.Compare(record.name) != 0) flags |= kSieImportNameChanged;
  if (ImportAmountsDiffer(account->bookedBalance, OfferedBalance(record))) flags |= kSieImportBalanceChanged;
  if (withPreviousYear && ImportAmountsDiffer(account->previousYearBalance, OfferedPreviousYear(record)))
    flags |= kSieImportPreviousYearChanged;
  if (ImportAmountsDiffer(account->budget, record.budget)) flags |= kSieImportBudgetChanged;
  return flags != 0;
}

bool CImportSIEKonto::UpdateBalances(bool withPreviousYear) {
  CKontoHanterare& chart = GetKontoHanterare();
  for (int i = 0; i < chart.GetAccountCount(); ++i) {
    const CKonto* account = chart.GetAccountAt(i);
    if (!account || records_.FindRecord(account->number)) continue;
    auto record = std::make_unique<CImpKonto>();
    record->number = account->number;
    record->name = account->name;
    record->fieldCode1 = account->fieldCode1;
    record->fieldCode2 = account->fieldCode2;
    record->budget = account->budget;
    record->openingKnown = 1;
    if (!withPreviousYear) record->openingBalance = account->previousYearBalance;
    record->baseAccount = account->baseAccount;
    record->periodBalance = CNum2(CNum(0));
    record->previousPeriodBalance = CNum2(CNum(0));
    record->creditBaseAccount = account->creditBaseAccount;
    record->creditFieldCode1 = account->creditFieldCode1;
    record->creditFieldCode2 = account->creditFieldCode2;
    // The closing balance stays empty: an account the file lacks is proposed to become zero.
    records_.InsertSorted(std::move(record));
  }
  if (records_.GetRecordCount() == 0) return false;

  std::vector<int32_t> rows;
  std::vector<uint32_t> flags;
  for (int i = 0; i < records_.GetRecordCount(); ++i) {
    uint32_t changed = 0;
    if (CompareWithChart(*records_.GetRecord(i), changed, withPreviousYear)) {
      rows.push_back(i);
      flags.push_back(changed);
    }
  }
  bool taken = true;
  if (rows.empty())
    ShowMessageBox("Importen/uppdateringen medförde inte någon förändring.", MB_OK);
  else if (ChangedAccountsRunner::Get())
    taken = ChangedAccountsRunner::Get()(*this, rows, flags, withPreviousYear);

  RefreshAppendixReferences(-1);
  chart.InvalidateTotals();
  // The forms' headers show their accounts' balances.
  if (CBokfData* closing = GetBokfData()) closing->UpdateAllHeaders();
  chart.SortAccounts();
  return taken;
}

// The mapping-table dialog's checks: unmapped accounts, field codes that deviate from the base chart, and the
// comparison with the common mapping-table file.

#include <sys/stat.h>

#include <ctime>
#include <string>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/accounts/chart/kopplingstabell.h"
#include "closing/accounts/chart/mappingdocuments.h"
#include "closing/settings/settings.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/filesystem/paths.h"
#include "framework/markup/dialogmarkup.h"
#include "framework/markup/markupstatic.h"
#include "framework/values/format.h"
#include "framework/values/orgno.h"
#include "platform/base/drives.h"
#include "platform/base/resources.h"
#include "windows/accounts/mappingtable/kopplingdlg.h"

namespace {

// The dialog's text lists ten numbers of each kind, the messages twenty.
constexpr int kInfoListLength = 10;
constexpr int kMessageListLength = 20;
constexpr char kMore[] = " ... m. fl.";
constexpr UINT IDS_CANNOT_READ_FILE = 59770;
constexpr StringResource kCheckStrings[] = {
    {IDS_CANNOT_READ_FILE,
     "Zelko Fjolmar kan inte läsa filen '%s'. Kontrollera att inte något annat program har filen öppen."}};
const CStringTableRegistration kCheckRegistration("Fjolmar2012", kCheckStrings);

// Invalid and null amounts count as zero.
bool KopplingdlgchecksIsNonZero(const CNum2& amount) { return amount.IsValid() && !amount.IsNull() && amount.GetRaw() != 0; }

// The budget doesn't count here: an account with nothing but a budget is unused in these checks,
// though the delete command refuses to remove it.
bool IsUsedAccount(int32_t account) {
  CKontoHanterare& chart = GetKontoHanterare();
  return KopplingdlgchecksIsNonZero(chart.GetBalance(account)) || KopplingdlgchecksIsNonZero(chart.GetPreviousYearBalance(account));
}

// A list of account numbers joined by ", " that takes at most `most` numbers and then ends in " ... m. fl.".
class CNumberList {
 public:
  explicit CNumberList(int most) : most_(most) {}
  // False once the list is full.
  bool Add(int32_t account) {
    if (full_) return false;
    // The ending is added only when a number beyond the limit arrives, so a list of exactly `most`
    // numbers has none. With most 2, adding 1910, 1930 and 2440 gives "1910, 1930 ... m. fl.", and
    // the third Add returns false.
    if (count_ == most_) {
      text_ += kMore;
      full_ = true;
      return false;
    }
    text_ += Format(count_++ ? ", %d" : "%d", account);
    return true;
  }
  const CString& Text() const { return text_; }
  bool IsFull() const { return full_; }

 private:
  int most_;
  int count_ = 0;
  bool full_ = false;
  CString text_;
};

// Accounts 0-999 and 9000-9999 carry no field codes of their own.
bool SkipsFieldCodes(int32_t account) { return (account >= 0 && account <= 999) || (account >= 9000 && account <= 9999); }

// Debit and credit rows are judged separately, each against its own base account. A row without a
// base account, or with one the table has no codes for, doesn't deviate; such accounts are left to
// the search for unmapped accounts.
bool DeviatesFromBaseChart(const CKontoplanKontoInfo& row, const CKopplingsTabell& table) {
  const int32_t base = row.creditRow ? row.creditBaseAccount : row.baseAccount;
  int32_t code1 = 0, code2 = 0;
  if (base == 0 || !table.GetFieldCodes(base, code1, code2)) return false;  // nothing to compare with
  if (row.creditRow) return row.creditFieldCode1 != code1 || row.creditFieldCode2 != code2;
  return row.fieldCode1 != code1 || row.fieldCode2 != code2;
}

// Without CR, TAB, LF and blanks.
CString Squeezed(const CString& text) {
  CString squeezed;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] != '\r' && text[i] != '\t' && text[i] != '\n' && text[i] != ' ') squeezed += text[i];
  return squeezed;
}

bool FileWriteDate(const CString& path, CPDate& date) {
  std::string host;
  struct stat info{};
  if (!WindowsPathToHost(path, host) || stat(host.c_str(), &info) != 0) return false;
  std::tm local{};
  localtime_r(&info.st_mtime, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the additions. The date is in local time.
  return date.Set(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace

// A base account number alone isn't enough: the closing's table must know it and give it a name.
// Without a table, every account outside 0-999 is therefore unmapped. The credit base account
// isn't looked at.
bool CKopplingDlg::IsUnmapped(const CKontoplanKontoInfo& row) const {
  if (row.account >= 0 && row.account <= 999) return false;
  if (row.baseAccount < 1) return true;
  CKopplingsKontoInfo record;
  const CKopplingsTabell* table = GetClosingMappingTable();
  return !table || !table->FindBaseAccount(row.baseAccount, &record) || record.name.IsEmpty();
}

// Fills both lists in one pass and, with goToNext, moves to the next unmapped row after the
// current one, starting over from the top when there is none below. With unmapped rows 2, 5 and 9,
// row 5 leads to 9 and row 9 to 2.
CKopplingDlg::CUnmapped CKopplingDlg::FindUnmappedAccounts(int most, bool goToNext) {
  CUnmapped found;
  CNumberList used(most), unused(most);
  const std::vector<CKontoplanKontoInfo>& rows = data_.GetRows();
  const int current = CurrentRowIndex();
  int first = -1, next = -1;
  for (size_t i = 0; i < rows.size(); ++i) {
    const CKontoplanKontoInfo& row = rows[i];
    if (row.creditRow || !IsUnmapped(row)) continue;  // a credit row repeats its account
    found.any = true;
    const bool isUsed = IsUsedAccount(row.account);
    (isUsed ? used : unused).Add(row.account);
    // Without goToNext both indexes stay at -1 and the grid doesn't move. An unused account is a
    // target only while the dialog shows all accounts, but it is listed either way.
    if (!goToNext || (!isUsed && !ShowsAllAccounts())) continue;
    if (first < 0) first = int(i);
    if (next < 0 && int(i) > current) next = int(i);
  }
  found.used = used.Text();
  found.unused = unused.Text();
  const int target = next >= 0 ? next : first;
  if (target >= 0) MoveToRow(target, kMappingBaseColumn);
  return found;
}

void CKopplingDlg::SetMarkupText(const CString& text) {
  const HWND control = ::GetDlgItem(m_hWnd, IDC_KOPPLING_UNMAPPED_TEXT);
  // FromHandlePermanent gives null for a control without a window object of its own; the cast then
  // fails too and the text goes to the plain control.
  if (auto* markup = dynamic_cast<CPText*>(CWnd::FromHandlePermanent(control))) markup->SetText(text);
  else ::SetWindowText(control, text);
}

void CKopplingDlg::UpdateUnmappedInfo() {
  // Without a window there are no controls to update.
  if (!m_hWnd) return;
  const CUnmapped found = FindUnmappedAccounts(kInfoListLength, false);
  const CString used = found.used.IsEmpty() ? CString("Alla använda konton är kopplade.") : found.used;
  const CString unused = found.unused.IsEmpty() ? CString("Alla ej använda konton är kopplade.") : found.unused;
  if (found.any)
    SetMarkupText(Format("Observera att det finns konton som är okopplade. För att vara säker på att alla belopp "
                          "hamnar på rätt plats bör alla konton vara kopplade. Använda konton som är okopplade är: "
                          "%s\r\nEj använda konton som är okopplade är: %s",
                          used, unused));
  CPDialogMarkup::RecalcArea(*this, IDC_KOPPLING_UNMAPPED_AREA, found.any ? 1 : 0);
  CPDialogMarkup::RecalcArea(*this, IDC_KOPPLING_ALL_MAPPED_AREA, found.any ? 0 : 1);
  // Follows the same choice of targets as FindUnmappedAccounts, so the button is on only when a
  // move has somewhere to go. If the only unmapped account is an unused one and the list shows
  // just the used accounts, the button is off.
  const bool target = ShowsAllAccounts() ? found.any : !found.used.IsEmpty();
  EnableControl(IDC_KOPPLING_NEXT_UNMAPPED, target);
}

bool CKopplingDlg::GetUnmappedMessage(CString& message) {
  // Commits the cell being edited first, so that a base account just typed in counts as mapped.
  grid_.CommitCurrentCell();
  const CUnmapped found = FindUnmappedAccounts(kMessageListLength, false);
  message.Empty();
  if (!found.any) return false;
  if (!found.used.IsEmpty())
    message += Format("Följande konton har saldo, men är inte kopplade till något baskonto:\n\n%s\n\n", found.used);
  if (!found.unused.IsEmpty())
    message += Format("Följande konton utan saldo är inte kopplade till något baskonto:\n\n%s\n\n", found.unused);
  return true;
}

// With a limit of 0 the lists hold no numbers; just the move to the next row is wanted.
void CKopplingDlg::OnGotoNextUnmapped() { FindUnmappedAccounts(0, true); }

// Reports the deviations first and asks for edit permission afterwards, so a closing that stays
// locked still gets the list, but without the offer to update.
void CKopplingDlg::OnFieldCodes() {
  const CKopplingsTabell* table = GetClosingMappingTable();
  if (!table) return;
  const std::vector<CKontoplanKontoInfo>& rows = data_.GetRows();
  CNumberList used(kMessageListLength), unused(kMessageListLength);
  int firstUsed = -1, firstUnused = -1;
  // The scan ends as soon as one of the lists is full, that is at the 21st deviating row of one
  // kind.
  for (size_t i = 0; i < rows.size() && !used.IsFull() && !unused.IsFull(); ++i) {
    if (SkipsFieldCodes(rows[i].account) || !DeviatesFromBaseChart(rows[i], *table)) continue;
    const bool isUsed = IsUsedAccount(rows[i].account);
    (isUsed ? used : unused).Add(rows[i].account);
    int& first = isUsed ? firstUsed : firstUnused;
    if (first < 0) first = int(i);
  }
  // An account with a balance goes before one without, even if the latter stands higher up in the
  // grid.
  const int target = firstUsed >= 0 ? firstUsed : firstUnused;
  if (target > 0) MoveToRow(target, kMappingAccountColumn);
  // Still -1 only when no row deviated.
  if (target < 0) {
    PMessageBoxInfo("Alla kopplade konton har fält-koder enligt programmets baskontoplan.", "OK");
    return;
  }
  CString text;
  if (!used.Text().IsEmpty())
    text += Format("Följande konton har saldo, men har fältkoder som avviker från baskontoplanen:\n\n%s\n\n",
                   used.Text());
  if (!unused.Text().IsEmpty())
    text += Format("Följande konton utan saldo har fältkoder som avviker från baskontoplanen:\n\n%s\n\n",
                   unused.Text());
  if (!BeginTableChange()) {
    PMessageBoxInfo(text, "OK");
    return;
  }
  text += "Vill du att kopplingstabellen ska uppdateras med baskontoplanens fältkoder?";
  // Answer 1 is the first button, "&Ja"; any other answer leaves the table untouched.
  if (PMessageBoxQuestion(text, "&Ja;&Nej", 1, 2) != 1) return;
  MarkTableChanged();
  UpdateFieldCodesFromBaseChart();
  grid_.Redraw();
}

// Fetches the field codes of every row's base accounts again, apart from the account ranges that
// SkipsFieldCodes leaves out. Codes the user typed in by hand are replaced where the base chart
// has others.
void CKopplingDlg::UpdateFieldCodesFromBaseChart() {
  const CKopplingsTabell* table = GetClosingMappingTable();
  if (!table) return;
  std::vector<CKontoplanKontoInfo>& rows = data_.GetRows();
  bool warned = false;
  for (size_t i = 0; i < rows.size(); ++i) {
    // A working copy; the new codes reach the table through StoreRow.
    CKontoplanKontoInfo row = rows[i];
    if (SkipsFieldCodes(row.account)) continue;
    const bool debitFound = table->GetFieldCodes(row.baseAccount, row.fieldCode1, row.fieldCode2);
    const bool creditFound = table->GetFieldCodes(row.creditBaseAccount, row.creditFieldCode1, row.creditFieldCode2);
    data_.StoreRow(int(i), row);
    // The credit lookup counts only on credit rows, since it may well fail on an account that
    // isn't split. One warning is shown for the whole run, with the first account that failed as
    // its example.
    if (warned || (debitFound && (!row.creditRow || creditFound))) continue;
    warned = true;
    PMessageBoxWarning(Format("Varning: Ett eller flera konton (t ex %d) saknar korrekt koppling till "
                              "baskontoplanen och har därför inte tilldelats någon SRU-kod.",
                              row.account),
                       "OK");
  }
}

// Tells where the table in use was saved and, when the common file differs or is newer, offers to
// take it over. The steps narrow down: no common file, an unreadable one, or one that matches the
// local table each end the command before the question.
void CKopplingDlg::OnMappingInfo() {
  const CMappingCompany company = DialogCompany();
  // Kept in a member because LoadCommonTable reads the file from this path.
  commonPath_ = GetMappingTableFolder() + data_.GetCommonFileName();
  const CPDate lastSaved = GetLastSavedMappingDate();
  const CString localInfo =
      Format("Kopplingstabellen som används är sparad lokalt för detta fjolmar '%s'.\r\nDen sparades %D.",
             company.closingName, lastSaved);
  if (!FileExists(commonPath_)) {
    PMessageBoxInfo(localInfo, "OK");
    return;
  }
  CString savedBy;
  CPDate savedOn;
  CKopplingsTabell::ReadMappingFileSaveInfo(commonPath_, savedBy, savedOn);
  if (savedBy.IsEmpty()) savedBy = "Okänt program";
  // A file without a save date of its own gets the date it was last written; the warning comes
  // only when that can't be read either.
  if (!savedOn.HasValue() && !FileWriteDate(commonPath_, savedOn)) {
    PMessageBoxWarning(FormatRes(IDS_CANNOT_READ_FILE, PathAsUserKnowsIt(commonPath_)), "OK");
    return;
  }
  CKopplingsTabell* table = GetClosingMappingTable();
  CString fileDocument;
  if (!table || !table->LoadIKT(commonPath_, fileDocument)) return;
  // Written from the dialog's rows, so changes not yet saved with "Spara" take part in the
  // comparison.
  const CString current = data_.WriteMappingDocument(lastSaved);
  // Differences in blanks, line breaks and letter case don't count.
  const bool equal = Squeezed(current).CompareNoCase(Squeezed(fileDocument)) == 0;
  // The file is passed over only if all four hold: same content, a local save date, one no older
  // than the file's, and this program as the saver. A file with equal content from another program
  // still leads to the question.
  if (equal && lastSaved.HasValue() && lastSaved >= savedOn && savedBy == kMappingSavedByProgram) {
    PMessageBoxInfo(localInfo, "OK");
    return;
  }
  const CString question = Format("Det finns en senare sparad kopplingstabell för företaget och räkenskapsåret.\r\n"
                                  "Kopplingstabellen är sparad %D från programmet %s.\r\n\r\nVill du använda den?",
                                  savedOn, savedBy);
  if (PMessageBoxQuestion(question, "&Ja;&Nej", 2, 2) != 1) return;
  // The permission comes first, so a locked table never gets as far as the questions about company
  // name and number.
  if (!BeginTableChange() || !LoadCommonTable()) return;
  modified_[0] = true;
  // Needs commonDocument_, which LoadCommonTable sets only when it succeeds.
  data_.ApplyProposals(commonDocument_);
  RefreshRows();
}

// Reads the file at commonPath_, which the caller must have set, and asks before accepting one
// whose company name or organisation number differs. On false, commonDocument_ keeps its earlier
// value.
bool CKopplingDlg::LoadCommonTable() {
  CKopplingsTabell* table = GetClosingMappingTable();
  CString document;
  if (!table || !table->LoadIKT(commonPath_, document)) return false;
  CString fileName, chartType;
  CPOrgNo fileOrgNo;
  CKopplingsTabell::ReadMappingFileHeader(document, fileName, fileOrgNo, chartType);
  const CMappingCompany company = DialogCompany();
  CPOrgNo ownOrgNo;
  // The company's number goes through CPOrgNo like the file's, so that GetText compares the two in
  // the same form.
  ownOrgNo.SetText(company.orgNo, true);
  const bool namesDiffer = fileName.CompareNoCase(company.companyName) != 0;
  const bool numbersDiffer = fileOrgNo.GetText() != ownOrgNo.GetText();
  CString question;
  if (namesDiffer && numbersDiffer)
    question = Format("Filens org nr '%s' och företagsnamn '%s' stämmer inte med fjolmarets org nr '%s' och "
                      "företagsnamn '%s'.\n\nFortsätt importen?",
                      fileOrgNo.GetText(), fileName, ownOrgNo.GetText(), company.companyName);
  else if (namesDiffer)
    question = Format("Filens företagsnamn '%s' stämmer inte med fjolmarets företagsnamn '%s'.\n\nFortsätt importen?",
                      fileName, company.companyName);
  else if (numbersDiffer)
    question = Format("Filens org nr '%s' stämmer inte med fjolmarets org nr '%s'.\n\nFortsätt importen?",
                      fileOrgNo.GetText(), ownOrgNo.GetText());
  // The question is empty when both name and number agree, and the import then goes on unasked.
  // Otherwise only "OK" continues.
  if (!question.IsEmpty() && PMessageBoxQuestion(question, "OK;Avbryt", 2, 2) != 1) return false;
  commonDocument_ = document;
  return true;
}

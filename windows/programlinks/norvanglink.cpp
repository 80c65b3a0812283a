/*
 * Talks to the bureau program's client handler over COM automation and acts on the answers, and
 * also starts that program, finds its window and fetches stored files for the closing.
 * InvokeNorvang is the common entrance: it checks the input, creates the server, runs the request
 * for the given kind and turns automation exceptions into a warning and a text answer. Access
 * checks compare that text with "1" and "2". The update from stored files makes no COM call: it
 * imports the balances of the year's SIE file and then applies the mapping table stored beside it.
 */
#include "windows/programlinks/norvanglink.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "closing/document/file/bokfdata.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "closing/sie/siefileyear.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/services/debuglog.h"
#include "framework/services/explorerwindows.h"
#include "framework/values/date.h"
#include "framework/values/format.h"
#include "platform/appfw/winapp.h"
#include "platform/automation/bstr.h"
#include "platform/automation/dispatchdriver.h"
#include "platform/base/shellexec.h"
#include "platform/ui/input.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "windows/accounts/mappingtable/kopplingsgriddata.h"
#include "windows/accounts/mappingtable/mappingcompany.h"
#include "windows/programlinks/accountingprograms.h"
#include "windows/programlinks/newclosingmapping.h"
#include "windows/sie/siebalancescommand.h"
#include "windows/sie/siefilelistdlg.h"

namespace {

constexpr intptr_t kShellSucceededAbove = 32;  // ShellExecute answers above 32 when it started the program

constexpr DISPID kDispGetStatus = 2;
constexpr DISPID kDispSetStatus = 3;
constexpr DISPID kDispShowMonitoring = 4;
constexpr DISPID kDispGetStatusText = 8;
constexpr DISPID kDispWriteParamFile = 9;
constexpr DISPID kDispCheckAccountingAccess = 10;
// Stands in the answer until a call has delivered a real one, so it is also what the caller gets
// when the call throws.
constexpr char kNorvangNoAnswer[] = "911";
constexpr UINT kNorvangErrorLength = 255;
// Window titles and class names are read only up to this length, so a product name further along
// in a long title is not found.
constexpr int kNorvangTitleLength = 49;

const BYTE* Codes(const char* codes) { return reinterpret_cast<const BYTE*>(codes); }

// The client handler's methods by dispatch id. Each answers the server's result code; the class library's
// exceptions of a failed call pass through to InvokeNorvang.
class CNorvangDriver : public COleDispatchDriver {
 public:
  // The four texts are fixed for the driver's lifetime and sent with the calls that need them. The
  // period may be empty, as the accounting access question does not send it.
  CNorvangDriver(const CString& database, const CString& customer, const CString& period, const CString& program)
      : database_(database), customer_(customer), period_(period), program_(program) {}

  LONG GetStatus(LONG& status) {
    // InvokeHelper takes its arguments untyped, so the compiler does not compare them with the VTS
    // codes. Number, order and type have to agree by hand here and in the methods below; a
    // mismatch would make it read the wrong values.
    return Call(kDispGetStatus, Codes(VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_PI4), database_.c_str(),
                customer_.c_str(), period_.c_str(), program_.c_str(), &status);
  }
  LONG SetStatus(LONG status, const CString& signature) {
    return Call(kDispSetStatus, Codes(VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_I4 VTS_BSTR), database_.c_str(),
                customer_.c_str(), period_.c_str(), program_.c_str(), status, signature.c_str());
  }
  LONG ShowMonitoringActivity(const CString& signature) {
    return Call(kDispShowMonitoring, Codes(VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR), database_.c_str(),
                customer_.c_str(), period_.c_str(), program_.c_str(), signature.c_str());
  }
  LONG GetStatusText(CString& text) {
    CBstr answer;
    const LONG result = Call(kDispGetStatusText, Codes(VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_PBSTR),
                             database_.c_str(), customer_.c_str(), period_.c_str(), program_.c_str(), &answer);
    // Reached only when the call did not throw, so after an exception the caller's text is
    // untouched.
    text = answer.Ansi();
    return result;
  }
  LONG WriteParamFile(const CString& folder, const CString& signature, LONG& number) {
    // The parameter file and the access question send the program code straight after the
    // customer, without the period that the status calls have between them.
    return Call(kDispWriteParamFile, Codes(VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_PI4), database_.c_str(),
                customer_.c_str(), program_.c_str(), folder.c_str(), signature.c_str(), &number);
  }
  LONG CheckAccountingAccess(const CString& accountingProgram, const CString& signature, LONG& first,
                             LONG& second) {
    return Call(kDispCheckAccountingAccess, Codes(VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_PI4 VTS_PI4),
                database_.c_str(), customer_.c_str(), program_.c_str(), accountingProgram.c_str(),
                signature.c_str(), &first, &second);
  }

 private:
  template <typename... Arguments>
  LONG Call(DISPID member, const BYTE* codes, Arguments... arguments) {
    LONG result = 0;
    // The server's own result comes back through result as a 32-bit integer, while a failure of
    // the automation call itself is thrown.
    InvokeHelper(member, DISPATCH_METHOD, VT_I4, &result, codes, arguments...);
    return result;
  }

  CString database_, customer_, period_, program_;
};

CString ProductName() { return GetCurrentCompanyData().productName.GetString(); }

// Steps before any call: the customer number, the dates (not for the access question) and the server.
bool ParseNorvangPeriod(const CString& startText, const CString& endText, CString& period) {
  CPDate start, end;
  // Empty text is refused as well: ParseNoDefault must accept the text, and the date must also
  // hold a value.
  if (!start.ParseNoDefault(startText) || !start.HasValue() || !end.ParseNoDefault(endText) || !end.HasValue()) {
    PMessageBoxWarning(Format("Felaktigt räkenskapsår (%s - %s).", startText, endText), "OK");
    return false;
  }
  period = FormatCompactPeriod(start, end);
  return true;
}

bool CreateNorvangServer(CNorvangDriver& driver) {
  const CString server = GetCurrentCompanyData().comServer;
  // A configured server is the only one tried. When it cannot be created there is no fallback to
  // the standard program id, and the warning names the configured product instead.
  if (!server.IsEmpty()) {
    if (driver.CreateDispatch(server.c_str())) return true;
    PMessageBoxWarning(Format("Funktionen kräver att %s är installerad.", ProductName()), "OK");
    return false;
  }
  if (driver.CreateDispatch(kNorvangProgId)) return true;
  PMessageBoxWarning("Funktionen kräver att Zelko Ombudsnav är installerad.", "OK");
  return false;
}

CString DatabaseText() {
  const CNVAppData& data = GetCurrentCompanyData();
  // Specific COM database information takes precedence; the general data location is used only
  // when that is empty.
  return data.comDatabaseInfo.IsEmpty() ? data.norvangData : data.comDatabaseInfo;
}

// The status text, or the status number when the server has no text; a text call the server does not offer
// counts as not implemented. The status read last and its result code are what the caller works with.
LONG ReadNorvangStatus(CNorvangDriver& driver, CString& text, LONG& status) {
  LONG result = E_NOTIMPL;
  CString answer;
  // The exception is caught here and not in InvokeNorvang because a server without status texts
  // can still be used: the failure leads to the number below.
  try {
    result = driver.GetStatusText(answer);
    text = answer;
  } catch (const CException&) {
    result = E_NOTIMPL;
  }
  if (FAILED(result)) {
    LONG number = 0;
    // This result is not looked at, as the call only supplies the text. The closing GetStatus
    // repeats the question and gives the caller the result that counts.
    driver.GetStatus(number);
    text = Format("%ld", number);
  }
  return driver.GetStatus(status);
}

LONG AddNorvangStatus(CNorvangDriver& driver, LONG status, long flags, const CString& signature) {
  // The flags are added to those already set, so existing marks survive unless the question below
  // removes one.
  LONG wanted = status | flags;
  // Asked only when the client is marked as exported and is now to be made ready for export
  // without being exported anew. Yes drops the exported mark and adds the flags; any other answer
  // keeps the old status whole, so the new flags are not added either.
  if ((status & kNorvangStatusExported) && !(flags & kNorvangStatusExported) &&
      (flags & kNorvangStatusReadyForExport)) {
    const int answer = PMessageBoxQuestion("Klienten hade tidigare status 'Exporterad diskett/ELDA'.\n\nVill du ta "
                                           "bort statusmarkeringen 'Exporterad diskett/ELDA'?",
                                           "&Ja;&Nej", 1, 2);
    wanted = answer == 1 ? ((status & ~kNorvangStatusExported) | flags) : status;
  }
  // When the flags were already set or the user declined, nothing is written and the step counts
  // as successful.
  return wanted != status ? driver.SetStatus(wanted, signature) : S_OK;
}

LONG ShowNorvangMonitoring(CNorvangDriver& driver, const CString& signature) {
  // The other program's window is allowed forward before the call that shows it. Afterwards the
  // foreground goes back to our main window, whatever the result was.
  AllowExplorerForeground(ProductName());
  const LONG result = driver.ShowMonitoringActivity(signature);
  if (CWnd* main = AfxGetMainWnd()) SetForegroundWindow(main->GetSafeHwnd());
  return result;
}

void ReportNorvangFailure(LONG result) {
  WriteDebugLog("FAILED(hr)");
  const CString product = ProductName();
  switch (result) {
    // An aborted call gets no message, only the log line above.
    case E_ABORT: return;
    case E_INVALIDARG:
      PMessageBoxWarning(Format("Kan ej läsa/uppdatera status i %s. Detta kan t ex bero på olika räkenskapsår i "
                                "programmen.",
                                product),
                         "OK");
      return;
    case E_ACCESSDENIED:
      PMessageBoxWarning(Format("Kan ej uppdatera status i %s.\nMöjliga orsaker: klientdata är låsta eller "
                                "skrivskyddade.",
                                product),
                         "OK");
      return;
    default: PMessageBoxWarning(Format("Kan ej läsa eller spara uppdaterad status i %s.", product), "OK");
  }
}

CString RunNorvangStatus(CNorvangDriver& driver, int kind, long flags, const CString& signature) {
  CString text;
  LONG status = 0;
  // The status is read for each kind handled here, and the later steps run only while the result
  // is a success. A kind that is neither adding nor monitoring therefore just reads. The text is
  // returned even when a later step failed and was reported.
  LONG result = ReadNorvangStatus(driver, text, status);
  if (SUCCEEDED(result) && kind == kNorvangAddStatus) result = AddNorvangStatus(driver, status, flags, signature);
  if (SUCCEEDED(result) && kind == kNorvangShowMonitoring) result = ShowNorvangMonitoring(driver, signature);
  if (FAILED(result)) ReportNorvangFailure(result);
  return text;
}

CString RunNorvangRequest(CNorvangDriver& driver, int kind, long flags, const CString& signature, CString& text) {
  if (kind == kNorvangWriteParamFile) {
    WriteDebugLog("Anropar Norvang för @param fil, påbörjas");
    // Set before the call on purpose: text belongs to InvokeNorvang, so if WriteParamFile throws,
    // this value is still there to be returned.
    text = kNorvangNoAnswer;
    LONG number = 0;
    driver.WriteParamFile(GetCurrentCompanyData().dataFolder.GetString(), signature, number);
    text = Format("%ld", number);
    WriteDebugLog("Anropar Norvang för @param fil, klar" + text);
    return text;
  }
  if (kind == kNorvangAccountingAccess) {
    text = kNorvangNoAnswer;
    // For this kind flags carries the number of the accounting program, not status bits. A result
    // of 0 with first set gives "1", or "2" when second is set as well. A first of 0 or any other
    // result leaves the no-answer code.
    LONG first = 0, second = 0;
    if (driver.CheckAccountingAccess(GetStartAccountingProgramName(int(flags)), signature, first, second) == 0 &&
        first)
      text = second ? "2" : "1";
    return text;
  }
  // text is assigned only once the status run has returned, so an exception during it leaves the
  // answer empty.
  return text = RunNorvangStatus(driver, kind, flags, signature);
}

template <typename Exception>
void ReportNorvangException(const Exception& error, const char* kindText) {
  WriteDebugLog(kindText);
  // The buffer has one byte beyond the stated length and starts zeroed, so the text logged and
  // shown is terminated even if no message could be fetched.
  char text[kNorvangErrorLength + 1] = {};
  error.GetErrorMessage(text, sizeof text);
  WriteDebugLog(text);
  PMessageBoxWarning(text, "OK");
}

}  // namespace

CString InvokeNorvang(const CString& customer, const CString& startText, const CString& endText,
                      const CString& signature, const CString& programCode, int kind, long flags) {
  // Input is checked before the server is created, so a missing customer number or a bad year
  // never starts the other program. Each early return gives an empty text after its own warning.
  if (customer.IsEmpty()) {
    PMessageBoxWarning(Format("Uppgift om kundnummer i %s saknas.", ProductName()), "OK");
    return CString();
  }
  CString period;
  if (kind != kNorvangAccountingAccess && !ParseNorvangPeriod(startText, endText, period)) return CString();
  CNorvangDriver driver(DatabaseText(), customer, period, programCode);
  if (!CreateNorvangServer(driver)) return CString();
  // Declared outside the try block so that whatever the request had stored before an exception is
  // still returned. Exceptions of types other than the two caught below pass on to the caller.
  CString text;
  try {
    RunNorvangRequest(driver, kind, flags, signature, text);
  } catch (const COleException& error) {
    ReportNorvangException(error, "COleException* pEx");
  } catch (const COleDispatchException& error) {
    ReportNorvangException(error, "CException* pEx");
  }
  return text;
}

bool IsBureauVersionSufficient(const CString& version) {
  // An unknown version counts as 5.1 and is therefore insufficient. Major and minor are compared
  // as whole numbers, not as a decimal fraction: "5.20.1" gives 5 and 20 and passes, "5.19" does
  // not, and "6" passes with a minor of 0.
  const std::string text = version.IsEmpty() ? std::string("5.1") : version.str();
  const size_t dot = text.find('.');
  const int major = std::atoi(text.substr(0, dot).c_str());
  // atoi stops at the next "." or blank of the minor number.
  const int minor = dot == std::string::npos ? 0 : std::atoi(text.c_str() + dot + 1);
  return major > 5 || (major == 5 && minor >= 20);
}

bool BureauGrantsAccountingAccess(int program, const CPDate& start, const CPDate& end, bool fullAccessGrants) {
  // A standalone start has no bureau to ask, so access is granted without any call.
  if (IsStandaloneStart()) return true;
  if (!IsBureauVersionSufficient(GetStartParameterData().bureauVersion)) {
    // The desktop program's link needs no permission; the bureau's older versions cannot give one.
    if (program == kProgramVendra) return true;
    PMessageBoxWarning("Version 5.2 eller senare av Zelko Ombudsnav krävs.", "OK");
    return false;
  }
  // The program number travels in the flags argument. The dates are passed along but not parsed
  // for this kind, so an invalid year does not stop the question.
  const CString answer = InvokeNorvang(GetStartParameterData().customerNumber.GetString(),
                                       start.GetTextFullYear('-'), end.GetTextFullYear('-'),
                                       GetCurrentCompanyData().signature.GetString(), "BF", kNorvangAccountingAccess,
                                       program);
  // "2" counts only if the caller accepts it through fullAccessGrants. An empty answer or the
  // no-answer code leads to the warning, which can then follow one already shown by InvokeNorvang.
  if (answer == "1" || (fullAccessGrants && answer == "2")) return true;
  PMessageBoxWarning("Kan inte komma åt redovisningsuppgifter. Detta kan bero på något av följande:\r\n"
                     "- Inga redovisningsdata finns för kunden i Zelko Ombudsnav\r\n"
                     "- Behörighet saknas att köra redovisningsprogrammet i Zelko Ombudsnav\r\n"
                     "- Redovisningsdata är inte tillgängliga på grund av in-/utcheckning\r\n",
                     "OK");
  return false;
}

namespace {

bool IsOmbudsnavWindow(HWND window, const CString& titlePart) {
  char title[kNorvangTitleLength + 1] = {};
  char className[kNorvangTitleLength + 1] = {};
  GetWindowText(window, title, sizeof title);
  GetClassName(window, className, sizeof className);
  // A match anywhere in the title is enough, since programs often add a document or customer name
  // to it.
  if (CString(title).Find(titlePart) < 0) return false;
  // A file manager window showing a folder named like the product is not the product.
  return !std::strstr(className, "ExploreWClass") && !std::strstr(className, "CabinetWClass");
}

// The stored mapping table of the year, taken into the chart only when it fits the closing's chart.
void ApplyStoredMappingTable(const CString& path) {
  CString document;
  if (!ReadMappingTableOfClosingChart(path, document)) return;
  // The grid is built only after the document has been accepted. Its rows are loaded before the
  // proposals are put into them, and the chart changes only in the last step.
  CKopplingsGridData grid;
  grid.LoadRows(nullptr, -1);
  grid.ApplyProposals(document);
  grid.ApplyToChart();
}

// The SIE file of the year in the store: the only one at once, else the user's choice; empty when cancelled.
CString ChooseStoredSieFile(CWnd* frame, const CString& store, const CStoredYearFiles& found,
                            const CPDate& yearStart, const CPDate& yearEnd) {
  // The path is plain concatenation, so the store folder has to end with its separator.
  if (!found.moreThanOneSieFile) return store + found.sieFile;
  CSieImportFileListDlg dialog(IDD_SIE_FILE_LIST, frame);
  dialog.folder = store;
  dialog.yearFilter = true;
  dialog.yearStart = yearStart;
  dialog.yearEnd = yearEnd;
  return dialog.DoModal() == IDOK ? dialog.chosenPath : CString();
}

}  // namespace

HWND FindOmbudsnavWindow(const CString& titlePart) {
  // Walks the top-level windows from the top of the Z order, so with several matches the one lying
  // uppermost is returned.
  for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
    if (IsOmbudsnavWindow(window, titlePart)) return window;
  }
  return nullptr;
}

void OnShowMonitoringActivity(CWnd* /*frame*/) {
  const CBokfData* closing = GetBokfData();
  if (IsStandaloneStart() || !closing) return;
  const CNVAppData& data = GetCurrentCompanyData();
  // The period sent runs from the start of the fiscal year to the closing date, not to the end of
  // the year.
  InvokeNorvang(data.customerNumber.GetString(), CPDate(closing->fiscalYearStart).GetTextFullYear('-'),
                CPDate(closing->periodEnd).GetTextFullYear('-'), data.signature.GetString(), "FM",
                kNorvangShowMonitoring, 0);
}

void OnStartOmbudsnav(CWnd* /*frame*/) {
  const CNVAppData& data = GetCurrentCompanyData();
  const CString product = ProductName();
  AllowExplorerForeground(product);
  const CString program = data.norvangExe.GetString();
  bool started = false;
  if (!IsStandaloneStart() && !program.IsEmpty())
    started = intptr_t(ShellExecuteA(nullptr, "open", program.c_str(), data.customerNumber.GetString().c_str(),
                                     nullptr, SW_SHOWNORMAL)) > kShellSucceededAbove;
  // The window is looked for whether or not the start succeeded, so a program that is already
  // running is brought forward even without a configured path. After a successful start no window
  // need exist yet, and the function then ends without a message. An empty product name is not
  // searched for, as it identifies no window.
  if (HWND window = product.IsEmpty() ? nullptr : FindOmbudsnavWindow(product)) {
    SetForegroundWindow(window);
    SetFocus(window);
    return;
  }
  // Neither started nor found: the button would otherwise do nothing the user sees.
  if (!started)
    PMessageBoxWarning(Format("Funktionen kräver att %s är installerad.",
                              product.IsEmpty() ? CString("Zelko Ombudsnav") : product),
                       "OK");
}

void OnUpdateFromOmbudsnav(CWnd* frame) {
  const CBokfData* closing = GetBokfData();
  if (!closing) return;
  UpdateFromOmbudsnav(frame, CPDate(closing->fiscalYearStart), CPDate(closing->fiscalYearEnd),
                      CPDate(closing->periodEnd));
}

void UpdateFromOmbudsnav(CWnd* frame, const CPDate& yearStart, const CPDate& yearEnd, const CPDate& periodEnd) {
  const CString store = GetSieStoreFolder(true);
  const CStoredYearFiles found = FindStoredFilesForYear(store, yearStart, yearEnd);
  // Both files are required before anything is changed, so balances are never imported for a year
  // that lacks its mapping table.
  if (found.sieFile.IsEmpty() || found.mappingFile.IsEmpty()) {
    PMessageBoxWarning(Format("Ingen data till räkenskapsår %D - %D hittades i %s.", yearStart, periodEnd,
                              ProductName()),
                       "OK");
    return;
  }
  const CString path = ChooseStoredSieFile(frame, store, found, yearStart, yearEnd);
  // Cancelling the choice or a failed import ends the update here, leaving the source note and the
  // chart as this function found them.
  if (path.IsEmpty() || !ImportBalancesFromSieFile(path, false, yearStart)) return;
  // The closing is fetched again and tested, because the function is given only dates and may run
  // without one open.
  if (CBokfData* closing = GetBokfData()) closing->extraText3 = Format("%s. %s", path, ProductName());
  ApplyStoredMappingTable(store + found.mappingFile);
}

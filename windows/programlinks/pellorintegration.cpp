/*
 * Drives the accounting product through one shared integration object to move a fiscal year's
 * balances in and closing vouchers out. The object, the chosen company and the user's login sit in
 * a single state shared by all CIntegrationPellor instances, so the installed check must have
 * created the object before the other calls can do anything. Both jobs check the version, log on,
 * work and log off. FetchBalances goes through FetchSieFile and imports the file into the closing;
 * ExportVouchers imports a file into the product, shows its messages, then commits or rolls back.
 * Results are codes where 0 means success.
 */
#include "windows/programlinks/pellorintegration.h"

#include <memory>

#include "closing/document/file/bokfdata.h"
#include "closing/settings/startstate.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/filesystem/paths.h"
#include "framework/services/debuglog.h"
#include "framework/values/date.h"
#include "framework/values/format.h"
#include "platform/appfw/waitcursor.h"
#include "platform/appfw/winapp.h"
#include "platform/automation/bstr.h"
#include "platform/automation/cocreate.h"
#include "platform/automation/safearray.h"
#include "platform/base/fileapi.h"
#include "windows/dialogs/konvertdlg.h"
#include "windows/programlinks/pellorinterfaces.h"
#include "windows/programlinks/programbalances.h"
#include "windows/programlinks/selectvendrocompanydlg.h"
#include "windows/sie/siebalancescommand.h"

namespace {

constexpr LONG kFiscalYearTable = 10008;
constexpr LONG kFiscalYearId = 10010108;
constexpr LONG kFiscalYearStart = 10010109;
constexpr LONG kFiscalYearEnd = 10010110;
// On this code the callers show the product's own text from LastErrorText instead of the bare
// number.
constexpr LONG kCodeWithErrorText = 9;
// Either of these two codes makes ExportVouchers roll back instead of commit; no text is fetched
// for them.
constexpr LONG kImportFailed1 = 3057;
constexpr LONG kImportFailed2 = 3058;
// Counts as success: SwitchActiveFiscalYear turns it into 0, so its callers need to test for 0
// only.
constexpr LONG kYearSwitched = 4000;
constexpr LONG kCallFailed = -1;  // the call itself failed, not the product
constexpr char kCannotConnect[] = "Zelko Fjolmar kan inte ansluta till Zelko Pellor.";

// The program-wide state of the link: the object and the choice of company.
struct PellorState {
  // An owned COM reference kept as a raw pointer; only ReleaseIntegration gives it back.
  IPellorIntegration* object = nullptr;
  // Set even when creation fails, so a failed attempt is not repeated until ReleaseIntegration
  // resets the state.
  bool tried = false;
  bool created = false;
  // The company's position in the product's list, written as a number; Login hands it over as the
  // company.
  CString chosenCompany;
  CString userName;
  CString password;  // held for the run only, never written anywhere
};

PellorState& State() {
  static PellorState state;
  return state;
}

IPellorIntegration* Object() { return State().object; }

void PellorWarning(const CString& text) { PMessageBoxWarning(text, "OK"); }
void PellorLog(const CString& text) { WriteDebugLog(text); }

// Lets unique_ptr own a COM reference, so tables and importers are released on every way out of a
// method.
template <class Interface>
struct CReleaser {
  void operator()(Interface* object) const {
    if (object) object->Release();
  }
};
template <class Interface>
using CHeld = std::unique_ptr<Interface, CReleaser<Interface>>;

// The product's code of a call, or kCallFailed when the call itself failed. rc is read once the call has written it.
LONG Code(HRESULT hr, const LONG& rc) { return FAILED(hr) ? kCallFailed : rc; }

CString LastErrorText() {
  CBstr text;
  if (Object()) Object()->GetLastErrorText(&text);
  return text.Ansi();
}

// The elements of a list the object handed back that are texts, by position; none when it is no array.
std::vector<std::pair<LONG, CString>> ListTexts(const VARIANT& list, bool convert) {
  std::vector<std::pair<LONG, CString>> texts;
  // Only a one-dimensional array held by value is read; an array passed by reference or with more
  // dimensions yields no texts.
  if (!(list.vt & VT_ARRAY) || (list.vt & VT_BYREF) || !list.parray || SafeArrayGetDim(list.parray) != 1)
    return texts;
  const VARTYPE type = VARTYPE(list.vt & VT_TYPEMASK);
  // These starting bounds make the loop run zero times if neither bound can be read. The upper
  // bound is inclusive, hence the <= below.
  LONG lower = 0, upper = -1;
  SafeArrayGetLBound(list.parray, 1, &lower);
  SafeArrayGetUBound(list.parray, 1, &upper);
  // Skipped elements leave gaps in the positions: with bounds 1 to 3 and an unreadable element 2,
  // the result holds positions 1 and 3. ReadCompanyList relies on this, since the position becomes
  // the company's key.
  for (LONG i = lower; i <= upper; ++i) {
    if (type == VT_BSTR) {
      CBstr text;
      if (SUCCEEDED(SafeArrayGetElement(list.parray, &i, &text))) texts.emplace_back(i, text.Ansi());
      continue;
    }
    if (type != VT_VARIANT) continue;
    CVariant element;
    if (FAILED(SafeArrayGetElement(list.parray, &i, static_cast<VARIANT*>(&element)))) continue;
    if (element.vt == VT_BSTR) {
      texts.emplace_back(i, AnsiFromBstr(element.bstrVal));
    } else if (convert) {
      // With convert set, a number or other value that has a text form is kept as text;
      // ExportVouchers wants that for messages, while the company list takes real texts only.
      CVariant text;
      if (SUCCEEDED(VariantChangeType(&text, &element, 0, VT_BSTR))) texts.emplace_back(i, AnsiFromBstr(text.bstrVal));
    }
  }
  return texts;
}

// Only digits at the very start go, and the blank after them stays: "12 Konto" becomes " Konto". A
// text of digits alone becomes empty.
CString WithoutLeadingDigits(const CString& text) {
  int first = 0;
  while (first < text.GetLength() && text[first] >= '0' && text[first] <= '9') ++first;
  return text.Mid(first);
}

// A list of two empty texts, as the commit expects.
void MakeEmptyPair(CVariant& list) {
  SAFEARRAY* pair = SafeArrayCreateVector(VT_BSTR, 0, 2);
  for (LONG i = 0; i < 2 && pair; ++i) {
    const CBstr empty("");
    // SafeArrayPutElement stores its own copy of the string, so the local one may be freed at the
    // end of each round.
    SafeArrayPutElement(pair, &i, static_cast<BSTR>(empty));
  }
  list.vt = VARTYPE(VT_ARRAY | VT_BSTR);
  list.parray = pair;
}

bool BureauUsesServerDatabase() { return GetCurrentCompanyData().isSqlDatabase; }

CPDate ClosingYearStart() {
  const CBokfData* closing = GetBokfData();
  return closing ? CPDate(closing->fiscalYearStart) : CPDate();
}

}  // namespace

bool CIntegrationPellor::IsPellorInstalled() {
  PellorState& state = State();
  if (!state.tried) {
    // Marked before the attempt, so that each later check returns the remembered answer without
    // creating anything.
    state.tried = true;
    CLSID clsid;
    IPellorIntegration* object = nullptr;
    HRESULT hr = GuidFromText(kPellorClassIdText, &clsid);
    if (SUCCEEDED(hr))
      hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IPellorIntegration, reinterpret_cast<void**>(&object));
    state.created = SUCCEEDED(hr) && object;
    state.object = state.created ? object : nullptr;
    // The state must hold the object by now, because InitServer finds it there and not through an
    // argument. Its result is not kept; the logins initialize the server again.
    if (hr == S_OK && state.object) CIntegrationPellor().InitServer();
  }
  if (!state.created) PellorLog("Pellor är inte installerat på datorn");
  return state.created;
}

void CIntegrationPellor::ReleaseIntegration() {
  PellorState& state = State();
  // Release has to come before the reset, which overwrites the only pointer to the object. The
  // reset also forgets the company, user name and password.
  if (state.object) state.object->Release();
  state = PellorState();
}

const CString& CIntegrationPellor::GetChosenCompany() { return State().chosenCompany; }

long CIntegrationPellor::InitServer() {
  if (!Object()) return kCallFailed;
  LONG rc = 0;
  // Only a bureau start whose customer data is not in a server database takes the bureau variant;
  // a standalone start and a server database both use the plain call.
  if (!IsStandaloneStart() && !BureauUsesServerDatabase()) {
    const CBstr empty("");
    return Code(Object()->InitServerForBureau(empty, &rc), rc);
  }
  return Code(Object()->InitServer(&rc), rc);
}

void CIntegrationPellor::GetVersion(long& major, long& minor) {
  // Zero is the answer for every failure here, and CheckVersion refuses 0.0, so callers need no
  // separate error path.
  major = minor = 0;
  if (!Object()) return;
  const CBstr name("GetPellorVersion");
  LPOLESTR names[] = {static_cast<BSTR>(name)};
  DISPID id = DISPID_UNKNOWN;
  // Asks by name whether the object has the version call before making it; an object that doesn't
  // know the name leaves the version at 0.0.
  if (FAILED(Object()->GetIDsOfNames(IID_NULL, names, 1, 0, &id)) || id == 0 || id == DISPID_UNKNOWN) return;
  InitServer();
  LONG a = 0, b = 0, c = 0, d = 0;
  if (FAILED(Object()->GetPellorVersion(&a, &b, &c, &d))) return;
  major = a;
  minor = b;
}

bool CIntegrationPellor::CheckVersion() {
  long major = 0, minor = 0;
  GetVersion(major, minor);
  // 5.1 and 4.9 are refused, 5.2 and 6.0 pass. True also implies that the object exists, since
  // GetVersion gives 0.0 without one; FetchSieFile and ExportVouchers use Object() untested on
  // that ground.
  if (major > 5 || (major == 5 && minor > 1)) return true;
  PellorLog("Fel Pellor-version. Kan inte hämta SIE-fil med denna version av API.");
  PMessageBoxInfo("Du försöker överföra ekonomidata mellan Zelko Fjolmar och Zelko Pellor Ekonomi. För att "
                  "överföringen ska fungera behöver du ha version 5.2 eller senare av Zelko Pellor Ekonomi.",
                  "OK");
  return false;
}

// Uses the company, user name and password that SelectCompany stored, so that must have succeeded
// first; LogOn keeps this order.
bool CIntegrationPellor::Login() {
  if (!Object()) return false;
  LONG rc = 0;
  rc = Code(Object()->InitServer(&rc), rc);
  if (rc != 0) {
    PellorLog(Format("CIntegrationPellor::Login: Can't init Pellor server. Error code %d.", int(rc)));
    PellorWarning(kCannotConnect);
  }
  const PellorState& state = State();
  const CBstr company(state.chosenCompany), user(state.userName), password(state.password);
  rc = Code(Object()->Login(company, user, password, &rc), rc);
  if (rc != 0) {
    PellorLog(Format("CIntegrationPellor::Login: Can't log on to Pellor company %s. Error code %d.", state.chosenCompany,
               int(rc)));
    PellorWarning(Format("Kan inte logga in i företaget '%s'. Kontrollera dina inloggningsuppgifter.", state.chosenCompany));
  }
  return rc == 0;
}

bool CIntegrationPellor::BureauLogin() {
  const CNVAppData& start = GetCurrentCompanyData();
  const CString connectInfo = start.accountingConnectInfo.GetString();
  if (connectInfo.IsEmpty()) {
    PellorWarning(Format("Def finns inget företag för den här kunden upplagt i Zelko Pellor under %s.",
                start.productName.GetString()));
    return false;
  }
  if (!Object()) return false;
  LONG rc = InitServer();
  if (rc != 0) {
    PellorLog(Format("CIntegrationPellor::BureauLogin:: Can't init Pellor server. Error code %d.", int(rc)));
    PellorWarning(kCannotConnect);
  }
  LONG ignored = 0;
  // The mode is set between initializing and logging in, from the same flag that InitServer uses
  // to choose its variant: 1 for a server database, 2 otherwise.
  Object()->SetDatabaseMode(BureauUsesServerDatabase() ? 1 : 2, &ignored);
  const CBstr company(connectInfo), user(start.signature.GetString()), password("");
  rc = Code(Object()->Login(company, user, password, &rc), rc);
  if (rc != 0) {
    PellorLog(Format("CIntegrationPellor::BureauLogin:: Can't log on to Pellor company. Error code %d.", int(rc)));
    PellorWarning("Kan inte logga in i företaget. Kontrollera dina inloggningsuppgifter.");
  }
  return rc == 0;
}

void CIntegrationPellor::Logout() {
  LONG rc = 0;
  if (Object()) Object()->Logout(&rc);
}

long CIntegrationPellor::SwitchActiveFiscalYear(const CString& dateText) {
  if (!Object()) return kCallFailed;
  const CBstr date(dateText);
  LONG rc = 0;
  rc = Code(Object()->SetActiveFiscalYear(date, &rc), rc);
  return rc == kYearSwitched ? 0 : rc;
}

bool CIntegrationPellor::SelectCompany() {
  const CWaitCursor wait;
  PellorLog("Välj företag Zelko Pellor");
  PellorState& state = State();
  std::vector<CCompanyInfoVendro> companies;
  ReadCompanyList(companies);
  // In a bureau start a single company is taken without asking; with none or several, the dialog
  // opens.
  if (!IsStandaloneStart() && companies.size() == 1) {
    state.chosenCompany = companies[0].key;
    return !state.chosenCompany.IsEmpty();
  }
  // Cleared before the dialog, so cancelling leaves no company from an earlier choice behind. User
  // name and password keep their old values until OK.
  state.chosenCompany.Empty();
  CSelectVendroCompanyDlg dialog(kCompanyDialogPellor, CString(), CString(), CString(), AfxGetMainWnd());
  dialog.SetCompanies(companies);
  dialog.userName = state.userName;
  if (dialog.DoModal() != IDOK) return false;
  state.chosenCompany = dialog.GetSelectedKey();
  state.userName = dialog.userName.GetString();
  state.password = dialog.password.GetString();
  PellorLog(Format("Företag '%s' valdes i SelectCompany", state.chosenCompany));
  return !state.chosenCompany.IsEmpty();
}

void CIntegrationPellor::ReadCompanyList(std::vector<CCompanyInfoVendro>& companies) {
  if (!Object()) return;
  LONG rc = 0;
  Object()->InitServer(&rc);
  CVariant list;
  // On failure the caller's vector is left as it was; on success companies are appended to it.
  if (Code(Object()->GetCompanyList(&list, &rc), rc) != 0) return;
  for (const auto& [position, name] : ListTexts(list, false)) {
    CCompanyInfoVendro company;
    company.kind = kProgramPellor;
    company.key = Format("%d", int(position));
    company.identifier = company.key;
    company.name = name;
    companies.push_back(company);
  }
}

bool CIntegrationPellor::LogOn() {
  if (!IsStandaloneStart()) return BureauLogin();
  // Login runs only once a company has been picked; a cancelled dialog ends up in the log line
  // below.
  if (SelectCompany() && Login()) return true;
  PellorLog("Kan inte logga in i Pellor-företaget");
  return false;
}

bool CIntegrationPellor::FetchSieFile(CString& path, const CString& fiscalYearStartText) {
  PellorLog("Hämta siefile från Zelko Pellor");
  const CString file = GetTempSieFilePath();
  const CWaitCursor wait;
  if (!CheckVersion()) return false;
  if (fiscalYearStartText.IsEmpty()) {
    PellorWarning("Felaktigt startdatum för räkenskapsåret.");
    return false;
  }
  if (!LogOn()) return false;
  IPellorTable* rawYears = nullptr;
  Object()->GetTable(kFiscalYearTable, &rawYears);
  const CHeld<IPellorTable> years(rawYears);
  bool fetched = false;
  if (years) {
    CString digits = fiscalYearStartText;
    digits.Remove('-');
    const CString date = Format("'%s'", digits);
    CBstr startName, endName;
    years->GetFieldName(kFiscalYearStart, &startName);
    years->GetFieldName(kFiscalYearEnd, &endName);
    // Picks the year that contains the date, not just one starting on it: 2024-01-01 becomes
    // '20240101', and the filter asks for start <= '20240101' AND end >= '20240101'. Field names
    // are read from the table by id.
    const CBstr filter(Format("%s <= %s AND %s >= %s", startName.Ansi(), date, endName.Ansi(), date));
    years->SetFilter(filter);
    // Starts as 1, so the year counts as missing unless the call reports a row.
    LONG eof = 1;
    if (FAILED(years->IsEOF(&eof)) || eof != 0) {
      PellorWarning("Räkenskapsåret är inte upplagt i Zelko Pellor. Hämtningen misslyckades.");
    } else {
      LONG yearId = 0, rc = 0;
      years->GetIntValue(kFiscalYearId, &yearId);
      const CBstr target(file);
      rc = Code(Object()->ExportSie(target, 1, yearId, &rc), rc);
      // Tells a failed call from a refusal by the product; FetchBalances logs only the former as a
      // failed update.
      exportCallFailed_ = rc == kCallFailed;
      fetched = rc == 0;
      if (fetched) {
        path = file;
      } else {
        PellorLog(Format("Hämta SIE-fil från Zelko Pellor misslyckades felkod:%d", int(rc)));
        PellorWarning(rc == kCodeWithErrorText ? LastErrorText()
                                      : Format("Importen från Zelko Pellor misslyckades.\r\n\r\nFelkod: %d", int(rc)));
      }
    }
  }
  Logout();
  return fetched;
}

void CIntegrationPellor::FetchBalances() {
  PellorLog("Hämta saldon från Zelko Pellor");
  CBokfData* closing = GetBokfData();
  if (!closing || !CheckVersion()) return;
  CString file;
  if (!FetchSieFile(file, ClosingYearStart().GetTextFullYear('-'))) {
    if (exportCallFailed_) PellorLog("Uppdatera saldon i Zelko Pellor misslyckades");
    return;
  }
  // The source text is set only when the import succeeds, while the temporary file is deleted
  // either way.
  if (ImportBalancesFromSieFile(file, true, ClosingYearStart()))
    closing->extraText3 = GetImportedFromText(kProgramPellor);
  DeleteFileA(file);
}

bool CIntegrationPellor::ExportVouchers(const CString& siePath, const CString& dateText, int /*count*/) {
  PellorLog("Export bokföringsorder till Zelko Pellor");
  if (!IsPellorInstalled() || !CheckVersion() || !LogOn()) return false;
  const CWaitCursor wait;
  IPellorVoucherImport* rawImporter = nullptr;
  IPellorTable* rawYears = nullptr;
  Object()->GetVoucherImport(&rawImporter);
  Object()->GetTable(kFiscalYearTable, &rawYears);
  const CHeld<IPellorVoucherImport> importer(rawImporter);
  const CHeld<IPellorTable> years(rawYears);
  double startValue = 0, endValue = 0;
  if (years) {
    // No filter is set, so the row the table stands on is taken as the active year.
    years->GetDoubleValue(kFiscalYearStart, &startValue);
    years->GetDoubleValue(kFiscalYearEnd, &endValue);
  }
  CBstr startText, endText;
  Object()->FormatDate(startValue, 0, &startText);
  Object()->FormatDate(endValue, 0, &endText);
  const CPDate activeStart(startText.Ansi()), activeEnd(endText.Ansi());
  const CPDate yearStart = ClosingYearStart();
  // With 2024-01-01 to 2024-12-31 active, a closing year starting 2023-01-01 needs a switch, one
  // starting 2024-01-01 does not; both ends belong to the active year.
  const bool switched = yearStart < activeStart || yearStart > activeEnd;
  if (!importer || (switched && SwitchActiveFiscalYear(yearStart.GetTextFullYear('-')) != 0)) {
    PellorWarning("Räkenskapsåret är inte upplagt i Zelko Pellor. Uppdateringen misslyckades.");
    Logout();
    DeleteFileA(siePath);
    return false;
  }
  bool failed = false;
  LONG rc = 0;
  const CBstr path(siePath);
  rc = Code(importer->ImportSieFile(path, &rc), rc);
  if (rc == kCodeWithErrorText) {
    PellorWarning(Format("Felmeddelande från Zelko Pellor: %s.", LastErrorText()));
    failed = true;
  } else if (rc == kImportFailed1 || rc == kImportFailed2 || rc == kCallFailed) {
    failed = true;
  }
  CVariant list;
  LONG ignored = 0;
  // Fetched after a failed import too, so the user sees the messages before the rollback.
  importer->GetMessages(&list, &ignored);
  std::vector<CString> messages;
  for (const auto& [position, text] : ListTexts(list, true)) messages.push_back(WithoutLeadingDigits(text));
  if (!messages.empty()) {
    CKonvertDlg report(IDD_EXPORT_MESSAGES);
    report.lines = &messages;
    // Breaking off in the list undoes the import as a failure does: nothing is committed.
    if (report.DoModal() != IDOK) failed = true;
  }
  if (!failed) {
    CVariant pair;
    MakeEmptyPair(pair);
    const CBstr empty(""), date(dateText);
    rc = Code(importer->Commit(1, empty, date, &pair, &rc), rc);
    if (rc == kCodeWithErrorText) PellorWarning(Format("Felmeddelande från Zelko Pellor: %s.", LastErrorText()));
    failed = rc != 0;
  }
  // Covers a failed import, a cancelled message list and a refused commit alike.
  if (failed) importer->Rollback(&ignored);
  // Restores the year that was active before, once the commit or rollback is done and while still
  // logged on. A failure here is only logged and doesn't change the result.
  if (switched && SwitchActiveFiscalYear(startText.Ansi()) != 0)
    PellorLog("Kunde inte byta tillbaka till tidigare aktivt räkenskapsår i Pellor.");
  Logout();
  DeleteFileA(siePath);
  return !failed;
}

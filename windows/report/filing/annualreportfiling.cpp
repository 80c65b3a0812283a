#include "windows/report/filing/annualreportfiling.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <utility>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/report/model/reportdoc.h"
#include "closing/report/model/reportrub.h"
#include "closing/report/model/repvisitor.h"
#include "closing/report/xbrl/xbrlinstance.h"
#include "closing/report/xbrl/xbrlplaceholders.h"
#include "closing/settings/appfolders.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/settings.h"
#include "closing/settings/startstate.h"
#include "closing/settings/styrelsekontakt.h"
#include "closing/settings/wholefile.h"
#include "closing/statements/statementtemplatetext.h"
#include "framework/controls/appsupport.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/filesystem/appprofile.h"
#include "framework/filesystem/fileops.h"
#include "framework/filesystem/inifile.h"
#include "framework/filesystem/paths.h"
#include "framework/filesystem/safecopy.h"
#include "framework/print/logmessage.h"
#include "framework/services/debuglog.h"
#include "framework/services/versioninfo.h"
#include "framework/shell/appmainframe.h"
#include "framework/shell/dialogview.h"
#include "framework/commands/framecommands.h"
#include "framework/text/textres.h"
#include "framework/values/date.h"
#include "framework/values/format.h"
#include "framework/values/tokens.h"
#include "platform/appfw/winapp.h"
#include "platform/base/drives.h"
#include "platform/base/fileapi.h"
#include "platform/base/hook.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/pages/mypage.h"
#include "windows/programlinks/norvanglink.h"
#include "windows/report/filing/annualreportservice.h"
#include "windows/report/filing/lockdlg.h"

namespace {

constexpr char kFilingOk[] = "OK";
constexpr char kFilingYesNo[] = "&Ja;&Nej";
constexpr int kFilingYes = 1, kFilingNo = 2;
constexpr char kFilingCulture[] = "sv-SE";
constexpr char kFilingProductCode[] = "FM";
constexpr char kKeepFilesKey[] = "KeepXBRLFiles";

constexpr char kFilingFailed[] = "Inlämning till Bolagsverket kunde inte göras.";
constexpr char kCannotCreate[] = "Kan ej skapa '%s'.";
constexpr char kCheckTitle[] = "Inlämningskontroll";
constexpr char kCheckHeading[] = "Inlämningskontrollen har upptäckt följande:";
constexpr char kCheckClosing[] = "Årsredovisningen kan inte skickas till Bolagsverket.";
constexpr char kGoOnQuestion[] = "Vill du fortsätta med inlämningen?";
constexpr char kSubmitTitle[] = "Ingivning";
constexpr char kSubmitHeading[] = "Ingivningen gav följande fel:";
constexpr char kSubmitClosing[] = "Årsredovisningen skickades inte till Bolagsverket.";
constexpr char kBureauStatusQuestion[] = "Vill du ändra fjolmarstatus i %s till \"Klar för export\"?";
constexpr char kFiledStandalone[] =
    "Överföring till Bolagsverket av årsredovisningshandlingar för %s, %s är slutförd.";
constexpr char kFiledBureau[] =
    "Överföring till Zelko Ombudsnav av årsredovisningshandlingar för %s, %s är slutförd. Inlämning till "
    "Bolagsverket gör du i Zelko Ombudsnav.";
constexpr char kLockQuestion[] =
    "Vill du låsa Fjolmaret och Årsredovisningen?\n\nOm du ångrar dig kan du låsa upp Fjolmaret och "
    "Årsredovisningen under Färdigställ - Lås & Exportera.";

// The amount units in which no filing can be made, each with the unit's name in the warning.
struct CFilingRefusedUnit {
  int unit;
  const char* name;
};
constexpr CFilingRefusedUnit kRefusedUnits[] = {{kAmountUnitThousands, "KSEK"}, {kAmountUnitMillions, "MSEK"}};
constexpr char kUnitWarning[] =
    "Du har valt att Visa belopp i %s i Grunduppgifter årsredovisning. Programmet stödjer inte inlämning "
    "elektroniskt till Bolagsverket i %s. För att kunna fortsätta inlämning elektroniskt måste du ändra inställning "
    "till SEK under Visa bolopp i årsredovisningen i Grunduppgifter årsredovisning.";
constexpr char kOrgNoWarning[] =
    "Organisationsnummret i grunduppgifter är inte ett svenskt organisationsnummer! För att du ska kunna lämna in "
    "Årsredovisningen till Bolagsverkets tjänst för elektronisk inlämning måste företaget ha ett svenskt "
    "organisationsnummer.";
// What the filing needs of the board and the report, each said with where the user sets it; all that is missing
// goes into one message.
constexpr char kMissingHeading[] = "Följande saknas för inlämningen till Bolagsverket:";
// A template text that the user has not yet written in place of its bracket placeholder.
constexpr char kPlaceholderHeading[] =
    "Årsredovisningen innehåller text från mallen som ska ersättas innan den lämnas in till Bolagsverket:";
constexpr char kPlaceholderEntry[] = "\n\nRubrik: %s\nText: %s";
// The placeholders stand in the report's fields, which the basic data of the annual report hold.
constexpr char kPlaceholderAdvice[] =
    "\n\nSkriv den egna texten i fältet under Start - Grunduppgifter årsredovisning, Övriga fält (från "
    "årsredovisningen: högerklicka och välj Hämta grunduppgifter), eller välj ett annat alternativ.";
constexpr char kBoardPlace[] = "under Start - Grunduppgifter årsredovisning, Styrelse/Kontakter (knappen Ändra)";
struct CFilingNeed {
  int role;  // a board contact's role, or 0 for the audit report
  const char* missing;
};
// The board member who reviews and files comes first, with a warning of its own.
constexpr char kNoSignerWarning[] = "En person i styrelsen måste vara markerad för att granska och lämna in ÅR";
// What else the filed documents need, said together once a reviewer is marked.
constexpr CFilingNeed kFilingNeeds[] = {
    {0, "En Revisionsberättelse i årsredovisningen: skapa dokumentet Revisionsberättelse under Årsredovisning - "
        "Årsredovisning."},
    {kRoleFilingCoordinator, "En samordnare av elektronisk inlämning: markera \"Samordnare elektronisk inlämning\" "
                             "på personen %s."},
    {kRoleSigningAuditor, "En påskrivande revisor: markera \"Påskrivande revisor\" på revisorn %s."},
};

constexpr char kNoLoginStandalone[] =
    "Uppgifter för inloggning till Zelkos internettjänster saknas. Ställ in dessa under Arkiv - "
    "Programinställningar - Min sida.";
constexpr char kNoLoginBureau[] =
    "Uppgifter för inloggning till Zelkos internettjänster saknas. Aktivera koppling till Zelkos internettjänster "
    "i Zelko Ombudsnav under Arkiv - Byråunderhåll - Byråinställningar.";
constexpr char kLoginAdvice[] =
    "För att kunna skicka årsredovisningen till Bolagsverket måste du vara inloggad på Min sida.\nKlicka på Min "
    "sida i navigeringsträdet och klicka på länken Logga in.\nFör ytterligare information kontakta Zelko Kaxo "
    "supportavdelning.";
constexpr char kSupportAdvice[] = "Vänligen kontakta Zelko Kaxo supportavdelning för ytterligare information.";

// What the check and the submission say of the same answer.
struct CFilingTexts {
  const char* logPrefix;
  const char* noExchange;
  const char* denied;
  const char* deniedAdvice;
};
constexpr CFilingTexts kCheckTexts{
    "CheckAnnualReport: ",
    "Det gick inte att kontrollera årsredovisningen för %s på grund av problem med kommunikationen med "
    "Bolagsverket. Vänligen försök igen lite senare. Om problemen kvarstår, kontakta Zelko Kaxo supportavdelning.",
    "Kontroll av årsredovisningen för %s nekades.", kLoginAdvice};
constexpr CFilingTexts kSubmitTexts{
    "SubmitAnnualReport: ",
    "Ingivning av årsredovisningen för %s gick inte att utföra på grund av problem med kommunikationen med "
    "Bolagsverket. Vänligen försök igen lite senare. Om problemen kvarstår, kontakta Zelko Kaxo supportavdelning.",
    "Ingivning av årsredovisningen för %s nekades.", kSupportAdvice};

// The report's XBRL room writes the documents unless another writer is installed.
struct InstalledWritersTag {
  static CXbrlInstanceWriters Initial() {
    return {&WriteAnnualReportXbrl, &WriteAuditReportXbrl, &WriteParticipantXbrl};
  }
};
using InstalledWriters = CHook<CXbrlInstanceWriters, InstalledWritersTag>;

void AppendLine(CString& text, const char* line) { AppendWithSeparatorChar(text, '\n', line); }

// The answer's messages sorted as the program reports them.
struct CFilingLists {
  CString technical;
  CString errors;
  CString refusals;  // one blank a reason for a denial: the reasons themselves go to the debug log only
  CString warnings;
};

CFilingLists GatherFilingMessages(const CAnnualReportRequest& request, const CFilingTexts& texts) {
  CFilingLists lists;
  const bool denied = request.GetStatus() == kFilingStatusDenied;
  for (int i = 0; i < request.GetNumberOfMessages(); ++i) {
    const int type = request.GetMessage_Type(i);
    const CString text = request.GetMessage_Text(i);
    const CString document = request.GetMessage_InstanceDocumentType(i);
    if (type == kFilingMessageTechnical) {
      WriteDebugLog(texts.logPrefix + Format("%s: %s (%s)", request.GetMessage_ErrorCode(i), text, document));
      // One line a document, however many technical errors it has.
      const CString line = Format("Fel i %s.", document);
      if (FindToken(lists.technical, line, '\n', true) < 0) AppendLine(lists.technical, line);
    } else if (type == kFilingMessageError && denied) {
      WriteDebugLog(texts.logPrefix + text);
      lists.refusals += ' ';
    } else if (type == kFilingMessageError) {
      AppendLine(lists.errors, Format("%s (%s)", text, document));
    } else if (type == kFilingMessageWarning) {
      AppendLine(lists.warnings, Format("%s (%s)", text, document));
    }
  }
  return lists;
}

// A heading, the list's lines and a closing line, when the list holds any.
void AppendBlock(CString& text, const CString& heading, const CString& list, const char* closing) {
  if (list.IsEmpty()) return;
  AppendLine(text, heading);
  AppendLine(text, list);
  if (closing) AppendLine(text, closing);
}

// The refused answer's texts: the denial without reasons first, then the four blocks; warnings into their own text.
void ReportRefusal(const CAnnualReportRequest& request, const CFilingTexts& texts, const CString& company,
                   CString& errors, CString& warnings) {
  const CFilingLists lists = GatherFilingMessages(request, texts);
  if (request.GetStatus() == kFilingStatusDenied && request.GetNumberOfMessages() == 0) {
    const CString denial = Format(texts.denied, company);
    WriteDebugLog(texts.logPrefix + denial);
    AppendLine(errors, denial + "\n" + texts.deniedAdvice);
  }
  AppendBlock(errors, Format("Tekniskt fel för %s:", company), lists.technical,
              "Vänligen kontakta Zelko Kaxo supportavdelning.");
  AppendBlock(errors, Format("Fel för %s:", company), lists.errors,
              "Åtgärda problemen i Zelko Fjolmar och generera nya årsredovisningsfiler.");
  AppendBlock(errors, Format(texts.denied, company), lists.refusals, texts.deniedAdvice);
  AppendBlock(warnings, Format("Varningar för %s:", company), lists.warnings, nullptr);
}

bool Refused(const CAnnualReportRequest& request) {
  return request.GetStatus() == kFilingStatusRefused || request.GetStatus() == kFilingStatusDenied;
}

// The company as the service and the texts name it: its name, a blank and its organisation number.
CString CompanyReference() {
  const CNVAppData& company = GetCurrentCompanyData();
  return CString(company.companyName.GetString()) + " " + company.orgNumber.GetText(1);
}

CString UserAgent() {
  CAppSupport* support = GetAppSupport();
  const CString title = support ? LoadResString(support->GetAppTitleId()) : CString();
  CString version = GetOwnVersionString("FileVersion");
  if (const int blank = version.Find(' '); blank >= 0) version = version.Left(blank);
  return title + " " + version;
}

// The request filled in the service's order, with the three documents read from their files.
void FillRequest(CAnnualReportRequest& request, const CString& companyId, const CString (&paths)[3]) {
  request.SetUserAgent(UserAgent());
  request.SetIPAddress(GetLocalIPAddress());
  request.SetCulture(kFilingCulture);
  request.SetBureauReference(companyId);
  request.SetCompanyReferenc(CompanyReference());
  CString text;
  ReadFileToString(paths[0], text);
  request.SetAnnualReport(text);
  ReadFileToString(paths[1], text);
  request.SetAuditReport(text);
  ReadFileToString(paths[2], text);
  request.SetSubmissionInformation(text);
}

void Warn(const CString& text) { PMessageBoxWarning(text, kFilingOk); }

class CFilingWaitCursor {
 public:
  CFilingWaitCursor() {
    if (app_) app_->BeginWaitCursor();
  }
  ~CFilingWaitCursor() {
    if (app_) app_->EndWaitCursor();
  }
  CFilingWaitCursor(const CFilingWaitCursor&) = delete;
  CFilingWaitCursor& operator=(const CFilingWaitCursor&) = delete;

 private:
  CWinApp* app_ = AfxGetApp();
};

// The three documents of one run and their folder.
struct CFilingFiles {
  CString folder;
  CString paths[3];
};

CFilingFiles FilingFiles() {
  CFilingFiles files;
  files.folder = MakeDataFolderPath(kFilingFolderName) + "\\";
  const char* names[] = {kAnnualReportXbrlFile, kAuditReportXbrlFile, kParticipantXbrlFile};
  for (int i = 0; i < 3; ++i) files.paths[i] = files.folder + names[i];
  return files;
}

// One document written afresh: a file left by an earlier run goes first, so that only what the writer wrote now
// can be sent; a writer that answers true without a file has failed all the same.
bool WriteInstanceDocument(const std::function<bool(const CString&)>& writer, const CString& path) {
  DeleteFileSafe(path, true);
  if (!writer || !writer(path)) return false;
  CString written;
  ReadFileToString(path, written);
  if (!written.IsEmpty()) return true;
  Warn(Format(kCannotCreate, PathAsUserKnowsIt(path)));
  return false;
}

bool WriteInstanceDocuments(const CFilingFiles& files) {
  const CXbrlInstanceWriters& writers = InstalledWriters::Get();
  return WriteInstanceDocument(writers.annualReport, files.paths[0]) &&
         WriteInstanceDocument(writers.auditReport, files.paths[1]) &&
         WriteInstanceDocument(writers.participant, files.paths[2]);
}

void RemoveFilingFiles(const CFilingFiles& files) {
  if (IniReadInt(kProgramSection, kKeepFilesKey, 0, GetApplicationProfile().iniPath) == 1) return;
  for (const CString& path : files.paths) DeleteFileSafe(path, true);
  RemoveDirectoryA(files.folder);  // stays when other files are in it
}

// The report holds the audit report: its heading "S4300".
bool ReportHoldsAuditReport() {
  IReportCtrl* ctrl = GetReportCtrl();
  CReportDoc* doc = ctrl ? ctrl->GetDoc() : nullptr;
  if (!doc) return false;
  CRepRubIter iter;
  for (doc->InitRubIter(iter); iter.IsValid(); iter.Next())
    if (iter.Current()->docId.CompareNoCase("S4300") == 0) return true;
  return false;
}

// Every need of the filing that the board or the report lacks, one line each; empty when none is missing.
CString MissingFilingNeeds(const CStyrelseKontaktArray& board) {
  CString missing;
  for (const CFilingNeed& need : kFilingNeeds) {
    const bool present = need.role != 0 ? board.FindStyrelseKontaktByRole(need.role) != nullptr
                                        : ReportHoldsAuditReport();
    if (present) continue;
    missing += "\n- ";
    missing += need.role != 0 ? Format(need.missing, kBoardPlace) : CString(need.missing);
  }
  return missing;
}

// Every text that would be filed with a placeholder, by heading; empty when there is none.
CString PlaceholderWarning(const std::vector<CXbrlPlaceholderText>& texts) {
  if (texts.empty()) return CString();
  CString warning = kPlaceholderHeading;
  for (const CXbrlPlaceholderText& entry : texts) warning += Format(kPlaceholderEntry, entry.heading, entry.text);
  return warning + kPlaceholderAdvice;
}

bool AskYes(const CString& question) { return PMessageBoxQuestion(question, kFilingYesNo, kFilingYes, kFilingNo) == kFilingYes; }

// The standalone road: the warnings asked about, then the submission with its receipt or its errors.
bool SubmitChecked(const CFilingFiles& files, const CString& warnings) {
  if (!warnings.IsEmpty() && !AskYes(kGoOnQuestion)) return false;
  CString errors, receipt;
  if (SubmitAnnualReport(files.paths[0], files.paths[1], files.paths[2], errors, receipt)) {
    PMessageBoxInfo(receipt, kFilingOk);
    return true;
  }
  AppendLine(errors, receipt);
  ShowFilingMessages(errors, kSubmitTitle, kSubmitHeading, kSubmitClosing);
  return false;
}

// The bureau road: the documents copied to the client's folder for the bureau product to file, and the client's
// status there changed when the user wants. A copy that failed (it has told why) is no transfer.
bool CopyForBureau(const CFilingFiles& files) {
  const CNVAppData& company = GetCurrentCompanyData();
  const CBokfData& closing = *GetBokfData();
  CString target = company.dataFolder.GetString();
  if (!target.IsEmpty() && target.Right(1) != "\\") target += "\\";
  target += "XBRL\\" + closing.periodEnd.GetTextFullYear('-') + "\\";
  if (!CreateFolderPath(target)) {
    Warn(Format(kCannotCreate, PathAsUserKnowsIt(target)));
    return false;
  }
  if (CopyFolderTreeSafe(files.folder, target, false, true) != 0) return false;
  if (AskYes(Format(kBureauStatusQuestion, company.productName)))
    InvokeNorvang(company.customerNumber.GetString(), closing.fiscalYearStart.GetTextFullYear('-'),
                  closing.periodEnd.GetTextFullYear('-'), company.signature.GetString(), kFilingProductCode,
                  kNorvangAddStatus, kNorvangStatusReadyForExport);
  return true;
}

// The filed stamp, kept with the closing, and the offer to lock what is not locked yet.
void StampFiled() {
  CBokfData& closing = *GetBokfData();
  const CString today = CPDate::Today().GetTextFullYear('-');
  const CString signature = GetCurrentCompanyData().signature.GetString();
  closing.statusTexts[kStatusFilingDate] = today;
  closing.statusTexts[kStatusFilingDate + 1] = signature;
  // Marked modified, so that the stamp is saved even when nothing else changes.
  closing.SetModified();
  if (int(closing.reportLocked) != 0) return;
  if (PMessageBoxQuestion(kLockQuestion, "Ja;Nej", kFilingYes, kFilingNo) != kFilingYes) return;
  LockAfterFiling(closing, today, signature);
  NavigateToPage(kLockPageId, true);
}

}  // namespace

CXbrlInstanceWriters SetXbrlInstanceWriters(CXbrlInstanceWriters writers) {
  return InstalledWriters::Set(std::move(writers));
}

bool CheckFilingPrerequisites() {
  const CBokfData* closing = GetBokfData();
  if (!closing || !closing->IsElectronicK2Filing()) return false;
  // Open forms and pages give up their edits; one that stays open does not stop the filing.
  if (auto* frame = dynamic_cast<CAppMainFrame*>(AfxGetMainWnd()))
    frame->CloseChildFrames(GetPageViewTable().GetView(kViewTidvy));
  for (const CFilingRefusedUnit& refused : kRefusedUnits)
    if (closing->amountUnit == refused.unit) {
      Warn(Format(kUnitWarning, refused.name, refused.name));
      return false;
    }
  const CNVAppData& company = GetCurrentCompanyData();
  if (!company.orgNumber.CPOrgNo::IsValid()) {
    Warn(kOrgNoWarning);
    return false;
  }
  if (!CheckXbrlTemplatesUpToDate()) return false;
  if (!company.board.FindStyrelseKontaktByRole(kRoleReviewsAndSigns)) {
    Warn(kNoSignerWarning);
    return false;
  }
  const CString missing = MissingFilingNeeds(company.board);
  if (!missing.IsEmpty()) {
    Warn(CString(kMissingHeading) + "\n" + missing);
    return false;
  }
  const CString placeholders = PlaceholderWarning(FindXbrlPlaceholderTexts(GetReportCtrl()));
  if (!placeholders.IsEmpty()) {
    Warn(placeholders);
    return false;
  }
  return true;
}

void GetFilingCredentials(CString& email, CString& companyId) {
  if (IsStandaloneStart()) {
    email = GetTidvyEmail();
    companyId = GetMyPageCompanyGuid(email);
    return;
  }
  const CNVAppData& company = GetCurrentCompanyData();
  email = company.userEmail;
  companyId = company.bureauGuid;
}

CString GetLocalIPAddress() {
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0) return CString();
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) return CString();
  char text[INET_ADDRSTRLEN] = {};
  const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  const bool written = inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr;
  freeaddrinfo(found);
  return written ? CString(text) : CString();
}

void ReadFileToString(const CString& path, CString& text) {
  text.Empty();
  if (!ReadFileBytes(path, text)) text.Empty();
}

void ShowFilingMessages(const CString& text, const char* title, const char* heading, const char* closing) {
  CLogMessage log;
  log.title = title;
  log.SetText(CString(title) + "@n");
  if (heading && *heading) log.Add(heading);
  // Every piece is an entry, empty ones included: an empty text is one empty piece.
  for (int start = 0;;) {
    const int tab = text.Find('\t', start);
    log.Add(text.Mid(start, tab < 0 ? text.GetLength() - start : tab - start));
    if (tab < 0) break;
    start = tab + 1;
  }
  if (closing && *closing) log.Add(closing);
  log.ShowDialog(0);
}

bool CheckAnnualReport(const CString& annualReportPath, const CString& auditReportPath,
                       const CString& participantPath, CString& errors, CString& warnings) {
  errors.Empty();
  warnings.Empty();
  CString email, companyId;
  GetFilingCredentials(email, companyId);
  if (companyId.IsEmpty()) {
    errors = IsStandaloneStart() ? kNoLoginStandalone : kNoLoginBureau;
    return false;
  }
  CCheckAnnualReport request;
  FillRequest(request, companyId, {annualReportPath, auditReportPath, participantPath});
  const CString company = CompanyReference();
  if (request.Call() != 0) {
    AppendLine(errors, Format(kCheckTexts.noExchange, company));
    return false;
  }
  ReportRefusal(request, kCheckTexts, company, errors, warnings);
  return !Refused(request);
}

bool SubmitAnnualReport(const CString& annualReportPath, const CString& auditReportPath,
                        const CString& participantPath, CString& errors, CString& receipt) {
  if (!IsStandaloneStart()) return false;
  errors.Empty();
  receipt.Empty();
  CString email, companyId;
  GetFilingCredentials(email, companyId);
  if (companyId.IsEmpty()) {
    errors = "OnlineId saknas.";
    return false;
  }
  CSubmitAnnualReport request;
  FillRequest(request, companyId, {annualReportPath, auditReportPath, participantPath});
  request.SetCheckFirst(true);
  const CString company = CompanyReference();
  if (request.Call() != 0) {
    AppendLine(errors, Format(kSubmitTexts.noExchange, company));
    return false;
  }
  if (!Refused(request)) {
    receipt = Format("Ingivning av årsredovisningen för %s är klar.", company);
    return true;
  }
  // The submission's warnings count among its errors.
  CString warnings;
  ReportRefusal(request, kSubmitTexts, company, errors, warnings);
  AppendLine(errors, warnings);
  return false;
}

void FileAnnualReport() {
  const CFilingWaitCursor wait;
  const CStayOnPage stay;
  const CFilingFiles files = FilingFiles();
  if (!PathExists(files.folder)) CreateFolder(files.folder);
  bool ok = CheckFilingPrerequisites() && WriteInstanceDocuments(files);
  if (!ok) {
    Warn(kFilingFailed);
  } else {
    CString errors, warnings;
    if (!CheckAnnualReport(files.paths[0], files.paths[1], files.paths[2], errors, warnings)) {
      ok = false;
      AppendLine(errors, warnings);
      ShowFilingMessages(errors, kCheckTitle, kCheckHeading, kCheckClosing);
    } else {
      if (!warnings.IsEmpty()) ShowFilingMessages(warnings, kCheckTitle, kCheckHeading, nullptr);
      ok = IsStandaloneStart() ? SubmitChecked(files, warnings) : CopyForBureau(files);
    }
  }
  if (ok) {
    const CNVAppData& company = GetCurrentCompanyData();
    PMessageBoxInfo(Format(IsStandaloneStart() ? kFiledStandalone : kFiledBureau, company.companyName,
                           company.orgNumber.GetText(1)),
                    kFilingOk);
  }
  RemoveFilingFiles(files);
  if (ok) StampFiled();
}

void RegisterFilingCommands(CFrameCommandTable& table) {
  table.Add(kCmdFileAnnualReport, kRuleLoaded | kRuleK2 | kRuleAnnualReport,
            [](IFrameCommandHost&) { FileAnnualReport(); });
}

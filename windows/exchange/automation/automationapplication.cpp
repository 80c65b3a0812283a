#include "windows/exchange/automation/automationapplication.h"

#include "closing/document/file/bokfdata.h"
#include "closing/document/folders/closingopen.h"
#include "closing/settings/companyfiles.h"
#include "closing/settings/startstate.h"
#include "framework/filesystem/fileops.h"
#include "framework/filesystem/paths.h"
#include "framework/filesystem/tempfiles.h"
#include "framework/values/format.h"
#include "platform/automation/bstr.h"
#include "platform/base/drives.h"
#include "platform/base/programlock.h"
#include "windows/exchange/automation/automationexports.h"
#include "windows/exchange/automation/automationinfo.h"
#include "windows/exchange/automation/automationmessages.h"
#include "windows/exchange/automation/automationrequest.h"

namespace {

constexpr char kClosingUnreadable[] =
    "Kan inte komma åt Fjolmarsdata. Eventuellt används filerna redan av en annan användare.";
constexpr char kFolderMissing[] = "Kan inte komma åt Fjolmarsdata. Mappen '%s' finns inte.";

int g_liveObjects = 0;

std::function<void()>& ProgramEnd() {
  static std::function<void()> end;
  return end;
}

HRESULT Answer(const CPXMLWriter& reply, BSTR* out) {
  if (!out) return E_POINTER;
  SysFreeString(*out);
  *out = SysAllocStringFromAnsi(reply.c_str());
  return S_OK;
}

// "AB" 1, "Stiftelse" 2, "HB" 3, "Enskild" 4, in any case; -1 for anything else.
int CompanyTypeOf(const CString& text) {
  static const char* const kTypes[] = {"AB", "Stiftelse", "HB", "Enskild"};
  for (int i = 0; i < 4; ++i)
    if (text.CompareNoCase(kTypes[i]) == 0) return i + 1;
  return -1;
}

// A failed export's folder goes at once: its reply names no file in it.
void RemoveExportFolder(CAutomationExportResult& result) {
  if (!result.path.IsEmpty()) DeleteFolderTree(GetFolderOfPath(result.path));
  result.path.Empty();
}

// The export of one closing: opened without a question, exported and emptied again. The error text, empty when
// the export's own result stands. The messages the open and the export would show are kept, not shown; the
// open's first one is its error text.
CString ExportClosing(const CAutomationRequest& request, CAutomationExportResult& result, bool& knownKind) {
  CString folder = request.path;
  AddBackslash(folder);
  CCollectedMessages messages;
  const bool opened = OpenClosingForAutomation(folder);
  CString error = messages.TakeFirst();
  // The data folder stays the opened closing's own: its templates and work files are found below it.
  if (!IsStandaloneStart()) GetCurrentCompanyData().customerType = CompanyTypeOf(request.companyType);
  CBokfData* closing = GetBokfData();
  const bool loaded = opened && closing && closing->IsClosingLoaded();
  if (!loaded) {
    if (closing) closing->Clear();
    if (!error.IsEmpty()) return error;
    // The windowless open says nothing of its own: a closing folder that is not there is no closing in use by
    // another, and the caller is told which it is.
    if (!PathExists(folder)) return Format(kFolderMissing, PathAsUserKnowsIt(folder));
    return CString(kClosingUnreadable);
  }
  knownKind = RunAutomationExport(request.exportKind, result);
  // An unknown kind leaves the closing loaded, as the caller may go on with it.
  if (!knownKind) return CString();
  closing->Clear();
  // A warning the export would have shown is its failure: the file it left is not to be used.
  const CString warning = messages.TakeFirstWarning();
  if (result.errorText.IsEmpty() && !warning.IsEmpty()) result.errorText = warning;
  if (!result.errorText.IsEmpty()) RemoveExportFolder(result);
  return result.errorText;
}

}  // namespace

const InterfaceDescription& GetFjolmarApplicationDescription() {
  static const InterfaceDescription description{
      IID_IFjolmarApplication,
      "IFjolmarApplication",
      {DispatchMethod<&IFjolmarApplication::GetFjolmarVersion>(1, "GetFjolmarVersion", {"Reply"}),
       DispatchMethod<&IFjolmarApplication::GetFjolmarInfo>(2, "GetFjolmarInfo", {"Request", "Reply"}),
       DispatchMethod<&IFjolmarApplication::DoFjolmarExport>(3, "DoFjolmarExport", {"Request", "Reply"})}};
  return description;
}

CServerModule& GetAutomationModule() {
  static CServerModule module;
  return module;
}

IUnknown* CAutomationApplication::Create(CServerModule& module) {
  return static_cast<IDispatch*>(new CAutomationApplication(module));
}

CAutomationApplication::CAutomationApplication(CServerModule& module)
    : CDispatchObject(GetFjolmarApplicationDescription(), module) {
  ++g_liveObjects;
}

CAutomationApplication::~CAutomationApplication() {
  for (const CString& folder : replyFolders_) DeleteFolderTree(folder);
  if (lockFile_.m_hFile != CFile::hFileNull) lockFile_.Close();
  // The program started for automation ends with its last object.
  if (--g_liveObjects == 0 && ProgramEnd()) ProgramEnd()();
}

bool CAutomationApplication::LockSingleCaller() {
  if (lockFile_.m_hFile != CFile::hFileNull) return true;
  const CString path = GetTempFolder() + kAutomationLockFileName;
  const UINT flags = CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite | CFile::shareDenyRead |
                     CFile::osRegularFileOnly;
  if (!lockFile_.Open(path, flags)) return false;
  // The share modes hold within this program; another program meets the lock on the file.
  if (LockFileAgainstOtherPrograms(lockFile_)) return true;
  lockFile_.Close();
  return false;
}

bool CAutomationApplication::StartServedReply(CPXMLWriter& reply) {
  const bool locked = LockSingleCaller();
  WriteReplyHeader(reply);
  if (!locked) WriteReplyInfo(reply, kStatusError, kLockRefused);
  return locked;
}

HRESULT CAutomationApplication::GetFjolmarVersion(BSTR* reply) {
  CPXMLWriter text;
  if (StartServedReply(text)) WriteReplyInfo(text, kStatusOk, "");
  return Answer(text, reply);
}

HRESULT CAutomationApplication::GetFjolmarInfo(BSTR request, BSTR* reply) {
  CPXMLWriter text;
  if (!StartServedReply(text)) return Answer(text, reply);
  WriteCompanyListReply(ReadAutomationRequest(AnsiFromBstr(request)), text);
  return Answer(text, reply);
}

HRESULT CAutomationApplication::DoFjolmarExport(BSTR request, BSTR* reply) {
  CPXMLWriter text;
  if (!StartServedReply(text)) return Answer(text, reply);
  const CAutomationRequest read = ReadAutomationRequest(AnsiFromBstr(request));
  // An export needs the element, the closing's path and a kind.
  if (!read.found || read.path.IsEmpty() || read.exportKind.IsEmpty()) {
    WriteReplyExportInfo(text, "", kStatusError, kBadRequest);
    return Answer(text, reply);
  }
  SetStandaloneStart(read.kundNr.IsEmpty());
  GetCurrentCompanyData().signature = read.kundNr;
  CAutomationExportResult result;
  bool knownKind = true;
  const CString error = ExportClosing(read, result, knownKind);
  if (!knownKind) WriteReplyExportInfo(text, "", kStatusError, kBadRequest);
  else if (!error.IsEmpty()) WriteReplyExportInfo(text, "", kStatusError, error);
  else WriteReplyExportInfo(text, result.path, kStatusOk, "");
  if (error.IsEmpty() && !result.path.IsEmpty()) replyFolders_.push_back(GetFolderOfPath(result.path));
  return Answer(text, reply);
}

void SetAutomationProgramEnd(std::function<void()> end) { ProgramEnd() = std::move(end); }

void RunAutomationProgramEnd() {
  if (ProgramEnd()) ProgramEnd()();
}

int GetAutomationObjectCount() { return g_liveObjects; }

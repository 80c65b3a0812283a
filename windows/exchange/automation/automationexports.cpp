#include "windows/exchange/automation/automationexports.h"

#include "closing/document/file/bokfdata.h"
#include "closing/report/model/closingreport.h"
#include "closing/report/model/reportctrl.h"
#include "closing/settings/startstate.h"
#include "closing/sie/expsie.h"
#include "closing/statements/statementtemplatetext.h"
#include "framework/filesystem/fileops.h"
#include "framework/filesystem/paths.h"
#include "framework/filesystem/tempfiles.h"
#include "framework/values/format.h"
#include "platform/base/cfile.h"
#include "platform/base/exception.h"
#include "platform/base/fileapi.h"
#include "platform/base/hook.h"
#include "windows/exchange/audit/auditexport.h"
#include "windows/exchange/commands/arrtf.h"
#include "windows/exchange/export/exportrun.h"

namespace {

// More numbered folders than any run of calls makes; the search ends there rather than run on.
constexpr int kMaxExportFolders = 100000;

constexpr char kXmlFailed[] = "Exporten misslyckades. Fil kunde ej skapas.";
constexpr char kSieFailed[] = "Exporten avbröts";
constexpr char kTemplatesFailed[] = "Ingen fil kunde skapas. Exporten avbröts";
constexpr char kNoReport[] = "Årsredovisningshandlingarna har inte skapats i detta företag ännu.";
constexpr char kReportDataFailed[] = "Export av datafil misslyckades.";
constexpr char kExportFailed[] = "Kunde inte genomföra exporten.";
constexpr char kAuditFailed[] = "Exporten till Zelko Kortemo misslyckades.";

CAutomationExportRunners ProgramRunners() {
  CAutomationExportRunners runners;
  runners.xml = [](const CString& path) { return ShowExportToOtherProgramsDialog(false, path); };
  runners.sie = [](const CString& path, bool orders) {
    CExpSIE exporter;
    return exporter.Export(path, orders ? kExportSieOrders : kExportSieBalances);
  };
  runners.auditPackage = [](const CString& path) { return ExportToKortemo(false, path); };
  runners.statementTemplates = [](const CString& path) {
    const CBokfData* closing = GetBokfData();
    return closing && WriteCombinedTemplate(path, closing->brTree, closing->rrTree);
  };
  runners.reportText = [](const CString& path, CString& error) { return ExportArToRtf(path, error, false, true); };
  runners.reportLoaded = [] { return IsClosingReportLoaded() && GetClosingReportCtrl(); };
  runners.reportData = [](const CString& path) {
    CReportCtrl* report = GetClosingReportCtrl();
    return report && report->ExportDataDoc(path);
  };
  return runners;
}

using Runners = CHook<CAutomationExportRunners, struct AutomationRunnersTag>;

const CAutomationExportRunners& CurrentRunners() {
  static const CAutomationExportRunners program = ProgramRunners();
  return Runners::Get().xml ? Runners::Get() : program;
}

bool FileExists(const CString& path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The common pattern of the kinds: the folder, the file's path in it, the export, and its error text. An exporter
// that raises the file layer's exception (a full disk) has failed as any other: the call answers with the kind's
// failure text (a full disk also says so), and the server goes on.
CAutomationExportResult ExportInto(const char* fileName, const char* failedText,
                                   const std::function<CString(const CString& path)>& run) {
  CAutomationExportResult result;
  const CString folder = CreateExportTempFolder();
  if (folder.IsEmpty()) {
    result.errorText = kNoTempFolder;
    return result;
  }
  result.path = folder + fileName;
  try {
    result.errorText = run(result.path);
  } catch (const CFileException& error) {
    result.errorText = error.m_cause == CFileException::diskFull ? CString(failedText) + ". " + kExportFileDiskFull
                                                                 : CString(failedText);
  } catch (const CException&) {
    result.errorText = failedText;
  }
  if (result.errorText.IsEmpty()) return result;
  // The reply names no file in the folder of a failed export: nobody would remove it.
  DeleteFolderTree(folder);
  result.path.Empty();
  return result;
}

CAutomationExportResult ExportXmlForAutomation() {
  // The name the XML export gives its file under automation.
  return ExportInto("FJMCOMXMLExport.xml", kXmlFailed, [](const CString& path) {
    CurrentRunners().xml(path);
    return FileExists(path) ? CString() : CString(kXmlFailed);
  });
}

CAutomationExportResult ExportSieForAutomation(bool orders) {
  return ExportInto("FJMCOMSieExport.se", kSieFailed, [orders](const CString& path) {
    return CurrentRunners().sie(path, orders) ? CString() : CString(kSieFailed);
  });
}

// The package counts only when it lies where the caller will look for it.
CAutomationExportResult ExportKortemoForAutomation() {
  CNVAppData& company = GetCurrentCompanyData();
  if (CString(company.signature.GetString()).IsEmpty()) company.signature = "COM";
  return ExportInto("FJMCOMREVExport_1.ktr", kAuditFailed, [](const CString& path) {
    const bool packed = CurrentRunners().auditPackage(path);
    return packed && FileExists(path) ? CString() : CString(kAuditFailed);
  });
}

CAutomationExportResult ExportBrRrTemplateForAutomation() {
  return ExportInto("FJMCOMBrRrMallExport.mal", kTemplatesFailed, [](const CString& path) {
    return CurrentRunners().statementTemplates(path) ? CString() : CString(kTemplatesFailed);
  });
}

CAutomationExportResult ExportArTextForAutomation() {
  return ExportInto("FJMCOMArsRedoTextExport.rtf", kExportFailed, [](const CString& path) {
    CString error;
    const bool written = CurrentRunners().reportText(path, error);
    // A failure without a word of its own gets the general one: the reply never says OK for a missing file.
    if (!written && error.IsEmpty()) error = kExportFailed;
    return written ? CString() : error;
  });
}

CAutomationExportResult ExportArDataForAutomation() {
  return ExportInto("FJMCOMArsRedoDataExport.usr", kReportDataFailed, [](const CString& path) {
    if (!CurrentRunners().reportLoaded()) return CString(kNoReport);
    return CurrentRunners().reportData(path) ? CString() : CString(kReportDataFailed);
  });
}

struct ExportKind {
  const char* name;
  CAutomationExportResult (*run)();
};

const ExportKind kExportKinds[] = {
    {"XML", &ExportXmlForAutomation},
    {"SIE", [] { return ExportSieForAutomation(false); }},
    {"TransSIE", [] { return ExportSieForAutomation(true); }},
    {"KTR", &ExportKortemoForAutomation},
    {"BrRrMall", &ExportBrRrTemplateForAutomation},
    {"ArsRedoText", &ExportArTextForAutomation},
    {"ArsRedoData", &ExportArDataForAutomation},
};

}  // namespace

CString CreateExportTempFolder() {
  const CString temp = GetTempFolder();
  if (temp.IsEmpty()) return CString();
  for (int n = 0; n < kMaxExportFolders; ++n) {
    const CString folder = temp + kExportTempFolderName + Format("%d", n);
    if (GetFileAttributesA(folder) != INVALID_FILE_ATTRIBUTES) continue;
    if (!CreateDirectoryA(folder, nullptr)) return CString();
    return folder + "\\";
  }
  return CString();
}

CAutomationExportRunners SetAutomationExportRunners(CAutomationExportRunners runners) {
  return Runners::Set(std::move(runners));
}

bool RunAutomationExport(const CString& kind, CAutomationExportResult& result) {
  for (const ExportKind& known : kExportKinds) {
    if (kind.CompareNoCase(known.name) != 0) continue;
    result = known.run();
    return true;
  }
  return false;
}

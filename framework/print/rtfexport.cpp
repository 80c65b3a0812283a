#include "framework/print/rtfexport.h"

#include <cstdio>
#include <string>

#include "framework/dialogs/pmessagebox.h"
#include "framework/print/fontnames.h"
#include "framework/print/printdatartf.h"
#include "platform/base/cfile.h"
#include "platform/base/drives.h"
#include "platform/base/hostfile.h"

namespace {

constexpr UINT kRtfExportFileMode =
    CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite | CFile::typeBinary;
constexpr int kRtfSwissFamily = 0x20;

bool RtfExportFailed(const char* format, const RtfExportRequest& request, CString& error) {
  error.Format(format, PathAsUserKnowsIt(request.path ? request.path : "").c_str());
  if (!request.silent) PMessageBoxWarning(error, "OK");
  return false;
}

// Every installed family enters the font table, up to the first nameless one, as the export has always written
// them; the default is the most preferred face that is installed.
void RtfExportFonts(CPrintDataRTF& document, CFontNameCollection& fonts) {
  fonts.Load();
  fonts.ChooseDefault(kPreferredRtfFonts);
  for (int i = 0; i < fonts.GetCount(); ++i) {
    const CString name = fonts.GetName(i);
    if (name.IsEmpty()) break;
    document.AddRtfFont(name, kRtfSwissFamily);
  }
}

}  // namespace

bool ExportToRtf(CPrintDataRTF& document, const RtfExportRequest& request, CString& error) {
  error.Empty();
  std::string target;
  if (!request.path || WindowsPathToHost(request.path, target) != 0)
    return RtfExportFailed("Kan ej skapa '%s'.", request, error);
  const std::string temporary = CreateTemporaryBeside(target);
  if (temporary.empty() || !document.OpenRtf(HostPathToWindows(temporary), kRtfExportFileMode)) {
    if (!temporary.empty()) std::remove(temporary.c_str());
    return RtfExportFailed("Kan ej skapa '%s'.", request, error);
  }
  CFontNameCollection fonts;
  RtfExportFonts(document, fonts);
  // A page header needs a first text to show at all, so a company without a name still gets one.
  const char* company = request.companyName && *request.companyName ? request.companyName : " ";
  document.SetRtfHeaderTexts(company, request.orgNo ? request.orgNo : "");
  document.WriteRtfHeader("", "");
  document.fontNames = &fonts;
  document.PrintToRtf(request.option);
  const bool written = document.CloseRtf();
  document.fontNames = nullptr;
  if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
    std::remove(temporary.c_str());
    return RtfExportFailed("Filen '%s' kunde inte skrivas helt. Den har inte sparats.", request, error);
  }
  if (!request.silent && request.completionText && *request.completionText)
    PMessageBoxInfo(request.completionText, "OK");
  return true;
}

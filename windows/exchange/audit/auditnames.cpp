#include "windows/exchange/audit/auditnames.h"

#include "closing/document/file/bokfdata.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/filesystem/paths.h"
#include "framework/values/date.h"
#include "framework/values/format.h"
#include "platform/base/drives.h"

namespace {

constexpr char kKtrNameRefused[] =
    "Filnamnet '%s' är inte godkänt för revisionsexport. Filnamnet måste vara av formen 'namn_x' där x är "
    "filnummret, vanligtvis 1.";

// YYYY-MM-DD, or "###" for a day that is not valid, as the formatter writes it.
CString AuditDayText(const CPDate& day) { return Format("%D", day); }

// The organisation number is up to twelve characters of free text in the closing: only what a file name may hold
// of it goes into a name, so that no number can lead a work file or a package out of its folder.
CString OrgNumberInName(const CString& orgNumber) { return FileNameCharsOf(orgNumber); }

}  // namespace

CString AuditFileStem(const CPDate& yearEnd, const CString& orgNumber) {
  CString stem = AuditDayText(yearEnd) + OrgNumberInName(orgNumber);
  stem.Replace(" ", "_");
  return stem;
}

CString GetAuditFileStem() {
  CBokfData* closing = GetBokfData();
  if (!closing) return CString();
  return AuditFileStem(closing->fiscalYearEnd, closing->GetOrgNumberText());
}

CAuditWorkFiles AuditWorkFiles(const CString& stem) {
  return {"Fjm2Rev" + stem + ".xse",    "Fjm2Rev" + stem + ".bin",   "Fjm2RevOLE" + stem + ".bin",
          "Fjm2RevBr" + stem + ".bin",  "Fjm2RevRr" + stem + ".bin", "Fjm2RevRrFunk" + stem + ".bin"};
}

bool IsKtrFileName(const CString& path) {
  const int slash = path.ReverseFind('\\');
  return slash >= 0 && path.Find('_', slash + 1) >= 0;
}

bool ValidateKtrFileName(const CString& path) {
  if (IsKtrFileName(path)) return true;
  PMessageBoxWarning(Format(kKtrNameRefused, PathAsUserKnowsIt(path)), "OK");
  return false;
}

CString DefaultKtrFileName(const CString& orgNumber, const CPDate& yearEnd) {
  return Format("%s_%D_1.KTR", OrgNumberInName(orgNumber), yearEnd);
}

CString AuditFiscalYearText(const CPDate& first, const CPDate& last) {
  CString firstText = AuditDayText(first), lastText = AuditDayText(last);
  firstText.Remove('-');
  lastText.Remove('-');
  return Format("%s-%s", firstText, lastText);
}

#include "closing/document/folders/companyfolder.h"

#include "closing/settings/companyfiles.h"
#include "closing/settings/startstate.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/filesystem/companyfoldername.h"
#include "framework/filesystem/fileops.h"
#include "framework/filesystem/paths.h"
#include "framework/values/date.h"
#include "framework/values/format.h"
#include "framework/values/tokens.h"

namespace {

constexpr char kClientClosingsFolder[] = "FJOLMAR";
// Characters no folder name of the target system may hold.
constexpr char kCompanyFolderForbidden[] = "\\/:*?\"<>|";

void JoinFolder(CString& path, const char* name) {
  if (!name || !*name) return;
  RemoveBackslash(path);
  path += '\\';
  path += name;
}

void CompanyFolderWarning(const CString& text) { PMessageBoxWarning(text, "OK"); }

}  // namespace

CString BuildClosingFolderPath(const char* companyFolderName, const char* closingFolderName) {
  CString path = GetStartParameterData().dataFolder.GetString();
  JoinFolder(path, companyFolderName);
  if (!IsStandaloneStart()) JoinFolder(path, kClientClosingsFolder);
  JoinFolder(path, closingFolderName);
  RemoveBackslash(path);
  return path;
}

bool IsValidCompanyFolderName(const char* orgNumber) {
  const CString name(orgNumber ? orgNumber : "");
  if (name.IsEmpty() || name == "." || name == "..") return false;
  if (name.FindOneOf(kCompanyFolderForbidden) >= 0) return false;
  for (int i = 0; i < name.GetLength(); ++i)
    if (static_cast<unsigned char>(name[i]) < 0x20) return false;
  const char last = name[name.GetLength() - 1];
  return last != ' ' && last != '.';
}

bool CreateCompanyFolder(const char* orgNumber, const char* companyName, int companyType,
                         const std::function<bool(const CString& folder)>& folderMade) {
  // The number is typed by the user: joined as it stands it could name a folder anywhere, or several.
  if (!IsValidCompanyFolderName(orgNumber)) {
    CompanyFolderWarning(Format("Organisationsnumret '%s' kan inte vara namn på en datakatalog.", orgNumber));
    return false;
  }
  const CString dataFolder = GetStartParameterData().dataFolder.GetString();
  CString folder = dataFolder;
  JoinFolder(folder, orgNumber);
  // The company may be there under another written form of its number ("556036-0793", "5560360793"), received
  // or made before: a second folder would be a second company.
  CString existing = dataFolder;
  JoinFolder(existing, CompanyFolderNameOf(dataFolder, orgNumber));
  if (FileExists(folder) || PathExists(existing)) {
    CompanyFolderWarning(Format("Det finns redan ett företag med organisationsnumret '%s'", orgNumber));
    return false;
  }
  if (!CreateFolder(folder)) {
    CompanyFolderWarning("Kan inte skapa datakatalog.");
    return false;
  }
  if (folderMade && !folderMade(folder)) {
    DeleteFolderTree(folder);
    CompanyFolderWarning("Kan inte skapa datakatalog.");
    return false;
  }
  // A company folder without its keyword file or its closings' folder is no company: it goes again whole.
  CString problem;
  if (!WriteCompanyFile(CombinePath(folder, kCompanyFileName), companyName, Format("%d", companyType)))
    problem = Format("Kan inte skapa datafil i '%s'", orgNumber);
  else if (!IsStandaloneStart() && !CreateFolder(BuildClosingFolderPath(orgNumber, "")))
    problem = "Kan inte skapa datakatalogen fjolmar.";
  if (problem.IsEmpty()) return true;
  DeleteFolderTree(folder);
  CompanyFolderWarning(problem);
  return false;
}

// The first day of the next month less one day.
CString GetMonthEndText(const CPDate& date) {
  const int year = date.GetMonth() == 12 ? date.GetYear() + 1 : date.GetYear();
  const int month = date.GetMonth() == 12 ? 1 : date.GetMonth() + 1;
  return (CPDate(year, month, 1) - 1).GetTextFullYear('-');
}

// Each step keeps the day of the step before, lowered to the month's last day where the month is shorter, so a
// year from the 31st still counts every month once.
CString GetMonthEndList(const CPDate& start, const CPDate& end) {
  CString list;
  if (!start.HasValue() || !end.HasValue()) return list;
  CPDate date = start;
  for (int entries = 0; date <= end && entries < 1200; ++entries) {
    InsertToken(list, -1, GetMonthEndText(date), '\t');
    const int year = date.GetMonth() == 12 ? date.GetYear() + 1 : date.GetYear();
    const int month = date.GetMonth() == 12 ? 1 : date.GetMonth() + 1;
    date = CPDate::MakeDateClamped(year, month, date.GetDay());
  }
  return list;
}

CString GetPeriodMonthEnd(const CPDate& start, const CPDate& end, int months) {
  if (months < 1) return CString();
  const CString list = GetMonthEndList(start, end);
  if (CountTokens(list, '\t', false) < months) return end.GetTextFullYear('-');
  return GetToken(list, months - 1, '\t');
}

/*
 * Finds the accounting programs on this computer and lists the companies they keep. What is known
 * of Vendra comes from the registry and the file system: its App Paths entries lead to the program
 * and the default company folder, and each company is a subfolder with a table read through
 * CDbfReader. Mivox and Pellor are asked through their own links, unless an installed hook answers
 * in their place. ListAccountingCompanies brings the three together and picks the source by the
 * dialog's kind.
 */
#include "windows/programlinks/accountingprograms.h"

#include <utility>

#include "framework/files/dbfreader.h"
#include "framework/filesystem/paths.h"
#include "framework/filesystem/pfilefind.h"
#include "framework/services/shellhelpers.h"
#include "platform/base/cfile.h"
#include "platform/base/fileapi.h"
#include "platform/base/hook.h"
#include "platform/base/oemcodepage.h"
#include "platform/base/registry.h"
#include "platform/base/specialfolders.h"
#include "windows/programlinks/mivoxdatabase.h"
#include "windows/programlinks/pellorintegration.h"

namespace {

constexpr char kVendraDefaultPathKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\KaxoVnd.exe";
constexpr char kVendraCompanyFile[] = "prm.dbf";

using MivoxPresence = CHook<ProgramPresence, struct MivoxPresenceTag>;
using PellorPresence = CHook<ProgramPresence, struct PellorPresenceTag>;
using OtherCompanyLister = CHook<CompanyLister, struct OtherCompanyListerTag>;

// OemToCharBuffA works by count and turns one byte into one byte, so the length of the text serves
// for the buffer, the call and ReleaseBuffer alike.
CString OemTableText(const CString& text) {
  CString converted = text;
  OemToCharBuffA(text, converted.GetBuffer(text.GetLength()), DWORD(text.GetLength()));
  converted.ReleaseBuffer(text.GetLength());
  return converted;
}

bool ReadVendraCompanyInfo(const CString& file, CCompanyInfoVendro& company) {
  CDbfReader table;
  if (!table.Open(file, CFile::modeRead | CFile::shareDenyNone)) return false;
  int32_t record = 0;
  CString name, orgNo;
  // The name is required and the organisation number is not: without NAMN the company is left as
  // it came, while a failed read of ORGNR is ignored.
  if (!table.GetField(record, "NAMN", name)) return false;
  table.GetField(record, "ORGNR", orgNo);
  // The table keeps its texts in the DOS code page.
  company.name = OemTableText(name);
  company.orgNo = OemTableText(orgNo);
  return true;
}

// A value of Vendra's own App Paths key, at most one path long; empty when the key or value is missing.
CString ReadVendraAppPathsValue(const char* name) {
  HKEY key = nullptr;
  char value[MAX_PATH] = {};
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kVendraDefaultPathKey, 0, KEY_QUERY_VALUE, &key) != LONG(ERROR_SUCCESS))
    return CString();
  // One byte less than the zeroed buffer, so a value stored in the registry without its terminator
  // still ends in a zero. A longer value makes the query fail and counts as missing.
  DWORD size = sizeof value - 1;
  if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size) != LONG(ERROR_SUCCESS))
    value[0] = '\0';
  RegCloseKey(key);
  return value;
}

}  // namespace

CString GetAccountingProgramName(int kind) {
  static const char* const kNames[] = {"", "Zelko Vendra", "Zelko Mivox", "Zelko Pellor"};
  // The bound must follow the table: a new kind needs an entry here and in GetImportedFromText,
  // and a higher limit in both.
  return kind > 0 && kind < 4 ? kNames[kind] : "";
}

CString GetImportedFromText(int kind) {
  static const char* const kTexts[] = {"", "Imp. från Zelko Vnd.", "Imp. från Zelko Mivox.", "Imp. från Zelko Pellor."};
  return kind > 0 && kind < 4 ? kTexts[kind] : "";
}

CString GetVendraProgramFolder() {
  CString folder = GetParentFolder(GetVendraExePath());
  return folder;
}

CString GetVendraCommonFilesFolder() {
  CString folder = ReadVendraAppPathsValue("CommonFiles");
  if (folder.Right(1) == "\\") folder = folder.Left(folder.GetLength() - 1);
  if (folder.IsEmpty() || GetFileAttributesA(folder) == INVALID_FILE_ATTRIBUTES) return CString();
  return folder;
}

CString GetVendraExePath() {
  CString path = GetAppPathFromRegistry("zelkovnd.exe");
  if (path.IsEmpty()) path = GetAppPathFromRegistry("kaxovnd.exe");
  return path;
}

bool IsVendraInstalled() {
  const CString folder = GetVendraProgramFolder();
  return !folder.IsEmpty() && GetFileAttributesA(folder) != INVALID_FILE_ATTRIBUTES;
}

CString GetVendraDefaultCompanyPath() {
  CString path = ReadVendraAppPathsValue("DefaultCompanyPath");
  if (path.IsEmpty()) {
    // Zeroed first, so it is a valid empty string even if the folder call writes nothing. With
    // C:\ProgramData as the common folder, the default becomes C:\ProgramData\KAXOData.
    char common[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, common);
    path = CombinePath(common, "KAXOData");
  }
  while (path.Right(1) == "\\") path = path.Left(path.GetLength() - 1);
  return path;
}

ProgramPresence SetMivoxPresence(ProgramPresence presence) { return MivoxPresence::Set(std::move(presence)); }
ProgramPresence SetPellorPresence(ProgramPresence presence) {
  return PellorPresence::Set(std::move(presence));
}
bool IsMivoxInstalled() {
  if (MivoxPresence::Get()) return MivoxPresence::Get()();
  return !GetMivoxInstallPath().IsEmpty();
}
bool IsPellorInstalled() {
  if (PellorPresence::Get()) return PellorPresence::Get()();
  return CIntegrationPellor::IsPellorInstalled();
}

std::vector<CCompanyInfoVendro> ListVendraCompanies(const CString& baseFolder) {
  std::vector<CCompanyInfoVendro> companies;
  CString base = baseFolder;
  AddBackslash(base);
  CPFileFind finder;
  if (base.IsEmpty() || !finder.FindFile(base + "*.*")) return companies;
  while (finder.FindNextFile()) {
    if (finder.IsDots() || !finder.IsDirectory()) continue;
    const CString file = finder.GetFilePath() + "\\" + kVendraCompanyFile;
    if (GetFileAttributesA(file) == INVALID_FILE_ATTRIBUTES) continue;
    CCompanyInfoVendro company;
    company.kind = kProgramVendra;
    company.key = finder.GetFileName();
    // A table that cannot be read still leaves the company in the list, with its folder name as
    // key and an empty name.
    ReadVendraCompanyInfo(file, company);
    companies.push_back(company);
  }
  return companies;
}

CompanyLister SetOtherProgramCompanyLister(CompanyLister lister) {
  return OtherCompanyLister::Set(std::move(lister));
}

std::vector<CCompanyInfoVendro> ListAccountingCompanies(int dialogKind, const CString& baseFolder) {
  if (dialogKind == kCompanyDialogVendra) return ListVendraCompanies(baseFolder);
  // The hook stands in for Mivox and Pellor only; Vendra has already returned above. Without a
  // hook the Mivox list is read with no check first, the Pellor list only when IsPellorInstalled
  // agrees, and any other kind gives an empty list.
  if ((dialogKind == kCompanyDialogMivox || dialogKind == kCompanyDialogPellor) && OtherCompanyLister::Get())
    return OtherCompanyLister::Get()(dialogKind);
  std::vector<CCompanyInfoVendro> companies;
  if (dialogKind == kCompanyDialogMivox) CMivoxDatabase().ReadCompanyList(companies);
  if (dialogKind == kCompanyDialogPellor && IsPellorInstalled()) CIntegrationPellor().ReadCompanyList(companies);
  return companies;
}

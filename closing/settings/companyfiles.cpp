#include "closing/settings/companyfiles.h"

#include "framework/files/folderswap.h"
#include "framework/files/siefile.h"
#include "framework/filesystem/fileops.h"
#include "framework/filesystem/paths.h"
#include "framework/filesystem/pfilefind.h"
#include "platform/base/cfile.h"
#include "platform/base/fileapi.h"

namespace {

constexpr char kCompanyLabels[] = "BOLAG\tCOMPANYTYPE";
constexpr int kLabelCompany = 0;
constexpr int kLabelType = 1;

CString CompanyFilePath(const char* folder, const char* fileName) {
  return CombinePath(folder, fileName && *fileName ? fileName : kCompanyFileName);
}

// The first field of the first record of the label; empty when the file or the record is missing.
CString ReadCompanyRecord(const CString& path, int label) {
  CSieFile file(true);
  file.TakeOwnNameOnly();
  if (!file.OpenRead(path)) return CString();
  CString line;
  try {
    while (file.ReadLine(line))
      if (CSieFile::GetLabelIndex(line, kCompanyLabels) == label) return CSieFile::GetFieldText(line, 1);
  } catch (const CFileException&) {
  }
  return CString();
}

}  // namespace

bool IsWorkFolder(const char* folder) {
  CString name(folder ? folder : "");
  RemoveBackslash(name);
  name = name.Mid(name.ReverseFind('\\') + 1);
  const CString guide(kGuideWorkFolderMark);
  return IsSwapWorkFolderName(name) ||
         (name.GetLength() >= guide.GetLength() && name.Left(guide.GetLength()).CompareNoCase(guide) == 0);
}

// The closing file lies in the closing's BIN folder; older closings kept it in the closing folder itself.
bool HasClosingData(const char* folder) {
  if (IsWorkFolder(folder)) return false;
  return FileExists(CombinePath(folder, "BIN\\BLKDATA.BIN")) || FileExists(CombinePath(folder, "BLKDATA.BIN"));
}

CString ReadCompanyFile(const char* folder, const char* fileName) {
  return ReadCompanyRecord(CompanyFilePath(folder, fileName), kLabelCompany);
}

CString ReadCompanyType(const char* folder) { return ReadCompanyRecord(CompanyFilePath(folder, ""), kLabelType); }

bool WriteCompanyFile(const char* path, const char* name, const char* type) {
  CSieFile file(true);
  file.TakeOwnNameOnly();
  if (!file.OpenWrite(path)) return false;
  const bool written = file.WriteRecord("BOLAG", name) && file.WriteRecord("COMPANYTYPE", type);
  return file.CloseFile() && written;
}

std::vector<CString> ListSubfolders(const char* folder) {
  std::vector<CString> names;
  CPFileFind finder;
  if (!finder.FindFile(CombinePath(folder, "*.*"))) return names;
  while (finder.FindNextFile())
    if (finder.IsDirectory() && !finder.IsDots()) names.push_back(finder.GetFileName());
  return names;
}

CCompanyScan ScanCompanies(const char* dataFolder, char fill) {
  CCompanyScan scan;
  for (const CString& name : ListSubfolders(dataFolder)) {
    const CString folder = CombineFolderPath(dataFolder, name);
    if (!FileExists(folder + kCompanyFileName)) continue;
    const CString companyName = ReadCompanyFile(folder);
    scan.folders.push_back(name);
    scan.names.push_back(companyName);
    scan.display.push_back(companyName.IsEmpty() ? name : companyName + fill + name);
  }
  return scan;
}

bool DeleteFolderFiles(const char* folder, CString* notDeleted) {
  CString path(folder);
  RemoveBackslash(path);
  // A folder that is a link goes as a link: what it points to lies outside the tree being deleted.
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    if (RemoveDirectoryA(path) || DeleteFileA(path)) return true;
    if (notDeleted) *notDeleted = path;
    return false;
  }
  CPFileFind finder;
  bool deleted = true;
  if (finder.FindFile(CombinePath(folder, "*.*"))) {
    while (deleted && finder.FindNextFile()) {
      if (finder.IsDirectory()) continue;
      if (DeleteFileSafe(finder.GetFilePath(), true)) continue;
      if (notDeleted) *notDeleted = finder.GetFilePath();
      deleted = false;
    }
  }
  finder.Close();
  if (deleted) RemoveDirectoryA(path);  // stays when it still holds sub-folders
  return deleted;
}

bool IsPlainFolderName(const char* name) {
  const CString text(name ? name : "");
  if (text.IsEmpty() || text.FindOneOf("\\/:") >= 0 || text.Find("..") >= 0 || text == ".") return false;
  for (int i = 0; i < text.GetLength(); ++i)
    if (static_cast<unsigned char>(text[i]) < 0x20 || text[i] == 0x7F) return false;
  return true;
}

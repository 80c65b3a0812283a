/*
 * Joins, splits, checks and repairs Windows paths and file names, and exchanges special-folder
 * prefixes for readable names. Split cuts a path into four parts; SplitPath and SplitPathEx hand
 * these out, and the small getters each ask SplitPath for the part they need. Folder form, with a
 * closing backslash, ties the rest together: the special-folder functions bring both prefixes to
 * that form before comparing, so a match can only end at a folder boundary. The existence tests
 * ask the system anew on each call and keep no state.
 */
#include "framework/filesystem/paths.h"

#include <cstring>

#include "framework/text/strutil.h"
#include "platform/base/cfile.h"
#include "platform/base/drives.h"
#include "platform/base/fileapi.h"
#include "platform/base/specialfolders.h"

namespace {

// The longest directory, name or extension that Split keeps, and the longest name
// MakeValidFileName returns; the rest is cut off.
constexpr int kMaxPart = 255;
constexpr char kInvalidNameChars[] = "<>:\"/\\|*?\t\r\n";

bool EndsWithBackslash(const CString& text) { return !text.IsEmpty() && text[text.GetLength() - 1] == '\\'; }

// Exchanges a leading prefix (compared ignoring case) for another text: the first occurrence, which is the prefix.
CString ReplacePrefix(const CString& text, const CString& prefix, const CString& replacement) {
  // StartsWith must have matched before the replacement, or an occurrence further inside the text
  // would be exchanged. The last argument limits it to one.
  if (prefix.IsEmpty() || !StartsWith(text, prefix, false)) return text;
  return ReplaceAll(text, prefix, replacement, false, 1);
}

struct PathParts {
  CString drive;
  CString directory;
  CString name;
  CString extension;
};

// C:\A.b\x.tar.gz gives drive "C:", directory "\A.b\", name "x.tar" and extension ".gz". The dot
// is looked for only behind the last separator, so a dot in a folder name does not count. A name
// such as ".txt" is all extension.
PathParts Split(const char* path) {
  const CString text(path);
  PathParts parts;
  int start = 0;
  if (text.GetLength() >= 2 && text[1] == ':') {
    parts.drive = text.Left(2);
    start = 2;
  }
  const CString rest = text.Mid(start);
  // Stays -1 when there is no separator; the + 1 below then makes the directory empty and the
  // whole rest the name.
  int lastSeparator = -1;
  for (int i = 0; i < rest.GetLength(); ++i) {
    if (rest[i] == '\\' || rest[i] == '/') lastSeparator = i;
  }
  parts.directory = rest.Left(lastSeparator + 1).Left(kMaxPart);
  const CString final = rest.Mid(lastSeparator + 1);
  const int dot = final.ReverseFind('.');
  parts.name = (dot < 0 ? final : final.Left(dot)).Left(kMaxPart);
  parts.extension = (dot < 0 ? CString() : final.Mid(dot)).Left(kMaxPart);
  return parts;
}

CString SpecialFolderPathOrEmpty(int csidl) {
  CString path;
  GetSpecialFolderPath(path, csidl);
  return path;
}

}  // namespace

CString& AddBackslash(CString& path) {
  if (!path.IsEmpty() && !EndsWithBackslash(path)) path += '\\';
  return path;
}

CString& RemoveBackslash(CString& path) {
  if (EndsWithBackslash(path)) path = path.Left(path.GetLength() - 1);
  return path;
}

void AppendPath(CString& path, const char* name) {
  const CString text(name);
  if (!text.IsEmpty() && text[0] == '\\') {
    RemoveBackslash(path);
  } else {
    AddBackslash(path);
  }
  path += text;
}

void AppendPathSimple(CString& path, const char* name) {
  AddBackslash(path);
  path += name;
}

// The dot is added only when missing, so "txt" and ".txt" give the same result.
void AppendExtension(CString& path, const char* extension) {
  if (!extension || *extension != '.') path += '.';
  path += extension;
}

CString CombinePath(const CString& folder, const char* name) {
  CString path = folder;
  AppendPath(path, name);
  return path;
}

CString CombineFolderPath(const CString& folder, const char* name) {
  CString path = CombinePath(folder, name);
  return AddBackslash(path);
}

void SplitPath(const char* path, CString* folder, CString* name, CString* extension) {
  // The path is split into copies before any output is written, so an output may be the very
  // string that path points into.
  const PathParts parts = Split(path);
  if (folder) {
    *folder = parts.drive + parts.directory;
    AddBackslash(*folder);
  }
  if (name) *name = extension ? parts.name : parts.name + parts.extension;
  if (extension) *extension = parts.extension;
}

void SplitPathEx(const char* path, CString* server, CString* share, CString* drive, CString* directory,
                 CString* name, CString* extension) {
  PathParts parts = Split(path);
  CString serverPart;
  CString sharePart;
  const CString text(path);
  // For \\srv\data\dir\f.txt the directory begins as "\\srv\data\dir\". The search from index 2
  // skips the leading pair and finds the end of the server at 5; what remains is "\data\dir\",
  // where the share ends at 5 again. That leaves server "\\srv", share "data" and directory
  // "\dir\". A share is recognised only when a backslash follows it.
  if (text.Left(2) == "\\\\") {
    const int serverEnd = parts.directory.Find('\\', 2);
    if (serverEnd >= 0) {
      serverPart = parts.directory.Left(serverEnd);
      parts.directory = parts.directory.Mid(serverEnd);
      const int shareEnd = parts.directory.Find('\\', 1);
      if (shareEnd >= 0) {
        sharePart = parts.directory.Mid(1, shareEnd - 1);
        parts.directory = parts.directory.Mid(shareEnd);
      }
    }
  }
  if (server) *server = serverPart;
  if (share) *share = sharePart;
  if (drive) *drive = parts.drive;
  if (directory) *directory = parts.directory;
  if (name) *name = parts.name;
  if (extension) *extension = parts.extension;
}

CString GetFolderOfPath(const char* path) {
  CString folder;
  SplitPath(path, &folder, nullptr);
  return folder;
}

CString GetFileNameOfPath(const char* path) {
  CString name;
  SplitPath(path, nullptr, &name);
  return name;
}

CString GetFileTitleOfPath(const char* path) {
  CString name;
  CString extension;
  // The extension is asked for only to make SplitPath leave it out of the name.
  SplitPath(path, nullptr, &name, &extension);
  return name;
}

CString GetExtensionOfPath(const char* path) {
  CString extension;
  SplitPath(path, nullptr, nullptr, &extension);
  return extension;
}

CString GetParentFolder(const char* path) {
  CString copy(path);
  return GetFolderOfPath(RemoveBackslash(copy));
}

CString GetPathRoot(const char* path) {
  CString server;
  CString share;
  CString drive;
  SplitPathEx(path, &server, &share, &drive, nullptr, nullptr, nullptr);
  if (server.IsEmpty()) return drive + "\\";
  // The server still carries its two leading backslashes, the share has none.
  return server + "\\" + share + "\\";
}

CString GetCurrentDir() {
  char buffer[MAX_PATH] = {};
  const DWORD length = GetCurrentDirectoryA(MAX_PATH, buffer);
  // When the buffer is too small the call returns the size it needs, which is MAX_PATH or more,
  // and the text is not usable. On failure it returns 0 and the zeroed buffer gives the empty
  // text.
  return length < DWORD(MAX_PATH) ? CString(buffer) : CString();
}

CString GetInvalidNameChars() { return kInvalidNameChars; }

bool IsValidFileName(const char* name) {
  CString text(name);
  // The closing blank must be tested before Trim removes it. Leading blanks are allowed, but
  // trimmed for the dot test, so " .." is refused as well.
  if (text.IsEmpty() || text[text.GetLength() - 1] == ' ') return false;
  text.Trim(' ');
  if (text == "." || text == "..") return false;
  return text.FindOneOf(kInvalidNameChars) < 0;
}

CString MakeValidFileName(const char* text) {
  CString name(text);
  // Each forbidden character becomes one underscore: "a:b?" turns into "a_b_". Tabs and line ends
  // are already replaced when the blanks are trimmed.
  for (const char* c = kInvalidNameChars; *c; ++c) name.Replace(*c, '_');
  name.Trim(' ');
  if (name.IsEmpty()) return "_";
  if (name == ".") return "_._";
  if (name == "..") return "_.._";
  return name.Left(kMaxPart);
}

CString FileNameCharsOf(const char* text) {
  constexpr char kLeavesItsFolder[] = "/\\:*?\"<>|";
  CString kept;
  for (const char* c = text ? text : ""; *c; ++c)
    if (static_cast<unsigned char>(*c) >= 32 && !std::strchr(kLeavesItsFolder, *c)) kept += *c;
  return kept;
}

CString MakeFileNamePart(const char* text) {
  CString name = FileNameCharsOf(text);
  // Dots and blanks may alternate at the end, so they are taken off one at a time: "A. ." becomes
  // "A", and ".." becomes empty and then "_".
  while (!name.IsEmpty() && (name.GetAt(name.GetLength() - 1) == '.' || name.GetAt(name.GetLength() - 1) == ' '))
    name = name.Left(name.GetLength() - 1);
  return name.IsEmpty() ? CString("_") : name;
}

int CheckPath(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : 1;
  // The error is read at once, before GetDriveTypeA below can change it.
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND: {
      const CString text(path);
      // The file-not-found error alone does not show whether the drive exists, so a path with a
      // drive letter has its root tested: 3 without such a drive, otherwise 2.
      if (text.GetLength() > 2 && text[1] == ':') {
        const UINT type = GetDriveTypeA(CString(text[0]) + ":\\");
        if (type == DRIVE_UNKNOWN || type == DRIVE_NO_ROOT_DIR) return 3;
      }
      return 2;
    }
    case ERROR_BAD_NETPATH:
      return 4;
    case ERROR_BAD_NET_NAME:
      return 5;
    default:
      return 3;
  }
}

bool PathExists(const char* path) { return CheckPath(path) == 0; }

bool FileExists(const char* path) {
  CFileStatus status;
  // A path of MAX_PATH characters or more counts as missing without the system being asked.
  return CString(path).GetLength() < MAX_PATH && CFile::GetStatus(path, status);
}

bool GetSpecialFolderPath(CString& out, int csidl, void* token) {
  // Emptied first so that a failed lookup leaves nothing behind: AddBackslash keeps an empty text
  // empty, and the result is then false.
  out.Empty();
  char buffer[MAX_PATH] = {};
  if (SHGetFolderPathA(nullptr, csidl, token, SHGFP_TYPE_CURRENT, buffer) >= 0) out = buffer;
  AddBackslash(out);
  return !out.IsEmpty();
}

bool GetSpecialFolderDisplayName(CString& out, int csidl) {
  out = GetSpecialFolderDisplayNameOf(csidl);
  return !out.IsEmpty();
}

CString SpecialFolderToDisplayName(const char* text, int csidl) {
  CString result(text);
  CString display;
  if (!GetSpecialFolderDisplayName(display, csidl)) return result;
  AddBackslash(display);
  const CString path = SpecialFolderPathOrEmpty(csidl);
  if (path.IsEmpty()) return result;
  if (StrEqualNoCase(result + "\\", path)) AddBackslash(result);
  return ReplacePrefix(result, path, display);
}

CString DisplayNameToSpecialFolder(const char* text, int csidl) {
  CString result(text);
  CString display;
  if (!GetSpecialFolderDisplayName(display, csidl)) return result;
  // Compared before display gets its backslash, so that the bare name matches too and takes folder
  // form.
  if (StrEqualNoCase(result, display)) AddBackslash(result);
  AddBackslash(display);
  const CString path = SpecialFolderPathOrEmpty(csidl);
  // Without this test an unknown folder would strip the display name and leave a relative path.
  return path.IsEmpty() ? result : ReplacePrefix(result, display, path);
}

CString ReplaceSpecialFolderPrefix(const char* text, int csidl, const char* replacement) {
  CString folderForm(replacement);
  AddBackslash(folderForm);
  // An unknown folder gives an empty prefix, which ReplacePrefix answers with the text unchanged.
  // An empty replacement removes the folder's path, and RestoreSpecialFolderPrefix cannot bring
  // that back, as an empty prefix matches nothing there.
  return ReplacePrefix(text, SpecialFolderPathOrEmpty(csidl), folderForm);
}

CString RestoreSpecialFolderPrefix(const char* text, int csidl, const char* replacement) {
  CString folderForm(replacement);
  AddBackslash(folderForm);
  const CString path = SpecialFolderPathOrEmpty(csidl);
  return path.IsEmpty() ? CString(text) : ReplacePrefix(text, folderForm, path);
}

CString FindCdDrive() {
  for (char letter = 'C'; letter <= 'Z'; ++letter) {
    const CString root = CString(letter) + ":\\";
    if (GetDriveTypeA(root) == DRIVE_CDROM) return root;
  }
  return {};
}

#include "closing/settings/existingclosing.h"

#include "closing/settings/startstate.h"
#include "framework/filesystem/pfilefind.h"
#include "platform/base/cfile.h"

namespace {

// The folder with exactly one backslash before the name.
CString JoinPath(const CString& folder, const char* name) {
  CString path = folder;
  if (path.IsEmpty() || path[path.GetLength() - 1] != '\\') path += '\\';
  return path + name;
}

}  // namespace

bool HasExistingClosing() {
  CStartState* state = GetStartState();
  if (!state) return false;
  const CString pattern = CString(static_cast<const char*>(state->live.dataFolder)) + "*.*";
  CPFileFind find;
  bool more = find.FindFile(pattern.c_str());
  while (more) {
    more = find.FindNextFile();
    if (!find.IsDirectory() || find.IsDots()) continue;
    const CString closingFile = JoinPath(JoinPath(find.GetFilePath(), "BIN"), "BLKDATA.BIN");
    CFileStatus status;
    if (CFile::GetStatus(closingFile.c_str(), status)) return true;
  }
  return false;
}

#include "closing/sie/importfilename.h"

#include "framework/filesystem/paths.h"
#include "platform/base/fileapi.h"

CString MakeFreeSieImportName(const CString& folder) {
  CString base = folder;
  AddBackslash(base);
  for (int n = 1;; ++n) {
    CString path;
    path.Format("%simp%d.se", base.c_str(), n);
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return path;
  }
}

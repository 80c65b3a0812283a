#include "closing/document/folders/closingcopy.h"

#include "framework/filesystem/paths.h"
#include "platform/base/fileapi.h"

namespace {

bool CopyOver(const CString& source, const CString& target) { return CopyFileA(source, target, FALSE) != FALSE; }

}  // namespace

bool CopyClosingDataFile(const CString& sourceFolder, const CString& targetFolder, const char* name, bool inBin) {
  if (inBin) {
    CString source = sourceFolder, target = targetFolder;
    AppendPathSimple(source, "bin");
    AppendPath(source, name);
    AppendExtension(source, "bin");
    AppendPathSimple(target, "bin");
    AppendPath(target, name);
    AppendExtension(target, "bin");
    return CopyOver(source, target);
  }
  const auto copy = [&](const char* extension) {
    CString source = sourceFolder, target = targetFolder;
    AppendPath(source, name);
    AppendExtension(source, extension);
    AppendPath(target, name);
    AppendExtension(target, extension);
    return CopyOver(source, target);
  };
  const bool table = copy("dbf");
  const bool index = copy("mdx");
  copy("dbt");
  return table && index;
}

bool CopyPreviousClosingFiles(const CString& sourceFolder, const CString& targetFolder) {
  bool copied = true;
  for (const char* table : {"Konto", "Bilatge", "Verif", "Verrad"})
    copied = CopyClosingDataFile(sourceFolder, targetFolder, table, false) && copied;
  for (const char* file : {"ArDok", "BlkData", "TrBMall", "BlkOLE", "Br", "Rr"}) {
    const bool fileCopied = CopyClosingDataFile(sourceFolder, targetFolder, file, true);
    if (CString(file) == "BlkData" || CString(file) == "BlkOLE") copied = fileCopied && copied;
  }
  return copied;
}

#include "closing/settings/wholefile.h"

#include <vector>

#include "framework/messages/appmessages.h"
#include "framework/text/textres.h"
#include "platform/base/cfile.h"
#include "platform/base/drives.h"

namespace {

// A pipe or device at the name is refused at once rather than waited on for ever.
constexpr UINT kReadFlags =
    CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary | CFile::osRegularFileThroughLinks;
constexpr UINT kWriteFlags = CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary |
                             CFile::osRegularFileThroughLinks;

bool ReadOpenFile(CFile& file, CString& text) {
  try {
    std::vector<char> bytes(size_t(file.GetLength()));
    const UINT read = bytes.empty() ? 0 : file.Read(bytes.data(), UINT(bytes.size()));
    text = CString(bytes.data(), int(read));
    file.Close();
    return true;
  } catch (const CFileException&) {
    file.Abort();
    return false;
  }
}

bool WriteOpenFile(CFile& file, const CString& text) {
  try {
    file.Write(text.c_str(), UINT(text.GetLength()));
    file.Close();
    return true;
  } catch (const CFileException&) {
    file.Abort();
    return false;
  }
}

}  // namespace

bool ReadFileBytes(const char* path, CString& text) {
  text.Empty();
  CFile file;
  return file.Open(path, kReadFlags) && ReadOpenFile(file, text);
}

bool WriteFileBytes(const char* path, const CString& text) {
  CFile file;
  return file.Open(path, kWriteFlags) &&
         WriteOpenFile(file, text);
}

bool ReadWholeFile(const char* folder, const char* name, CString& text, bool warn) {
  const CString path = CString(folder) + name;
  text.Empty();
  CFile file;
  if (!file.Open(path, kReadFlags)) {
    if (warn) ShowWarning(StrPrintf("Hittar ej filen '%s'.", PathAsUserKnowsIt(path).c_str()));
    return false;
  }
  return ReadOpenFile(file, text);
}

bool WriteWholeFile(const char* folder, const char* name, const CString& text) {
  CFile file;
  if (!file.Open(CString(folder) + name, kWriteFlags)) {
    ShowWarning(StrPrintf("Kan ej spara '%s'.", PathAsUserKnowsIt(CString(folder) + name).c_str()));
    return false;
  }
  return WriteOpenFile(file, text);
}

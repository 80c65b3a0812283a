/*
 * Moves whole files between disk and a byte string, and turns a CFileException into a false result
 * after Abort, so callers test one bool.
 */
#include "windows/forms/ole/olebytes.h"

#include <limits>

#include "platform/base/cfile.h"

bool ReadOleBytes(const CString& path, std::string& bytes) {
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone)) return false;
  try {
    const ULONGLONG length = file.GetLength();
    if (length > std::numeric_limits<UINT>::max()) return false;
    // The bytes are read into a local string and moved out only when complete, so a failed read
    // leaves the caller's string as it was.
    std::string read(size_t(length), '\0');
    if (length && file.Read(read.data(), UINT(length)) != UINT(length)) return false;
    bytes = std::move(read);
    return true;
  } catch (const CFileException&) {
    file.Abort();
    return false;
  }
}

bool WriteOleBytes(const CString& path, const std::string& bytes) {
  CFile file;
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) return false;
  try {
    if (!bytes.empty()) file.Write(bytes.data(), UINT(bytes.size()));
    file.Close();
    return true;
  } catch (const CFileException&) {
    file.Abort();
    return false;
  }
}

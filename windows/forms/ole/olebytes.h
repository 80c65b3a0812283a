#pragma once
// Whole files as bytes on Windows paths, quietly: the attached documents and "BlkOLE.bin" are read and written
// with them.

#include <string>

#include "platform/base/cstring.h"

bool ReadOleBytes(const CString& path, std::string& bytes);
// Creates or truncates the file and writes the bytes; a failure on the way abandons the file.
bool WriteOleBytes(const CString& path, const std::string& bytes);

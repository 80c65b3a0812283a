#pragma once
// Framework values in the form-specific part of a form block: written as text; read as text from files of version
// 9 on and in their older binary form from files up to version 8 (the version of the closing file being read).
// Also the statement trees that a save writes beside the closing file.

#include <functional>

#include "platform/base/cstring.h"

class CLong;
class CNum;
class CPCacheFile;
class CPDateEx;

void WriteBlockLong(CPCacheFile& file, const CLong& value);
void ReadBlockLong(CPCacheFile& file, CLong& value);
void WriteBlockDate(CPCacheFile& file, const CPDateEx& date);
void ReadBlockDate(CPCacheFile& file, CPDateEx& date);
void WriteBlockNum(CPCacheFile& file, const CNum& number);
void ReadBlockNum(CPCacheFile& file, CNum& number);
// The text form whatever the version.
void WriteBlockNumText(CPCacheFile& file, const CNum& number);
void ReadBlockNumText(CPCacheFile& file, CNum& number);
void WriteBlockBool(CPCacheFile& file, bool flag);
void ReadBlockBool(CPCacheFile& file, bool& flag);

// Writes one statement tree to the path; true on success. Without writers the closing's own lists write their
// template text.
using StatementTreeWriter = std::function<bool(const CString& path)>;
void SetStatementTreeWriters(StatementTreeWriter balanceSheet, StatementTreeWriter incomeStatement);
// "Br.bin", and when that succeeded "Rr.bin", in the closing's BIN folder; true when both were written.
bool SaveStatementTrees();

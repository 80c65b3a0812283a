#pragma once
// Copying the data files of one closing folder into another: the dBase tables in the folder and the files of its
// "bin" folder that carry over into a new fiscal year, as a closing based on a previous one starts.

#include "platform/base/cstring.h"

// Copies one data file of a closing over the target's: in "bin" the name's ".bin" file; otherwise the dBase
// table's ".dbf", ".mdx" and ".dbt" files, where only the first two must succeed (a table has a memo file only
// when it has memo fields).
bool CopyClosingDataFile(const CString& sourceFolder, const CString& targetFolder, const char* name, bool inBin);

// Copies the tables "Konto", "Bilatge", "Verif" and "Verrad" and the "bin" files "ArDok", "BlkData", "TrBMall",
// "BlkOLE", "Br" and "Rr" of the source closing over the target's, trying each whatever failed before. True when
// the four tables, "BlkData" and "BlkOLE" were copied; the others may be missing in an older closing.
bool CopyPreviousClosingFiles(const CString& sourceFolder, const CString& targetFolder);

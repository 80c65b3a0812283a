#pragma once
// The start-parameter step of start-up: which kind of start this is, read from the working command line, and the
// start-up fields copied from the scratch record into the live one. The test start "-sim <folder>" is taken
// before any start parameters are read, since every start without "-k" reads as a standalone one.

#include "platform/base/cstring.h"

class CStartState;

enum class StartKind {
  kStandalone,      // no "-k": the standalone data folder
  kClientHandler,   // "-k" with its parameter file
  kTestStart,       // "-sim <folder>": the test company in that folder
  kRefused,         // start-up ends after its message
  kRefusedQuietly,  // start-up ends silently: the user has been told why
};

inline constexpr char kTestCompanyName[] = "Testab";
inline constexpr char kTestFiscalYear[] = "0101-1231";

// Reads the start parameters into the scratch record (or sets up the test start) and makes the data folder the
// current folder. The working command line loses the "-k" or "-sim" part. Messages are left out when silent.
StartKind ReadStartUpParameters(CStartState& state, CString& commandLine, bool silent);

// Copies the start-up fields of the scratch record into the live record; the signature is the setting for a
// standalone start and the parameter file's otherwise.
void CopyStartUpFields(CStartState& state);

#pragma once
// Places for temporary work: the temporary folder of the system or of an environment variable ("PDFTEMP",
// "BACKUPTEMP"), the first free numbered name in a folder (~tmp1, ~tmp2 ...), a freshly emptied working folder
// under the system's temporary folder, and CTmpDirectory, which deletes its folder when it goes away.

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

// The variable's folder when the environment has it (a host path there becomes a Windows path), else the
// system's temporary folder, else "c:\"; in folder form.
CString GetTempFolder(const char* variableName = nullptr);

// The first name prefix + N (N = 1, 2 ...) that does not exist in the folder; empty when the folder does not
// exist or a name cannot be tested.
CString MakeUniqueName(const char* folder, const char* prefix);

// An empty folder of that name (a free ~tmpN when the name is empty) under the system's temporary folder, in
// folder form; a folder left from earlier is emptied. Empty when the system has no temporary folder, which is
// then told with the message id unless quiet.
CString CreateTempFolder(const char* name, UINT messageId, bool quiet);

class CTmpDirectory {
 public:
  CTmpDirectory() = default;
  virtual ~CTmpDirectory();
  CTmpDirectory(const CTmpDirectory&) = delete;
  CTmpDirectory& operator=(const CTmpDirectory&) = delete;

  // CreateTempFolder (prefix, 718, not quiet); the object then owns that folder.
  CString Create(const char* prefix);
  const CString& GetPath() const { return path_; }

 private:
  CString path_;
};

#pragma once
// An application-support object for tests: the program's string ids, folders and silent mode as fields.

#include "framework/controls/appsupport.h"

class CTestAppSupport : public CAppSupport {
 public:
  UINT GetProfileNameId() override { return profileNameId; }
  UINT GetProductNameId() override { return 6; }
  UINT GetAppTitleId() override { return 57344; }
  CString GetDataFolder() override { return dataFolder; }
  CString GetDefaultFolder() override { return defaultFolder; }
  CString GetSharedFolder() override { return sharedFolder; }
  bool IsSilentMode() override { return silent; }
  void OnProfileCopied() override { ++copies; }

  UINT profileNameId = 4;
  CString dataFolder = "C:\\Users\\Eva\\AppData\\KAXO\\KAXO Fjolmar";
  CString defaultFolder;
  CString sharedFolder;
  bool silent = false;
  int copies = 0;
};

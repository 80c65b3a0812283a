#include "closing/document/folders/closinglist.h"

#include <algorithm>

#include "closing/settings/companyfiles.h"
#include "closing/settings/startstate.h"
#include "framework/filesystem/paths.h"

bool HasClosingDataInBin(const char* folder) {
  return !IsWorkFolder(folder) && FileExists(CombinePath(folder, "BIN\\BLKDATA.BIN"));
}

std::vector<CString> ListClosings(const char* folder) {
  std::vector<CString> closings;
  for (const CString& name : ListSubfolders(folder))
    if (HasClosingDataInBin(CombineFolderPath(folder, name))) closings.push_back(name);
  std::reverse(closings.begin(), closings.end());
  return closings;
}

CString GetClosingsFolder(const char* dataFolder, const char* companyFolderName) {
  CString folder(dataFolder);
  AddBackslash(folder);
  return IsStandaloneStart() ? CombineFolderPath(folder, companyFolderName) : folder;
}

CString LastFolderName(const char* path) {
  CString folder(path ? path : "");
  RemoveBackslash(folder);
  const int slash = folder.ReverseFind('\\');
  return slash < 0 ? CString() : folder.Mid(slash + 1);
}

namespace {

bool LiesInsideDataFolder(const CString& folder) {
  for (const char* name : {"BOLAG.BIN", "KONTO.DBF", "BLKDATA.BIN"})
    if (FileExists(folder + name)) return true;
  return HasClosingDataInBin(folder);
}

}  // namespace

CClimbedFolder ClimbToDataFolder(const char* chosenFolder) {
  CClimbedFolder climbed;
  climbed.dataFolder = chosenFolder ? chosenFolder : "";
  AddBackslash(climbed.dataFolder);
  while (!climbed.dataFolder.IsEmpty() && climbed.dataFolder != GetPathRoot(climbed.dataFolder) &&
         LiesInsideDataFolder(climbed.dataFolder)) {
    climbed.closing = climbed.company;
    climbed.company = LastFolderName(climbed.dataFolder);
    climbed.dataFolder = GetParentFolder(climbed.dataFolder);
  }
  return climbed;
}

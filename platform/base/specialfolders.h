#pragma once
// The shell's special folders, taken from the user's XDG folders, and the user's own temporary base.
//   5  CSIDL_PERSONAL        the user's documents (XDG_DOCUMENTS_DIR, else ~/Documents)
//  26  CSIDL_APPDATA         the user's application data ($XDG_DATA_HOME, else ~/.local/share)
//  28  CSIDL_LOCAL_APPDATA   the user's local application data ($XDG_CACHE_HOME, else ~/.cache)
//  35  CSIDL_COMMON_APPDATA  data common to all users of the program: ProgramData in the data root (C:)
//  59  CSIDL_CDBURN_AREA     the staging folder for CDs: "CD Burning" under the local application data
// Paths are Windows paths of the folders' host places (see drives.h); the user's folders have drive letters of
// their own (userfolders.h), so that these paths never spell the name of the home folder.

#include <string>

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

using HRESULT = LONG;

constexpr int CSIDL_PERSONAL = 0x0005;
constexpr int CSIDL_APPDATA = 0x001A;
constexpr int CSIDL_LOCAL_APPDATA = 0x001C;
constexpr int CSIDL_COMMON_APPDATA = 0x0023;
constexpr int CSIDL_CDBURN_AREA = 0x003B;
constexpr int CSIDL_FLAG_CREATE = 0x8000;
constexpr DWORD SHGFP_TYPE_CURRENT = 0;

// The folder's Windows path (no trailing backslash) into a buffer of MAX_PATH characters. 0 on success, a
// negative result when the folder is unknown or cannot be given; with CSIDL_FLAG_CREATE a missing folder is
// created. The owner window and the token are accepted and not used.
HRESULT SHGetFolderPathA(void* owner, int csidl, void* token, DWORD flags, char* path);

// The name the shell shows for the folder: its own last name (for the documents the user's localized name).
// Empty when the folder is unknown.
CString GetSpecialFolderDisplayNameOf(int csidl);

// Gives one special folder another host place for the life of the object; an empty place makes it unknown.
class CSpecialFolderOverride {
 public:
  CSpecialFolderOverride(int csidl, const std::string& hostFolder);
  ~CSpecialFolderOverride();
  CSpecialFolderOverride(const CSpecialFolderOverride&) = delete;
  CSpecialFolderOverride& operator=(const CSpecialFolderOverride&) = delete;

 private:
  int csidl_;
};

// The host folder under which the system's temporary folder lies. It belongs to the user alone (mode 0700,
// owned by the user, not a link): $XDG_CACHE_HOME/Fjolmar/Temp by default, else a fresh private folder made
// with mkdtemp. SetTempBase gives another (tests); an empty text returns to the default.
std::string GetTempBase();
void SetTempBase(const std::string& hostFolder);

#pragma once
// The user's own folders on the host, as the desktop names them (XDG): application data, cache, documents and
// configuration. Each gets a drive letter of its own, so that the Windows paths of the special folders never spell
// the home folder's name, which need not be a Windows-1252 name ("Łukasz").

#include <string>
#include <vector>

// The drive letters of the user's folders.
constexpr char kUserConfigDrive = 'U';
constexpr char kUserCacheDrive = 'V';
constexpr char kUserDataDrive = 'W';
constexpr char kUserDocumentsDrive = 'X';

// Host folders from the environment as it is now; empty when it names none (no HOME and no XDG setting).
std::string UserHomeFolder();
std::string UserDataFolder();       // $XDG_DATA_HOME, else ~/.local/share
std::string UserCacheFolder();      // $XDG_CACHE_HOME, else ~/.cache
std::string UserConfigFolder();     // $XDG_CONFIG_HOME, else ~/.config
std::string UserDocumentsFolder();  // XDG_DOCUMENTS_DIR of the user-dirs file, else ~/Documents

struct CUserFolderDrive {
  char letter;
  std::string hostFolder;  // empty when the environment names no such folder
};

// The four drives of the user's folders, from the environment as it is now.
std::vector<CUserFolderDrive> UserFolderDrives();

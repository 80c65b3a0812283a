#pragma once
// The archive engine's texts in the program's string table.

#include "platform/base/wintypes.h"

inline constexpr UINT IDS_BACKUP_WRONG_TYPE = 796;
inline constexpr UINT IDS_BACKUP_OPEN_ERROR = 797;
inline constexpr UINT IDS_BACKUP_FOLDER_MISSING = 798;
inline constexpr UINT IDS_BACKUP_TARGET_NOT_EMPTY = 799;
inline constexpr UINT IDS_BACKUP_WRITE_PROTECTED = 800;
inline constexpr UINT IDS_BACKUP_TARGET_HAS_BACKUP = 801;
inline constexpr UINT IDS_BACKUP_INSERT_DISK = 802;
inline constexpr UINT IDS_BACKUP_INSERT_LAST_DISK = 803;
inline constexpr UINT IDS_BACKUP_DUPLICATE_MODULE = 804;
inline constexpr UINT IDS_BACKUP_WRITE_ERROR = 805;
inline constexpr UINT IDS_BACKUP_READ_ERROR = 806;
inline constexpr UINT IDS_BACKUP_DONE = 807;
inline constexpr UINT IDS_BACKUP_NAME_TOO_LONG = 808;
inline constexpr UINT IDS_BACKUP_NAME_TOO_LONG_BUTTONS = 809;
inline constexpr UINT IDS_BACKUP_ABORTED = 832;
inline constexpr UINT IDS_RESTORE_ABORTED = 833;
inline constexpr UINT IDS_BACKUP_OUT_OF_MEMORY = 834;
inline constexpr UINT IDS_BACKUP_DONE_BUTTONS = 846;
inline constexpr UINT IDS_BACKUP_FILE_FILTER = 861;
inline constexpr UINT IDS_BACKUP_OPEN_TITLE = 862;
inline constexpr UINT IDS_BACKUP_SAVE_TITLE = 863;
inline constexpr UINT IDS_BACKUP_FILE_NOT_FOUND = 864;
inline constexpr UINT IDS_BACKUP_HASH_NOT_ALLOWED = 865;
inline constexpr UINT IDS_BACKUP_NAME_NOT_ALLOWED = 866;
inline constexpr UINT IDS_BACKUP_NO_ROOM = 867;
inline constexpr UINT IDS_BACKUP_DELETE_FAILED = 868;
inline constexpr UINT IDS_BACKUP_CLEAR_EARLIER = 869;
inline constexpr UINT IDS_BACKUP_REPLACE_FILE = 870;
inline constexpr UINT IDS_BACKUP_EXTENSION = 874;
inline constexpr UINT IDS_BACKUP_NEWER_VERSION = 875;
inline constexpr UINT IDS_BACKUP_BURN_FAILED = 905;
inline constexpr UINT IDS_RESTORE_DONE = 908;

// Adds the texts above to the program's string table; later calls do nothing.
void RegisterBackupStrings();

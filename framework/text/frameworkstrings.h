#pragma once
// The framework's own string-table texts (ids 600 to 900), kept in the program's module.

#include "platform/base/wintypes.h"

// "%s (%s):\r\n%s": source file, place and text of a developer warning.
inline constexpr UINT IDS_DEVELOPER_WARNING = 613;
// "Kan ej läsa '%s'.": a file that cannot be read.
inline constexpr UINT IDS_FILE_CANNOT_READ = 829;
// The XML parser gave no message of its own, and the XML parser could not be started.
inline constexpr UINT IDS_XML_NO_ERROR_TEXT = 843;
inline constexpr UINT IDS_XML_CANNOT_INITIALISE = 844;

// Messages of the file routines.
inline constexpr UINT IDS_TEMP_FOLDER_FAILED = 718;
inline constexpr UINT IDS_SINGLE_COPY_FAILED = 755;
inline constexpr UINT IDS_FILE_RENAME_FAILED = 756;
inline constexpr UINT IDS_TEMP_COPY_FAILED = 780;
inline constexpr UINT IDS_TEMP_RENAME_FAILED = 781;
inline constexpr UINT IDS_OLD_FILES_DELETE_FAILED = 782;
inline constexpr UINT IDS_VERIFY_FAILED = 783;
inline constexpr UINT IDS_FILE_COPY_FAILED = 784;

// Messages and names of the application services.
inline constexpr UINT IDS_NO_MAIL_PROGRAM = 607;
inline constexpr UINT IDS_ACCESS_DENIED = 828;
inline constexpr UINT IDS_MAKER_FOLDER = 841;
inline constexpr UINT IDS_OPEN_FOLDER_FAILED = 847;
// "Kan inte skapa katalogen '%s'.": a folder of the application that cannot be created.
inline constexpr UINT IDS_CANNOT_CREATE_FOLDER = 849;

// "Sök:": the label before a view's search field in its title band.
inline constexpr UINT IDS_SEARCH_LABEL = 880;

// Button labels of the framework message box: "OK", and "&Fortsätt ändå;Avbryt" (continue anyway or cancel).
inline constexpr UINT IDS_MESSAGE_OK = 810;
inline constexpr UINT IDS_CONTINUE_ANYWAY_OR_CANCEL = 814;

// The standard edit items of the right-button menu: cut, copy, paste, clear, undo.
inline constexpr UINT IDS_MENU_CUT = 816;
inline constexpr UINT IDS_MENU_COPY = 817;
inline constexpr UINT IDS_MENU_PASTE = 818;
inline constexpr UINT IDS_MENU_CLEAR = 819;
inline constexpr UINT IDS_MENU_UNDO = 820;
// "Kan inte gå till '%s'": a link of a marked-up text that cannot be opened.
inline constexpr UINT IDS_CANNOT_OPEN_LINK = 821;

// Adds the framework's texts to the program's string table; later calls do nothing.
void RegisterFrameworkStrings();

// The folder pickers and the backup target dialog.
inline constexpr UINT IDS_BACKUP_DIALOG_TITLE = 693;
inline constexpr UINT IDS_LOOK_IN = 757;
inline constexpr UINT IDS_CHOOSE_FOLDER = 758;
inline constexpr UINT IDS_FOLDER_OK = 759;
inline constexpr UINT IDS_FOLDER_CANCEL = 760;
inline constexpr UINT IDS_FOLDER_FILTER = 785;
inline constexpr UINT IDS_CREATE_MISSING_FOLDER = 885;
inline constexpr UINT IDS_CREATE_FOLDER_OR_CANCEL = 886;
inline constexpr UINT IDS_INVALID_FOLDER_REPLACED = 887;
inline constexpr UINT IDS_CHOOSE_BACKUP_FOLDER = 906;

// A file that cannot be created: the question that offers another folder, and its answers.
inline constexpr UINT IDS_CANNOT_CREATE_FILE = 881;
inline constexpr UINT IDS_SAVE_IN_OTHER_FOLDER = 882;
inline constexpr UINT IDS_SAVE_IN_OTHER_FOLDER_ANSWERS = 883;

#pragma once
// The texts of printing in the program's string table.

#include "platform/base/wintypes.h"

// "Sida %d": the page number of the running page header.
inline constexpr UINT IDS_PAGE_NUMBER = 762;
// Messages of the print job and its PDF output.
inline constexpr UINT IDS_PDF_CREATE_FAILED = 763;
inline constexpr UINT IDS_PDF_DEFAULT_NAME = 769;
inline constexpr UINT IDS_PDF_PRINT_FAILED = 770;
inline constexpr UINT IDS_NO_CURRENT_PRINTER = 771;
inline constexpr UINT IDS_PDF_FILE_IN_USE = 772;
inline constexpr UINT IDS_PDF_FILE_READ_ONLY = 773;
inline constexpr UINT IDS_PDF_DIALOG_TITLE = 774;
inline constexpr UINT IDS_PDF_FILTER = 775;
inline constexpr UINT IDS_PDF_DONE = 776;
inline constexpr UINT IDS_PDF_MAIL_DONE = 777;
inline constexpr UINT IDS_PREVIEW_OR_CLOSE = 778;
// The zoom box of the preview.
inline constexpr UINT IDS_ZOOM_WHOLE_PAGE = 767;
inline constexpr UINT IDS_ZOOM_FULL_WIDTH = 768;
inline constexpr UINT IDS_PRINTER_DRIVER_FAILED = 779;

// The preview and its print-selection dialog.
inline constexpr UINT IDS_NO_PDF_OF_OLE = 614;
inline constexpr UINT IDS_OLE_PRINTS_WHOLE = 789;
inline constexpr UINT IDS_PRINT_DONE_ONE = 790;
inline constexpr UINT IDS_PRINT_FAILED = 791;
inline constexpr UINT IDS_PRINT_DONE_PAGES = 792;
inline constexpr UINT IDS_PRINT_DONE = 793;
inline constexpr UINT IDS_PRINT_MENU_ITEM = 794;
inline constexpr UINT IDS_PAGE_COUNT = 795;
inline constexpr UINT IDS_PAGE_PARITY = 7500;
// Where the built-in printer put a run: its file's name and folder.
inline constexpr UINT IDS_PRINTED_TO_FILE = 7501;

// Adds the texts; later calls do nothing.
void RegisterPrintStrings();

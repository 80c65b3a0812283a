#pragma once
// What the open and welcome dialogs share: the program-information group, the data-folder line, the signature
// rule and the company combo filled from a scan of the data folder.

#include <vector>

#include "platform/base/cstring.h"

class CWnd;

inline constexpr int IDC_INFO_LOGO = 1697;
inline constexpr int IDC_INFO_GROUP = 2908;
inline constexpr int IDC_INFO_NAME = 2901;
inline constexpr int IDC_INFO_NOTICE = 1908;
inline constexpr int IDC_INFO_TEXT1 = 2903;
inline constexpr int IDC_INFO_TEXT2 = 1692;
inline constexpr int IDC_DATA_FOLDER_LINE = 2905;
inline constexpr int kSignatureLimit = 10;

// The program's version after the text of 2901, the maker's notice in 1908 and the data-folder line, when the
// dialog has those controls.
void FillProgramInfo(CWnd& dialog);
// "Datakatalog:" and the folder, or the current company data's folder when the folder is empty.
void SetDataFolderLine(CWnd& dialog, const char* folder);
// The warning for a signature (already trimmed): too long or empty; empty text when it may be used.
CString CheckSignatureText(const CString& signature);

// The companies of the data folder in the combo, each item's data its index in the folder and name lists.
void FillCompanyCombo(CWnd& dialog, int comboId, const char* dataFolder, std::vector<CString>& folders,
                      std::vector<CString>& names);
// The folder-list index (the item data) of the combo's chosen company; -1 when none is chosen or it is out of the
// list of companyCount.
int SelectedCompanyIndex(const CWnd& dialog, int comboId, size_t companyCount);
// Chooses the company whose folder name is the remembered one (any case), else the combo's first item.
void SelectCompanyByFolder(CWnd& dialog, int comboId, const std::vector<CString>& folders, const CString& folder);
// The closings of the company in the list box, the last of the folder search first.
void FillClosingList(CWnd& dialog, int listId, const char* dataFolder, const char* companyFolderName);

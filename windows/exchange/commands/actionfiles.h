#pragma once
// The action lists to and from a file of the user's ("Åtgärder till fil...", "Åtgärder från fil..."): the file
// holds the general, appendix and annual-report actions of the open closing, proposed in the company's common
// files under the company's name. The lists write and read their own sections; these commands choose the file
// and report.

class CWnd;

inline constexpr unsigned kCmdExportActions = 33124;
inline constexpr unsigned kCmdImportActions = 33131;
// The statement templates from a file: the template page's own import (command 32814) on its page.
inline constexpr unsigned kCmdImportStatementTemplates = 33093;
inline constexpr unsigned kCmdTemplatePageImport = 32814;

void OnExportActions(CWnd* parent);
void OnImportActions(CWnd* parent);
// Opens the balance-sheet template page (also when it was not open) and has it run its import.
void OnImportStatementTemplates(CWnd* parent);

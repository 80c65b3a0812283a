#pragma once
// "Årsredovisningsmall till fil...": the annual report's texts and tables written as a user template that another
// closing imports. The command checks that there is a report to export, saves an edited report first, asks, and
// lets the user choose the file; the report's owner writes it.

class CWnd;

inline constexpr unsigned kCmdExportArTemplate = 33035;
inline constexpr unsigned kCmdImportArTemplate = 33036;

void OnExportArTemplate(CWnd* parent);
// "Årsredovisningsmall från fil...": the report's texts and tables replaced by a user template's. Nothing happens
// under electronic K2 filing or while a window of the closing stays open; an existing report is replaced only
// after the user agreed.
void OnImportArTemplate(CWnd* parent);

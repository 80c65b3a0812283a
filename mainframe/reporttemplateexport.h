#pragma once
// "Årsredovisningsmall till fil...": the annual report's texts and tables written as a user template that another
// closing imports. The command checks that there is a report to export, saves an edited report first, asks, and
// lets the user choose the file; the report's owner writes it.

class CWnd;

inline constexpr unsigned kCmdExportArTemplate = 33035;

void OnExportArTemplate(CWnd* parent);

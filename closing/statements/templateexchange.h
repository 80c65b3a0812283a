#pragma once
// The statement templates to and from a file of the user's: the export writes the chosen statements as one
// combined file, proposed under the company's name in its common files; the import reads one or both statements
// from such a file, or from the program's standard template, into the closing. Both refuse under electronic
// filing, and the import refuses a file of another layout. The choice of statements and the file dialogs are
// the windows', lent through CTemplateExchangeDialogs.

#include <functional>

#include "platform/base/cstring.h"

// A file to save or open: the dialog's title, the proposed path in, the chosen path out.
struct CTemplateFileChoice {
  bool save = false;
  CString title;
  CString path;
  CString filter;
  CString defaultExtension;
};

struct CTemplateExchangeDialogs {
  // The balance sheet and income statement boxes, ticked as given; false when the user cancels.
  std::function<bool(bool import, bool& balanceSheet, bool& incomeStatement)> chooseStatements;
  std::function<bool(CTemplateFileChoice& choice)> chooseFile;
};
// Installs the windows' dialogs; without them every choice counts as cancelled.
void SetTemplateExchangeDialogs(CTemplateExchangeDialogs dialogs);
// The closing's income-statement kind (0 by kind of cost, 1 by function, 2 abbreviated), which the closing
// document keeps; without the query 0.
void SetTemplateIncomeKindQuery(std::function<int()> query);

// True when a file was written. Nothing without a window to ask from.
bool ExportStatementTemplates(bool hasParentWindow);
// True when a template was imported. The statement the template editor shows takes its rounding rows from the
// imported marks.
bool ImportTemplates(bool editorShowsBalanceSheet);

// The current company's name as part of a file name: the characters a file name cannot hold are left out.
CString CompanyNameForFileName();
// The company's common files: "Gemensamma filer" beside the closing's folder, made when missing.
CString GetCommonFilesFolder();

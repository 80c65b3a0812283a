#pragma once
// What the template editor borrows from rooms above it: the template check, which the closing-check dialog runs in
// check-only mode, and the print properties of a template row, which the annual-report editor's row properties
// dialog edits. The rooms that own them install them; without them the editor goes on without the check and
// without the print properties.

class CBrRrMallNodeInfo;
class CWnd;

struct CTemplateCheckHooks {
  // The statement's template group of the closing check in the check dialog: true when it found nothing (with
  // showAllClear the user is told so) or the user closed the dialog with OK.
  bool (*checkTemplate)(CWnd* parent, bool balanceSheet, bool showAllClear) = nullptr;
};
// Installs the hooks and answers the previous ones.
CTemplateCheckHooks SetTemplateCheckHooks(const CTemplateCheckHooks& hooks);
const CTemplateCheckHooks& GetTemplateCheckHooks();

// The check dialog's answer for the statement; true (the template passes) while no dialog is installed.
bool RunTemplateCheck(CWnd* parent, bool balanceSheet, bool showAllClear);

class ITemplateRowProperties {
 public:
  virtual ~ITemplateRowProperties() = default;
  // The row's print properties (fonts, XBRL element, credit flag) in the row properties dialog; true on OK.
  virtual bool EditRowPrintProperties(CWnd* parent, CBrRrMallNodeInfo& row, bool balanceSheet) = 0;
};
// Installs the dialog (not owned; null: none) and answers the previous one.
ITemplateRowProperties* SetTemplateRowProperties(ITemplateRowProperties* properties);
ITemplateRowProperties* GetTemplateRowProperties();

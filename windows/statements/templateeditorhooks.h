#pragma once
// What the template editor borrows from a room above it: the print properties of a template row, which the
// annual-report editor's row properties dialog edits. That room installs them; without them the editor goes on
// without the print properties.

class CBrRrMallNodeInfo;
class CWnd;

class ITemplateRowProperties {
 public:
  virtual ~ITemplateRowProperties() = default;
  // The row's print properties (fonts, XBRL element, credit flag) in the row properties dialog; true on OK.
  virtual bool EditRowPrintProperties(CWnd* parent, CBrRrMallNodeInfo& row, bool balanceSheet) = 0;
};
// Installs the dialog (not owned; null: none) and answers the previous one.
ITemplateRowProperties* SetTemplateRowProperties(ITemplateRowProperties* properties);
ITemplateRowProperties* GetTemplateRowProperties();

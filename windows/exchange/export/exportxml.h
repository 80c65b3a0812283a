#pragma once
// The XML export file of the closing: the accounts with their balances as XML-SIE, the tax-return amounts and the
// property-tax basis, the statement templates and the notes of the annual report. It is built from the work files
// that the transfers have just written into the export folder.

#include <functional>
#include <vector>

#include "platform/base/cstring.h"

class CBlkData;
class CPXMLWriter;

// Builds the document and writes it to path, or to the default path when path is empty (in a standalone start,
// not for the audit program, the user confirms the path first). True when the file was written; a file that could
// not be written leaves nothing behind.
bool WriteExportXml(bool forAudit, const CString& path);
// The whole document as text.
CString BuildExportXml(bool forAudit);
// Where the file goes unless told: "FJM<org. no.> <period end>.xml" in the export folder (audit) or the SIE store
// folder; under automation a new temporary folder's "FJMCOMXMLExport.xml", empty when none can be made.
CString GetExportXmlDefaultPath(bool forAudit);
// The tax section, read from the tax-return transfer file.
CString ConvertXseToTaxXml();
// The property-tax basis and the property rows of the closing's property forms.
void WritePropertyTaxBasisXml(CPXMLWriter& writer);

// The automation server's numbered temporary export folders (empty when none can be made); installed by the
// automation server, none until then.
using ExportTempFolderMaker = std::function<CString()>;
ExportTempFolderMaker SetExportTempFolderMaker(ExportTempFolderMaker maker);

// What the property-tax forms give the export: the summary form's amount of a property kind (0 to 9, in the order of
// the basis), a property list form's kind name and its rows. The property forms register it; until then the basis
// amounts are empty and the list forms have no rows.
struct CPropertyRow {
  CString designation, flats, valueYear, ownedShare, assessedValue, basis, propertyTax;
};
struct CPropertyTaxForms {
  std::function<CString(CBlkData& summary, int kind)> basisAmount;
  std::function<CString(CBlkData& list)> kindName;
  std::function<std::vector<CPropertyRow>(CBlkData& list)> rows;
};
CPropertyTaxForms SetPropertyTaxForms(CPropertyTaxForms forms);

/*
 * Builds two XML texts, one from the program's two action lists and one from the closing
 * appendices in the tree, and writes them as files. WriteActionRowXml gives the rows of both lists
 * the same shape. A text is complete in memory before its file is written, and waiting messages
 * are handled before the building starts, so changes they cause are included.
 */
#include "windows/exchange/audit/auditxml.h"

#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/forms/tree/bilagetree.h"
#include "closing/forms/tree/blk000.h"
#include "closing/transactions/atgardhanterare.h"
#include "framework/dialogs/abortdlg.h"
#include "framework/filesystem/fileservices.h"
#include "framework/values/xmlwriter.h"
#include "windows/exchange/export/exportfolder.h"

namespace {

constexpr char kAuditXmlDeclaration[] = "?xml version=\"1.0\" encoding=\"windows-1252\" ?";
constexpr int kAuditProgressText = 1487;

// Null rows are skipped. The comment element follows the rows and is written even when the list or
// the comment is empty.
void WriteActionListXml(CPXMLWriter& writer, const char* element, const CAtgardLista& list, const CString& comment) {
  writer.StartElement(element);
  writer.EndStartTag();
  for (int i = 0; i < list.GetCount(); ++i)
    if (const CAtgardPost* row = list.GetAt(i)) WriteActionRowXml(*row, writer);
  writer.WriteElement("Kommentar", comment);
  writer.EndElement(element);
}

// Both exports show the same text and let the waiting messages through before they write.
void ShowAuditXmlProgress(CPFileProgress* progress) {
  if (progress) progress->SetMessage(kAuditProgressText, "Export av filer...");
  CAbortDlg::PumpMessages();
}

}  // namespace

// A row gives the same eight elements in the same order, empty ones included. A Klar value other
// than 1 is written as "Nej", and such a row gets an empty Datum even if it holds a date.
void WriteActionRowXml(const CAtgardPost& row, CPXMLWriter& writer) {
  writer.StartElement("Atgard");
  writer.EndStartTag();
  writer.WriteElement("Kontroll", row.Kontroll);
  writer.WriteElement("Klar", row.Klar == 1 ? "Ja" : "Nej");
  // A null date counts as valid for entry; here only a real day of a done row is written.
  const bool dated = row.Klar == 1 && row.Datum.CPDate::IsValid();
  writer.WriteElement("Datum", dated ? row.Datum.GetTextFullYear('-') : CString());
  writer.WriteElement("Sign", row.Signatur);
  writer.WriteElement("Hanvisning", row.Hanvisning);
  writer.WriteElement("Anmarkning", row.Kommentar);
  writer.WriteElement("HanvisningFgAr", row.HanvisningFgAr);
  writer.WriteElement("AnmarkningFgAr", row.KommentarFgAr);
  writer.EndElement("Atgard");
}

CString BuildActionsXml() {
  // Without an open closing the lists are still written, with empty comments.
  const CBokfData* closing = GetBokfData();
  CPXMLWriter writer(kAuditXmlDeclaration);
  writer.Append("\r\n");
  // Marks the end of the declaration and its line break. The part after this point goes through
  // XmlTextInWindows1252 at the end; the declaration is kept as it was written.
  const int start = writer.GetLength();
  writer.StartElement("Atgarder");
  writer.EndStartTag();
  WriteActionListXml(writer, "GenerellaAtgarder", GetStandardAtgardHanterare0(),
                     closing ? closing->actionCommentText.GetString() : CString());
  WriteActionListXml(writer, "AtgarderArsredovisning", GetStandardAtgardHanterare(),
                     closing ? closing->actionCommentText2.GetString() : CString());
  writer.EndElement("Atgarder");
  return writer.Left(start) + XmlTextInWindows1252(writer.Mid(start));
}

// Every node made for a form whose block is there; only the closing appendix writes an element of its own so far.
CString BuildAppendixActionsXml() {
  std::vector<CBlk000*> appendices;
  const CBilageTreeNodePtrList& tree = GetBilageTreeList();
  // Unlike the transfer file, this walk does not ask IsShown, so a hidden closing appendix is
  // included. The collected pointers are borrowed from the tree, which must stay unchanged until
  // the text is built.
  for (CBilageNodeInfo* node = tree.First(); node; node = tree.Next(node)) {
    if (node->origin != kOriginForm) continue;
    // The cast gives null both for a node without a form and for a form of another type, so one
    // test drops both.
    if (auto* appendix = dynamic_cast<CBlk000*>(node->GetForm())) appendices.push_back(appendix);
  }
  return AppendixActionsXml(appendices);
}

bool ExportActionsXml(const CString& folder, CPFileProgress* progress) {
  ShowAuditXmlProgress(progress);
  return WriteExportFileWhole(folder + kAuditActionsXmlFile, BuildActionsXml());
}

bool ExportAppendixActionsXml(const CString& folder, CPFileProgress* progress) {
  ShowAuditXmlProgress(progress);
  return WriteExportFileWhole(folder + kAuditAppendixXmlFile, BuildAppendixActionsXml());
}

// The closing appendix's element of the XML file in which the appendix actions go to the audit program, and that
// file's text. The texts are the program's Windows-1252 bytes; the file says so in its declaration.

#include <cstdint>
#include <cstdio>

#include "closing/forms/tree/blk000.h"
#include "closing/forms/tree/closingservices.h"
#include "closing/statements/brrrmallnodeinfo.h"
#include "framework/values/format.h"
#include "framework/values/xmlwriter.h"

// Five bytes have no character in Windows-1252: they are written as references to the code points the platform
// gives them. XML has no place at all for the control characters but tab and the line ends, not even as
// references: they become blanks.
CString XmlTextInWindows1252(const CString& text) {
  CString out;
  for (int i = 0; i < text.GetLength(); ++i) {
    const auto byte = uint8_t(text[i]);
    if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D) {
      char reference[8];
      std::snprintf(reference, sizeof reference, "&#x%X;", unsigned(byte));
      out += reference;
    } else if (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') {
      out += ' ';
    } else {
      out += char(byte);
    }
  }
  return out;
}

CString AppendixActionsXml(const std::vector<CBlk000*>& appendices) {
  CPXMLWriter writer("?xml version=\"1.0\" encoding=\"windows-1252\"?");
  writer.Append("\r\n<Bilagor>\r\n");
  for (CBlk000* appendix : appendices)
    if (appendix) appendix->WriteXml(&writer);
  writer.Append("</Bilagor>\r\n");
  return writer;
}

void CBlk000::WriteXml(CPXMLWriter* writer) {
  if (!writer || !HasActions()) return;
  const int start = writer->GetLength();
  writer->StartElement("Bilaga");
  writer->EndStartTag();
  writer->WriteElement("Namn", GetTitleText());
  for (const auto& row : accountRows_) writer->WriteElement("Konto", Format("%d", row->account));
  int count = 0;
  const int* keys = GetRowKeys(&count);
  for (int k = 0; keys && k < count; ++k) {
    const CFoundRow row = keys[k] != -1 ? FindStatementRow(keys[k]) : CFoundRow{};
    if (row.row) writer->WriteElement("BasKontoIntervall", row.row->intervals);
  }
  IClosingAppendixServices& services = GetClosingAppendixServices();
  for (int n = 0, actions = services.CountActions(GetFormUid()); n < actions; ++n) {
    const CAppendixAction* action = services.GetAction(GetFormUid(), n);
    if (!action) continue;
    writer->StartElement("Atgard");
    writer->EndStartTag();
    writer->WriteElement("Kontroll", action->check);
    writer->WriteElement("Klar", action->done == 1 ? "Ja" : "Nej");
    writer->WriteElement("Datum", action->doneDate.IsValid() ? action->doneDate.GetText(2, '-') : CString());
    writer->WriteElement("Sign", action->signature);
    // Here the comment is the reference and the reference the remark, as the audit program reads this element.
    writer->WriteElement("Hanvisning", action->comment);
    writer->WriteElement("Anmarkning", action->reference);
    writer->WriteElement("HanvisningFgAr", action->previousComment);
    writer->WriteElement("AnmarkningFgAr", action->previousReference);
    writer->EndChildren();
    writer->EndElement("Atgard");
  }
  writer->WriteElement("Kommentar", storedText);
  writer->EndChildren();
  writer->EndElement("Bilaga");
  // The markup is ASCII: only the texts can hold what the declared set lacks.
  *writer = writer->Left(start) + XmlTextInWindows1252(writer->Mid(start));
}

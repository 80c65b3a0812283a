// The closing appendix's element of the XML file in which the appendix actions go to the audit program.

#include "forms/closing/blk000.h"
#include "forms/closing/closingservices.h"
#include "framework/values/format.h"
#include "framework/values/xmlwriter.h"

void CBlk000::WriteXml(CPXMLWriter* writer) {
  if (!writer || !HasActions()) return;
  writer->StartElement("Bilaga");
  writer->EndStartTag();
  writer->WriteElement("Namn", GetTitleText());
  for (const auto& row : accountRows_) writer->WriteElement("Konto", Format("%d", row->account));
  int count = 0;
  const int* keys = GetRowKeys(&count);
  for (int k = 0; keys && k < count; ++k) {
    const CFoundRow row = keys[k] != -1 ? FindStatementRow(keys[k]) : CFoundRow{};
    if (row.tree) writer->WriteElement("BasKontoIntervall", row.Node()->intervals);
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
}

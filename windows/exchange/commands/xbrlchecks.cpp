#include "windows/exchange/commands/xbrlchecks.h"

#include "closing/report/model/altgridvisitors.h"
#include "closing/report/model/repvisitor.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/values/format.h"
#include "platform/base/hook.h"

namespace {

bool XbrlEntryOutdated(const CAltVersion& entry) { return !entry.found || entry.newer; }

// The three tab-separated fields of a duplicate; a missing field is empty.
void XbrlDuplicateFields(const CString& text, CString fields[3]) {
  int start = 0;
  for (int i = 0; i < 3; ++i) {
    const int tab = i < 2 ? text.Find('\t', start) : -1;
    fields[i] = tab < 0 ? text.Mid(start) : text.Mid(start, tab - start);
    if (tab < 0) {
      for (int j = i + 1; j < 3; ++j) fields[j].Empty();
      return;
    }
    start = tab + 1;
  }
}

}  // namespace

CString XbrlAlternativesWarning(const std::vector<CAltVersion>& entries) {
  CString names;
  size_t listed = 0;
  // Every entry is examined: an outdated alternative refuses the filing wherever it stands in the report.
  for (const CAltVersion& entry : entries) {
    if (!XbrlEntryOutdated(entry)) continue;
    if (++listed > kXbrlNamedEntries) continue;
    names += "\n\n" + entry.name;
    if (!entry.found) names += " (borttagen)";
  }
  if (listed == 0) return CString();
  return "Alternativ i årsredovisningen har en nyare version som kan väljas in:{b:" + names +
         "}\n\nExport till Bolagsverket kan inte göras förrän dessa nya alternativ har valts/tagits bort.";
}

CString XbrlDuplicatesWarning(const std::vector<CString>& duplicates) {
  if (duplicates.empty()) return CString();
  CString text = "Det finns dubbletter i årsredovisningen som inte får finnas.\n\n";
  for (size_t i = 0; i < duplicates.size() && i < kXbrlNamedEntries; ++i) {
    CString fields[3];
    XbrlDuplicateFields(duplicates[i], fields);
    text += Format("Rubrik: {b:%s}\nAlt: {b:%s}\nDubblett: {b:%s}\n\n", fields[0], fields[1], fields[2]);
  }
  return text + "Export till Bolagsverket kan inte göras förrän dessa dubbletter tagits bort.";
}

bool CheckXbrlAlternatives(bool auditReport, bool& foundAuditReport) {
  CRepVisitorVersionAlt walk(auditReport ? 1 : 0);
  walk.VisitCtrl(GetReportCtrl());
  foundAuditReport = auditReport && walk.auditReportSeen != 0;
  const CString warning = XbrlAlternativesWarning(walk.versions);
  if (warning.IsEmpty()) return true;
  PMessageBoxWarning(warning, "OK");
  return false;
}

bool CheckXbrlDuplicates() {
  CRepVisitorVersionTypeUnique walk;
  walk.VisitCtrl(GetReportCtrl());
  const CString warning = XbrlDuplicatesWarning(walk.lines);
  if (warning.IsEmpty()) return true;
  PMessageBoxWarning(warning, "OK");
  return false;
}

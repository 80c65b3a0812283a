/*
 * Raises the modified marks of attached report elements, on the element and on its part, and
 * builds the names that items are shown by.
 */
#include "closing/report/model/reportelement.h"

void CReportElement::ResetDocModified() { (fromData ? DataPartModified : TemplatePartModified) = 0; }

void CReportElement::SetModified() {
  if (!attached) return;
  (fromData ? DataPartModified : TemplatePartModified) = 1;
  SetModifiedFlag();
}

void CReportElement::SetModifiedFlag() {
  if (attached) modified = 1;
}

CReportItem::CReportItem(unsigned stringId) { name.LoadString(stringId); }

CReportItem::CReportItem(const CReportItem& other)
    : CReportElement(other),
      name(other.name),
      displayName(other.displayName),
      helpText(other.helpText),
      defaultText(other.defaultText),
      hasDefault(other.hasDefault) {
  TakeDataMarks(other);
}

const CString& CReportItem::GetName(bool markers) {
  if (!markers) return name;
  displayName = name;
  // The star goes into displayName alone, so HasName still matches a changed item by its plain
  // name.
  if (modified == 1) displayName.Format("%s*", name.c_str());
  return displayName;
}

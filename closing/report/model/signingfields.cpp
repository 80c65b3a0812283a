#include "closing/report/model/signingfields.h"

#include "closing/report/model/reporttable.h"

CSigningFields ReadSigningFields(const CRepTabell& table) {
  CSigningFields fields;
  for (int row = 0; row < table.GetRadCount(); ++row) {
    CString key = table.GetCellText(0, row);
    key.Trim();
    const CString value = table.GetCellText(1, row);
    if (key.CompareNoCase("UndertecknandeAvArsredovisningOrt") == 0) {
      fields.place = value;
    } else if (key.CompareNoCase("UndertecknandeAvArsredovisningDatum") == 0) {
      fields.date = value;
    } else if (key.CompareNoCase("RevisorspateckningRevisionsberattelseLamnatsEnligtStandardutformning") == 0) {
      if (value.IsEmpty()) continue;
      fields.auditReportDate = value;
      fields.standardForm = 1;
    } else if (key.CompareNoCase("RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformning") == 0) {
      if (value.IsEmpty()) continue;
      fields.auditReportDate = value;
      fields.standardForm = 0;
    } else if (key.CompareNoCase("RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformningUpplysning") ==
               0) {
      fields.deviationNote = value;
    } else if (key.CompareNoCase("ValtRevisionsbolagsnamn") == 0) {
      fields.auditFirm = value;
    }
  }
  return fields;
}

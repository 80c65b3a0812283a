#pragma once
// The report table font (setting "TableFont") at a percentage of the report body size (setting "BodySize"), as
// the closing's printed lists take it.

class CPrintData;

void SelectTableFont(CPrintData& document, int percent, bool bold, bool italic, bool underline = false);

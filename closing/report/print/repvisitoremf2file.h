#pragma once
// CRepVisitorEMF2File: the annual report as printed pages for the transfer file to the audit program. Every
// level-1 document is printed on its own into the binary page file as metafile pages, and the transfer file gets
// an index: " #RUB1" with the document's heading and title, then "  #EMFSIDA" with each page's position in the page
// file and its length. The caller writes the surrounding section records.

#include "closing/report/model/repvisitor.h"

class CFile;
class CSieFile;

class CRepVisitorEMF2File : public CRepVisitorAllData {
 public:
  void VisitRub(CReportRub& rub) override;

  CSieFile* indexFile = nullptr;
  CFile* pageFile = nullptr;
};

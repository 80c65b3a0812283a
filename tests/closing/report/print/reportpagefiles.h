#pragma once
// The annual report's pages as its page export writes them: an index of its headings and pages (C:\sidor.sie in the
// scratch tree) and the pages' metafiles (C:\sidor.bin), read back as each page's level-1 document and its bytes.

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "closing/report/model/repvisitor.h"
#include "closing/report/print/repvisitoremf2file.h"
#include "framework/files/siefile.h"
#include "platform/base/cfile.h"
#include "tests/support/scratchtree.h"

// Each page: the index line of the level-1 document it belongs to (" #RUB1 ..."), and its metafile's bytes onward
// (a metafile reads only its own). Empty when the files could not be made.
inline std::vector<std::pair<std::string, std::string>> ExportedReportPages(IReportCtrl& ctrl,
                                                                            const CScratchTree& tree) {
  std::vector<std::pair<std::string, std::string>> found;
  CSieFile index;
  CFile pages;
  if (!index.OpenWrite("C:\\sidor.sie") ||
      !pages.Open("C:\\sidor.bin", CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary))
    return found;
  CRepVisitorEMF2File visitor;
  visitor.indexFile = &index;
  visitor.pageFile = &pages;
  visitor.VisitCtrl(&ctrl);
  pages.Close();
  index.CloseFile();
  std::ifstream indexText(tree.Host("sidor.sie"), std::ios::binary);
  std::ifstream bytes(tree.Host("sidor.bin"), std::ios::binary);
  const std::string data((std::istreambuf_iterator<char>(bytes)), {});
  std::string document;
  for (std::string line; std::getline(indexText, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(" #RUB1 ", 0) == 0) document = line;
    if (line.rfind("  #EMFSIDA ", 0) != 0) continue;
    found.emplace_back(document, data.substr(std::stoul(CSieFile::GetField(line.substr(2).c_str(), 1).str())));
  }
  return found;
}

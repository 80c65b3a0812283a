// The report's documents as metafile pages with their index: one RUB1 record a level-1 document, none for a
// top-level heading of another level, and page records whose positions and lengths find each page's data.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "annualreport/reportdoc.h"
#include "framework/files/siefile.h"
#include "platform/base/cfile.h"
#include "reportprint/repvisitoremf2file.h"
#include "tests/annualreport/reportbench.h"
#include "tests/framework/print/printjob.h"

namespace {

std::vector<std::string> EmfIndexLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

class EmfExportTest : public printtest::JobFixture {};

TEST_F(EmfExportTest, EveryLevelOneDocumentGetsItsPagesAndIndex) {
  CReportBench bench;
  bench.doc = std::make_unique<CReportDoc>("Rapport");
  auto first = MakeBenchRub("Forvaltning", 1);
  first->AddAlt(MakeBenchAlt("a", false, false, "Verksamheten"));
  auto second = MakeBenchRub("Noter", 1);
  second->AddAlt(MakeBenchAlt("b", false, false, "Not ett"));
  auto later = MakeBenchRub("Sida tva", 2);
  later->pageBreak = 1;
  later->AddAlt(MakeBenchAlt("c", false, false, "Not tva"));
  second->AddSubRub(std::move(later));
  bench.doc->AddRub(std::move(first));
  bench.doc->AddRub(MakeBenchRub("Fristaende", 2));
  bench.doc->AddRub(std::move(second));

  CSieFile index;
  ASSERT_TRUE(index.OpenWrite("C:\\overforing.sie"));
  CFile pages;
  ASSERT_TRUE(pages.Open("C:\\sidor.bin", CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary));
  CRepVisitorEMF2File visitor;
  visitor.indexFile = &index;
  visitor.pageFile = &pages;
  visitor.VisitCtrl(&bench);
  const int64_t pagesLength = int64_t(pages.GetLength());
  pages.Close();
  ASSERT_TRUE(index.CloseFile());

  const std::vector<std::string> lines = EmfIndexLines(Host("overforing.sie"));
  std::vector<std::string> documents;
  std::vector<std::pair<int64_t, int64_t>> pageSpans;
  for (const std::string& line : lines) {
    if (line.rfind(" #RUB1 ", 0) == 0) documents.push_back(CSieFile::GetField(line.substr(1).c_str(), 1).str());
    if (line.rfind("  #EMFSIDA ", 0) == 0)
      pageSpans.emplace_back(std::stoll(CSieFile::GetField(line.substr(2).c_str(), 1).str()),
                             std::stoll(CSieFile::GetField(line.substr(2).c_str(), 2).str()));
  }
  EXPECT_EQ(documents, (std::vector<std::string>{"Forvaltning", "Noter"}))
      << "the level-2 heading at the top gets no record";
  ASSERT_EQ(pageSpans.size(), 3u) << "one page, then two";
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].rfind(" #RUB1", 0), 0u);
  EXPECT_EQ(lines[2].rfind(" #RUB1", 0), 0u);

  // Each page's length field stands right before its data; a length reaches the next page's data, or the closing
  // mark of its document's pages: the last page ends where the file ends but for that mark.
  std::ifstream bytes(Host("sidor.bin"), std::ios::binary);
  const auto intAt = [&bytes](int64_t at) {
    int32_t value = 0;
    bytes.seekg(at);
    bytes.read(reinterpret_cast<char*>(&value), 4);
    return value;
  };
  for (const auto& [at, length] : pageSpans) {
    EXPECT_GT(intAt(at - 4), 0);
    EXPECT_GE(length, intAt(at - 4));
  }
  EXPECT_EQ(intAt(pageSpans[0].first + pageSpans[0].second), -1) << "the first document ends after its page";
  EXPECT_EQ(pageSpans[1].first + pageSpans[1].second, pageSpans[2].first);
  EXPECT_EQ(pageSpans[2].first + pageSpans[2].second + 4, pagesLength);
  EXPECT_EQ(intAt(pagesLength - 4), -1);
}

}  // namespace

// The report's documents as metafile pages with their index: one RUB1 record a level-1 document, none for a
// top-level heading of another level, and page records whose positions and lengths find each page's data.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "closing/report/model/reportdoc.h"
#include "closing/report/print/repvisitoremf2file.h"
#include "framework/files/siefile.h"
#include "platform/base/cfile.h"
#include "tests/closing/report/model/reportbench.h"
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

  // Each page's length field stands right before its data, which is one whole metafile: its header counts the
  // bytes up to and with its end-of-file record. A length runs to the next page's data, over that page's length
  // field; the last page's runs to the end of its own metafile, the end of the document's page data, where the
  // document's end mark follows. The audit program reads the pages by these lengths.
  std::ifstream bytes(Host("sidor.bin"), std::ios::binary);
  const auto intAt = [&bytes](int64_t at) {
    int32_t value = 0;
    bytes.seekg(at);
    bytes.read(reinterpret_cast<char*>(&value), 4);
    return value;
  };
  // Where the metafile at this position ends after its end-of-file record, by walking its records; -1 when the
  // records do not end in one inside the size its header gives.
  const auto metafileEnd = [&intAt](int64_t at) -> int64_t {
    constexpr int32_t kHeaderRecord = 1, kEndOfFileRecord = 14, kHeaderBytesField = 48;
    if (intAt(at) != kHeaderRecord) return -1;
    const int64_t declared = intAt(at + kHeaderBytesField);
    for (int64_t record = at; record + 8 <= at + declared;) {
      const int32_t type = intAt(record), size = intAt(record + 4);
      if (size < 8) return -1;
      record += size;
      if (type == kEndOfFileRecord) return record == at + declared ? record : -1;
    }
    return -1;
  };
  const std::vector<bool> lastOfItsDocument = {true, false, true};
  for (size_t page = 0; page < pageSpans.size(); ++page) {
    const auto [at, length] = pageSpans[page];
    const int64_t end = metafileEnd(at);
    ASSERT_GT(end, at) << "page " << page << " is no whole metafile";
    EXPECT_EQ(end - at, intAt(at - 4)) << "page " << page << ": the length field holds the metafile's bytes";
    if (lastOfItsDocument[page]) {
      EXPECT_EQ(at + length, end) << "page " << page << " ends with its metafile";
      EXPECT_EQ(intAt(end), -1) << "page " << page << ": the document's end mark follows";
    } else {
      EXPECT_EQ(at + length, end + 4) << "page " << page << " runs over the next page's length field";
      EXPECT_EQ(at + length, pageSpans[page + 1].first);
    }
  }
  // The last document's page data ends 4 bytes short of the file: its end mark is all that follows.
  EXPECT_EQ(pageSpans[2].first + pageSpans[2].second + 4, pagesLength);
  EXPECT_EQ(intAt(pagesLength - 4), -1);
}

}  // namespace

// The template reader under a bounded, seeded mutation run: the authored balance sheet and a combined file are
// flipped, cut, stretched and given stray keywords and numbers at the ends of their range, and every variant is read
// as a single list and as either half of a combined file. Whatever the bytes, a read ends at once, a refused file
// leaves the list as it was, and a read list writes a text that reads back into the same rows, every field the
// text keeps included, and writes the same bytes again.

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "tests/support/closingfixture.h"

namespace {

constexpr int kTemplateFuzzRounds = 600;
constexpr auto kTemplateFuzzBudget = std::chrono::seconds(30);

std::string MutateTemplate(std::string bytes, std::mt19937& random) {
  static const char* const kStray[] = {"#SLUT\r\n", "#FILSLUT\r\n", "#BR\r\n", "#RRSLUT\r\n", "#NIVÅ\r\n",
                                       "#ID -7\r\n", "\"", "\\", "{", "}\r\n", "#AVRUNDNINGDIFF 0\r\n",
                                       "#RUBRIK \"\\n\\n\"\r\n", "\r\n", "\x1A", "#INTERVALL 1-2,,3\r\n",
                                       "#ID -2147483648\r\n", "#ID 4294967295\r\n", "#ID 99999999999\r\n",
                                       "#FONTSTORLEK 0\r\n", "#FONTFET 5\r\n", "#FONTKURSIV -9\r\n",
                                       "#DELRUBRIK -1\r\n", "#RADHÖJD -3\r\n", "#RUBRIKRAD\r\n", "#LINJE\r\n",
                                       "#AVRUNDNINGDIFF -1\r\n", "#TILLGÅNGSIDA\r\n"};
  const auto at = [&](size_t size) { return size == 0 ? size_t(0) : size_t(random() % (size + 1)); };
  const int steps = 1 + int(random() % 4);
  for (int step = 0; step < steps; ++step) {
    switch (random() % 5) {
      case 0:
        if (!bytes.empty()) bytes[at(bytes.size() - 1)] ^= char(1 << (random() % 8));
        break;
      case 1: bytes.resize(at(bytes.size())); break;
      case 2: bytes.insert(at(bytes.size()), kStray[random() % std::size(kStray)]); break;
      case 3: {
        const size_t from = at(bytes.size());
        bytes.erase(from, std::min<size_t>(1 + random() % 40, bytes.size() - from));
        break;
      }
      default: {
        const size_t from = at(bytes.size());
        bytes.insert(at(bytes.size()), bytes.substr(from, 1 + random() % 60));
        break;
      }
    }
  }
  return bytes;
}

// What a list holds, row by row, as its text form would keep it: every field the text has a line for.
std::vector<std::string> RowFacts(const CBrRrTreeNodePtrList& list) {
  std::vector<std::string> facts = {"version " + std::to_string(list.version)};
  for (int i = 0; i < list.GetRowCount(); ++i) {
    const CBrRrMallNodeInfo& row = *list.GetRow(i);
    std::string fact = std::string(row.text) + "|" + std::string(row.intervals) + "|" + std::string(row.noteRef) +
                       "|" + std::string(row.xbrlId);
    for (const int64_t value :
         {int64_t(row.kind), int64_t(row.level), int64_t(row.id), int64_t(row.fontSize), int64_t(row.bold),
          int64_t(row.italic), int64_t(row.assetSide), int64_t(row.subHeading), int64_t(row.boldSum),
          int64_t(row.rowHeight), int64_t(row.hideZeroBalance), int64_t(row.headingRow), int64_t(row.instant),
          int64_t(row.credit), int64_t(row.HasRoundingMarkThisYear()), int64_t(row.HasRoundingMarkLastYear())})
      fact += "|" + std::to_string(value);
    facts.push_back(fact);
  }
  return facts;
}

class TemplateFuzzTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    // Every read goes into a list that holds a row already, so that a half-read file would show.
    tree.Write("Fuzz/kvar.mal", "#RUBRIK Kvar\r\n#ID 4\r\n#NIVÅ 0\r\n#SLUT\r\n#FILSLUT\r\n");
    state.standaloneStart = true;
  }
  CBokfData closing;
};

TEST_F(TemplateFuzzTest, DamagedTemplatesAreReadWholeOrRefusedAndWhatIsReadWritesBackStably) {
  const std::string seeds[] = {
      Fixture("statements/balance.mal"),
      "#BFL\r\n#BR\r\n#VERSION 4\r\n#RUBRIK A\r\n#ID 5\r\n#NIVÅ 0\r\n#TILLGÅNGSIDA\r\n#SLUT\r\n\r\n#FILSLUT\r\n#BRSLUT\r\n"
      "#RR\r\n#VERSION 3\r\n#SUMMA \"S \\\"x\\\"\"\r\n#ID 8\r\n#NIVÅ 1\r\n#AVRUNDNINGDIFF -1\r\n#SLUT\r\n#FILSLUT\r\n#RRSLUT\r\n",
  };
  std::mt19937 random(20121231);
  const auto start = std::chrono::steady_clock::now();
  int accepted = 0;
  int refused = 0;
  for (int round = 0; round < kTemplateFuzzRounds && std::chrono::steady_clock::now() - start < kTemplateFuzzBudget;
       ++round) {
    const std::string bytes = MutateTemplate(seeds[round % 2], random);
    tree.Write("Fuzz/in.mal", bytes);
    const bool combined = round % 3 != 0;
    const bool balanceSheet = round % 2 == 0;
    CBrRrTreeNodePtrList list;
    ASSERT_TRUE(list.LoadTemplate("C:\\Fuzz\\kvar.mal", true, false));
    CString error;
    const auto before = RowFacts(list);
    if (!list.LoadTemplate("C:\\Fuzz\\in.mal", balanceSheet, combined, &error)) {
      ++refused;
      EXPECT_FALSE(error.IsEmpty()) << round;
      EXPECT_EQ(RowFacts(list), before) << round << ": a refused file leaves the list as it was";
      continue;
    }
    ++accepted;
    ASSERT_GT(list.GetRowCount(), 0) << round;
    bool hasEnd = false;
    for (int i = 0; i < list.GetRowCount(); ++i) hasEnd = hasEnd || list.GetRow(i)->kind == kTemplateRowEnd;
    EXPECT_TRUE(hasEnd) << round << ": a read list always has its end row";
    if (!list.SaveTemplateText("C:\\Fuzz\\first.bin")) continue;
    const std::string first = ReadHost("Fuzz/first.bin");
    CBrRrTreeNodePtrList again;
    ASSERT_TRUE(again.LoadTemplate("C:\\Fuzz\\first.bin", balanceSheet, false, &error)) << round << error.c_str();
    EXPECT_EQ(RowFacts(again), RowFacts(list)) << round << ": what was read is what is written back";
    ASSERT_TRUE(again.SaveTemplateText("C:\\Fuzz\\second.bin")) << round;
    EXPECT_EQ(ReadHost("Fuzz/second.bin"), first) << round << ": written text is stable";
  }
  EXPECT_GT(accepted, 20);
  EXPECT_GT(refused, 20);
}

}  // namespace

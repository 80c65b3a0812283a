// The rate table: the rate file's lines, the program year's cut, the key table and the program-wide instance's
// look-up of its file. Tests write a synthetic rate file; only the last test reads the shipped one, to see that
// every line of it is understood.

#include "closing/forms/kit/constanthandler.h"

#include "testpaths.h"
#include "tests/support/scratchtree.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace {

// A handler on a file of the scratch drive, for a program of the given year.
class CFileRates : public CConstantHandler {
 public:
  CFileRates(CString path, int year) : path_(std::move(path)), year_(year) {}

 protected:
  CString GetRateFilePath() const override { return path_; }
  int GetProgramYear() const override { return year_; }

 private:
  CString path_;
  int year_;
};

class RateTest : public ::testing::Test {
 protected:
  CFileRates Rates(const std::string& content, int year = 2012) {
    tree.Write("satser/PROCENT.MAL", content);
    return CFileRates("C:\\satser\\PROCENT.MAL", year);
  }
  CScratchTree tree;
};

TEST_F(RateTest, LaterYearsThanTheProgramsAreDropped) {
  CFileRates rates = Rates("#LÖNESKATTSPP 2012 24.26\r\n#LÖNESKATTSPP 2013 24.26\r\n");
  EXPECT_DOUBLE_EQ(rates.GetValue(0, 2012), 24.26);
  EXPECT_DOUBLE_EQ(rates.GetValue(0, 2013), 0);
  EXPECT_EQ(rates.GetMaxYear(), 2012);
  EXPECT_EQ(rates.GetMinYear(), 2012);
}

TEST_F(RateTest, AProgramYearOutsideTheRangeKeepsEveryYear) {
  for (int year : {0, 1999, 2039}) {
    CFileRates rates = Rates("#LÖNESKATTSPP 2012 24.26\r\n#LÖNESKATTSPP 2050 25\r\n", year);
    EXPECT_DOUBLE_EQ(rates.GetValue(0, 2050), 25) << year;
    EXPECT_EQ(rates.GetMaxYear(), 2050) << year;
  }
}

TEST_F(RateTest, LinesAsTheFileHoldsThem) {
  struct Case {
    const char* line;
    int key;
    int year;
    double value;  // 0: the line gives nothing
  };
  const Case cases[] = {
      {"#löneskattspp 2011 24.26", 0, 2011, 24.26},
      {"!LÖNESKATTSPP 2011 24.26", 0, 2011, 24.26},  // any prefix character
      {"#LÖNESKATTSPP\t2011    24.26   ", 0, 2011, 24.26},
      {"#LÖNESKATTSPP 2011 24,26", 0, 2011, 0},  // a decimal comma is no number
      {"#LÖNESKATTSPP 2011 24.1234567", 0, 2011, 0},  // more than six decimals
      {"#LÖNESKATTSPP 2011 24.123456", 0, 2011, 24.123456},
      {"#Prisbasbelopp(PBB) 2011 42800", 39, 2011, 42800},
      {"#SMÅHUS 2011 0.75", 41, 2011, 0.75},
      {"#Hyreshus,bostäderHalv 2011 -0.2", 44, 2011, -0.2},
      {"#LÖNESKATTSPP \"\" 7", 0, 0, 7},  // an empty year reads as 0
      {"#OKÄND 2011 5", 0, 2011, 0},
      {"#LÖNESKATTSPP 2011", 0, 2011, 0},
      {"#", 0, 0, 0},
  };
  for (const Case& c : cases) {
    CFileRates rates = Rates(std::string(c.line) + "\r\n");
    EXPECT_DOUBLE_EQ(rates.GetValue(c.key, c.year), c.value) << c.line;
    EXPECT_EQ(rates.IsLoaded(), c.value != 0) << c.line;
  }
}

TEST_F(RateTest, TheFirstLineOfAKeyAndYearWins) {
  CFileRates rates = Rates("\r\n#TEXT \"Satser 2011\"\r\n#LÖNESKATTSPP 2011 24.26\r\n\r\n#LÖNESKATTSPP 2011 30\r\n"
                           "#TEXT Andra\r\n#AVKASTNINGSSKATT 2010 15\r\n");
  EXPECT_DOUBLE_EQ(rates.GetValue(0, 2011), 24.26);
  EXPECT_DOUBLE_EQ(rates.GetValue(6, 2010), 15);
  EXPECT_EQ(rates.GetMinYear(), 2010);
  EXPECT_EQ(rates.GetText(0), "Satser 2011");
  EXPECT_EQ(rates.GetText(1), "Andra");
  EXPECT_EQ(rates.GetText(2), "");
  EXPECT_EQ(rates.GetText(-1), "");
}

// A missing or empty file is read once, not at every question (creating many forms would read it each time); the
// rates page and a download ask for Load after they wrote it. A rate the file lacks is missing, not 0.
TEST_F(RateTest, AMissingFileIsReadOnceUntilLoadAndItsRatesAreMissing) {
  CFileRates rates("C:\\satser\\PROCENT.MAL", 2012);
  EXPECT_EQ(rates.FindValue(0, 2011), std::nullopt);
  EXPECT_EQ(rates.GetMaxYear(), 0);
  EXPECT_FALSE(rates.IsLoaded());
  tree.Write("satser/PROCENT.MAL", "#LÖNESKATTSPP 2011 24.26\r\n");
  EXPECT_EQ(rates.FindValue(0, 2011), std::nullopt) << "the file is not looked for again";
  EXPECT_EQ(rates.GetMissing(), (std::set<std::pair<int, int>>{{0, 2011}}));
  rates.Load();
  EXPECT_TRUE(rates.GetMissing().empty()) << "a new reading forgets what the old one lacked";
  EXPECT_EQ(rates.FindValue(0, 2011), std::optional<double>(24.26));
  EXPECT_EQ(rates.FindValue(7, 2011), std::nullopt);
  EXPECT_EQ(rates.FindValue(0, 2010), std::nullopt);
  EXPECT_EQ(rates.GetMissing(), (std::set<std::pair<int, int>>{{0, 2010}, {7, 2011}}));
  EXPECT_EQ(MissingRateText(7, 2011), "LÖNESKATT 2011");
  tree.Write("satser/PROCENT.MAL", "#LÖNESKATTSPP 2011 30\r\n");
  EXPECT_DOUBLE_EQ(rates.GetValue(0, 2011), 24.26) << "a loaded table stays until the next Load";
  rates.Load();
  EXPECT_DOUBLE_EQ(rates.GetValue(0, 2011), 30);
  rates.Clear();
  EXPECT_FALSE(rates.IsLoaded());
}

TEST(RateKeys, NamesAndKeys) {
  EXPECT_EQ(GetKeyName(0), "LÖNESKATTSPP");
  EXPECT_EQ(GetKeyName(54), "Hyreshusenhet,bostäderHalv");
  EXPECT_EQ(GetKeyName(55), "");
  EXPECT_EQ(GetKeyName(-1), "");
  EXPECT_EQ(FindKey("småhus"), 41);
  EXPECT_EQ(FindKey("löneskattavkastning2"), 5);
  EXPECT_EQ(FindKey("LÖNESKAT"), -1);
  for (int key = 0; key < kRateKeyCount; ++key) EXPECT_EQ(FindKey(GetKeyName(key)), key) << key;
}

TEST(RateKeys, ProgramYearIsTheVersionsFirstFourCharacters) {
  EXPECT_EQ(ProgramYearOfVersion("2012.1.0.245"), 2012);
  EXPECT_EQ(ProgramYearOfVersion("0.1.0"), 0);
  EXPECT_EQ(ProgramYearOfVersion("201"), 0);
}

TEST(ShippedRates, EveryLineOfTheShippedFileIsUnderstood) {
  std::ifstream in(std::string(FJOLMAR_KIT_DATA) + "/PROCENT.MAL", std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  ASSERT_FALSE(bytes.empty());
  int rateLines = 0;
  int textLines = 0;
  for (size_t at = 0; at < bytes.size(); at = bytes.find('\n', at) + 1) {
    if (bytes.compare(at, 5, "#TEXT") == 0)
      ++textLines;
    else if (bytes[at] == '#')
      ++rateLines;
    if (bytes.find('\n', at) == std::string::npos) break;
  }
  const CRateTable table = ParseRateFile(bytes, 0);
  EXPECT_EQ(int(table.entries.size()), rateLines);
  EXPECT_EQ(int(table.texts.size()), textLines);
  // The rates their source gives as 0 %: the AFA premiums of 2010 lowered to nothing after the year.
  const std::set<std::pair<std::string, int>> zeroRates = {{"AVTALSPENSIONPREMIEBEFFÖRS", 2010},
                                                           {"AGSarb.lönedelarupptill7_5PBB", 2010}};
  for (const CRateEntry& entry : table.entries) {
    EXPECT_GE(entry.year, 2000);
    EXPECT_LE(entry.year, 2012);
    if (zeroRates.count({GetKeyName(entry.key), entry.year}))
      EXPECT_EQ(entry.value, 0) << GetKeyName(entry.key) << " " << entry.year;
    else
      EXPECT_GT(entry.value, 0) << GetKeyName(entry.key) << " " << entry.year;
  }
}

}  // namespace

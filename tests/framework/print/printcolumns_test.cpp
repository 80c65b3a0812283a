// A print's column texts wrapped inside their columns: at blanks, inside a word wider than the column (an amount
// never), at the text's own line ends; and a row of columns printed line by line beside each other, kept on one
// page.

#include "framework/print/printcolumns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/print/printdata.h"

namespace {

// A print whose columns hold as many characters as they are per cent wide, and that writes its output down.
class CNarrowPrint : public CPrintData {
 public:
  bool TextFits(const char* text, int left, int right) const override {
    return int(std::string(text).size()) <= right - left;
  }
  void PrintValue(int position, const char* text, int) override {
    output.push_back("left " + std::to_string(position) + " " + text);
  }
  void PrintRight(int position, const char* text, int) override {
    output.push_back("right " + std::to_string(position) + " " + text);
  }
  void LineFeed(int) override { output.push_back("feed"); }
  bool NeedsNewPage(int lines) override {
    output.push_back("keep " + std::to_string(lines));
    return false;
  }
  void SetFont(const char* face, uint8_t, int, bool, bool italic, bool) override {
    output.push_back(std::string("font ") + face + (italic ? " italic" : ""));
  }

  std::vector<std::string> output;
};

std::vector<std::string> Texts(const std::vector<CString>& lines) { return {lines.begin(), lines.end()}; }

}  // namespace

TEST(PrintColumnsTest, ATextWrapsInsideItsColumn) {
  const struct {
    const char* text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"Kundfordringar", 20, {"Kundfordringar"}},
      {"Ackumulerade avskrivningar på inventarier", 16, {"Ackumulerade", "avskrivningar på", "inventarier"}},
      {"Anläggningstillgångar", 8, {"Anläggni", "ngstillg", "ångar"}},  // nothing of a long word is cut away
      {"Avsättningar för pensioner\r\nförpliktelser", 40, {"Avsättningar för pensioner", "förpliktelser"}},
      {"Rad ett\n\nRad tre", 40, {"Rad ett", "", "Rad tre"}},
      {"Två  blanka", 40, {"Två  blanka"}},  // a text that fits stands as it is
      {"", 10, {""}},
      {"Kassa\n            ", 5, {"Kassa", ""}},  // a line of blanks wider than the column stays a line
  };
  CNarrowPrint print;
  for (const auto& c : cases) EXPECT_EQ(Texts(WrapToColumn(print, c.text, 0, c.width)), c.lines) << c.text;
  EXPECT_EQ(Texts(WrapToColumn(print, "-12\xA0" "345\xA0" "678,90", 0, 8, false)),
            std::vector<std::string>{"-12\xA0" "345\xA0" "678,90"})
      << "an amount wider than its column stays whole";
}

TEST(PrintColumnsTest, ARowPrintsItsColumnsLineByLineSideBySide) {
  CNarrowPrint print;
  CPrintColumnRow row(print);
  const int lines = row.Left("1219", 0, 7)
                        .Left("Ackumulerade avskrivningar", 8, 24, [&] { print.SetFont("Arial", 0, 10, false, true, false); })
                        .Right("-1 234 567,89", 65, 81)
                        .Print();
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(print.output, (std::vector<std::string>{"font Arial italic", "keep 2", "left 0 1219", "font Arial italic",
                                                    "left 8 Ackumulerade", "right 81 -1 234 567,89", "feed",
                                                    "font Arial italic", "left 8 avskrivningar"}))
      << "the row is kept on one page, each line of every column on the row's line, the position left on its last";
  print.output.clear();
  EXPECT_EQ(CPrintColumnRow(print).Left("Bank", 0, 40).Print(), 1);
  EXPECT_EQ(print.output, std::vector<std::string>{"left 0 Bank"}) << "one line asks for no room of its own";
}

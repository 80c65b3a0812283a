// The mapping-reference check: notes without any reference are left out, subtotal rows get their short rules and
// sum rows print bold, long row texts are fitted, amounts print whole and grouped, and a text that is no export
// file is said.

#include "windows/printcentre/kopplingrefkontrolldlg.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"

namespace {

// The check noting what it prints, line by line: "position:text" items, "B" before bold text, a rule as "rule a-b".
class CRecordingRefCheck : public CKopplingRefKontrollDlg {
 public:
  void PrintValue(int position, const char* text, int option) override { Note(position, text, option); }
  void PrintRight(int position, const char* text, int option) override { Note(position, text, option); }
  // These two take no option, so they pass 1 and end the line themselves.
  void PrintLine12(const char* text, int position) override { Note(position, text, 1); }
  void PrintLine14(const char* text, int position) override { Note(position, text, 1); }
  void SetTextStyle(int style) override { bold_ = style == 1; }
  void DrawRule(int from, int to, int, COLORREF) override {
    // Goes straight into lines, past line_, so a rule is listed ahead of a row still being
    // gathered.
    lines.push_back("rule " + std::to_string(from) + "-" + std::to_string(to));
  }
  void LineFeed(int) override {}
  bool NeedsNewPage(int) override { return false; }
  // Fits to the width in characters, a tenth of the percent.
  void FitText(CString& out, const char* text, int left, int right, int) override {
    fits.push_back(std::to_string(left) + "-" + std::to_string(right));
    // Keeps one character for every two units of width: 0-48 gives 24, which cuts the long row
    // name after "Ingående anskaffningsvär".
    out = CString(std::string(text).substr(0, size_t((right - left) / 2)).c_str());
  }

  std::vector<std::string> lines;
  std::vector<std::string> fits;

 private:
  // Gathers items in line_ until one comes with option 1, which moves the line to lines. An empty
  // or null text adds no item but still ends the line when its option is 1.
  void Note(int position, const char* text, int option) {
    if (text && *text) line_ += (line_.empty() ? "" : " ") + std::string(bold_ ? "B" : "") + std::to_string(position) + ":" + text;
    if (option == 1) {
      lines.push_back(line_);
      line_.clear();
    }
  }
  std::string line_;
  bool bold_ = false;
};

// Note 1 has balances but no reference in its row, so it is left out. Note 2 has references in two
// rows, and then its rows without one print too. "1500,60" tests rounding to 1 501, and the row
// after the sum shows that bold is switched off again.
constexpr char kTwoNotes[] =
    "<Export><ArsRedovisningKopplingsRefNot Enhet='kr'>"
    "<Not Namn='Not 1 Utan referens'><Rad RadNamn='Rad' KopplingsRef='' Saldo='1' SaldoFG='2'/></Not>"
    "<Not Namn='Not 2 Maskiner'>"
    "<Rad RadNamn='Ingående anskaffningsvärden med ett mycket långt radnamn' KopplingsRef='' Saldo='1500,60' "
    "SaldoFG=''/>"
    "<Rad RadNamn='Inköp' KopplingsRef='K100' Saldo='250000' SaldoFG='-1000'/>"
    "<Rad RadNamn='Delsumma' KopplingsRef='K101' Saldo='251500' SaldoFG='-1000' IsDelSumma='1'/>"
    "<Rad RadNamn='Summa' KopplingsRef='' Saldo='251500' SaldoFG='-1000' IsSumma='1'/>"
    "<Rad RadNamn='Efter' KopplingsRef='' Saldo='' SaldoFG=''/>"
    "</Not></ArsRedovisningKopplingsRefNot></Export>";

class RefCheckTest : public ClosingTest {
 protected:
  CBoxScript prompts;
};

TEST_F(RefCheckTest, OnlyNotesWithAReferencePrintWithTheirRowsRulesAndSums) {
  CRecordingRefCheck check;
  check.xmlText = kTwoNotes;
  EXPECT_EQ(check.Print(1), 1);
  // The no-break space that groups thousands. It is a string of its own because digits written
  // right after \xA0 would be read as part of the escape.
  const std::string g = "\xA0";
  // Empty values leave no item, so the first row has nothing at 50 or 100. Each rule is 12 wide
  // and ends where its amount column does, at 85 or 100, and both come before the subtotal row.
  EXPECT_EQ(check.lines, (std::vector<std::string>{
                             "0:Enhet: kr",
                             "0:Not 2 Maskiner",
                             "B0:Beskrivning B50:Referens B85:Akt År B100:Fg År",
                             "0:Ingående anskaffningsvär 85:1" + g + "501",
                             "0:Inköp 50:K100 85:250" + g + "000 100:-1" + g + "000",
                             "rule 73-85",
                             "rule 88-100",
                             "0:Delsumma 50:K101 85:251" + g + "500 100:-1" + g + "000",
                             "B0:Summa B85:251" + g + "500 B100:-1" + g + "000",
                             "0:Efter",
                         }));
  EXPECT_EQ(check.fits.front(), "0-48") << "row texts never run into the reference column";
  EXPECT_TRUE(prompts.Asked().empty());
}

TEST_F(RefCheckTest, ADocumentThatIsNoExportIsSaidAndAnExportWithoutNotesListsNothing) {
  struct Case {
    const char* text;
    bool said;
  } cases[] = {{"", true}, {"<Annat/>", true}, {"<Export", true}, {"<Export><Annat/></Export>", false}};
  for (const Case& c : cases) {
    // Queued before Print, which raises the box while it runs.
    if (c.said) prompts.Answer(1);
    CRecordingRefCheck check;
    check.xmlText = c.text;
    EXPECT_EQ(check.Print(1), 1) << c.text;
    EXPECT_TRUE(check.lines.empty()) << c.text;
  }
  // The script is shared by the four rounds, so three boxes means one for each text that is no
  // export and none for the export without notes.
  ASSERT_EQ(prompts.Asked().size(), 3u);
  EXPECT_EQ(prompts.Asked()[0], "Felaktig Zelko Fjolmars fil");
}

TEST_F(RefCheckTest, TheFileNamedIsReadAndAMissingOneGivesNoPages) {
  {
    // The inner block closes the stream, so the whole text is on disk before Print reads it.
    std::ofstream out(tree.Host("ref.xml"), std::ios::binary);
    out << kTwoNotes;
  }
  CRecordingRefCheck check;
  check.sourceFile = "C:\\ref.xml";
  EXPECT_EQ(check.Print(1), 1);
  // The same ten lines as when the text is given directly.
  EXPECT_EQ(check.lines.size(), 10u);
  CRecordingRefCheck missing;
  missing.sourceFile = "C:\\saknas.xml";
  // A missing file gives 0, while a text that is no export gives 1 after its message.
  EXPECT_EQ(missing.Print(1), 0);
  EXPECT_TRUE(missing.lines.empty());
}

}  // namespace

// The transfer files of the tax-return and group-accounts programs, golden for the small fixture closing: the
// appendix sections from the forms' fields, the signs, the account section, the SIE file beside it, the company
// types that leave the sections out, the print list's collecting, and failures that leave nothing behind.

#include "windows/exchange/export/transferfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/files/siefile.h"
#include "tests/support/boxscript.h"
#include "tests/windows/exchange/export/exportfixture.h"
#include "windows/exchange/export/xsefile.h"

namespace {

// Runs both transfer exports over the small fixture closing and compares the text they write with
// golden strings. A test prepares the closing, its accounts and the company data, exports, and
// then reads the result back from the export folder. The expected text starts with a header built
// by the real header writer, so today's date and the program version never make it stale. The
// exports take the closing as it stands at the call. Changes to it must therefore come before the
// export, and a later export in the same test replaces the earlier file.
class TransferFileTest : public ExportClosingTest {
 protected:
  // Reads the same company data as the export does, so it must run while that data still stands as
  // it did at the export. What the header itself says is checked in the header's own tests.
  std::string Header(const char* type, const char* text) {
    CXseFile header;
    WriteXseHeader(header, type, text);
    return header.GetText().c_str();
  }
  static constexpr char kTaxFile[] = "Fjolmar inför Tax 2011.xse";
  static constexpr char kSieFile[] = "Fjolmar inför Tax 2011.se";
  // The file name is quoted because it holds blanks. The last record ends the whole file, so a
  // golden text that finishes with this also proves that nothing follows it.
  static constexpr char kSieSection[] =
      "#SEKTION RSCHEMA Räkenskapsschema\r\n"
      "#SIEFIL \"Fjolmar inför Tax 2011.se\"\r\n"
      "#SLUT SEKTION\r\n"
      "#SLUT\r\n";
};

TEST_F(TransferFileTest, LimitedCompanyGoldenFile) {
  AddFixtureAppendices();
  ASSERT_TRUE(ExportFerdalTransferFile(nullptr, true, nullptr, true));
  // Field 7755 is collected as -300 but written here as 300, while 48 keeps its minus. The second
  // appendix with 7763, number 9 with 700, is absent: the file takes just the first of them.
  // Appendix amounts have no padded decimals (1000.5), while those of the account section have two
  // (100.00).
  EXPECT_EQ(Exported(kTaxFile), Header(kXseTypeFerdal, kXseTextFerdal) +
                                    "#SEKTION BILAGA Avskrivningar 3\r\n"
                                    "#SRUSALDO 0 71 1000.5\r\n"
                                    "#SLUT SEKTION\r\n"
                                    "#SEKTION BILAGA \"Skattemässiga justeringar\" 7\r\n"
                                    "#SRUSALDO 0 7755 300\r\n"
                                    "#SLUT SEKTION\r\n"
                                    "#SEKTION BILAGA \"#EgenBilagaText:Tidigare års outnyttjade underskott\" 8\r\n"
                                    "#SRUSALDO 0 7763 5000\r\n"
                                    "#SLUT SEKTION\r\n"
                                    "#SEKTION BILAGA \"Moms \\\"årsvis\\\"\" 12\r\n"
                                    "#SRUSALDO 0 6021 250\r\n"
                                    "#SRUSALDO 0 48 -125.5\r\n"
                                    "#SLUT SEKTION\r\n"
                                    "#SEKTION SRUHBLK \"SRU/Hblk-kodade uppgifter\"\r\n"
                                    "#SRUSALDO 0 7281 100.00\r\n"
                                    "#SRUSALDO 0 7653 -100.00\r\n"
                                    "#SRUSALDO 0 7754 100.00\r\n"
                                    "#SLUT SEKTION\r\n" +
                                    kSieSection);
  const std::string sie = Exported(kSieFile);
  EXPECT_NE(sie.find("#KONTO 1930 \"Bank\"\r\n"), std::string::npos) << sie;
  EXPECT_NE(sie.find("#ORGNR 556677-8899"), std::string::npos) << sie;
}

TEST_F(TransferFileTest, SoleTraderAndFoundationGetNoSectionsAndNoCodesNoAccountSection) {
  AddFixtureAppendices();
  // The forms and the coded accounts are still in the closing, so it is the company type alone
  // that leaves out both kinds of section.
  for (int type : {kCustomerTypeSoleTrader, kCustomerTypeAssociation}) {
    GetCurrentCompanyData().customerType = type;
    ASSERT_TRUE(ExportFerdalTransferFile(nullptr, true, nullptr, true));
    EXPECT_EQ(Exported(kTaxFile), Header(kXseTypeFerdal, kXseTextFerdal) + kSieSection) << type;
  }
  // A debit balance on 7754 changes sign; a closing without field codes has no account section at all.
  GetCurrentCompanyData().customerType = kCustomerTypeLimited;
  // With the forms and the other accounts gone, account 2099 is the sole source of a 7754 line:
  // its balance 100 must come out as -100.00.
  closing.RemoveAllForms();
  GetKontoHanterare().DeleteAllAccounts();
  AddAccount(2099, "Årets resultat", 7754, "100");
  ASSERT_TRUE(ExportFerdalTransferFile(nullptr, true, nullptr, true));
  EXPECT_NE(Exported(kTaxFile).find("#SRUSALDO 0 7754 -100.00\r\n"), std::string::npos);
  // The account and its balance remain and just the code goes, which shows that the section
  // depends on codes and not on accounts.
  GetKontoHanterare().FindAccount(2099)->fieldCode2 = 0;
  ASSERT_TRUE(ExportFerdalTransferFile(nullptr, true, nullptr, true));
  EXPECT_EQ(Exported(kTaxFile).find("SRUHBLK"), std::string::npos);
}

// A booked tax cost goes to 4.3 a (7651); a tax income, which 4.3 a cannot take, lowers the taxable result as a
// booked income not taxed (4.5 c, 7754), added to what the accounts already send there or on its own.
TEST_F(TransferFileTest, BookedTaxIncomeGoesToTheUntaxedIncomeNeverToTheTaxCost) {
  // Account 2099 already sends 100.00 to 7754. An income of 183885 is added to it and gives
  // 183985.00; with the code of 2099 cleared, 10000 stands there alone. Zero does not count as an
  // income and still gives a 7651 line. The expected texts that run on to the section's end also
  // prove that no 7651 line follows.
  struct Case {
    const char* balance8910;
    bool otherUntaxedIncome;
    const char* expected;
  } cases[] = {
      {"10000", true, "#SRUSALDO 0 7754 100.00\r\n#SRUSALDO 0 7651 10000.00\r\n"},
      {"-183885", true, "#SRUSALDO 0 7754 183985.00\r\n#SLUT SEKTION\r\n"},
      {"-10000", false, "#SRUSALDO 0 7653 -100.00\r\n#SRUSALDO 0 7754 10000.00\r\n#SLUT SEKTION\r\n"},
      {"0", true, "#SRUSALDO 0 7754 100.00\r\n#SRUSALDO 0 7651 0.00\r\n"},
  };
  for (const Case& c : cases) {
    if (!c.otherUntaxedIncome) GetKontoHanterare().FindAccount(2099)->fieldCode2 = 0;
    // The expected figures hold only if each new balance replaces the former one: with 10000 left
    // from the first case, the second would not reach 183985.00.
    AddAccount(8910, "Skatt som belastar årets resultat", 7651, c.balance8910);
    ASSERT_TRUE(ExportFerdalTransferFile(nullptr, true, nullptr, true));
    const std::string file = Exported(kTaxFile);
    EXPECT_NE(file.find(c.expected), std::string::npos) << c.balance8910 << "\n" << file;
    if (c.balance8910[0] == '-') {
      // The blanks around the code keep the search from matching the same digits inside an amount
      // or a longer code.
      EXPECT_EQ(file.find(" 7651 "), std::string::npos) << file;
    }
    // Puts back what the third case cleared. The fourth case expects the 100.00 from this account
    // again.
    GetKontoHanterare().FindAccount(2099)->fieldCode2 = 7754;
  }
}

TEST_F(TransferFileTest, CollectingKeepsSignsWritesNothingAndTakesEveryLossAppendix) {
  AddFixtureAppendices();
  std::vector<CSRUHuvudInfo> list;
  // With a list to fill and these flags, the values go to the caller instead of to a file.
  ASSERT_TRUE(ExportFerdalTransferFile(nullptr, false, &list, false));
  EXPECT_FALSE(ExportedExists(kTaxFile));
  std::vector<std::string> seen;
  for (const CSRUHuvudInfo& info : list)
    seen.push_back(std::string(info.appendixNumber.c_str()) + ":" + info.code.c_str() + "=" +
                   CSieFile::SieAmountText(info.amount).c_str());
  // Compared with the golden file, 7755 keeps its minus, appendix 9 is there with its 700, and the
  // codes of the account section are missing.
  EXPECT_EQ(seen, (std::vector<std::string>{"3:71=1000.5", "7:7755=-300", "8:7763=5000", "9:7763=700",
                                            "12:6021=250", "12:48=-125.5"}));
}

TEST_F(TransferFileTest, OwnListsOfTheFormsComeThroughTheReader) {
  AddForm(94, "4", "Periodiseringsfond", {});
  // The form has no field values of its own, so the three lines below can come only from this
  // reader. They show that 7754 keeps its minus, that 7650 loses it and gets a decimal point for
  // its comma, and that an empty value still gives a record, ending in a blank.
  SruValueReader previous = SetSruValueReader([](CBlkData&, SruValuePairs& pairs) {
    pairs = {{"7754", "-10"}, {"7650", "-20,5"}, {"7651", ""}};
    return true;
  });
  ASSERT_TRUE(ExportFerdalTransferFile(nullptr, true, nullptr, true));
  // The setter replaces the reader for later exports too, so the previous one is put back.
  SetSruValueReader(previous);
  EXPECT_NE(Exported(kTaxFile).find("#SEKTION BILAGA Periodiseringsfond 4\r\n"
                                    "#SRUSALDO 0 7754 -10\r\n"
                                    "#SRUSALDO 0 7650 20.5\r\n"
                                    "#SRUSALDO 0 7651 \r\n"
                                    "#SLUT SEKTION\r\n"),
            std::string::npos)
      << Exported(kTaxFile);
}

TEST_F(TransferFileTest, GroupAccountsFileNamesItsCopies) {
  CBoxScript boxes;
  boxes.Answer(1);  // the function-divided statement of this small closing may fail: its warning is answered
  ASSERT_TRUE(ExportLunvikTransferFile(nullptr));
  const std::string transfer = Exported("Fjm2Kon.xse");
  // The function-divided copy may or may not succeed here, so the expected text follows the
  // outcome: the record is there either way, with 1 for a copy that exists and 0 for one that
  // failed.
  const bool function = ExportedExists("Fjm2KonRrFunk.bin");
  EXPECT_EQ(transfer, Header(kXseTypeLunvik, kXseTextLunvik) +
                          "#BRFIL 1 Fjm2KonBr.bin\r\n"
                          "#RRFIL 1 Fjm2KonRr.bin\r\n" +
                          (function ? "#RRFUNKFIL 1" : "#RRFUNKFIL 0") + " Fjm2KonRrFunk.bin\r\n#SLUT\r\n");
  EXPECT_EQ(Exported("Fjm2KonBr.bin"), "#RUBRIK Tillgångar\r\n#FILSLUT\r\n");

  // Without the income-statement template the copy fails, is reported and recorded, and the rest is written.
  std::filesystem::remove(tree.Host("Data/5566778899/2010/bin/Rr.bin"));
  CBoxScript more;
  more.Answer(1);
  // A function-divided copy that failed the first time fails again and shows a box of its own,
  // which needs a second answer.
  if (!function) more.Answer(1);
  ASSERT_TRUE(ExportLunvikTransferFile(nullptr));
  EXPECT_EQ(more.Asked().front(), "Export av Resultaträkningsmallen till Zelko Lunvik misslyckades.");
  EXPECT_NE(Exported("Fjm2Kon.xse").find("#RRFIL 0 Fjm2KonRr.bin\r\n"), std::string::npos);
}

TEST_F(TransferFileTest, AnUnwritableExportFolderLeavesNothing) {
  AddFixtureAppendices();
  // A plain file with the folder's name makes it impossible to create the folder.
  tree.Write("Data/5566778899/2010/SIE-Lager", "a file where the folder belongs");
  EXPECT_FALSE(ExportFerdalTransferFile(nullptr, true, nullptr, true));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // message begins with these words.
  EXPECT_EQ(std::string(boxes.Boxes()[0].text.c_str()).rfind("Kan ej skapa", 0), 0u) << boxes.Boxes()[0].text.c_str();
  EXPECT_EQ(ReadHost("Data/5566778899/2010/SIE-Lager"), "a file where the folder belongs");
}

}  // namespace

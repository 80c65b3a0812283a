// The XML export file and its sections: the template rows, the notes writer, the XML-SIE section of a real SIE
// file, the tax section read from the transfer file, the whole document read back with libxml2, and the file
// written only whole.

#include "windows/exchange/export/exportxml.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <map>
#include <string>
#include <vector>

#include "framework/values/xmlwriter.h"
#include "tests/support/boxscript.h"
#include "tests/support/filedialogscript.h"
#include "tests/windows/exchange/export/exportfixture.h"
#include "windows/exchange/export/templatexml.h"
#include "windows/exchange/export/transferfiles.h"
#include "windows/exchange/export/xmlsie.h"

namespace {

// The document parsed with libxml2 (no network, no entities): null when it is not well-formed.
struct CParsedXml {
  explicit CParsedXml(const std::string& text)
      : doc(xmlReadMemory(text.data(), int(text.size()), "export.xml", nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR)) {}
  ~CParsedXml() { xmlFreeDoc(doc); }
  CParsedXml(const CParsedXml&) = delete;
  CParsedXml& operator=(const CParsedXml&) = delete;
  xmlDocPtr doc;
};

std::string XmlAttribute(xmlNodePtr node, const char* name) {
  xmlChar* value = xmlGetProp(node, BAD_CAST name);
  std::string text = value ? reinterpret_cast<const char*>(value) : "";
  xmlFree(value);
  return text;
}

std::vector<xmlNodePtr> XmlChildren(xmlNodePtr node, const char* name = nullptr) {
  std::vector<xmlNodePtr> found;
  for (xmlNodePtr child = node ? node->children : nullptr; child; child = child->next)
    if (child->type == XML_ELEMENT_NODE && (!name || xmlStrcmp(child->name, BAD_CAST name) == 0))
      found.push_back(child);
  return found;
}

// libxml2 answers UTF-8; the program's texts are ANSI.
std::string Utf8(const char* ansi) { return Cp1252ToUtf8(ansi); }

xmlNodePtr XmlChild(xmlNodePtr node, const char* name) {
  const std::vector<xmlNodePtr> found = XmlChildren(node, name);
  return found.empty() ? nullptr : found.front();
}

class ExportXmlTest : public ExportClosingTest {};

TEST_F(ExportXmlTest, TemplateRowsWithRepeatedKeysSwedishLabelsAndHostileValues) {
  tree.Write("Data/5566778899/2010/SIE-Lager/Fjm2KonBr.bin",
             "#RUBRIK \"Tillgångar\"\r\n#INTERVALL 1000-1999\r\n#INTERVALL 2000-2099\r\n#ÅRSÄNDRING\r\n"
             "#SUMMA \"Summa 'A' & <B>\"\r\n#RADID 7\r\n#RADID 8\r\n{\r\n#SLUT\r\n#TOMRAD\r\n#FILSLUT\r\n#RUBRIK Efter\r\n");
  const std::string xml = ConvertTemplateTextToXml("Fjm2KonBr.bin", "BalansR").c_str();
  EXPECT_EQ(xml,
            "<BalansR>\r\n"
            "<Rad Nr='1' Typ='RUBRIK' Text='Tillgångar' Intervall='1000-1999' IntervallFG='2000-2099' "
            "Arsandring='1' />\r\n"
            "<Rad Nr='2' Typ='SUMMA' Text='Summa &#x27;A&#x27; &amp; &lt;B&gt;' Radid='7' RadidFG='8' />\r\n"
            "<Rad Nr='3' Typ='TOMRAD' Text='' />\r\n"
            "</BalansR>\r\n");
  CParsedXml parsed("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>" + xml);
  EXPECT_NE(parsed.doc, nullptr) << "template texts with quotes and markup stay well-formed";

  // A template that ends without its end line keeps its last row; a missing one is reported and empty.
  tree.Write("Data/5566778899/2010/SIE-Lager/Fjm2KonRr.bin", "#RUBRIK Intäkter\r\n");
  EXPECT_EQ(std::string(ConvertTemplateTextToXml("Fjm2KonRr.bin", "ResultatR").c_str()),
            "<ResultatR>\r\n<Rad Nr='1' Typ='RUBRIK' Text='Intäkter' />\r\n</ResultatR>\r\n");
  CBoxScript boxes;
  boxes.Answer(1);
  EXPECT_EQ(std::string(ConvertTemplateTextToXml("Saknas.bin", "ResultatRFunk").c_str()),
            "<ResultatRFunk>\r\n</ResultatRFunk>\r\n");
  EXPECT_EQ(boxes.Asked(),
            std::vector<std::string>{"Kan inte läsa '" + tree.Host("Data/5566778899/2010/SIE-Lager/Saknas.bin") + "'."});
}

TEST_F(ExportXmlTest, NotesCountTheirRowsFromZeroAndCloseWhenTheNameChanges) {
  CPXMLWriter xml;
  CNoteXmlWriter notes(xml);
  notes.BeginNote("Not 1 Inventarier");
  notes.WriteRow("Ingående", "INV.IB", 100, std::nullopt, false, false);
  notes.WriteRow("Summa", "", 100, 80, true, false);
  notes.SetNoteName("Not 2 Skulder");
  notes.WriteRow("Lån", "LAN", std::nullopt, -5, false, true);
  notes.EndNote("Not 2 Skulder");
  notes.EndNote("Not 3 Tom");
  EXPECT_EQ(std::string(xml.c_str()),
            "<Not Namn='Not 1 Inventarier'>\r\n"
            "<NotRad UnikID='0' RadNamn='Ingående' KopplingsRef='INV.IB' Saldo='100' IsSumma='0' IsDelSumma='0'/>\r\n"
            "<NotRad UnikID='1' RadNamn='Summa' KopplingsRef='' Saldo='100' SaldoFG='80' IsSumma='1' "
            "IsDelSumma='0'/>\r\n"
            "</Not>\r\n"
            "<Not Namn='Not 2 Skulder'>\r\n"
            "<NotRad UnikID='0' RadNamn='Lån' KopplingsRef='LAN' SaldoFG='-5' IsSumma='0' IsDelSumma='1'/>\r\n"
            "</Not>\r\n");
}

TEST_F(ExportXmlTest, UnitElementNamesTheAmountUnitAndK2Filing) {
  struct Case {
    int unit;
    int electronic;
    int k2;
    const char* start;
  } cases[] = {{0, 0, 0, "<N Enhet=\"kr\" XBRL=\"Nej\">"},
               {1, 1, 1, "<N Enhet=\"kkr\" XBRL=\"Ja\">"},
               {2, 1, 0, "<N Enhet=\"Mkr\" XBRL=\"Nej\">"},
               {3, 0, 1, "<N Enhet=\"SEK\" XBRL=\"Nej\">"},
               {7, 0, 0, "<N Enhet=\"kr\" XBRL=\"Nej\">"}};
  for (const Case& c : cases) {
    closing.amountUnit = c.unit;
    closing.electronicFiling = c.electronic;
    closing.k2 = c.k2;
    EXPECT_EQ(std::string(WriteXbrlUnitElement("N").c_str()), std::string(c.start) + "\r\n</N>\r\n") << c.unit;
  }
}

TEST_F(ExportXmlTest, XmlSieOfAnSieFileWithBothYearsAndACreditBaseAccount) {
  // A file as the SIE export writes it, in PC8: "Årets" is 0x8F in that code page.
  tree.Write("Ut/saldon.se",
             "#FLAGGA 0\r\n#PROGRAM \"Zelko Fjolmar\" 2012.1\r\n#GEN 20110115\r\n#FNAMN \"Ek & Tr\x84\"\r\n"
             "#ORGNR 556677-8899\r\n#RAR 0 20100101 20101231\r\n#RAR -1 20090101 20091231\r\n"
             "#KONTO 1930 Bank\r\n#SRU 1930 7281\r\n#KONTO 2099 \"\x8Frets resultat\"\r\n#SRU 2099 7754\r\n"
             "#KONTO 3000 F\x94rs\x84ljning\r\n#FNAMN Senare\r\n"
             "#IB 0 1930 50.00\r\n#UB 0 1930 100.00\r\n#RES 0 3000 -500.00\r\n#IB -1 1930 10.00\r\n");
  CKonto* bank = GetKontoHanterare().FindAccount(1930);
  bank->baseAccount = 1930;
  bank->creditBaseAccount = 2350;
  const std::string xml = WriteXmlSieFromSie("C:\\Ut\\saldon.se").c_str();
  CParsedXml parsed("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>" + xml);
  ASSERT_NE(parsed.doc, nullptr) << xml;
  xmlNodePtr sie = xmlDocGetRootElement(parsed.doc);
  EXPECT_EQ(XmlAttribute(sie, "SIEType"), "1");
  EXPECT_EQ(XmlAttribute(XmlChild(sie, "FileInfo"), "createdDate"), "2011-01-15");
  EXPECT_EQ(XmlAttribute(XmlChild(sie, "FileInfo"), "softwareVersion"), "2012.1");
  EXPECT_EQ(XmlAttribute(XmlChild(sie, "Company"), "name"), Utf8("Ek & Trä")) << "the name before the first account";
  xmlNodePtr accounting = XmlChild(sie, "Accounting");
  const std::vector<xmlNodePtr> accounts = XmlChildren(XmlChild(accounting, "Accounts"), "Account");
  // The export leaves #SRU out for an account without a field code: the account is still listed, with the code 0.
  ASSERT_EQ(accounts.size(), 3u);
  EXPECT_EQ(XmlAttribute(accounts[0], "baseAccountId"), "1930");
  EXPECT_EQ(XmlAttribute(accounts[0], "baseAccountIdK"), "2350");
  EXPECT_EQ(XmlAttribute(accounts[0], "sru1"), "7281");
  EXPECT_EQ(XmlAttribute(accounts[1], "accountName"), Utf8("Årets resultat")) << "PC8 read as the program's text";
  EXPECT_EQ(XmlAttribute(accounts[1], "baseAccountIdK"), "");
  EXPECT_EQ(XmlAttribute(accounts[2], "accountId"), "3000");
  EXPECT_EQ(XmlAttribute(accounts[2], "sru1"), "0");
  const std::vector<xmlNodePtr> years = XmlChildren(XmlChild(accounting, "FinancialYears"), "FinancialYear");
  ASSERT_EQ(years.size(), 2u);
  EXPECT_EQ(XmlAttribute(years[0], "start"), "2009-01-01") << "the previous year first";
  const std::vector<xmlNodePtr> closingBalances =
      XmlChildren(XmlChild(years[1], "ClosingBalances"), "ClosingBalance");
  ASSERT_EQ(closingBalances.size(), 2u);
  EXPECT_EQ(XmlAttribute(closingBalances[1], "accountId"), "3000") << "a result balance is a closing balance";
  EXPECT_EQ(XmlAttribute(closingBalances[1], "amount"), "-500.00");
  EXPECT_EQ(XmlChild(years[0], "ClosingBalances"), nullptr);

  CBoxScript boxes;
  boxes.Answer(1);
  EXPECT_EQ(std::string(WriteXmlSieFromSie("C:\\Ut\\saknas.se").c_str()),
            "<SIE xmlns:xsi=\"http://www.w3.org/2000/10/XMLSchema-instance\" "
            "xsi:noNamespaceSchemaLocation=\"XMLSIE_09.xsd\" SIEType='1'>\r\n"
            "<FinancialYears>\r\n</FinancialYears>\r\n</SIE>\r\n");
}

TEST_F(ExportXmlTest, WholeDocumentOfTheFixtureReadsBack) {
  AddFixtureAppendices();
  CBoxScript boxes;
  ASSERT_TRUE(ExportFerdalTransferFile(nullptr, true, nullptr, true));
  boxes.Answer(1);  // the function-divided statement of a closing without one may be reported
  ExportLunvikTransferFile(nullptr);
  CBoxScript more;
  more.Answer(1);
  const std::string text = BuildExportXml(false).c_str();
  ASSERT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Export Program=\"Zelko Fjolmar\"", 0), 0u);
  CParsedXml parsed(text);
  ASSERT_NE(parsed.doc, nullptr) << text;
  xmlNodePtr root = xmlDocGetRootElement(parsed.doc);
  EXPECT_EQ(XmlAttribute(root, "TaxAr"), "2011");
  EXPECT_EQ(XmlAttribute(root, "ArTyp"), Utf8("ÅRL"));
  std::vector<std::string> order;
  for (xmlNodePtr child : XmlChildren(root)) order.push_back(reinterpret_cast<const char*>(child->name));
  EXPECT_EQ(order, (std::vector<std::string>{"CompanyType", "SIE", "Skatt", "BalansR", "ResultatR", "ResultatRFunk",
                                             "ArsRedovisningKopplingsRefNot"}));
  xmlNodePtr tax = XmlChild(root, "Skatt");
  const std::vector<xmlNodePtr> appendices = XmlChildren(XmlChild(tax, "Bilagor"), "Bilaga");
  ASSERT_EQ(appendices.size(), 4u);
  EXPECT_EQ(XmlAttribute(appendices[3], "Text"), Utf8("Moms \"årsvis\""));
  const std::vector<xmlNodePtr> vat = XmlChildren(appendices[3], "SruSaldo");
  ASSERT_EQ(vat.size(), 2u);
  EXPECT_EQ(XmlAttribute(vat[1], "SruKod"), "48");
  EXPECT_EQ(XmlAttribute(vat[1], "Belopp"), "-125.5");
  EXPECT_EQ(XmlChildren(XmlChild(tax, "SruHBlk"), "SruSaldo").size(), 3u);
  EXPECT_NE(XmlChild(tax, "Fastigheter"), nullptr) << "the property list stands even without property forms";
  EXPECT_EQ(XmlChild(tax, "UnderlagFastighetsskatter"), nullptr);
  EXPECT_EQ(XmlChildren(XmlChild(root, "BalansR"), "Rad").size(), 1u);

  // A foundation gets no tax section, unless the file is for the audit program.
  GetCurrentCompanyData().customerType = kCustomerTypeAssociation;
  EXPECT_EQ(std::string(BuildExportXml(false).c_str()).find("<Skatt>"), std::string::npos);
  EXPECT_NE(std::string(BuildExportXml(true).c_str()).find("<Skatt>"), std::string::npos);
}

// The tax section carries the transfer file's fields: a tax cost on 7651, a tax income on 7754, never on 7651.
TEST_F(ExportXmlTest, TaxSectionSendsATaxIncomeAsUntaxedIncome) {
  for (const auto& [balance, expected] : std::vector<std::pair<const char*, std::map<std::string, std::string>>>{
           {"10000", {{"7281", "100.00"}, {"7653", "-100.00"}, {"7754", "100.00"}, {"7651", "10000.00"}}},
           {"-183885", {{"7281", "100.00"}, {"7653", "-100.00"}, {"7754", "183985.00"}}}}) {
    AddAccount(8910, "Skatt som belastar årets resultat", 7651, balance);
    ASSERT_TRUE(ExportFerdalTransferFile(nullptr, true, nullptr, true));
    CParsedXml parsed(BuildExportXml(false).c_str());
    ASSERT_NE(parsed.doc, nullptr);
    xmlNodePtr accounts = XmlChild(XmlChild(xmlDocGetRootElement(parsed.doc), "Skatt"), "SruHBlk");
    std::map<std::string, std::string> seen;
    for (xmlNodePtr row : XmlChildren(accounts, "SruSaldo")) seen[XmlAttribute(row, "SruKod")] = XmlAttribute(row, "Belopp");
    EXPECT_EQ(seen, expected) << balance;
  }
}

TEST_F(ExportXmlTest, PropertyBasisFromTheFormsWhenTheyGiveIt) {
  AddForm(126, "20", "Fastighetsskatt", {});
  AddForm(129, "21", "Hyreshus", {});
  CPropertyTaxForms previous = SetPropertyTaxForms(
      {[](CBlkData&, int kind) { return kind == 0 ? CString("1 500,50") : CString(); },
       [](CBlkData&) { return CString("Hyreshus"); },
       [](CBlkData&) {
         return std::vector<CPropertyRow>{{"Ek 1:2", "", "1975", "50", "1000000", "500000", "2500"}, {}};
       }});
  CPXMLWriter xml;
  WritePropertyTaxBasisXml(xml);
  SetPropertyTaxForms(previous);
  CParsedXml parsed("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><Skatt>" + std::string(xml.c_str()) + "</Skatt>");
  ASSERT_NE(parsed.doc, nullptr) << xml.c_str();
  xmlNodePtr tax = xmlDocGetRootElement(parsed.doc);
  const std::vector<xmlNodePtr> kinds = XmlChildren(XmlChild(tax, "UnderlagFastighetsskatter"));
  ASSERT_EQ(kinds.size(), 10u);
  EXPECT_EQ(XmlAttribute(kinds[0], "Typ"), Utf8("Småhus Hel"));
  EXPECT_EQ(XmlAttribute(kinds[0], "Belopp"), "1500.5");
  EXPECT_EQ(XmlAttribute(kinds[9], "Typ"), "Elprod.enhet, vindkraftv");
  const std::vector<xmlNodePtr> rows = XmlChildren(XmlChild(tax, "Fastigheter"), "Fastighet");
  ASSERT_EQ(rows.size(), 1u) << "an empty row is left out";
  EXPECT_EQ(XmlAttribute(rows[0], "Fastighetsbeteckning"), "Ek 1:2");
  EXPECT_EQ(xmlHasProp(rows[0], BAD_CAST Utf8("Värdeår").c_str()), nullptr) << "form 129 has no value year";
  EXPECT_EQ(XmlAttribute(rows[0], "Fastighetsskatt"), "2500");
}

TEST_F(ExportXmlTest, TheFileIsWrittenWholeOrNotAtAll) {
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
  std::string proposed, title;
  std::vector<std::string> asked;
  // The missing work files (the SIE file, the transfer file, three templates) are reported, then the path asked.
  for (int i = 0; i < 5; ++i) QueueBoxAnswer(script, driver, asked, 1);
  QueueFileDialogAnswer(script, driver, "C:\\Ut\\export.xml", &proposed, &title);
  tree.MakeFolder("Ut");
  ASSERT_TRUE(WriteExportXml(false, CString()));
  EXPECT_EQ(proposed, "FJM556677-8899 2010-12-31.xml");
  EXPECT_EQ(title, "Export till Zelko Ferdal/Zelko Lunvik/Zelko Presko");
  EXPECT_EQ(ReadHost("Ut/export.xml").rfind("<?xml", 0), 0u);

  // The audit program's file goes to the export folder without a question; an unwritable target leaves nothing.
  tree.Write("Ut/export.xml", "old");
  for (int i = 0; i < 11; ++i) QueueBoxAnswer(script, driver, asked, 1);
  EXPECT_FALSE(WriteExportXml(true, "C:\\Ut\\export.xml\\x.xml"));
  EXPECT_EQ(asked.back().rfind("Kan ej skapa", 0), 0u) << asked.back();
  EXPECT_EQ(ReadHost("Ut/export.xml"), "old");
  EXPECT_FALSE(tree.Exists("Ut/export.xml.tmp~"));
  EXPECT_TRUE(WriteExportXml(true, CString()));
  EXPECT_TRUE(ExportedExists("FJM556677-8899 2010-12-31.xml"));
}

}  // namespace

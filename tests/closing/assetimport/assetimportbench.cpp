/*
 * Builds the closing that the asset-import tests run against. SetUp registers a test form class
 * for the import's form types and lays out rows, accounts and main appendices. Asset and Document
 * then compose the XML, Import runs the importer on that text, and ImportedNodes turns the
 * resulting tree into strings to compare. The form classes and the tree source are set outside the
 * fixture, so TearDown has to undo them.
 */
#include "tests/closing/assetimport/assetimportbench.h"

#include "closing/forms/engine/formcatalog.h"
#include "framework/trees/nodeinfo.h"

IMPLEMENT_DYNCREATE(CImportStandIn, CBlkData2)

void AssetImportBench::SetUp() {
  ClosingBench::SetUp();
  // SetFormClass hands back the class it replaces. It is kept under the same index so that
  // TearDown can restore each type.
  for (size_t i = 0; i < std::size(kImportFormTypes); ++i)
    previousClasses_[i] = SetFormClass(kImportFormTypes[i], RUNTIME_CLASS(CImportStandIn));
  // Static, and tests lower it to 2 or 0, so it is reset here before each test.
  CImportStandIn::capacity = 100;
  SetAppendixTreeSource([this] { return &viewTree; });
  AddRow(closing.brTree, kInventory, 1, "Inventarier", "1220..1229", true, kAssets);
  AddRow(closing.brTree, kBuildings, 1, "Byggnader", "1110..1119", true, kAssets);
  AddRow(closing.brTree, kUntaxed, 1, "Obeskattade reserver", "2150..2159", false, kLiabilities);
  AddAccount(1220, "Inventarier", "0");
  AddAccount(1221, "Datorer", "0");
  AddAccount(1110, "Byggnader", "0");
  // 1240 is in the chart but outside 1220..1229 and 1110..1119, so its assets find no main
  // appendix.
  AddAccount(1240, "Bilar", "0");
  AddAccount(2150, "Ackumulerade överavskrivningar", "0");
  Root(kBrRootText);
  inventory = &Node(kMainAppendixType, 1, "Inventarier", {kInventory});
  Node(kMainAppendixType, 1, "Byggnader", {kBuildings});
  untaxed = &Node(kMainAppendixType, 1, "Obeskattade reserver", {kUntaxed});
}

void AssetImportBench::TearDown() {
  GetBilageTreeList().DeleteAll();
  SetAppendixTreeSource(nullptr);
  for (size_t i = 0; i < std::size(kImportFormTypes); ++i) SetFormClass(kImportFormTypes[i], previousClasses_[i]);
  ClosingBench::TearDown();
}

std::string AssetImportBench::Asset(const char* number, const char* kind, const char* acquired, const char* appendix,
                                    const char* disposed, int account, const std::string& more) {
  // Attributes are single-quoted, so an argument must not contain an apostrophe. The text in more
  // lands after the account element, inside the asset.
  return std::string("<TILLGÅNG TILLGÅNGSNUMMER='") + number + "' BENÄMNING='Tillgång " + number +
         "' AVSKRIVNINGSTYP='" + kind + "' ANSKAFFNINGSDATUM='" + acquired + "' ANSKAFFNINGSPRIS='10000.00'" +
         " TILLGÅNGSTATUS='AKTIV' AVYTTRINGSDATUM='" + disposed + "' FJOLMARSBILAGA='" + appendix + "'>" +
         "<KONTO TYP='Tillgångskonto' KONTONUMMER='" + std::to_string(account) + "'/>" + more + "</TILLGÅNG>";
}

std::string AssetImportBench::Document(const std::string& yearContent, const std::string& companyStart,
                                       const char* start, const char* end) {
  return "<ROOT><DOKUMENTTYP>TILLGÅNGSDATA</DOKUMENTTYP><FÖRETAG NAMN='Testab' " +
         std::string("TILLGÅNGSVÄRDETILLOCHMED='2011-12-31'>") + companyStart + "<RÄKENSKAPSÅR ÅRETSSTART='" + start +
         "' ÅRETSSLUT='" + end + "'>" + yearContent + "</RÄKENSKAPSÅR></FÖRETAG></ROOT>";
}

void AssetImportBench::Import(const std::string& text, std::function<bool(CImportTavix&)> select) {
  CImportTavix importer;
  // Set before Run, whose argument is then the document itself.
  importer.sourceIsText = true;
  importer.selectionDialog = std::move(select);
  importer.Run(CString(text));
}

std::vector<std::string> AssetImportBench::ImportedNodes() const {
  std::vector<std::string> shown;
  CBilageTreeNodePtrList& list = GetBilageTreeList();
  for (CBilageNodeInfo* node = list.First(); node; node = list.Next(node)) {
    // Main appendices and nodes without a form fail the cast and are left out.
    auto* form = dynamic_cast<CImportStandIn*>(node->GetForm());
    if (!form) continue;
    const CBilageNodeInfo* parent = CBilageTreeNodePtrList::Node(list.FindParent(node));
    std::string row = (parent ? parent->text.str() : std::string("?")) + ">" + node->text.str() + " " +
                      node->internalCode.str() + (form->mark ? " *" : "");
    for (const std::string& number : form->taken) row += " " + number;
    if (!form->summary.empty()) row += " " + form->summary;
    shown.push_back(row);
  }
  return shown;
}

// The started program gives the closing appendix the open closing's statement templates: a new closing's
// main appendices follow its template rows, with the accounts placed under them, and the base-account placement
// finds the row that holds a base account; the rebuild places an account under its heading.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/forms/engine/formcatalog.h"
#include "closing/forms/engine/standinblock.h"
#include "closing/forms/kit/blkegenbilaga.h"
#include "closing/forms/tree/bilagetree.h"
#include "closing/forms/tree/blk000.h"
#include "closing/forms/tree/closingservices.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/settings/appfolders.h"
#include "closing/statements/statementtemplates.h"
#include "tests/app/closingprogramtest.h"
#include "tests/support/statementfixtures.h"
#include "testpaths.h"
#include "windows/accounts/dialogs/baseaccountplacement.h"
#include "windows/forms/appendices/appendixtemplate.h"
#include "windows/forms/ole/blkolebilaga.h"

namespace {

using AppendixTemplatesTest = ClosingProgramTest;

void AddTemplateAccount(int32_t number, const char* name, int balance) {
  CKonto* account = GetKontoHanterare().FindOrAddAccount(number);
  account->name = name;
  account->baseAccount = number;
  account->bookedBalance = CNum2(CNum(balance));
}

}  // namespace

TEST_F(AppendixTemplatesTest, ANewClosingsMainAppendicesFollowItsTemplateRows) {
  FillStatementRows(app.bokfData.brTree,
                    {{kTemplateRowTopHeading, 0, "TILLGÅNGAR", "", kSignFilterAll, 1},
                     {kTemplateRowHeading, 1, "Kassa och bank", "1900..1999", kSignFilterAll, 11},
                     {kTemplateRowSum, 1, "Summa tillgångar", "", kSignFilterAll, 12}},
                    true);
  app.bokfData.brTree.GetRow(0)->assetSide = 1;
  FillStatementRows(app.bokfData.rrTree,
                    {{kTemplateRowTopHeading, 0, "RESULTATRÄKNING", "", kSignFilterAll, 30},
                     {kTemplateRowHeading, 1, "Nettoomsättning", "3000..3799", kSignFilterAll, 31}},
                    true);
  AddTemplateAccount(1930, "Bank", 500);
  AddTemplateAccount(3010, "Försäljning", -500);
  GetKontoHanterare().SortAccounts();
  RebuildTemplateAccounts();

  const std::vector<const CBrRrMallNodeInfo*> bank = FindStatementRow(11).AccountRows();
  ASSERT_EQ(bank.size(), 1u);
  EXPECT_EQ(std::string(bank[0]->text), "1930 Bank");
  const CBaseAccountPlacement placed = FindBaseAccountPlacement(3010);
  EXPECT_TRUE(placed.found);
  EXPECT_EQ(std::string(placed.rowName), "Nettoomsättning");
  EXPECT_EQ(std::string(placed.intervals), "3000..3799");

  GetBilageTreeList().DeleteAll();
  app.bokfData.rowAppendixNodesWanted = 1;
  RebuildAppendixNodeList();
  std::vector<std::string> titles;
  const CBilageTreeNodePtrList& tree = GetBilageTreeList();
  for (int i = 0; i < tree.GetCount(); ++i) titles.push_back(tree.GetAt(i)->text.str());
  EXPECT_EQ(titles, (std::vector<std::string>{kBrRootText, "Kassa och bank", kRrRootText, "Nettoomsättning"}));
  for (int32_t key : {11, 31}) {
    SCOPED_TRACE(key);
    auto* appendix = dynamic_cast<CBlk000*>(FindMainAppendixForRow(key, nullptr));
    ASSERT_NE(appendix, nullptr);
    EXPECT_TRUE(appendix->HasAccounts()) << "the row's account is listed on its appendix";
  }
  GetBilageTreeList().DeleteAll();
  app.bokfData.brTree.DeleteAll();
  app.bokfData.rrTree.DeleteAll();
}

TEST_F(AppendixTemplatesTest, TheRebuildPlacesTheAccountsUnderTheirHeadingOneLevelDeeper) {
  auto heading = std::make_unique<CBrRrMallNodeInfo>();
  heading->kind = kTemplateRowHeading;
  heading->level = 1;
  heading->id = 11;
  heading->text = "Kassa och bank";
  heading->intervals = "1900..1999";
  app.bokfData.brTree.Append(std::move(heading));
  auto end = std::make_unique<CBrRrMallNodeInfo>();
  end->kind = kTemplateRowEnd;
  app.bokfData.brTree.Append(std::move(end));
  CKonto* account = GetKontoHanterare().FindOrAddAccount(1930);
  account->name = "Bank";
  account->baseAccount = 1930;
  RebuildTemplateAccounts();
  ASSERT_EQ(app.bokfData.brTree.GetRowCount(), 3);
  EXPECT_EQ(std::string(app.bokfData.brTree.GetRow(1)->text), "1930 Bank");
  EXPECT_EQ(app.bokfData.brTree.GetRow(1)->level, 2);
  app.bokfData.brTree.DeleteAll();
}

// The appendix template is installed in the program's template folder, whose entries "Skapa ny bilaga" offers as
// sub-appendices; every form the started program has, but the main, own and attached-document appendices that are
// made otherwise, is offered by an entry.
TEST_F(AppendixTemplatesTest, TheInstalledAppendixTemplateOffersEveryFormOfTheProgram) {
  std::ifstream installed(std::string(FJOLMAR_PROGRAM_TEMPLATES) + "/" + kAppendixTemplateName, std::ios::binary);
  std::stringstream bytes;
  bytes << installed.rdbuf();
  ASSERT_FALSE(bytes.str().empty()) << "bilagor.mal is not installed beside the program";
  tree.Write(std::string("Program/Fjolmar/mall/") + kAppendixTemplateName, bytes.str());
  std::vector<CStandardListObject> entries;
  ASSERT_TRUE(LoadStandardList(GetMallFilePath(kAppendixTemplateName), entries));
  size_t lines = 0;  // every entry line of the file is understood
  for (size_t at = bytes.str().find("#TREE_DOC"); at != std::string::npos; at = bytes.str().find("#TREE_DOC", at + 1))
    ++lines;
  EXPECT_GE(lines, 36u);
  EXPECT_EQ(entries.size(), lines);
  std::set<int32_t> offered;
  for (const CStandardListObject& entry : entries) offered.insert(entry.FormType());
  for (int type = 1; type <= kMaxFormType; ++type) {
    const BlkFormInfo* info = GetFormInfo(type);
    if (!info || info->runtimeClass == RUNTIME_CLASS(CBlkStandIn)) continue;
    if (type == kMainAppendixType || type == kEgenBilagaType || type == kOleBilagaType) continue;
    EXPECT_TRUE(offered.count(type)) << info->className << " (type " << type << ") has no entry in bilagor.mal";
  }
}

// The folder renames behind a new organisation number and a new closing name: the folders move and the closing's
// data folder follows; refused names and failed moves leave everything as it was and put the old value back; the
// closing's lock is always held again afterwards, on the folder current then.

#include "windows/company/companyrename.h"

#include <gtest/gtest.h>

#include "closing/document/data/datafilelock.h"
#include "closing/document/file/bokfdata.h"
#include "tests/support/closingfixture.h"

namespace {

constexpr char kNumber[] = "556677-8899";
constexpr char kClosing[] = "Bokslut 2012";

class CompanyRenameTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    tree.Write("Data/556677-8899/BOLAG.BIN");
    tree.Write("Data/556677-8899/Bokslut 2012/BIN/BlkData.bin");
    tree.MakeFolder("Data/112233-4455");
    state.standaloneStart = true;
    state.scratch.dataFolder = "C:\\Data\\";
    state.live.dataFolder = "C:\\Data\\556677-8899\\Bokslut 2012\\";
    state.live.orgNumber.SetText(kNumber, true);
    savedNumber.Assign(state.live.orgNumber);
    closing.closingName = kClosing;
    savedName = kClosing;
    ASSERT_TRUE(closing.LockDataFiles());
  }
  std::string DataFolder() const { return state.live.dataFolder.GetString().c_str(); }
  std::string Number() const { return state.live.orgNumber.GetText().c_str(); }
  // Whether the lock file of the folder below C: is held by the closing: nobody else can take it.
  bool LockHeldIn(const char* folder) {
    CDataFileLock other;
    return tree.Exists(std::string(folder) + "/FmLock.dat") && !other.Take(CString("C:\\") + folder + "\\FmLock.dat");
  }
  CString RenameNumber(const char* text) {
    state.live.orgNumber.SetText(text, true);
    return RenameCompanyFolder(closing, state.live, state.scratch, savedNumber);
  }
  CString RenameClosing(const char* name) {
    closing.closingName = name;
    return RenameClosingFolder(closing, state.live, savedName);
  }

  CBokfData closing;
  CDOrgNo savedNumber;
  CDString savedName;
};

}  // namespace

TEST_F(CompanyRenameTest, NewNumberMovesTheCompanyFolderAndTheLockFollows) {
  EXPECT_TRUE(RenameNumber("556000-1111").IsEmpty());
  EXPECT_TRUE(tree.Exists("Data/556000-1111/Bokslut 2012/BIN/BlkData.bin"));
  EXPECT_FALSE(tree.Exists("Data/556677-8899"));
  EXPECT_EQ(DataFolder(), "C:\\Data\\556000-1111\\Bokslut 2012\\");
  EXPECT_EQ(std::string(savedNumber.GetText().c_str()), "556000-1111");
  EXPECT_TRUE(LockHeldIn("Data/556000-1111/Bokslut 2012"));
}

TEST_F(CompanyRenameTest, RefusedNumbersPutTheOldOneBackAndMoveNothing) {
  struct Case {
    const char* number;
    const char* warning;
  } const cases[] = {
      {"5566/778899", kOrgNoForbidden},
      {"112233-4455", kOrgNoTaken},
      {"", kOrgNoEmpty},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(RenameNumber(c.number).c_str()), c.warning) << c.number;
    EXPECT_EQ(Number(), kNumber) << c.number;
    EXPECT_TRUE(tree.Exists("Data/556677-8899/Bokslut 2012/BIN/BlkData.bin")) << c.number;
    EXPECT_TRUE(LockHeldIn("Data/556677-8899/Bokslut 2012")) << c.number;
  }
}

TEST_F(CompanyRenameTest, AFailedMoveIsRolledBackAndTheLockTakenAgain) {
  state.scratch.dataFolder = "C:\\Borttagen\\";  // the target's folder is gone: the move fails
  EXPECT_EQ(std::string(RenameNumber("556000-1111").c_str()), kOrgNoMoveFailed);
  EXPECT_EQ(Number(), kNumber);
  EXPECT_EQ(DataFolder(), "C:\\Data\\556677-8899\\Bokslut 2012\\");
  EXPECT_TRUE(LockHeldIn("Data/556677-8899/Bokslut 2012"));
  EXPECT_TRUE(closing.IsDataFileLockHeld());
}

TEST_F(CompanyRenameTest, ClientHandlerStartTakesAnyNumberButAnEmptyOne) {
  state.live.orgNumber.SetText("5566/778899", true);
  EXPECT_TRUE(AcceptOrgNumber(state.live, savedNumber).IsEmpty());
  EXPECT_EQ(std::string(savedNumber.GetText().c_str()), "5566/778899");
  EXPECT_TRUE(tree.Exists("Data/556677-8899")) << "no folder moves for the client-handler product";
  state.live.orgNumber.SetText("", true);
  EXPECT_EQ(std::string(AcceptOrgNumber(state.live, savedNumber).c_str()), kOrgNoEmpty);
  EXPECT_EQ(Number(), "5566/778899");
}

TEST_F(CompanyRenameTest, NewClosingNameMovesTheClosingFolder) {
  EXPECT_TRUE(RenameClosing("Bokslut 2013").IsEmpty());
  EXPECT_TRUE(tree.Exists("Data/556677-8899/Bokslut 2013/BIN/BlkData.bin"));
  EXPECT_FALSE(tree.Exists("Data/556677-8899/Bokslut 2012"));
  EXPECT_EQ(DataFolder(), "C:\\Data\\556677-8899\\Bokslut 2013\\");
  EXPECT_EQ(std::string(savedName.GetString().c_str()), "Bokslut 2013");
  EXPECT_TRUE(LockHeldIn("Data/556677-8899/Bokslut 2013"));
}

TEST_F(CompanyRenameTest, ClosingNameOnlyInAnotherCaseRenamesNothing) {
  EXPECT_TRUE(RenameClosing("BOKSLUT 2012").IsEmpty());
  EXPECT_EQ(DataFolder(), "C:\\Data\\556677-8899\\Bokslut 2012\\");
  EXPECT_EQ(std::string(savedName.GetString().c_str()), kClosing);
}

TEST_F(CompanyRenameTest, RefusedAndFailedClosingNamesPutTheOldNameBack) {
  tree.MakeFolder("Data/556677-8899/Bokslut 2011");
  const std::string tooLong(300, 'x');  // no folder name can be that long: the move fails
  struct Case {
    std::string name;
    const char* warning;
  } const cases[] = {
      {"Bokslut 2012.1", kNameForbidden}, {"Bokslut: 2012", kNameForbidden}, {"Bokslut 2011", kNameTaken},
      {tooLong, kNameMoveFailed},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(RenameClosing(c.name.c_str()).c_str()), c.warning) << c.name;
    EXPECT_EQ(std::string(closing.closingName.GetString().c_str()), kClosing) << c.name;
    EXPECT_TRUE(tree.Exists("Data/556677-8899/Bokslut 2012/BIN/BlkData.bin")) << c.name;
    EXPECT_TRUE(LockHeldIn("Data/556677-8899/Bokslut 2012")) << c.name;
  }
}

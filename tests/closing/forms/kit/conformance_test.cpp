// Every form of the catalog whose class derives from the appendix base passes the bench's conformance checks; a
// form room's class joins this test as soon as it registers for its type.

#include "closing/forms/kit/blkegenbilaga.h"
#include "tests/closing/forms/kit/formbench.h"
#include "tests/closing/forms/kit/testforms.h"

namespace {

class ConformanceTest : public FormBench {};

TEST_F(ConformanceTest, EveryAppendixClassOfTheCatalog) {
  const CRuntimeClass* previous = SetFormClass(kListFormType, RUNTIME_CLASS(CListForm));
  int checked = 0;
  for (int type = 1; type <= kMaxFormType; ++type) {
    const BlkFormInfo* info = GetFormInfo(type);
    if (!info || !info->runtimeClass || !info->runtimeClass->IsDerivedFrom(RUNTIME_CLASS(CBlkData2))) continue;
    ExpectFormConformance(type);
    ++checked;
  }
  SetFormClass(kListFormType, previous);
  EXPECT_GE(checked, 2) << "the free appendix and the 35-row list form at least";
}

TEST_F(ConformanceTest, TheFreeAppendixIsTheHeaderAlone) {
  CBlkData& appendix = Create(kEgenBilagaType);
  EXPECT_EQ(appendix.GetFields().size(), 13u);
  const std::vector<int> pages(GetFormInfo(kEgenBilagaType)->pageList, GetFormInfo(kEgenBilagaType)->pageList + 2);
  EXPECT_EQ(pages, (std::vector<int>{158, -1}));
}

}  // namespace

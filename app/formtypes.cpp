#include "app/formtypes.h"

#include "closing/forms/engine/formcatalog.h"
#include "framework/services/debuglog.h"
#include "platform/base/cstring.h"

namespace {

constexpr FormTypeEntry kFormTypes[] = {
    {1, "CBlk000"}, {2, "CBlk001"}, {3, "CBlk002"}, {4, "CBlk003"}, {5, "CBlk004"}, {6, "CBlk005"}, {7, "CBlk006"},
    {8, "CBlk007"}, {9, "CBlk008"}, {10, "CBlk009"}, {11, "CBlk010"}, {12, "CBlk011"}, {13, "CBlk012"},
    {14, "CBlk013"}, {15, "CBlk013410"}, {16, "CBlk013413"}, {17, "CBlk013416"}, {18, "CBlk042"}, {19, "CBlk013422"},
    {20, "CBlk013440"}, {21, "CBlk013443e"}, {22, "CBlk014"}, {23, "CBlk014415"}, {24, "CBlk014425a"},
    {25, "CBlk014425d"}, {26, "CBlk014445b"}, {27, "CBlk014445c"}, {28, "CBlk015"}, {29, "CBlk016"}, {30, "CBlk017"},
    {31, "CBlk018"}, {32, "CBlk019"}, {33, "CBlk020"}, {34, "CBlk021"}, {35, "CBlk022"}, {36, "CBlk023"},
    {37, "CBlk024"}, {38, "CBlk029"}, {39, "CBlk030"}, {40, "CBlk031"}, {41, "CBlk032"}, {42, "CBlk033"},
    {43, "CBlk034"}, {44, "CBlk035"}, {45, "C036"}, {46, "CBlk037"}, {47, "CBlk038"}, {48, "CBlk039"},
    {49, "CBlkTest101"}, {50, "CBlk102"}, {51, "CBlkTest103"}, {52, "CBlkTest201"}, {53, "CBlkTest202"},
    {54, "CBlkTest901"}, {55, "CBlkTest902"}, {56, "CBlkTest903"}, {57, "CBlkTestL006"}, {58, "CBlk040"},
    {59, "CBlkEgenBilaga"}, {62, "CBlk022Plan"}, {63, "CBlk002B"}, {64, "CBlk050"}, {65, "CBlk051"}, {66, "CBlk052"},
    {67, "CBlk053"}, {68, "CBlk035B"}, {69, "CBlk022A"}, {70, "CBlkOleBilaga"}, {71, "CBlk060"}, {72, "CBlk061"},
    {73, "CBlk062"}, {74, "CBlk063"}, {75, "CBlk064"}, {76, "CBlk065"}, {77, "CBlk066"}, {78, "CBlk067"},
    {79, "CBlk068"}, {80, "CBlk069"}, {81, "CBlk070"}, {82, "CBlk012Gml"}, {83, "CBlk013Gml"}, {84, "CBlk015Gml"},
    {85, "CBlk008Gml"}, {86, "CBlk021Gml"}, {87, "CBlk023Gml"}, {88, "CBlk024Gml"}, {89, "CBlk071"},
    {90, "CBlk022DPlan"}, {91, "CBlk072"}, {92, "CBlk073"}, {93, "CBlk074"}, {94, "CBlk021NH"}, {95, "CBlk021NB"},
    {96, "CBlk075"}, {97, "CBlk070Gml"}, {98, "CBlk076"}, {99, "CBlk070Ny"}, {100, "CBlkUpplupnaSocAvg"},
    {101, "CBlkSchablonPFond"}, {102, "CBlk111"}, {103, "CBlk070_2007"}, {104, "CBlk112"}, {105, "CBlk070_2008"},
    {106, "CBlk113"}, {107, "CBlk021NH_2008"}, {108, "CBlk021NB_2008"}, {109, "CBlk070_2009"}, {110, "CBlk064HB"},
    {111, "CBlkUpplupnaSocAvg_2"}, {112, "CBlk021NH_2009"}, {113, "CBlk021NB_2009"}, {114, "CBlk021NB_2009_2"},
    {115, "CBlk070_2009_1"}, {116, "CBlkUpplupnaSocAvg_2010"}, {117, "CBlk021NH_2010"},
    {118, "CBlkUpplupnaSocAvg_2010b"}, {119, "CBlk021NB_2010"}, {120, "CBlk111_2"}, {121, "CBlk121"},
    {122, "CBlk021NH_2011"}, {123, "CBlk021NB_2011"}, {124, "CBlkUpplupnaSocAvg_2011"},
    {125, "CBlkUpplupnaSocAvg_2011b"}, {126, "CBlkFastighetSamling"}, {127, "CBlkFastighetUB"},
    {128, "CBlkMomsArsvis"}, {129, "CBlkFastighetUB"}, {130, "CBlkFastighetUB"}, {131, "CBlkMomsRettelse"},
    {132, "CBlkMomsSpec"},
};

}  // namespace

std::span<const FormTypeEntry> GetFormTypeTable() { return kFormTypes; }

int RegisterFormTypes() {
  int agreeing = 0;
  for (const FormTypeEntry& entry : kFormTypes) {
    const BlkFormInfo* info = GetFormInfo(entry.id);
    if (info && CString(info->className) == entry.className) {
      ++agreeing;
      continue;
    }
    CString line;
    line.Format("CFjolmarApp::RegisterFormTypes: type %d is not %s in the form catalog", entry.id, entry.className);
    WriteDebugLog(line);
  }
  return agreeing;
}

// Info texts: sections of the program's info-text resource filled into reserved statics of a dialog, with their
// variables, hide markers and end markers, and the controls below moved when a text grows its control.

#include "framework/dialogs/infotext.h"

#include <gtest/gtest.h>

#include "framework/dialogs/pdialog2.h"
#include "framework/markup/dialogmarkup.h"
#include "framework/markup/markupstatic.h"
#include "platform/base/resourcedata.h"
#include "platform/ui/rect.h"
#include "platform/ui/window.h"
#include "tests/framework/controls/appsupport_testkit.h"
#include "tests/framework/dialogs/pdialog_kit.h"

namespace {

constexpr int kInfoDialog = 7701;  // apart from the layout tests' 76xx templates
constexpr int kFirstInfo = 2852, kSecondInfo = 9576, kThirdInfo = 9577, kFourthInfo = 9578;
constexpr int kField = 1001, kBelowField = 1002, kGroup = 1003, kLastField = 1004;
constexpr UINT kIds[] = {2852, 9576, 9577, 9578, 9579, 9580, 9581, UINT(-1)};

constexpr char kSource[] =
    "; Informationstexter, prov\r\n"
    "[SGuide0]\r\n"
    "F\xF6rsta stycket om bokslutet f\xF6r #Bolag#, som \xE4r l\xE5ngt nog att beh\xF6va flera rader i rutan.\r\n"
    "\r\n"
    "Andra stycket med #ett namn# och #Ok\xE4nd#.\r\n\r\n"
    "[Dold]\r\n<hide+adjheight>\r\n"
    "[DoldTyst]\r\n<hide>\r\n"
    "[Fast]\r\nEn text som inte f\xE5r v\xE4xa fast den \xE4r l\xE5ng, mycket l\xE5ng, l\xE4ngre \xE4n rutan.\r\n<noresize>\r\n"
    "[BaraInfo]\r\nEn text som flyttar bara informationstexterna under sig n\xE4r den v\xE4xer, inget annat.\r\n"
    "<adjinf>\r\n"
    "[Ram]\r\nEn text i en ram som v\xE4xer med texten n\xE4r den blir h\xF6gre \xE4n den var fr\xE5n b\xF6rjan.\r\n"
    "<adjarea>\r\n"
    "##END OF FILE##";
const CustomResource kResources[] = {{"#1000", "#257", kSource}};

class CInfoAppSupport : public CTestAppSupport {
 public:
  const UINT* GetIdTable() override { return kIds; }
  int GetExtraResourceId() override { return 9582; }
  void GetLayoutResource(int& name, int& type) override {
    name = 1000;
    type = 257;
  }
};

class CInfoDialog : public CPDialog2 {
 public:
  CInfoDialog() : CPDialog2(kInfoDialog) {}
  void GetGridText(CString& text, const char* name) override {
    text = CString(name) == "Bolag" ? "Exempel AB" : name;
  }
  CInfoTextSupport info;
};

struct Caption {
  int id;
  const char* text;
};

class InfoTextTest : public pdialogtest::DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    AddCustomResources(GetProgramModule(), kResources);
  }

  // A dialog with four reserved statics (captions as given, "" leaves a static out), fields between and below
  // them and a group box around the fourth.
  void Open(std::initializer_list<Caption> captions, int32_t option = 1) {
    items_.clear();
    int y = 5;
    for (const Caption& caption : captions) {
      items_.push_back({WC_STATIC, caption.text, caption.id, 10, y, 150, 10, WS_VISIBLE});
      y += 30;
    }
    items_.push_back({WC_BUTTON, "Ram", kGroup, 5, 88, 170, 24, WS_VISIBLE | BS_GROUPBOX});
    items_.push_back({WC_EDIT, "", kField, 10, 20, 100, 12, WS_VISIBLE | WS_TABSTOP});
    items_.push_back({WC_EDIT, "", kBelowField, 10, 50, 100, 12, WS_VISIBLE | WS_TABSTOP});
    items_.push_back({WC_EDIT, "", kLastField, 10, 130, 100, 12, WS_VISIBLE | WS_TABSTOP});
    dialogTemplate_ = DialogTemplate{kInfoDialog, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 10, 10, 200, 150, "Info",
                                     "MS Sans Serif", 8, items_};
    registration_.reset();
    registration_ = std::make_unique<CDialogTemplateRegistration>("Fjolmar2012", dialogTemplate_);
    dialog_ = std::make_unique<CInfoDialog>();
    ASSERT_TRUE(dialog_->Create(kInfoDialog));
    for (const Caption& caption : captions) before_[caption.id] = Rect(caption.id);
    for (int id : {kField, kBelowField, kGroup, kLastField}) before_[id] = Rect(id);
    ::GetWindowRect(dialog_->m_hWnd, &frameBefore_);
    dialog_->info.Attach(dialog_.get(), option);
  }
  RECT Rect(int id) {
    RECT rect{};
    dialog_->GetControlRect(id, &rect);
    return rect;
  }
  int Moved(int id) { return Rect(id).top - before_[id].top; }
  int Height(int id) { return Rect(id).bottom - Rect(id).top; }
  int Grown(int id) { return Height(id) - (before_[id].bottom - before_[id].top); }
  int DialogGrown() {
    RECT frame{};
    ::GetWindowRect(dialog_->m_hWnd, &frame);
    return (frame.bottom - frame.top) - (frameBefore_.bottom - frameBefore_.top);
  }
  CString Text(int id) {
    CString text;
    CPDialogMarkup::GetItemText(*dialog_, id, text);
    return text;
  }

  CInfoAppSupport support_;
  std::unique_ptr<CInfoDialog> dialog_;
  std::vector<DialogItemTemplate> items_;
  DialogTemplate dialogTemplate_;
  std::unique_ptr<CDialogTemplateRegistration> registration_;
  std::map<int, RECT> before_;
  RECT frameBefore_{};
};

TEST_F(InfoTextTest, AKeyIsFilledWithItsSectionAndItsVariablesAndTheControlGrowsMovingWhatLiesBelow) {
  Open({{kFirstInfo, "#INFO[sguide0]"}});
  const CString text = Text(kFirstInfo);
  EXPECT_EQ(text.Left(6), "F\xF6rsta");
  EXPECT_NE(text.Find("f\xF6r Exempel AB,"), -1);
  EXPECT_NE(text.Find("med #ett namn# och #Ok\xE4nd#."), -1) << "a blank or an unknown name stays";
  EXPECT_EQ(text.Right(1), ".") << "the line breaks at the end are removed";
  EXPECT_NE(text.Find("\r\n\r\nAndra"), -1) << "two paragraphs";
  const auto* box = dynamic_cast<CPText*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog_->m_hWnd, kFirstInfo)));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsFramedInfo()) << "the prefix keeps the info box";
  const int grown = Grown(kFirstInfo);
  EXPECT_GT(grown, 10);
  EXPECT_GT(Moved(kField), 0);
  EXPECT_EQ(Moved(kField), Moved(kLastField));
  EXPECT_EQ(DialogGrown(), Moved(kField));
}

TEST_F(InfoTextTest, WithoutTheOptionTheFirstTextGrowsAloneAndAMissingKeyStays) {
  Open({{kFirstInfo, "[SGuide0]"}, {kSecondInfo, "[Saknas]"}}, 0);
  EXPECT_GT(Grown(kFirstInfo), 10);
  EXPECT_EQ(Moved(kField), 0);
  EXPECT_EQ(Text(kSecondInfo), "[Saknas]");
}

TEST_F(InfoTextTest, HideMarkersHideTheControlAndPullUpWhatFollows) {
  struct Case {
    const char* caption;
    int32_t option;
    bool pullsUp;
  };
  const Case cases[] = {
      {"[Dold]", 0, true},      // "<hide+adjheight>" always pulls up
      {"[DoldTyst]", 0, false}, // "<hide>" alone leaves the gap
      {"[DoldTyst]", 1, true},  // unless the first text adjusts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    Open({{kFirstInfo, c.caption}}, c.option);
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog_->m_hWnd, kFirstInfo)));
    const int pull = c.pullsUp ? before_[kFirstInfo].top - before_[kField].top : 0;
    EXPECT_EQ(Moved(kField), pull);
    EXPECT_EQ(Moved(kLastField), pull);
    EXPECT_EQ(DialogGrown(), pull);
  }
}

TEST_F(InfoTextTest, EndMarkersDecideWhatGrowsAndMoves) {
  Open({{kFirstInfo, "[Fast]"}, {kSecondInfo, "[BaraInfo]"}, {kThirdInfo, "Fast text"}, {kFourthInfo, "[Ram]"}},
       0);
  EXPECT_EQ(Grown(kFirstInfo), 0) << "noresize";
  EXPECT_EQ(Text(kFirstInfo).Find("<noresize>"), -1);
  // adjinf: the info texts below move, the fields do not (the fourth also moved by its own frame rule).
  EXPECT_GT(Grown(kSecondInfo), 0);
  EXPECT_EQ(Moved(kThirdInfo), Grown(kSecondInfo) - GetDisplayFontHeight() / 2);
  EXPECT_EQ(Moved(kBelowField), 0) << "no field moves for an info text";
  EXPECT_EQ(Text(kThirdInfo), "Fast text");
  // adjarea: the group box around the fourth grows and the field below it moves.
  EXPECT_GT(Grown(kFourthInfo), 0);
  EXPECT_GT(Grown(kGroup), 0);
  EXPECT_GT(Moved(kLastField), 0);
  EXPECT_EQ(Moved(kField), 0);
}

TEST_F(InfoTextTest, CollectingLeavesOutHiddenTextsUnlessAllAreAsked) {
  Open({{kFirstInfo, "[SGuide0]"}, {kThirdInfo, "<hide>"}}, 0);
  std::vector<int> ids;
  EXPECT_TRUE(CollectInfoControls(*dialog_, ids, false));
  EXPECT_EQ(ids, (std::vector<int>{kFirstInfo, -1}));
  EXPECT_TRUE(CollectInfoControls(*dialog_, ids, true));
  EXPECT_EQ(ids, (std::vector<int>{kFirstInfo, kThirdInfo, -1}));
  EXPECT_TRUE(IsInfoControlId(9581));
  EXPECT_FALSE(IsInfoControlId(kField));
  EXPECT_EQ(FindNextTop(dialog_->m_hWnd, Rect(kField).top + 1), Rect(kThirdInfo).top);
  EXPECT_EQ(FindNextTop(dialog_->m_hWnd, 10000), 0x7FFF);
}

TEST_F(InfoTextTest, VariablesAreReplacedOnlyWhereTheDialogAnswersAnotherText) {
  Open({});
  const std::pair<const char*, const char*> cases[] = {
      {"#Bolag#", "Exempel AB"},
      {"a #Bolag# b #Bolag#", "a Exempel AB b Exempel AB"},
      {"#Annat# och #Bolag#", "#Annat# och Exempel AB"},
      {"#ett namn# #Bolag#", "#ett namn# Exempel AB"},
      {"## #", "## #"},
      {"#Bolag", "#Bolag"},
  };
  for (auto [text, expected] : cases) EXPECT_EQ(ReplaceInfoVariables(*dialog_, text), expected) << text;
}

}  // namespace

// The annual-report editor page driven through its messages: it opens in review mode on the first heading, lays out
// two panes for three texts, marks a chosen alternative changed at the first keystroke and brings an earlier changed
// one back, keeps electronic K2 and K2LOCKED documents as they are, selects the document under a click in the
// preview, propagates done marks, appends a field to a wholly selected text, lists the alternatives of a regime the
// user switched off, jumps to a document by its first letter, places its signing page beside its tree, and shows
// itself in pictures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "closing/report/model/arfieldman.h"
#include "closing/report/model/replangdb.h"
#include "closing/report/model/reportalt.h"
#include "closing/report/model/reportrub.h"
#include "closing/report/model/reporttable.h"
#include "closing/settings/styrelsekontakt.h"
#include "framework/controls/ctrlmessages.h"
#include "framework/controls/rbuttonmenu.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/units.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/screen.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "platform/ui/windowimpl.h"
#include "tests/closing/report/editordata/editorbench.h"
#include "tests/framework/print/printjob.h"
#include "tests/support/boxscript.h"
#include "tests/support/standinicons.h"
#include "tests/support/windowpicture.h"
#include "windows/report/editor/altgrid.h"
#include "windows/report/editor/arfielddlg.h"
#include "windows/report/editor/signingtabs.h"
#include "windows/report/window/ardlg.h"
#include "windows/report/window/areditortree.h"
#include "windows/report/window/arnewdokumentdlg.h"
#include "windows/report/window/arwindowwiring.h"

namespace {

constexpr UINT kArHostTemplate = 29371;
const DialogTemplate kArHost{int(kArHostTemplate), WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 0, 490, 270, "Sida",
                             "MS Sans Serif", 8, {}};
const CDialogTemplateRegistration kArHostRegistration("Fjolmar2012", kArHost);

// The page's window: the page's menu items come here and, as the annual-report view forwards them, go on to the
// page.
class CArHost : public CBaseDialog2 {
 public:
  CArHost() : CBaseDialog2(kArHostTemplate, nullptr) {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (!page || LOWORD(wParam) != ID_ARW_FETCH_FIELDS) return CBaseDialog2::OnCommand(wParam, lParam);
    page->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
  }
  CWnd* page = nullptr;
};

std::unique_ptr<CReportAlt> ArAltWithTexts(const char* name, std::vector<const char*> texts) {
  auto alt = std::make_unique<CReportAlt>(name);
  for (const char* body : texts) {
    auto text = std::make_unique<CRepText>();
    text->text = body;
    alt->AddText(std::move(text));
  }
  return alt;
}

// A closing without built-in fields, company fields or board.
class CArNoFieldSource : public IArFieldSource {
 public:
  CArNoFieldSource() : previous_(SetArFieldSource(this)) {}
  ~CArNoFieldSource() override { SetArFieldSource(previous_); }
  int GetPlaceholderText(int, CString&, CString&) override { return 0; }
  bool GetCompanyField(int, CString&, CString&) override { return false; }
  bool FindCompanyField(const CString&, CString&) override { return false; }
  bool SetFieldByName(const CString&, const CString&) override { return false; }
  const CStyrelseKontaktArray* GetBoard() override { return &board_; }

 private:
  CStyrelseKontaktArray board_;
  IArFieldSource* previous_;
};

class ArDlgTest : public printtest::JobFixture {
 protected:
  void SetUp() override {
    SetScreenSize(1024, 768);
    previousParts = GetArWindowParts();
    InstallArWindowParts();
    previousIcons = SetArTreeIconLoader(ArEditorSharedIcon);
    // "Försättsblad", "Förvaltningsberättelse" with two alternatives and a sub-heading, "Noter" with three texts
    // and a sub-heading with a table between two texts.
    bench.AddTop("Försättsblad", "S0010");
    CReportRub& management = bench.AddTop("Förvaltningsberättelse", "S0260");
    management.AddAlt(MakeBenchAlt("Kort", false, false, "Styrelsen avger årsredovisning."));
    bench.AddSub(management, "Väsentliga händelser");
    CReportRub& notes = bench.AddTop("Noter", "S1000");
    notes.alts.clear();
    notes.AddAlt(ArAltWithTexts("Standard", {"@fFöre@n tabellen", "Mellan", "Efter"}));
    // "Redovisningsprinciper": a text, a table of two columns and two rows, a text.
    CReportRub& principles = bench.AddSub(notes, "Redovisningsprinciper");
    principles.alts.clear();
    auto alt = ArAltWithTexts("Standard", {"@fAvskrivningar@n enligt plan:"});
    auto table = std::make_unique<CRepTabell>();
    table->AddKol(std::make_unique<CRepTabellKol>(63040, "Tillgång", 60, ""));
    table->AddKol(std::make_unique<CRepTabellKol>(63040, "Procent", 40, "Aktuellt"));
    for (const auto& [asset, rate] : {std::pair{"Inventarier", "20 %"}, std::pair{"Datorer", "33 %"}}) {
      auto row = std::make_unique<CRepTabellRad>(2);
      row->SetCellText(0, asset);
      row->SetCellText(1, rate);
      table->AddRad(std::move(row));
    }
    alt->AddTabell(std::move(table));
    auto after = std::make_unique<CRepText>();
    after->text = "Inga ändringar mot föregående år.";
    alt->AddText(std::move(after));
    principles.AddAlt(std::move(alt));
    ASSERT_TRUE(host.CreateModeless());
  }
  void TearDown() override {
    EXPECT_FALSE(boxes.AnswersLeft()) << "a question was not asked";
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
    SetArTreeIconLoader(previousIcons);
    SetArWindowParts(previousParts);
  }

  CArDlg& Open() {
    page = std::make_unique<CArDlg>(&bench.report);
    host.page = page.get();
    EXPECT_TRUE(page->CreateModeless(&host));
    page->MoveWindow(0, 0, 720, 400);
    return *page;
  }
  void Command(UINT id) { page->SendMessage(WM_COMMAND, id, 0); }
  // An electronic K2 report with the disposition's proposal, as the template gives it a table alone: the retained
  // earnings and the dividend.
  void AddElectronicDisposition() {
    bench.bench.SetRegime(true, true);
    CReportRub& disposition = bench.AddTop("Resultatdisposition", "S0540");
    disposition.alts.clear();
    auto alt = std::make_unique<CReportAlt>("Förslag");
    alt->k2Alt = alt->xbrlAlt = true;
    auto table = std::make_unique<CRepTabell>();
    table->AddKol(std::make_unique<CRepTabellKol>(kRepKindText, "", 70, ""));
    table->AddKol(std::make_unique<CRepTabellKol>(kRepKindBelopp, "", 30, ""));
    for (const auto& [element, label] : {std::pair{"se-gen-base:BalanseratResultat", "Balanserat resultat"},
                                         {"se-gen-base:ForslagDispositionUtdelning", "till aktieägarna utdelas"}}) {
      auto row = std::make_unique<CRepTabellRad>(2);
      row->xbrlTax = element;
      row->SetCellText(0, label);
      table->AddRad(std::move(row));
    }
    alt->AddTabell(std::move(table));
    disposition.AddAlt(std::move(alt));
  }
  // Leaves review mode and selects the heading.
  void Edit(const char* heading) {
    if (page->IsReviewMode()) Command(ID_ARW_REVIEW);
    page->GetTree().ExpandAll();
    ASSERT_TRUE(page->SelectHeading(Rub(heading)));
  }
  CReportRub* Rub(const char* name) {
    CArTreeItem* row = nullptr;
    for (int i = 0; i < page->GetTree().GetItems().GetCount(); ++i)
      if (page->GetTree().GetItems().GetItem(i)->heading &&
          page->GetTree().GetItems().GetItem(i)->heading->name == name)
        row = page->GetTree().GetItems().GetItem(i);
    return row ? row->heading : nullptr;
  }
  // The top-level headings of the document, in order.
  std::string TopNames() {
    std::string names;
    for (const auto& rub : bench.Doc().rubs) names += rub->name.str() + " ";
    return names;
  }
  std::string PaneText(bool after) {
    CString text;
    page->GetPane(after).GetWindowText(text);
    return text.str();
  }
  std::string ComboText() {
    CString text;
    page->GetAlternatives().GetWindowText(text);
    return text.str();
  }
  void TypeInto(bool after, const char* text) {
    CPRichEditCtrl& pane = page->GetPane(after);
    pane.SetFocus();
    driver.TypeText(text);
  }

  ArTreeIconLoader previousIcons = nullptr;
  // The shared icons of the headings the tests look at (the main window loads the real ones): done documents.
  const CStandInIcons icons{{318, RGB(40, 90, 200), RGB(0, 150, 40)}, {324, RGB(120, 120, 120), RGB(0, 150, 40)}};
  CArWindowParts previousParts;
  CArNoFieldSource fields;
  CEditorBench bench;
  CArHost host;
  std::unique_ptr<CArDlg> page;
  CBoxScript boxes;
  CUiDriver driver;
};

TEST_F(ArDlgTest, OpensInReviewModeOnTheFirstHeading) {
  CArDlg& dlg = Open();
  EXPECT_TRUE(dlg.IsReviewMode());
  ASSERT_NE(dlg.GetController().GetCurrentHeading(), nullptr) << "the root row was selected";
  EXPECT_EQ(dlg.GetController().GetCurrentHeading()->name, "Försättsblad");
  EXPECT_EQ(dlg.GetTree().GetCurSel(), 1);
  EXPECT_EQ(dlg.GetModeButtonText(), "R&edigera\nRedigera");
  EXPECT_TRUE(::IsWindowVisible(dlg.GetPreview().m_hWnd)) << "review mode shows the preview";
  EXPECT_FALSE(dlg.IsPaneShown(false));
  Command(ID_ARW_REVIEW);
  EXPECT_FALSE(dlg.IsReviewMode());
  EXPECT_EQ(dlg.GetModeButtonText(), "&Granska\nGranska");
  EXPECT_FALSE(::IsWindowVisible(dlg.GetPreview().m_hWnd));
  EXPECT_TRUE(dlg.IsPaneShown(false)) << "the heading's one text";
}

TEST_F(ArDlgTest, ThreeTextItemsGiveTwoPanes) {
  CArDlg& dlg = Open();
  Edit("Noter");
  EXPECT_EQ(dlg.GetLaidOutCount(), 3);
  EXPECT_TRUE(dlg.IsPaneShown(false));
  EXPECT_TRUE(dlg.IsPaneShown(true));
  EXPECT_EQ(PaneText(false), "Före tabellen");
  EXPECT_EQ(PaneText(true), "Mellan") << "the third text is not laid out";
  // Each of the three items takes a third of the area; the third's share stays empty.
  CRect before, after;
  dlg.GetPane(false).GetWindowRect(&before);
  dlg.GetPane(true).GetWindowRect(&after);
  EXPECT_EQ(before.Height(), after.Height());
  EXPECT_EQ(after.top, before.top + before.Height());
}

TEST_F(ArDlgTest, TheFirstKeystrokeMarksTheAlternativeChangedAndThePreviousOneComesBack) {
  CArDlg& dlg = Open();
  Edit("Förvaltningsberättelse");
  CReportRub* rub = Rub("Förvaltningsberättelse");
  EXPECT_EQ(ComboText(), "Standard");
  EXPECT_FALSE(rub->IsChosenAltModified());
  TypeInto(false, "X");
  ASSERT_NE(rub->chosenAlt, nullptr) << "the shown alternative became the chosen one";
  EXPECT_TRUE(rub->IsChosenAltModified());
  EXPECT_EQ(ComboText(), rub->chosenAlt->GetName(true).str()) << "the change marker shows at once";
  EXPECT_NE(ComboText(), "Standard");
  EXPECT_NE(rub->chosenAlt->IsText(0)->text.Find("X"), -1) << "the keystroke is stored";

  // Choosing "Kort" sets the changed one aside; typing then asks, and "&Välj ändrat alt." brings it back.
  CPCombo& combo = dlg.GetAlternatives();
  combo.SetCurSel(combo.FindStringExact(-1, "Kort"));
  dlg.SendMessage(PWM_COMMITTED, MakeCtrlWParam(0, IDC_AR_ALTERNATIVES), LPARAM(combo.m_hWnd));
  ASSERT_TRUE(rub->HasPreviousAlt());
  EXPECT_EQ(rub->chosenAlt->name, "Kort");
  boxes.Answer(2);
  TypeInto(false, "Y");
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_NE(boxes.Asked()[0].find("Det finns redan ett ändrat alternativ."), std::string::npos);
  EXPECT_EQ(rub->chosenAlt->name, "Standard") << "the changed alternative is chosen again";
  EXPECT_FALSE(rub->HasPreviousAlt());
  EXPECT_EQ(PaneText(false).find('Y'), std::string::npos) << "the keystroke is lost";
  EXPECT_NE(PaneText(false).find('X'), std::string::npos);
}

// Escape while a text or the heading is typed in ends the typing: the text keeps what was typed, a typed-over
// heading gets its text back, the focus goes back to the tree, and the editor stays open.
TEST_F(ArDlgTest, EscapeInATextGoesBackToTheTreeAndKeepsTheEditorOpen) {
  CArDlg& dlg = Open();
  Edit("Förvaltningsberättelse");
  TypeInto(false, "X");
  dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);  // Escape, as the dialog manager gives it to the page
  PumpWaitingMessages();
  ASSERT_TRUE(IsWindow(dlg.m_hWnd));
  EXPECT_TRUE(dlg.IsWindowVisible()) << "Escape closed the editor";
  EXPECT_EQ(GetFocus(), dlg.GetTree().m_hWnd);
  EXPECT_NE(PaneText(false).find('X'), std::string::npos) << "the typed text is lost";
  // In the heading, Escape gives a typed-over heading its text back, and the editor stays too.
  CPEdit& heading = dlg.GetHeadingField();
  const CString before = heading.GetText();
  heading.SetFocus();
  driver.TypeText("Y");
  dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
  PumpWaitingMessages();
  EXPECT_TRUE(dlg.IsWindowVisible()) << "Escape in the heading closed the editor";
  EXPECT_EQ(GetFocus(), dlg.GetTree().m_hWnd);
  EXPECT_EQ(std::string(heading.GetText()), std::string(before));
}

TEST_F(ArDlgTest, ElectronicK2AndK2LockedDocumentsStayAsTheyAre) {
  struct Case {
    bool k2, electronic;
    bool exportedAlt;  // the shown alternative is XBRL without XBRLNOEXPORT
    bool locked;       // the heading is K2LOCKED
    bool typed, moved, noticeShown, headingReadOnly;
    bool toldWhy;  // the refused keystroke says why
  };
  const Case kCases[] = {
      {true, true, true, false, false, false, false, true, true},
      {true, true, false, false, true, false, false, false, false},
      {true, false, false, true, true, false, true, true, false},
      {true, false, false, false, true, true, false, false, false},
      {false, false, false, false, true, true, false, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.k2) + std::to_string(c.electronic) + std::to_string(c.locked));
    bench.bench.SetRegime(c.k2, c.electronic);
    CReportRub& rub = *bench.Doc().GetRub(1);
    for (auto& alt : rub.alts) {
      alt->xbrlAlt = c.exportedAlt || c.electronic;
      alt->xbrlNoExport = !c.exportedAlt && c.electronic;
      alt->k2Alt = true;
    }
    rub.k2Locked = c.locked ? 1 : 0;
    rub.docId = "S1990";  // K2-movable
    rub.chosenAlt.reset();
    for (auto& each : bench.Doc().rubs) each->status.Clear();
    CArDlg& dlg = Open();
    Edit("Förvaltningsberättelse");
    const size_t askedBefore = boxes.Asked().size();
    if (c.toldWhy) boxes.Answer(1);
    TypeInto(false, "Z");
    EXPECT_EQ(rub.IsChosenAltModified(), c.typed);
    EXPECT_EQ(boxes.Asked().size() - askedBefore, c.toldWhy ? 1u : 0u);
    if (c.toldWhy && boxes.Asked().size() > askedBefore) {
      EXPECT_NE(boxes.Asked().back().find("lämnas in elektroniskt"), std::string::npos) << boxes.Asked().back();
    }
    const std::string before = TopNames();
    Command(IDC_AR_UP);
    EXPECT_EQ(TopNames() != before, c.moved) << TopNames();
    EXPECT_EQ(::IsWindowVisible(::GetDlgItem(dlg.m_hWnd, IDC_AR_K2_NOTICE)) != 0, c.noticeShown);
    EXPECT_EQ(dlg.GetHeadingField().IsReadOnly(), c.headingReadOnly);
    page->DestroyWindow();
    page.reset();
    if (c.moved) {
      // Back in place for the next case.
      auto moved = std::move(bench.Doc().rubs[0]);
      bench.Doc().rubs[0] = std::move(bench.Doc().rubs[1]);
      bench.Doc().rubs[1] = std::move(moved);
    }
  }
}

TEST_F(ArDlgTest, DoneMarksReachTheSubtreeAndLeaveTheAncestors) {
  CArDlg& dlg = Open();
  Edit("Förvaltningsberättelse");
  CReportRub* top = Rub("Förvaltningsberättelse");
  CReportRub* sub = Rub("Väsentliga händelser");
  Command(ID_ARW_DONE);
  EXPECT_TRUE(top->status.IsFinished());
  EXPECT_TRUE(sub->status.IsFinished()) << "done reaches the sub-documents";
  {
    // The sub-document's sheet carries the green tick.
    const CWindowPicture picture(dlg.m_hWnd, "ardlg_done.png");
    ASSERT_TRUE(picture.Written());
    const int row = dlg.GetTree().RowOf(dlg.GetTree().GetItems().GetItem(3));
    CRect item;
    dlg.GetTree().SendMessage(LB_GETITEMRECT, WPARAM(row), LPARAM(reinterpret_cast<intptr_t>(&item)));
    const int textStart = dlg.GetTree().TextStart(row);
    bool green = false;
    for (int y = item.top; y < item.bottom; ++y)
      for (int x = textStart - CArTreeListBox::kIconStep; x < textStart; ++x) {
        const COLORREF pixel = picture.At(dlg.GetTree().m_hWnd, x, y);
        green = green || (GetGValue(pixel) > 120 && GetRValue(pixel) < 60 && GetBValue(pixel) < 90);
      }
    EXPECT_TRUE(green) << "no done mark before the sub-document";
  }
  ASSERT_TRUE(dlg.SelectHeading(sub));
  Command(ID_ARW_DONE);
  EXPECT_FALSE(sub->status.IsFinished());
  EXPECT_FALSE(top->status.IsFinished()) << "not done clears the done mark above";
  // A change of a done document asks first; "Avbryt" keeps it as it is.
  Command(ID_ARW_DONE);
  boxes.Answer(2);
  TypeInto(false, "Q");
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_NE(boxes.Asked()[0].find("Dokumentet är klarmarkerat."), std::string::npos);
  EXPECT_TRUE(sub->status.IsFinished());
  EXPECT_FALSE(sub->IsChosenAltModified());
}

TEST_F(ArDlgTest, MovingAmongTheK2MovableDocumentsSkipsTheOthers) {
  bench.bench.SetRegime(true, false);
  bench.Doc().GetRub(0)->docId = "S0010";
  bench.Doc().GetRub(1)->docId = "S0260";  // not movable
  bench.Doc().GetRub(2)->docId = "S1990";
  CArDlg& dlg = Open();
  Edit("Noter");
  Command(IDC_AR_UP);
  // Not beside its anchor, it lands next to it on the side it came from: past the document that may not move.
  EXPECT_EQ(TopNames(), "Försättsblad Noter Förvaltningsberättelse ");
  EXPECT_EQ(dlg.GetController().GetCurrentHeading()->name, "Noter");
  Edit("Förvaltningsberättelse");
  const std::string before = TopNames();
  Command(IDC_AR_DOWN);
  EXPECT_EQ(TopNames(), before) << "a document outside the list stays";
}

// The field list hands over its first name; a pane whose whole text is selected gets it appended, a caret at the
// start gets it there.
TEST_F(ArDlgTest, AFieldIsAppendedWhenTheWholeTextIsSelected) {
  CArDlg& dlg = Open();
  Edit("Förvaltningsberättelse");
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  const auto transfer = [&] {
    script.Then([&](HWND window) { driver.ClickListItem(GetDlgItem(window, IDC_ARF_LIST), 0); });
    script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_ARF_TRANSFER); });
  };
  CPRichEditCtrl& pane = dlg.GetPane(false);
  pane.SetFocus();
  pane.SetSel(0, -1);
  transfer();
  Command(ID_ARW_FETCH_FIELDS);
  const std::string appended = PaneText(false);
  ASSERT_GT(appended.size(), 6u);
  EXPECT_EQ(appended.substr(0, 5), "Text#") << appended << ": the text stays, the field follows it";
  EXPECT_EQ(appended.back(), '#');
  const std::string field = appended.substr(4);
  CReportRub* rub = Rub("Förvaltningsberättelse");
  ASSERT_NE(rub->chosenAlt, nullptr);
  EXPECT_TRUE(rub->IsChosenAltModified());
  EXPECT_EQ(rub->chosenAlt->IsText(0)->text.str(), appended) << "stored at once";
  pane.SetFocus();
  pane.SetSel(0, 0);
  transfer();
  Command(ID_ARW_FETCH_FIELDS);
  EXPECT_EQ(PaneText(false), field + appended);
  EXPECT_FALSE(script.StepsLeft());
}

// The right button in a text pane offers the pane's edit items and then the page's own: "Hämta grunduppgifter ..."
// opens the field list, also where the filing keeps the text as the template gives it.
TEST_F(ArDlgTest, TheRightButtonInATextOffersTheFieldList) {
  for (const bool electronicK2 : {false, true}) {
    SCOPED_TRACE(electronicK2 ? "electronic K2" : "ordinary");
    bench.bench.SetRegime(electronicK2, electronicK2);
    CArDlg& dlg = Open();
    Edit("Förvaltningsberättelse");
    CPRichEditCtrl& pane = dlg.GetPane(false);
    pane.SetFocus();
    std::vector<std::string> items;
    CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
    script.Then([&](HWND) {
      const HMENU menu = GetRightButtonMenu()->GetMenuHandle();
      for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[128] = {};
        GetMenuString(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
        if (*text) items.emplace_back(text);
      }
      EXPECT_TRUE(ChooseTrackedMenuItem(kRButtonMenuFirstId + 5));
    });
    script.Then([&](HWND window) {
      char caption[64] = {};
      ::GetWindowText(window, caption, sizeof caption);
      EXPECT_EQ(std::string(caption), "Hämta grunduppgifter");
      driver.ClickDialogItem(window, IDC_ARF_CLOSE);
    });
    POINT point{5, 5};
    pane.ClientToScreen(&point);
    QueueMouseInput(WM_RBUTTONDOWN, point);
    QueueMouseInput(WM_RBUTTONUP, point);
    PumpWaitingMessages();
    ASSERT_GE(items.size(), 6u);
    EXPECT_EQ(items[5], "Hämta grunduppgifter ...") << "after the five edit items";
    EXPECT_FALSE(script.StepsLeft()) << "the field list did not open";
    host.page = nullptr;
    page.reset();
  }
}

// "Ny" asks what to create; an electronic K2 report offers only the standard documents, since its own documents
// would carry no facts.
TEST_F(ArDlgTest, TheNewDocumentChoiceOffersOwnDocumentsOutsideElectronicK2) {
  for (const bool electronicK2 : {false, true}) {
    SCOPED_TRACE(electronicK2);
    bench.bench.SetRegime(electronicK2, electronicK2);
    Open();
    Edit("Noter");
    CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
    bool note = false, own = false, standard = false, pictured = false;
    script.Then([&](HWND window) {
      char caption[100] = {};
      GetWindowText(window, caption, sizeof caption);
      EXPECT_STREQ(caption, "Skapa nytt dokument");
      standard = SendMessage(GetDlgItem(window, IDC_ARNEW_STANDARD), BM_GETCHECK, 0, 0) == BST_CHECKED;
      note = IsWindowEnabled(GetDlgItem(window, IDC_ARNEW_NOTE)) != FALSE;
      own = IsWindowEnabled(GetDlgItem(window, IDC_ARNEW_OWN)) != FALSE;
      if (!electronicK2) {
        const CWindowPicture picture(window, "arnewdokumentdlg.png");
        pictured = picture.Written() && picture.AnyDark(GetDlgItem(window, IDC_ARNEW_OWN));
      }
      driver.ClickDialogItem(window, IDCANCEL);
    });
    Command(ID_ARW_NEW_BUTTON);
    EXPECT_FALSE(script.StepsLeft());
    EXPECT_TRUE(standard) << "more standard documents is the preselected choice";
    EXPECT_EQ(note, !electronicK2);
    EXPECT_EQ(own, !electronicK2);
    EXPECT_TRUE(pictured || electronicK2) << "the dialog's texts are drawn";
    page->DestroyWindow();
    page.reset();
  }
}

// First, previous, next and last move the tree's selection and make its document current; each is refused where
// it would not move.
TEST_F(ArDlgTest, NavigationMovesThroughTheRows) {
  CArDlg& dlg = Open();
  dlg.GetTree().ExpandAll();
  const int rows = dlg.GetTree().GetCount();
  ASSERT_EQ(rows, 6) << "the root row and five documents";
  const struct {
    UINT command;
    int from, to;
  } kSteps[] = {
      {ID_ARW_LAST, 1, 5}, {ID_ARW_NEXT, 5, 5}, {ID_ARW_PREVIOUS, 5, 4}, {ID_ARW_FIRST, 4, 0},
      {ID_ARW_PREVIOUS, 0, 0}, {ID_ARW_NEXT, 0, 1},
  };
  for (const auto& step : kSteps) {
    dlg.GetTree().SetCurSel(step.from);
    Command(step.command);
    EXPECT_EQ(dlg.GetTree().GetCurSel(), step.to) << step.command << " from " << step.from;
  }
  EXPECT_EQ(dlg.GetController().GetCurrentItem(), dlg.GetTree().GetItems().GetItem(1));
}

// Ctrl+F in the heading field flips the heading's own bold against its level's setting (level 1 is bold), and
// the field's font follows; an alternative exported as facts of an electronic K2 report takes no formatting.
TEST_F(ArDlgTest, BoldInTheHeadingFieldFlipsTheHeadingsOwnFlag) {
  CArDlg& dlg = Open();
  Edit("Förvaltningsberättelse");
  CReportRub* rub = Rub("Förvaltningsberättelse");
  EXPECT_EQ(rub->bold, -1);
  dlg.GetHeadingField().SetFocus();
  Command(ID_ARW_BOLD);
  EXPECT_EQ(rub->bold, 0) << "the level's bold turned off for this heading";
  LOGFONTA font{};
  ::GetObjectA(HGDIOBJ(dlg.GetHeadingField().SendMessage(WM_GETFONT)), sizeof font, &font);
  EXPECT_EQ(font.lfWeight, FW_NORMAL);
  Command(ID_ARW_BOLD);
  EXPECT_EQ(rub->bold, 1);
  page->DestroyWindow();
  bench.bench.SetRegime(true, true);
  for (auto& alt : rub->alts) alt->xbrlAlt = true;
  Open();
  Edit("Förvaltningsberättelse");
  page->GetHeadingField().SetFocus();
  Command(ID_ARW_BOLD);
  EXPECT_EQ(rub->bold, 1) << "locked down in an electronic K2 report";
}

TEST_F(ArDlgTest, TheHelpContextFollowsTheDocumentId) {
  EXPECT_EQ(ArHelpContextOf("S4300"), DWORD(4300) << 16);
  EXPECT_EQ(ArHelpContextOf("s0010"), DWORD(10) << 16);
  EXPECT_EQ(ArHelpContextOf("E12"), DWORD(IDD_AR_EDITOR));
  EXPECT_EQ(ArHelpContextOf(""), DWORD(IDD_AR_EDITOR));
  EXPECT_EQ(ArTextWithLineBreak("AB", 1, 1), "A\r\nB");
  EXPECT_EQ(ArTextWithLineBreak("Abcd", 1, 3), "A\r\nd") << "the selection is replaced";
  EXPECT_EQ(ArTextWithLineBreak("Ab", 5, 9), "Ab\r\n");
}

TEST_F(ArDlgTest, TheAreaUnderAClickIsTheLastHeadingStartedAboveIt) {
  CReportRub a("A"), b("B"), c("C");
  const std::vector<CArPreviewArea> areas = {{0, 100, &a}, {0, 500, &b}, {2, 300, &c}};
  struct Case {
    int page, y;
    const CReportRub* want;
  } kCases[] = {
      {0, 50, &a},   // above the first heading of the report: that heading
      {0, 100, &a},  {0, 499, &a}, {0, 800, &b},
      {1, 10, &b},   // a page without a heading continues the one before
      {2, 100, &b},  // above the page's first heading: the last of an earlier page
      {2, 400, &c},
  };
  for (const Case& k : kCases) {
    const CArPreviewArea* found = FindPreviewArea(areas, k.page, k.y);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->heading, k.want) << k.page << "/" << k.y;
  }
  EXPECT_EQ(FindPreviewArea({}, 0, 0), nullptr);
}

TEST_F(ArDlgTest, TheEditModePictureShowsTheTreeHeadingFormattedPanesAndTheTable) {
  CArDlg& dlg = Open();
  Edit("Redovisningsprinciper");
  EXPECT_EQ(dlg.GetLaidOutCount(), 3);
  ASSERT_TRUE(dlg.GridShowsTable());
  const HWND grid = ::GetDlgItem(dlg.m_hWnd, IDC_AR_GRID);
  const CWindowPicture picture(dlg.m_hWnd, "ardlg_edit.png");
  ASSERT_TRUE(picture.Written());
  EXPECT_TRUE(picture.AnyDark(dlg.GetTree().m_hWnd)) << "the tree's rows";
  EXPECT_TRUE(picture.AnyDark(dlg.GetHeadingField().m_hWnd)) << "the heading";
  EXPECT_TRUE(picture.AnyDark(dlg.GetPane(false).m_hWnd)) << "the text before the table";
  EXPECT_TRUE(picture.AnyDark(grid)) << "the table's cells";
  EXPECT_TRUE(picture.AnyDark(dlg.GetPane(true).m_hWnd)) << "the text after the table";
  // "Avskrivningar" is bold: its strokes are wider than those of " enligt plan:" beside it.
  const auto darkIn = [&](HWND window, int from, int to) {
    int dark = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = from; x < to; ++x) {
        const COLORREF pixel = picture.At(window, x, y);
        dark += GetRValue(pixel) < 100 && GetGValue(pixel) < 100 && GetBValue(pixel) < 100;
      }
    return dark;
  };
  EXPECT_GT(darkIn(dlg.GetPane(false).m_hWnd, 0, 60), darkIn(dlg.GetPane(false).m_hWnd, 80, 140))
      << "the bold word is not drawn bold";
}

// Review mode prints the current top-level document into the preview; a right click on the sub-document's print
// selects it and leaves review mode.
TEST_F(ArDlgTest, AClickInThePreviewSelectsTheDocumentUnderIt) {
  CArDlg& dlg = Open();
  dlg.GetTree().ExpandAll();
  ASSERT_TRUE(dlg.SelectHeading(Rub("Förvaltningsberättelse")));
  ASSERT_TRUE(dlg.IsReviewMode());
  CPreviewCtrlMetaClick& preview = dlg.GetPreview();
  ASSERT_GT(preview.GetPageCount(), 0) << "nothing printed";
  const std::vector<CArPreviewArea>& areas = dlg.GetPrintHandler().GetAreas();
  ASSERT_EQ(areas.size(), 2u) << "the document and its sub-document";
  EXPECT_EQ(areas[0].heading, Rub("Förvaltningsberättelse"));
  EXPECT_EQ(areas[1].heading, Rub("Väsentliga händelser"));
  EXPECT_LT(areas[0].y, areas[1].y);
  {
    const CWindowPicture picture(dlg.m_hWnd, "ardlg_review.png");
    ASSERT_TRUE(picture.Written());
    EXPECT_TRUE(picture.AnyDark(preview.m_hWnd)) << "the preview shows the printed document";
  }
  const CRect page = preview.PageRect(areas[1].page);
  const int zoom = preview.GetZoom();
  const POINT below{page.left + page.Width() / 2, page.top + MulDiv(areas[1].y, zoom, 100) + 4};
  preview.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(below.x, below.y));
  EXPECT_FALSE(dlg.IsReviewMode());
  EXPECT_EQ(dlg.GetController().GetCurrentHeading(), Rub("Väsentliga händelser"));
  EXPECT_EQ(dlg.GetModeButtonText(), "&Granska\nGranska");
}

// Ctrl+Enter in the table puts a line break into the current cell at its editor's selection.
TEST_F(ArDlgTest, CtrlEnterPutsALineBreakIntoTheCurrentCell) {
  CArDlg& dlg = Open();
  Edit("Redovisningsprinciper");
  IArTableGrid* grid = dlg.GetTableGrid();
  ASSERT_NE(grid, nullptr);
  CAltGrid* window = dynamic_cast<CAltGrid*>(CWnd::FromHandle(::GetDlgItem(dlg.m_hWnd, IDC_AR_GRID)));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->SetCurrentCellProgrammatic(1, 0));
  Command(ID_ARW_LINE_BREAK);
  CRepTabell* table = Rub("Redovisningsprinciper")->GetActiveAlt()->GetTabell(1);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rads[0]->cells[0]->text, "Inventarier\r\n") << "the break at the end of the cell's text";
}

// In an electronic K2 report the disposition's proposal is exported as the template gives it, and the amount of a
// proposed dividend is typed into its row all the same.
TEST_F(ArDlgTest, TheDividendIsWrittenWhereTheFilingKeepsTheDisposition) {
  AddElectronicDisposition();
  CArDlg& dlg = Open();
  Edit("Resultatdisposition");
  CAltGrid* grid = dynamic_cast<CAltGrid*>(CWnd::FromHandle(::GetDlgItem(dlg.m_hWnd, IDC_AR_GRID)));
  ASSERT_NE(grid, nullptr);
  const auto typeInto = [&](int row, const char* text) {
    grid->SetFocus();
    EXPECT_TRUE(grid->SetCurrentCellProgrammatic(row, 1));
    driver.TypeText(text);
    driver.PressKey(VK_RETURN);
  };
  typeInto(2, "50000");
  const CRepTabell* shown = Rub("Resultatdisposition")->GetActiveAlt()->FirstTabell();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetCellText(1, 1).str(), "50000");
}

// The table grid is a window of the page as the user meets it: Tab from the alternatives gives it the keyboard, and
// the window under the mouse at the dividend's amount cell is the grid, which takes the click.
TEST_F(ArDlgTest, TheTableTakesTabFromTheAlternativesAndTheMouseOverItsCells) {
  AddElectronicDisposition();
  CArDlg& dlg = Open();
  Edit("Resultatdisposition");
  CAltGrid* grid = dynamic_cast<CAltGrid*>(CWnd::FromHandle(::GetDlgItem(dlg.m_hWnd, IDC_AR_GRID)));
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(::IsWindowVisible(grid->m_hWnd));
  dlg.GetAlternatives().SetFocus();
  driver.PressKey(VK_TAB);
  const HWND focus = ::GetFocus();
  EXPECT_TRUE(focus == grid->m_hWnd || ::IsChild(grid->m_hWnd, focus)) << "Tab from the alternatives went elsewhere";
  const CRect cell = grid->GetCellRect(2, 1);
  ASSERT_FALSE(cell.IsRectEmpty());
  POINT middle = cell.CenterPoint();
  grid->ClientToScreen(&middle);
  const HWND under = ::WindowFromPoint(middle);
  EXPECT_TRUE(under == grid->m_hWnd || ::IsChild(grid->m_hWnd, under)) << "the mouse over the cell meets another window";
}

// The board's signing page of an electronic K2 report stands in the editor's sub-tab area beside the tree, though
// the editor was laid out after the page was made: a click on its choice of the audit report's form reaches the
// choice, and the document shown stays.
TEST_F(ArDlgTest, TheSigningPageStandsBesideTheTreeAndTakesAClickOnItsChoice) {
  bench.bench.SetRegime(true, true);
  CReportRub& signatures = bench.AddTop("Underskrifter", "S4308");
  signatures.alts.clear();
  auto alt = std::make_unique<CReportAlt>("Elektronisk K2");
  alt->xbrlAlt = true;
  auto table = std::make_unique<CRepTabell>();
  for (int c = 0; c < 2; ++c) table->AddKol(std::make_unique<CRepTabellKol>(kRepKindText, "", 50, ""));
  for (const char* element : {kSignPlaceElement, kSignDateElement, kSignStandardElement, kSignDeviatingElement}) {
    auto row = std::make_unique<CRepTabellRad>(2);
    row->SetCellText(0, element);
    table->AddRad(std::move(row));
  }
  alt->AddTabell(std::move(table));
  signatures.AddAlt(std::move(alt));
  CArDlg& dlg = Open();
  Edit("Underskrifter");
  HWND signing = nullptr;
  for (HWND child = ::GetWindow(dlg.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if (::IsWindowVisible(child) && ::GetDlgItem(child, IDC_SIGN_STANDARD)) signing = child;
  ASSERT_NE(signing, nullptr) << "no signing page shows";
  CRect page, tree, area;
  ::GetWindowRect(signing, &page);
  ::GetWindowRect(dlg.GetTree().m_hWnd, &tree);
  ::GetWindowRect(::GetDlgItem(dlg.m_hWnd, IDC_AR_TAB_AREA), &area);
  EXPECT_GE(page.left, tree.right) << "the page lies over the tree";
  EXPECT_EQ(page.TopLeft(), area.TopLeft());
  const HWND standard = ::GetDlgItem(signing, IDC_SIGN_STANDARD);
  CRect radio;
  ::GetWindowRect(standard, &radio);
  driver.ClickAt(radio.CenterPoint());
  EXPECT_NE(::SendMessage(standard, BM_GETCHECK, 0, 0), 0) << "the click did not reach the choice";
  EXPECT_EQ(dlg.GetController().GetCurrentHeading(), Rub("Underskrifter"));
}

// A closing whose electronic filing or K2 the user switched off keeps listing that regime's alternatives, as the
// report was chosen from them.
TEST_F(ArDlgTest, TheAlternativesOfASwitchedOffRegimeStayListed) {
  CReportRub& rub = *bench.Doc().GetRub(1);
  rub.alts.clear();
  rub.AddAlt(MakeBenchAlt("Xbrl", false, true));
  rub.AddAlt(MakeBenchAlt("K2", true, false));
  rub.AddAlt(MakeBenchAlt("Vanlig"));
  rub.chosenAlt.reset();
  const struct {
    const char* what;
    bool filingOff, k2Off;
    std::vector<std::string> listed;
  } cases[] = {{"ordinary", false, false, {"K2", "Vanlig"}},
               {"electronic filing switched off", true, false, {"Xbrl"}},
               {"K2 switched off", false, true, {"K2"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bench.bench.SetRegime(false, false);
    bench.bench.regime.electronicFilingForced = c.filingOff;
    bench.bench.regime.k2Forced = c.k2Off;
    CArDlg& dlg = Open();
    Edit("Förvaltningsberättelse");
    std::vector<std::string> listed;
    const HWND combo = dlg.GetAlternatives().m_hWnd;
    for (int i = 0; i < int(SendMessage(combo, CB_GETCOUNT, 0, 0)); ++i) {
      char text[128] = {};
      SendMessage(combo, CB_GETLBTEXT, WPARAM(i), LPARAM(reinterpret_cast<intptr_t>(text)));
      listed.push_back(text);
    }
    EXPECT_EQ(listed, c.listed);
    page->DestroyWindow();
    page.reset();
  }
}

// A letter typed in the tree moves to the next shown document starting with it, round past the end, and the
// editor shows that document.
TEST_F(ArDlgTest, ALetterInTheTreeJumpsToTheNextDocumentStartingWithIt) {
  CArDlg& dlg = Open();
  Command(ID_ARW_REVIEW);
  dlg.GetTree().ExpandAll();
  dlg.GetTree().SetCurSel(1);
  dlg.GetTree().SetFocus();
  const struct {
    const char* letter;
    const char* shown;
  } steps[] = {{"n", "Noter"}, {"F", "Försättsblad"}, {"f", "Förvaltningsberättelse"},
               {"v", "Väsentliga händelser"}, {"x", "Väsentliga händelser"}};
  for (const auto& step : steps) {
    driver.TypeText(step.letter);
    const CReportRub* current = dlg.GetController().GetCurrentHeading();
    ASSERT_NE(current, nullptr) << step.letter;
    EXPECT_EQ(current->name, step.shown) << "after " << step.letter;
    EXPECT_EQ(dlg.GetTree().GetItems().GetItem(dlg.GetTree().GetCurSel()), dlg.GetController().GetCurrentItem());
  }
}

}  // namespace

namespace {

// Down in the document tree, in review mode, moves to each document in turn, and the preview beside the tree
// shows the chosen document's chapter alone, not the pages of the chapters chosen before it.
TEST_F(ArDlgTest, ThePreviewFollowsTheDocumentChosenWithTheKeys) {
  CArDlg& dlg = Open();
  dlg.GetTree().ExpandAll();
  ASSERT_TRUE(dlg.IsReviewMode());
  dlg.GetTree().SetFocus();
  std::vector<std::string> chosen, printedFirst;
  std::vector<int> pages;
  for (int row = 1; row < dlg.GetTree().GetCount() - 1; ++row) {
    driver.PressKey(VK_DOWN);
    const CReportRub* heading = dlg.GetController().GetCurrentHeading();
    chosen.push_back(heading ? heading->name.str() : "(none)");
    const std::vector<CArPreviewArea>& areas = dlg.GetPrintHandler().GetAreas();
    printedFirst.push_back(areas.empty() || !areas[0].heading ? "(none)" : areas[0].heading->name.str());
    pages.push_back(dlg.GetPreview().GetPageCount());
  }
  // Each chapter is one page: the pages of the chapter before are gone from the preview, which shows its pages
  // from the first.
  EXPECT_EQ(pages, (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(chosen, (std::vector<std::string>{"Förvaltningsberättelse", "Väsentliga händelser", "Noter",
                                              "Redovisningsprinciper"}));
  EXPECT_EQ(printedFirst, (std::vector<std::string>{"Förvaltningsberättelse", "Förvaltningsberättelse", "Noter",
                                                    "Noter"}));
}

}  // namespace

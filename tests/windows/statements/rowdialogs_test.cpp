// The template row dialogs: a new heading's placement and its text against every row's, letter case ignored; a
// changed heading moved under another; duplicate base accounts offered for removal; the choice of a row for an
// account; a base account placed under a heading; the abbreviated income statement's settings and their K2 form.

#include "windows/statements/brrrskaparad.h"

#include "closing/forms/engine/blkdata.h"
#include "closing/forms/tree/bilagetree.h"
#include "closing/forms/tree/blk000.h"
#include "closing/statements/statementintervals.h"
#include "closing/statements/templateedits.h"
#include "platform/ui/controls.h"
#include "tests/support/windowpicture.h"
#include "tests/windows/statements/editortestkit.h"
#include "windows/statements/brrrtreelist.h"
#include "windows/statements/forkortadrrdlg.h"
#include "windows/statements/templateeditorhooks.h"
#include "windows/statements/templaterowdialogs.h"

namespace {

using namespace editortest;

std::vector<std::string> RowDialogListItems(HWND list) {
  std::vector<std::string> items;
  for (int i = 0; i < int(SendMessage(list, LB_GETCOUNT, 0, 0)); ++i) {
    char text[256] = {};
    SendMessage(list, LB_GETTEXT, WPARAM(i), LPARAM(reinterpret_cast<intptr_t>(text)));
    items.push_back(text);
  }
  return items;
}

class RowDialogsTest : public EditorTest {
 protected:
  CBrRrTreeList tree{true};  // without a window: nothing is selected
};

TEST_F(RowDialogsTest, ANewHeadingNeedsAPlacementAndATextNoRowHas) {
  bool okForAccount = true;
  bool dark = false;
  std::string caption;
  script.Then([&](HWND dialog) {
    caption = EditorItemText(dialog, 0);
    driver.ClickDialogItem(dialog, IDC_SKAPARAD_ACCOUNT);
  });
  script.Then([&](HWND dialog) {
    okForAccount = IsWindowEnabled(GetDlgItem(dialog, IDC_SKAPARAD_OK));
    driver.ClickDialogItem(dialog, IDC_SKAPARAD_HEADING);
  });
  script.Then([&](HWND dialog) {
    SetDlgItemText(dialog, IDC_SKAPARAD_TEXT, "s:a ANLÄGGNINGSTILLGÅNGAR");
    const CWindowPicture picture(dialog, "brrrskaparad.png");
    EXPECT_TRUE(picture.Written());
    dark = picture.AnyDark(GetDlgItem(dialog, IDC_SKAPARAD_INTERVALS_LABEL));
    driver.ClickDialogItem(dialog, IDC_SKAPARAD_OK);  // no placement chosen
  });
  Answer(1);
  script.Then([&](HWND dialog) {
    SendDlgItemMessage(dialog, IDC_SKAPARAD_PLACE, CB_SETCURSEL, 3, 0);  // "Kassa och bank"
    driver.ClickDialogItem(dialog, IDC_SKAPARAD_OK);
  });
  Answer(1);
  script.Then([&](HWND dialog) {
    SetDlgItemText(dialog, IDC_SKAPARAD_TEXT, "Kortfristiga placeringar");
    SetDlgItemText(dialog, IDC_SKAPARAD_INTERVALS, "1810-1819");
    driver.ClickDialogItem(dialog, IDC_SKAPARAD_OK);
  });
  CBrRrMallNodeInfo working;
  CBrRrSkapaRad dialog(&tree, &working, true, true, &host);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(caption, "Välj vad som ska infogas i balansräkningen");
  EXPECT_FALSE(okForAccount) << "an account row is made from the chart, never here";
  EXPECT_TRUE(dark) << "\"Baskonto:\" shows for a heading";
  EXPECT_EQ(asked, (std::vector<std::string>{
                       "Du måste ange var posten ska placeras",
                       "Rubriken 's:a ANLÄGGNINGSTILLGÅNGAR' finns redan.\nVälj Urval - Alla i Balansräkningsmallen för "
                       "att se vilka rubriker som finns."}))
      << "a sum row's text counts too, in any letter case";
  const CBrRrMallNodeInfo* made = dialog.GetCreatedRow();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(std::string(made->text), "Kortfristiga placeringar");
  EXPECT_EQ(std::string(made->intervals), "1810..1819");
  EXPECT_EQ(made->level, 2);
  EXPECT_EQ(GetParentRow(closing.brTree, made), Br("Kassa och bank"));
  EXPECT_GE(int(made->id), 16) << "a new id over both lists";
}

TEST_F(RowDialogsTest, DuplicateBaseAccountsAreRemovedFromTheOtherRowOnJa) {
  script.Then([&](HWND dialog) {
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_SKAPARAD_HEADING))) << "the kind stays in change mode";
    SetDlgItemText(dialog, IDC_SKAPARAD_INTERVALS, "1220..1229, 1910-1919");
    driver.ClickDialogItem(dialog, IDC_SKAPARAD_OK);
  });
  Answer(1);
  CBrRrSkapaRad dialog(&tree, Br("Skulder"), false, true, &host);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("Ett konto i baskontointervallet finns redan på en annan rad."), std::string::npos);
  EXPECT_NE(asked[0].find("1220..1229 Inventarier"), std::string::npos) << asked[0];
  EXPECT_NE(asked[0].find("rader?"), std::string::npos) << "two rows named";
  EXPECT_EQ(std::string(Br("Inventarier")->intervals), "") << "1220..1229 went";
  EXPECT_TRUE(IntervalContains(Br("Kassa och bank")->intervals, 1910)) << "a range typed with '-' ends the removal";
}

TEST_F(RowDialogsTest, AChangedRowMovedUnderAnotherHeadingOpensItsBlockAndABlankRowClosesIt) {
  const std::vector<std::string> opening = Outline(closing.brTree);
  CBrRrTreeNodePtrList saved;
  saved.Assign(closing.brTree);
  const struct {
    const char* what;
    int rowId;
    int kind;     // the row's kind for the case; -1 keeps it
    int heading;  // the entry of "Placera inom:"
    std::vector<std::string> outline;  // empty: refused, nothing moved
  } cases[] = {
      {"a heading with its accounts", 3, -1, 3,
       {"0:1", "1:2", "2:7", "1:8[1910..1919]", "2:3[1220..1229]", "3:1220", "2:1910", "2:10", "0:11", "1:15[2440]",
        "2:2440"}},
      {"a line", 10, -1, 1,
       {"0:1", "1:2", "2:10", "2:3[1220..1229]", "3:1220", "2:7", "1:8[1910..1919]", "2:1910", "0:11", "1:15[2440]",
        "2:2440"}},
      {"a blank row", 10, kTemplateRowBlank, 1,
       {"0:1", "1:2", "2:3[1220..1229]", "3:1220", "2:7", "2:10", "1:8[1910..1919]", "2:1910", "0:11", "1:15[2440]",
        "2:2440"}},
      {"a heading under its own child", 2, -1, 2, {}},
  };
  for (const auto& c : cases) {
    closing.brTree.Assign(saved);
    asked.clear();
    CBrRrMallNodeInfo* row = closing.brTree.FindRowById(uint32_t(c.rowId));
    ASSERT_NE(row, nullptr);
    if (c.kind >= 0) row->kind = c.kind;
    script.Then([&](HWND dialog) {
      SendDlgItemMessage(dialog, IDC_SKAPARAD_PLACE, CB_SETCURSEL, WPARAM(c.heading), 0);
      driver.ClickDialogItem(dialog, IDC_SKAPARAD_OK);
    });
    if (c.outline.empty()) {
      Answer(1);
      script.Then([&](HWND dialog) { driver.ClickDialogItem(dialog, IDCANCEL); });
    }
    CBrRrSkapaRad dialog(&tree, row, false, true, &host);
    EXPECT_EQ(dialog.DoModal(), c.outline.empty() ? IDCANCEL : IDOK) << c.what;
    EXPECT_EQ(Outline(closing.brTree), c.outline.empty() ? opening : c.outline) << c.what;
    const std::vector<std::string> refusal{"Kan inte flytta rad så att den kopplas till sig själv."};
    EXPECT_EQ(asked, c.outline.empty() ? refusal : std::vector<std::string>{}) << c.what;
  }
}

TEST_F(RowDialogsTest, AChangedHeadingRenamesItsMainAppendixOnlyWithAndraAven) {
  RegisterClosingForms();
  const struct {
    bool tick;
    const char* appendixTitle;
  } cases[] = {{false, "Skulder"}, {true, "Kortfristiga skulder"}};
  for (const auto& c : cases) {
    GetBilageTreeList().DeleteAll();
    auto node = std::make_unique<CBilageNodeInfo>();
    node->level = 1;
    node->formType = kMainAppendixType;
    node->text = "Skulder";
    node->AddRowKey(15);  // the row "Skulder"
    auto* appendix = static_cast<CBilageNodeInfo*>(GetBilageTreeList().Append(std::move(node)));
    ASSERT_GE(CreateBilagaForNode(*appendix), 0);
    CBrRrMallNodeInfo* row = closing.brTree.FindRowById(15);
    row->text = "Skulder";
    bool boxShown = false;
    script.Then([&](HWND dialog) {
      boxShown = IsWindowVisible(GetDlgItem(dialog, IDC_SKAPARAD_RENAME));
      SetDlgItemText(dialog, IDC_SKAPARAD_TEXT, "Kortfristiga skulder");
      if (c.tick) driver.ClickDialogItem(dialog, IDC_SKAPARAD_RENAME);
    });
    script.Then([&](HWND dialog) {
      if (c.tick) {
        const CWindowPicture picture(dialog, "brrrskaparad_change.png");
        EXPECT_TRUE(picture.Written());
        for (int id : {IDC_SKAPARAD_RENAME, IDC_SKAPARAD_RENAME_LABEL1, IDC_SKAPARAD_RENAME_LABEL2})
          EXPECT_TRUE(picture.AnyDark(GetDlgItem(dialog, id))) << id;
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SKAPARAD_RENAME), BST_CHECKED) << "ticked by the click";
      }
      driver.ClickDialogItem(dialog, IDC_SKAPARAD_OK);
    });
    CBrRrSkapaRad dialog(&tree, row, false, true, &host);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(boxShown) << "a heading being changed offers the rename";
    EXPECT_EQ(std::string(closing.brTree.FindRowById(15)->text), "Kortfristiga skulder");
    EXPECT_EQ(std::string(appendix->text), c.appendixTitle) << c.tick;
    ASSERT_NE(appendix->GetForm(), nullptr);
    EXPECT_EQ(std::string(appendix->GetForm()->GetTitleText()), c.appendixTitle) << "the form's block title too";
  }
  GetBilageTreeList().DeleteAll();
}

// The tick box of a check-list row, where a click ticks it.
void KopplaClickBox(CUiDriver& driver, HWND list, int index) {
  RECT item{};
  SendMessage(list, LB_GETITEMRECT, WPARAM(index), LPARAM(reinterpret_cast<intptr_t>(&item)));
  driver.ClickClientPoint(list, 7, (item.top + item.bottom) / 2);
}

TEST_F(RowDialogsTest, TheAccountsRowIsTickedAmongHeadingsAndSumsAndOneTickUnticksTheOther) {
  std::vector<std::string> items;
  std::vector<bool> enabled, tickedAtStart, afterSecond, afterTopLevel;
  bool okAtStart = false, okWithout = true, tickDark = false;
  CKontoKopplaRadDlg dialog(&host);
  CAppendixCheckList& rows = dialog.GetRowList();
  const auto ticks = [&rows] {
    std::vector<bool> state;
    for (int i = 0; i < rows.GetItemCount(); ++i) state.push_back(rows.IsChecked(i));
    return state;
  };
  script.Then([&](HWND window) {
    for (int i = 0; i < rows.GetItemCount(); ++i) {
      items.push_back(std::string(rows.GetItemText(i)));
      enabled.push_back(rows.IsItemEnabled(i));
    }
    tickedAtStart = ticks();
    okAtStart = IsWindowEnabled(GetDlgItem(window, IDC_ROWDIALOG_OK));
    KopplaClickBox(driver, GetDlgItem(window, IDC_KOPPLARAD_LIST), 2);  // "Inventarier"
  });
  script.Then([&](HWND window) {
    afterSecond = ticks();
    KopplaClickBox(driver, GetDlgItem(window, IDC_KOPPLARAD_LIST), 0);  // a top-level heading stays as it is
  });
  script.Then([&](HWND window) {
    afterTopLevel = ticks();
    KopplaClickBox(driver, GetDlgItem(window, IDC_KOPPLARAD_LIST), 2);
  });
  script.Then([&](HWND window) {
    okWithout = IsWindowEnabled(GetDlgItem(window, IDC_ROWDIALOG_OK));
    KopplaClickBox(driver, GetDlgItem(window, IDC_KOPPLARAD_LIST), 3);  // "S:a anläggningstillgångar"
  });
  script.Then([&](HWND window) {
    const HWND list = GetDlgItem(window, IDC_KOPPLARAD_LIST);
    SendMessage(list, LB_SETCURSEL, WPARAM(-1), 0);
    const CWindowPicture picture(window, "kontokopplaraddlg.png");
    EXPECT_TRUE(picture.Written());
    // Inside the boxes (3..14 across): the ticked row's is marked, the unticked row's above it stays white.
    const auto boxDark = [&](int index) {
      RECT item{};
      SendMessage(list, LB_GETITEMRECT, WPARAM(index), LPARAM(reinterpret_cast<intptr_t>(&item)));
      const int middle = (item.top + item.bottom) / 2;
      for (int y = middle - 3; y <= middle + 3; ++y)
        for (int x = 5; x <= 11; ++x)
          if (GetRValue(picture.At(list, x, y)) < 80) return true;
      return false;
    };
    tickDark = boxDark(3) && !boxDark(2);
    driver.ClickDialogItem(window, IDC_ROWDIALOG_OK);
  });
  dialog.baseAccount = 1910;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(items, (std::vector<std::string>{"TILLGÅNGAR", "Anläggningstillgångar", "Inventarier",
                                             "S:a anläggningstillgångar", "Kassa och bank",
                                             "EGET KAPITAL OCH SKULDER", "Skulder"}));
  EXPECT_EQ(enabled, (std::vector<bool>{false, true, true, true, true, false, true}))
      << "top-level headings shown, not tickable";
  EXPECT_EQ(tickedAtStart, (std::vector<bool>{false, false, false, false, true, false, false}))
      << "the row holding 1910";
  EXPECT_TRUE(okAtStart);
  EXPECT_EQ(afterSecond, (std::vector<bool>{false, false, true, false, false, false, false})) << "one tick at a time";
  EXPECT_EQ(afterTopLevel, afterSecond);
  EXPECT_FALSE(okWithout) << "nothing ticked";
  EXPECT_TRUE(tickDark) << "the tick is drawn inside its box";
  EXPECT_EQ(dialog.chosenRowId, 7);
  CKontoKopplaRadDlg none(&host);
  EXPECT_EQ(none.DoModal(), IDCANCEL) << "without a base account it ends at once";
}

TEST_F(RowDialogsTest, ABaseAccountOfClassThreeIsPlacedInTheIncomeStatement) {
  std::string caption;
  script.Then([&](HWND dialog) {
    caption = EditorItemText(dialog, 0);
    driver.ClickDialogItem(dialog, IDC_ROWDIALOG_OK);
  });
  Answer(1);
  script.Then([&](HWND dialog) {
    SendDlgItemMessage(dialog, IDC_PLACERA_HEADING, CB_SETCURSEL, 2, 0);  // "Råvaror"
    driver.ClickDialogItem(dialog, IDC_ROWDIALOG_OK);
  });
  CPlaceraBasKontoDlg dialog("3990 Övriga intäkter", &host);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(caption, "Bestäm var baskontot ska ligga i Resultaträkningen");
  EXPECT_EQ(asked, (std::vector<std::string>{"Ange var baskonto '3990 Övriga intäkter' ska ligga i Resultaträkningen"}));
  EXPECT_EQ(std::string(closing.rrTree.FindRowById(34)->intervals), "4000..4999, 3990");
}

TEST_F(RowDialogsTest, TheAbbreviatedStatementListsItsRowsAndStoresATypedTabAsABlank) {
  closing.presetRowCaption = "Bruttovinst\tBruttoförlust";
  closing.presetRowIntervals = "3000-3799";
  std::vector<std::string> withAccounts, without, widened;
  script.Then([&](HWND dialog) {
    withAccounts = RowDialogListItems(GetDlgItem(dialog, IDC_FORKRR_ROWS));
    EXPECT_EQ(EditorItemText(dialog, IDC_FORKRR_PROFIT), "Bruttovinst");
    EXPECT_EQ(EditorItemText(dialog, IDC_FORKRR_LOSS), "Bruttoförlust");
    const CWindowPicture picture(dialog, "forkortadrrdlg.png");
    EXPECT_TRUE(picture.Written());
    driver.ClickDialogItem(dialog, IDC_FORKRR_SHOW_ACCOUNTS);
  });
  script.Then([&](HWND dialog) {
    without = RowDialogListItems(GetDlgItem(dialog, IDC_FORKRR_ROWS));
    SetDlgItemText(dialog, IDC_FORKRR_INTERVALS, "3000-4999");
    widened = RowDialogListItems(GetDlgItem(dialog, IDC_FORKRR_ROWS));
    SetDlgItemText(dialog, IDC_FORKRR_PROFIT, "Brutto\tvinst");
    driver.ClickDialogItem(dialog, IDC_FORKRR_OK);
  });
  CForkortadRRDlg dialog(&host);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(withAccounts, (std::vector<std::string>{"Nettoomsättning (3000..3799)", "  3010"}));
  EXPECT_EQ(without, (std::vector<std::string>{"Nettoomsättning (3000..3799)"}));
  EXPECT_EQ(widened, (std::vector<std::string>{"Nettoomsättning (3000..3799)", "Råvaror (4000..4999)"}));
  EXPECT_EQ(std::string(closing.presetRowCaption), "Brutto vinst\tBruttoförlust");
  EXPECT_EQ(std::string(closing.presetRowIntervals), "3000-4999");
}

TEST_F(RowDialogsTest, UnderK2TheFixedHeadingShowsReadOnlyAndTheStoredHeadingsStay) {
  closing.k2 = 1;
  closing.presetRowCaption = "Bruttovinst\tBruttoförlust";
  bool readOnly = false;
  script.Then([&](HWND dialog) {
    EXPECT_EQ(EditorItemText(dialog, IDC_FORKRR_PROFIT), "Bruttoresultat");
    EXPECT_EQ(EditorItemText(dialog, IDC_FORKRR_LOSS), "Bruttoresultat");
    readOnly = (GetWindowLong(GetDlgItem(dialog, IDC_FORKRR_PROFIT), GWL_STYLE) & ES_READONLY) != 0;
    driver.ClickDialogItem(dialog, IDC_FORKRR_OK);
  });
  CForkortadRRDlg dialog(&host);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(readOnly);
  EXPECT_EQ(std::string(closing.presetRowCaption), "Bruttovinst\tBruttoförlust");
}

// The print properties edit the closing's gross-result row as the dialog shows it; without the annual report's
// row dialog the button is disabled.
class CRecordingRowProperties : public ITemplateRowProperties {
 public:
  bool EditRowPrintProperties(CWnd*, CBrRrMallNodeInfo& row, bool balanceSheet) override {
    seenText = row.text.str();
    seenIntervals = row.intervals.str();
    seenBalanceSheet = balanceSheet;
    row.boldSum = 1;
    return true;
  }
  std::string seenText, seenIntervals;
  bool seenBalanceSheet = true;
};

TEST_F(RowDialogsTest, ThePrintPropertiesEditTheGrossResultRowAsShown) {
  closing.presetRowCaption = "Bruttovinst\tBruttoförlust";
  closing.presetRowIntervals = "3000-3799";
  bool enabledWithout = true;
  script.Then([&](HWND dialog) {
    enabledWithout = IsWindowEnabled(GetDlgItem(dialog, IDC_FORKRR_PRINT_PROPERTIES)) != FALSE;
    SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  {
    CForkortadRRDlg dialog(&host);
    dialog.DoModal();
  }
  EXPECT_FALSE(enabledWithout);

  CRecordingRowProperties properties;
  ITemplateRowProperties* previous = SetTemplateRowProperties(&properties);
  script.Then([&](HWND dialog) {
    SetDlgItemText(dialog, IDC_FORKRR_INTERVALS, "3000-4999");
    driver.ClickDialogItem(dialog, IDC_FORKRR_PRINT_PROPERTIES);
    driver.Pump();  // the click reaches the dialog through its queue
    SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  {
    CForkortadRRDlg dialog(&host);
    dialog.DoModal();
  }
  SetTemplateRowProperties(previous);
  EXPECT_EQ(properties.seenText, "Bruttovinst\tBruttoförlust");
  EXPECT_EQ(properties.seenIntervals, "3000-4999") << "the interval as typed";
  EXPECT_FALSE(properties.seenBalanceSheet);
  EXPECT_EQ(closing.grossProfitRow.boldSum, 1);
  EXPECT_EQ(std::string(closing.presetRowIntervals), "3000-3799") << "Cancel stores no interval";
}

}  // namespace

// The dialog template of the page "Grunduppgifter".

#include "app/company/foretagsuppg.h"
#include "framework/shell/basedialog2.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"

namespace {

constexpr DWORD kPageStyle = WS_CHILD | 0x40;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kEdit = kTab | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kMultiEdit = kTab | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
constexpr DWORD kGroup = WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD kCheck = kTab | BS_AUTOCHECKBOX;
constexpr DWORD kRadioFirst = kTab | WS_GROUP | BS_AUTORADIOBUTTON;
constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;

const DialogItemTemplate kItems[] = {
    {WC_STATIC, "Grunduppgifter", IDC_TITLETEXT, 0, 0, 10, 8, 0},
    // The company.
    {WC_BUTTON, "Företag", -1, 7, 4, 250, 118, kGroup},
    {WC_STATIC, "Kundnr:", -1, 14, 18, 60, 8, kLabel},
    {WC_EDIT, "", IDC_FU_CUSTOMER_NUMBER, 80, 16, 70, 12, kEdit},
    {WC_STATIC, "Or&gnr:", -1, 14, 33, 60, 8, kLabel},
    {WC_EDIT, "", IDC_FU_ORG_NUMBER, 80, 31, 70, 12, kEdit},
    {WC_STATIC, "&Företag:", -1, 14, 48, 60, 8, kLabel},
    {WC_EDIT, "", IDC_FU_COMPANY_NAME, 80, 46, 170, 12, kEdit},
    {WC_STATIC, "Företagsnamn för &rapporter:", -1, 14, 61, 62, 16, kLabel},
    {WC_EDIT, "", IDC_FU_REPORT_NAME, 80, 61, 170, 24, kMultiEdit},
    {WC_STATIC, "Företagsform:", -1, 14, 90, 60, 8, kLabel},
    {WC_STATIC, "%s", IDC_FU_COMPANY_FORM, 80, 90, 170, 8, kLabel},
    {WC_STATIC, "Fjolmarets \n&namn:", -1, 14, 102, 60, 16, kLabel},
    {WC_EDIT, "", IDC_FU_CLOSING_NAME, 80, 103, 170, 12, kEdit},
    // The period.
    {WC_BUTTON, "Period", -1, 7, 126, 250, 86, kGroup},
    {WC_STATIC, "R&äk. år:", -1, 14, 140, 60, 8, kLabel},
    {WC_EDIT, "", IDC_FU_YEAR_START, 80, 138, 60, 12, kEdit},
    {WC_STATIC, "-", -1, 144, 140, 6, 8, kLabel},
    {WC_EDIT, "", IDC_FU_YEAR_END, 152, 138, 60, 12, kEdit},
    {WC_STATIC, "Fg. &år:", -1, 14, 155, 60, 8, kLabel},
    {WC_EDIT, "", IDC_FU_PREV_START, 80, 153, 60, 12, kEdit},
    {WC_STATIC, "-", -1, 144, 155, 6, 8, kLabel},
    {WC_EDIT, "", IDC_FU_PREV_END, 152, 153, 60, 12, kEdit},
    {WC_STATIC, "Typ:", -1, 14, 170, 60, 8, kLabel},
    {WC_EDIT, "", IDC_FU_KIND, 80, 168, 80, 12, kEdit},
    {WC_STATIC, "Räk. år omfattar:", IDC_FU_MONTHS_LABEL, 14, 185, 64, 8, kLabel},
    {WC_EDIT, "", IDC_FU_MONTHS, 80, 183, 30, 12, kEdit},
    {WC_STATIC, "månader", IDC_FU_MONTHS_UNIT, 120, 185, 40, 8, kLabel},
    {WC_STATIC, "Fg. år omfattar:", IDC_FU_PREV_MONTHS_LABEL, 14, 199, 64, 8, kLabel},
    {WC_EDIT, "", IDC_FU_PREV_MONTHS, 80, 197, 30, 12, kEdit},
    {WC_STATIC, "månader", IDC_FU_PREV_MONTHS_UNIT, 120, 199, 40, 8, kLabel},
    // The statements.
    {WC_BUTTON, "Resultaträkning", -1, 265, 4, 200, 52, kGroup},
    {WC_BUTTON, "Kostnadsslagsindelad resultaträkning", IDC_FU_COST_BY_NATURE, 272, 16, 185, 10, kRadioFirst},
    {WC_BUTTON, "Funktionsindelad resultaträkning", IDC_FU_FUNCTION_DIVIDED, 272, 28, 185, 10, kRadio},
    {WC_BUTTON, "Förkortad resultaträkning", IDC_FU_ABBREVIATED, 272, 40, 185, 10, kRadio},
    {WC_STATIC, "Balansräkning:", IDC_FU_BALANCE_LABEL, 272, 60, 60, 8, kLabel},
    {WC_BUTTON, "Balansräkning K2", IDC_FU_BALANCE_K2, 332, 59, 125, 10, kRadioFirst},
    {WC_BUTTON, "Förkortad balansräkning", IDC_FU_BALANCE_ABBREVIATED, 332, 71, 125, 10, kRadio},
    {WC_STATIC, "Tillägg till kolumn- rubrik i RR:", -1, 265, 86, 70, 16, kLabel},
    {WC_STATIC, "Räk. år:", -1, 340, 86, 30, 8, kLabel},
    {WC_EDIT, "", IDC_FU_EXTRA_TEXT1, 372, 84, 50, 12, kEdit},
    {WC_STATIC, "Fg. år:", -1, 340, 100, 30, 8, kLabel},
    {WC_EDIT, "", IDC_FU_EXTRA_TEXT2, 372, 98, 50, 12, kEdit},
    // The chart of accounts and its source.
    {WC_STATIC, "Konto&plan baserad på:", -1, 265, 118, 80, 8, kLabel},
    {WC_EDIT, "", IDC_FU_CHART_BASIS, 348, 116, 80, 12, kEdit},
    {WC_STATIC, "Import från:", -1, 265, 133, 80, 8, kLabel},
    {WC_STATIC, "", IDC_FU_IMPORT_SOURCE, 348, 133, 117, 8, kLabel},
    {WC_BUTTON, "Ekonomiprogram", -1, 265, 146, 200, 66, kGroup},
    {WC_BUTTON, "Zelko Vendra", IDC_FU_PROGRAM_VENDRA, 272, 158, 185, 10, kRadioFirst},
    {WC_BUTTON, "Zelko Mivox", IDC_FU_PROGRAM_MIVOX, 272, 170, 185, 10, kRadio},
    {WC_BUTTON, "Zelko Pellor", IDC_FU_PROGRAM_PELLOR, 272, 182, 185, 10, kRadio},
    {WC_BUTTON, "Valfritt ekonomiprogram via SIE-fil", IDC_FU_PROGRAM_SIE, 272, 194, 185, 10, kRadio},
    // The numbering of closing transactions.
    {WC_BUTTON, "Fjolmarstransaktioner", -1, 7, 216, 458, 78, kGroup},
    {WC_STATIC, "Nu&mmerserie:", -1, 14, 230, 50, 8, kLabel},
    {WC_EDIT, "", IDC_FU_VOUCHER_PREFIX, 66, 228, 30, 12, kEdit},
    {WC_STATIC, "&Startnr:", -1, 104, 230, 30, 8, kLabel},
    {WC_EDIT, "", IDC_FU_FIRST_VOUCHER, 136, 228, 40, 12, kEdit},
    {WC_BUTTON, "Egen nummerserie för \"Bokföres ej\"", IDC_FU_SEPARATE_SERIES, 14, 246, 160, 10, kCheck},
    {WC_STATIC, "Nummerserie:", -1, 14, 262, 50, 8, kLabel},
    {WC_EDIT, "", IDC_FU_CLOSING_PREFIX, 66, 260, 30, 12, kEdit},
    {WC_STATIC, "Startnr:", -1, 104, 262, 30, 8, kLabel},
    {WC_EDIT, "", IDC_FU_FIRST_CLOSING_VOUCHER, 136, 260, 40, 12, kEdit},
    {WC_BUTTON, "Använder resultatenheter", IDC_FU_RESULT_UNITS, 200, 228, 130, 10, kCheck},
    {WC_BUTTON, "Använder pro&jektredovisning", IDC_FU_PROJECTS, 200, 240, 130, 10, kCheck},
    {WC_BUTTON, "Använder medarbetare", IDC_FU_EMPLOYEES, 200, 252, 130, 10, kCheck},
    {WC_BUTTON, "Använder s&ubkonton", IDC_FU_SUBACCOUNTS, 200, 264, 130, 10, kCheck},
    {WC_BUTTON, "Huvudbilagorna &ingår i bilagenumreringen", IDC_FU_APPENDIX_NUMBERING, 14, 278, 200, 10, kCheck},
};
const DialogTemplate kTemplate{int(IDD_FORETAGSUPPG), kPageStyle, 0, 0, 0, 472, 300, "", "MS Sans Serif", 8,
                               kItems, nullptr};
const CDialogTemplateRegistration kRegistration("Fjolmar2012", kTemplate);

}  // namespace

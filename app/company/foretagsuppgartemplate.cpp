// The dialog template of the page "Grunduppgifter årsredovisning".

#include "app/company/foretagsuppgar.h"
#include "framework/shell/basedialog2.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"

namespace {

constexpr DWORD kPageStyle = WS_CHILD | 0x40;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kEdit = kTab | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kGroup = WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD kCheck = kTab | BS_AUTOCHECKBOX;
constexpr DWORD kRadioFirst = kTab | WS_GROUP | BS_AUTORADIOBUTTON;
constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr DWORD kButton = kTab | BS_PUSHBUTTON;
constexpr DWORD kDropList = kTab | WS_GROUP | CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr DWORD kGrid = kTab | WS_BORDER;

const DialogItemTemplate kItems[] = {
    {WC_STATIC, "Grunduppgifter årsredovisning", IDC_TITLETEXT, 0, 0, 10, 8, 0},
    {WC_STATIC, "Adress:", -1, 7, 9, 58, 8, kLabel},
    {WC_EDIT, "", IDC_FA_ADDRESS, 66, 7, 150, 12, kEdit},
    {WC_STATIC, "Postnr:", -1, 7, 24, 58, 8, kLabel},
    {WC_EDIT, "", IDC_FA_POSTAL_CODE, 66, 22, 40, 12, kEdit},
    {WC_STATIC, "Ort:", -1, 112, 24, 16, 8, kLabel},
    {WC_EDIT, "", IDC_FA_CITY, 130, 22, 86, 12, kEdit},
    {WC_STATIC, "Besöksadress:", -1, 7, 39, 58, 8, kLabel},
    {WC_EDIT, "", IDC_FA_VISITING_ADDRESS, 66, 37, 150, 12, kEdit},
    {WC_STATIC, "Telefon:", -1, 7, 54, 58, 8, kLabel},
    {WC_EDIT, "", IDC_FA_PHONE, 66, 52, 62, 12, kEdit},
    {WC_STATIC, "Fax:", -1, 134, 54, 16, 8, kLabel},
    {WC_EDIT, "", IDC_FA_FAX, 154, 52, 62, 12, kEdit},
    {WC_STATIC, "E-post:", -1, 7, 69, 58, 8, kLabel},
    {WC_EDIT, "", IDC_FA_EMAIL, 66, 67, 150, 12, kEdit},
    {WC_STATIC, "Antal", -1, 66, 84, 40, 8, kLabel},
    {WC_STATIC, "Röster/aktie", -1, 130, 84, 50, 8, kLabel},
    {WC_STATIC, "A-aktier:", -1, 7, 96, 58, 8, kLabel},
    {WC_EDIT, "", IDC_FA_SHARES_A, 66, 94, 56, 12, kEdit},
    {WC_EDIT, "", IDC_FA_VOTES_A, 130, 94, 40, 12, kEdit},
    {WC_STATIC, "B-aktier:", -1, 7, 111, 58, 8, kLabel},
    {WC_EDIT, "", IDC_FA_SHARES_B, 66, 109, 56, 12, kEdit},
    {WC_EDIT, "", IDC_FA_VOTES_B, 130, 109, 40, 12, kEdit},
    {WC_STATIC, "Innev. år", -1, 66, 126, 40, 8, kLabel},
    {WC_STATIC, "Fg. år", -1, 130, 126, 40, 8, kLabel},
    {WC_STATIC, "Kvinnor:", -1, 7, 138, 58, 8, kLabel},
    {WC_EDIT, "", IDC_FA_WOMEN_NOW, 66, 136, 56, 12, kEdit},
    {WC_EDIT, "", IDC_FA_WOMEN_PREV, 130, 136, 56, 12, kEdit},
    {WC_STATIC, "Män.", -1, 7, 153, 58, 8, kLabel},
    {WC_EDIT, "", IDC_FA_MEN_NOW, 66, 151, 56, 12, kEdit},
    {WC_EDIT, "", IDC_FA_MEN_PREV, 130, 151, 56, 12, kEdit},
    {WC_STATIC, "Summa:", -1, 7, 168, 58, 8, kLabel},
    {WC_EDIT, "", IDC_FA_EMPLOYEES_SUM, 66, 166, 56, 12, kEdit},
    {WC_EDIT, "", IDC_FA_EMPLOYEES_SUM_PREV, 130, 166, 56, 12, kEdit},
    {WC_STATIC, "Styrelsens säte:", -1, 7, 185, 58, 8, kLabel},
    {WC_EDIT, "", IDC_FA_BOARD_SEAT, 66, 183, 150, 12, kEdit},
    {WC_STATIC, "Kontaktperson:", -1, 7, 200, 58, 8, kLabel},
    {WC_EDIT, "", IDC_FA_CONTACT, 66, 198, 150, 12, kEdit},
    {WC_STATIC, "Styrelse/Kontakter", -1, 7, 216, 100, 8, kLabel},
    {"GXWND", "FTGUPPGAR", IDC_FA_BOARD, 7, 226, 209, 60, kGrid},
    {WC_BUTTON, "&Ny", IDC_FA_BOARD_NEW, 7, 290, 50, 14, kButton},
    {WC_BUTTON, "&Ändra", IDC_FA_BOARD_CHANGE, 61, 290, 50, 14, kButton},
    {WC_BUTTON, "&Ta bort", IDC_FA_BOARD_DELETE, 115, 290, 50, 14, kButton},
    {WC_BUTTON, "Rapporttyp", -1, 228, 4, 236, 62, kGroup},
    {WC_BUTTON, "Årsr&edovisning", IDC_FA_ANNUAL_REPORT, 236, 16, 90, 10, kRadioFirst},
    {WC_BUTTON, "Årsfjolmar", IDC_FA_ANNUAL_ACCOUNTS, 236, 28, 90, 10, kRadio},
    {WC_BUTTON, "De&lårsrapport", IDC_FA_INTERIM_REPORT, 236, 40, 90, 10, kRadio},
    {WC_BUTTON, "St&örre företag", IDC_FA_LARGER, 340, 16, 100, 10, kRadioFirst},
    {WC_BUTTON, "&Mindre företag", IDC_FA_SMALLER, 340, 28, 100, 10, kRadio},
    {WC_BUTTON, "Moderföretag", IDC_FA_PARENT, 340, 40, 100, 10, BS_AUTOCHECKBOX | WS_DISABLED},
    {WC_BUTTON, "Do&tterföretag", IDC_FA_SUBSIDIARY, 340, 52, 100, 10, BS_AUTOCHECKBOX | WS_DISABLED},
    {WC_BUTTON, "Visa belopp", -1, 228, 70, 236, 46, kGroup},
    {WC_STATIC, "I årsredovisningen:", -1, 236, 84, 120, 8, kLabel},
    {WC_COMBOBOX, "", IDC_FA_REPORT_UNIT, 376, 82, 60, 60, kDropList},
    {WC_STATIC, "I dispositioner av årets resultat i:", -1, 236, 100, 136, 8, kLabel},
    {WC_COMBOBOX, "", IDC_FA_DISPOSITION_UNIT, 376, 98, 60, 60, kDropList},
    {WC_BUTTON, "Inställningar", -1, 228, 120, 236, 40, kGroup},
    {WC_BUTTON, "Mindre aktiebolag K2", IDC_FA_K2, 236, 132, 200, 10, kCheck},
    {WC_BUTTON, "Elektronisk årsredovisning K2", IDC_FA_ELECTRONIC_FILING, 236, 144, 200, 10, kCheck},
    {WC_STATIC, "Övriga fält:", -1, 228, 166, 100, 8, kLabel},
    {"GXWND", "FTGUPPGAR", IDC_FA_FREE_FIELDS, 228, 176, 236, 110, kGrid},
    {WC_BUTTON, "Överför uppgifter från Zelko Ombudsnav", IDC_FA_TRANSFER, 228, 290, 160, 14, kButton},
};
const DialogTemplate kTemplate{int(IDD_FORETAGSUPPGAR), kPageStyle, 0, 0, 0, 472, 310, "", "MS Sans Serif", 8,
                               kItems, nullptr};
const CDialogTemplateRegistration kRegistration("Fjolmar2012", kTemplate);

}  // namespace

#include "app/infotexts.h"

#include "platform/base/resourcedata.h"

const UINT kInfoTextControlIds[] = {2852, 9576, 9577, 9578, 9579, 9580, 9581, UINT(-1)};

namespace {

// Sections headed by their keys; the first line names the file.
constexpr char kInfoTexts[] =
    "; Fjolmar informationstexter 2012-11-01\r\n"
    "[SGuideBolag]\r\n"
    "Välj det företag som fjolmaret gäller, eller skapa ett nytt företag med organisationsnummer, namn och "
    "företagsform.\r\n"
    "[SGuide0]\r\n"
    "Skapa ett helt nytt fjolmar, eller basera det nya fjolmaret på ett tidigare fjolmar för företaget. Kontoplan, "
    "bilagor och årsredovisning följer då med till det nya räkenskapsåret.\r\n"
    "\r\n"
    "Välj Nästa för att gå vidare eller Avbryt för att avsluta utan att spara.\r\n"
    "[SGuide1]\r\n"
    "Ange fjolmarets namn, räkenskapsåret och föregående räkenskapsår, och om det är ett årsfjolmar eller en "
    "delårsrapport.\r\n"
    "<adjheight>\r\n"
    "[SGuide1_2]\r\n"
    "Med elektronisk årsredovisning skickas filen till Bolagsverket från programmet.\r\n"
    "[SGuide1_3]\r\n"
    "Mindre aktiebolag K2 och elektronisk årsredovisning kan inte väljas för det här fjolmaret.\r\n"
    "[SGuide1_4]\r\n"
    "Med elektronisk årsredovisning lämnas filen vidare till Zelko Ombudsnav för inlämning.\r\n"
    "[SGuide2]\r\n"
    "Välj varifrån kontoplanen och saldona hämtas: en SIE-fil, företagets ekonomiprogram eller manuell "
    "inmatning.\r\n"
    "<adjinf>\r\n"
    "[SGuideMan]\r\n"
    "Välj den baskontoplan som bokföringen följer. Med Föreslå konto läggs baskontoplanens konton in som "
    "förslag.\r\n"
    "[SGuideKonto]\r\n"
    "Kontrollera den inlästa kontoplanen och saldona. Kontoplan ... visar de konton som används.\r\n"
    "[SGuideKoppl]\r\n"
    "Konton som saknar koppling till programmets baskontoplan kopplas i Kopplingstabell ... Välj Slutför för att "
    "skapa fjolmaret.\r\n"
    "<adjarea>\r\n"
    "[SGuideBas]\r\n"
    "Kontoplanen kunde inte knytas till en baskontoplan. Välj den baskontoplan som bokföringen följer.\r\n"
    "[SelectCompanyType]\r\n"
    "Välj företagsform. Den avgör vilka blanketter och vilken årsredovisning som hör till bokslutet.\r\n"
    "[SRUTax2008]\r\n"
    "Skatteuppgifterna lämnas på blankett enligt de regler som gäller från taxeringsåret 2008.\r\n"
    "<noresize>\r\n"
    "##END OF FILE##";

const CustomResource kResources[] = {{"#1000", "#257", kInfoTexts}};

}  // namespace

void RegisterInfoTexts() { AddCustomResources(GetProgramModule(), kResources); }

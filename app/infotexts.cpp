#include "app/infotexts.h"

#include "platform/base/resourcedata.h"

const UINT kInfoTextControlIds[] = {2852, 9576, 9577, 9578, 9579, 9580, 9581, UINT(-1)};

namespace {

// Sections headed by their keys; the first line names the file.
constexpr char kInfoTexts[] =
    "; Fjolmar informationstexter 2012-11-01\r\n"
    "[SGuideBolag]\r\n"
    "Här anger du uppgifter om företaget. De används i alla blanketter och i årsredovisningen.\r\n"
    "[SGuide0]\r\n"
    "Guiden hjälper dig att skapa ett nytt bokslut för företaget.\r\n"
    "\r\n"
    "Välj Nästa för att gå vidare eller Avbryt för att avsluta utan att spara.\r\n"
    "[SGuide1]\r\n"
    "Ange var bokföringen finns. Saldona läses in från bokföringsprogrammet eller från en SIE-fil.\r\n"
    "<adjheight>\r\n"
    "[SGuide1_2]\r\n"
    "Välj den SIE-fil som innehåller räkenskapsårets saldon.\r\n"
    "[SGuide1_3]\r\n"
    "Välj det företag i bokföringsprogrammet som bokslutet gäller.\r\n"
    "[SGuide1_4]\r\n"
    "Kontrollera att rätt räkenskapsår är valt innan saldona läses in.\r\n"
    "[SGuide2]\r\n"
    "Saldona är inlästa. Kontrollera att summan av alla konton är noll innan du fortsätter.\r\n"
    "<adjinf>\r\n"
    "[SGuideMan]\r\n"
    "Du har valt att mata in saldona själv. Ange ingående och utgående balans för varje konto.\r\n"
    "[SGuideKonto]\r\n"
    "Kontoplanen styr hur kontona förs över till blanketterna. Välj den kontoplan som bokföringen använder.\r\n"
    "[SGuideKoppl]\r\n"
    "Konton som saknar koppling visas i listan. Koppla dem till rätt rad innan bokslutet skrivs ut.\r\n"
    "<adjarea>\r\n"
    "[SGuideBas]\r\n"
    "Bokföringen följer BAS-kontoplanen. Kopplingarna görs då automatiskt.\r\n"
    "[SelectCompanyType]\r\n"
    "Välj företagsform. Den avgör vilka blanketter och vilken årsredovisning som hör till bokslutet.\r\n"
    "[SRUTax2008]\r\n"
    "Skatteuppgifterna lämnas på blankett enligt de regler som gäller från taxeringsåret 2008.\r\n"
    "<noresize>\r\n"
    "##END OF FILE##";

const CustomResource kResources[] = {{"#1000", "#257", kInfoTexts}};

}  // namespace

void RegisterInfoTexts() { AddCustomResources(GetProgramModule(), kResources); }

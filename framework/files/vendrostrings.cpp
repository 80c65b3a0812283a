#include "framework/files/vendrostrings.h"

#include "platform/base/resources.h"

namespace {

constexpr StringResource kVendroStrings[] = {
    {IDS_VENDRO_CONNECT_FAILED, "Ett fel inträffade vid uppkoppling mot Zelko Vendra."},
    {IDS_VENDRO_COMPANY_PATH_WRONG,
     "Posten gick inte att spara i Zelko Vendra eftersom sökvägen till företaget är felaktigt angiven."},
    {IDS_VENDRO_TRANSFER_ERROR, "Fel uppstod vid överföring via Zelko Vendra.\nMeddelande: "},
    {IDS_VENDRO_ERROR_CODE, "\nFelkod: "},
    {IDS_VENDRO_NO_CONTACT,
     "Kontakt saknas med Zelko Vendra, priser och kostnader kan därför inte hämtas. Kontrollera "
     "företagsinställningar för integration och att datorn med Vendra är påslagen."},
    {IDS_VENDRO_MESSAGE, "Meddelande: "},
    {IDS_VENDRO_MISSING_CUSTOMERS,
     "Pris och kalkylkostnad kan inte hämtas för kunder som saknas i Zelko Vendra. \r\nFöljande kunder saknas i "
     "Zelko Vendra: \r\n%s"},
    {IDS_VENDRO_NO_PRICE_LIST,
     "Det finns kunder som inte är knutna till någon prislista i Zelko Vendra, pris och kalkylkostnad kan därför "
     "inte hämtas för dessa kunder. \r\nFöljande kunder saknar prislista: \r\n%s"},
    {IDS_VENDRO_MISSING_ARTICLES, "Följande artiklar finns inte upplagda i Zelko Vendra: \r\n%s"},
    {IDS_VENDRO_PRESS_F1, "Tryck F1 för ytterligare hjälp."},
    {IDS_VENDRO_NO_INVOICES_HINT, "Kund- eller leverantörsfakturor finns inte skapade i Zelko Vendra.\n\n"},
    {IDS_VENDRO_VERSION_HINT, "Du måste ha ver 4.4 eller senare av Zelko Vendra för att utföra importen.\n\n"},
    {IDS_VENDRO_OK_BUTTON, "OK"},
    {IDS_VENDRO_CUSTOMER_DIFFERS,
     "Kund nr %s\r\nKundens namn eller organisationsnummer är ett annat i Zelko Vendra, vill du ändå uppdatera "
     "kunden i Zelko Vendra?"},
    {IDS_VENDRO_RECORD_OPEN,
     "%s\r\nPosten går ej att spara eftersom posten är öppen i Zelko Vendra. Stäng posten i Zelko Vendra och välj "
     "Försök igen eller välj Avbryt för att enbart spara posten i %s."},
    {IDS_VENDRO_SIGNATURE_TOO_LONG,
     "En kundansvarig kan inte ha fler än 8 tecken i sin signatur om kunden ska gå att spara i Zelko Vendra. Kunden "
     "kommer enbart att sparas i %s."},
    {IDS_VENDRO_COUNTRY_NOT_LISTED,
     "Angivet land kan inte sparas i Zelko Vendra eftersom det inte finns upplagt i listan. Övriga uppgifter kommer "
     "dock att sparas."},
    {IDS_VENDRO_DELIVERY_COUNTRY_NOT_LISTED,
     "Angivet leveransland kan inte sparas i Zelko Vendra eftersom det inte finns upplagt i listan. Övriga "
     "uppgifter kommer dock att sparas."},
    {IDS_VENDRO_CATEGORY_NOT_LISTED,
     "Angiven kundkategori kan inte sparas i Zelko Vendra eftersom det inte finns upplagt i listan. Övriga "
     "uppgifter kommer dock att sparas."},
    {IDS_VENDRO_SALESPERSON_UNKNOWN,
     "Angiven kundansvarig kan inte sparas som säljare i Zelko Vendra eftersom den ej finns upplagd där. Övriga "
     "uppgifter kommer dock att sparas."},
    {IDS_VENDRO_ORGNO_INVALID,
     "Angivet organisationsnummer kan inte sparas i Zelko Vendra eftersom det är felaktigt. Övriga uppgifter kommer "
     "dock att sparas."},
    {IDS_VENDRO_BANKGIRO_INVALID,
     "Angivet bankgiro kan inte sparas i Zelko Vendra eftersom det är felaktigt. Övriga uppgifter kommer dock att "
     "sparas."},
    {IDS_VENDRO_PLUSGIRO_INVALID,
     "Angivet plusgiro kan inte sparas i Zelko Vendra eftersom det är felaktigt. Övriga uppgifter kommer dock att "
     "sparas."},
    {IDS_VENDRO_RETRY_BUTTONS, "&Försök igen;Avbryt"},
    {IDS_VENDRO_FIELDS_TOO_LONG,
     "Det finns fält i %s som innehåller fler tecken än vad som kan sparas i Zelko Vendra. Justera fälten och spara "
     "på nytt, eller ta bort markeringen i kryssrutan 'Uppdatera posten i Zelko Vendra', för att enbart spara "
     "kunden/projektet i %s.\r\n\r\nFälten nedan innehåller för många tecken, tillåtet antal tecken anges efter "
     "fältnamnet inom parentes.\r\n"},
    {IDS_VENDRO_PROJECT_DIFFERS,
     "Projekt nr: %s\r\nProjektets kund eller namn är ett annat i Zelko Vendra, vill du fortfarande uppdatera "
     "projektet i Zelko Vendra?"},
    {IDS_VENDRO_PROJECT_FINISHED,
     "Posten går ej att spara eftersom Projektet har markerats som Avslutat i Zelko Vendra. Kryssa ur Avslutat i "
     "Zelko Vendra och välj Försök igen eller välj Avbryt för att enbart spara posten i %s."},
    {IDS_VENDRO_COUNTRY_REFUSED,
     "Angivet land kan inte sparas i Zelko Vendra eftersom det inte finns upplagt i listan. Posten kan inte sparas."},
    {IDS_VENDRO_DELIVERY_COUNTRY_REFUSED,
     "Angivet leveransland kan inte sparas i Zelko Vendra eftersom det inte finns upplagt i listan. Posten kan inte "
     "sparas."},
    {IDS_VENDRO_PROJECT_DIFFERS_BATCH, "Projektets kund eller namn är ett annat i Zelko Vendra. Posten kan inte sparas."},
    {IDS_VENDRO_CUSTOMER_DIFFERS_BATCH,
     "Kundens namn eller organisationsnummer är ett annat i Zelko Vendra. Posten kan inte sparas."},
    {IDS_VENDRO_PROJECT_FINISHED_BATCH,
     "Posten går ej att spara eftersom Projektet har markerats som Avslutat i Zelko Vendra. Kryssa ur Avslutat i "
     "Zelko Vendra och välj Massuppdatera igen."},
    {1712, "Kundnr"},
    {1713, "Namn"},
    {1714, "Postadress"},
    {1715, "Postadress2"},
    {1716, "Besöksadress"},
    {1717, "Postort"},
    {1718, "E-post"},
    {1719, "Referens"},
    {1720, "Organisationsnr"},
    {1721, "VAT-nr"},
    {1722, "Sorteringsbegrepp"},
    {1723, "Projektnr"},
    {1724, "Projektnamn"},
    {1725, "Ansvarig"},
    {1726, "Kontaktperson"},
    {1727, "Kundensordernr"},
    {1736, "Fax"},
    {1801, "Leveransadress"},
    {1802, "Leveransadress2"},
    {1803, "Besöksadress leverans"},
    {1804, "Postort leverans"},
    {1805, "Kundkategorikod"},
    {1844, "Telefon"},
    {1845, "Telefon 2"},
};

}  // namespace

// In the module whose code first asks (a component's copy of the framework fills the component's), and taken
// out again when the code is unloaded.
void RegisterVendroStrings() { static const CStringTableRegistration registration(nullptr, kVendroStrings); }

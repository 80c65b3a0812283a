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
};

}  // namespace

void RegisterVendroStrings() {
  static const bool registered = [] {
    AddStringTable(GetProgramModule(), kVendroStrings);
    return true;
  }();
  (void)registered;
}

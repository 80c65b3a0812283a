// The component's string table and its wait dialog, registered in the module of the code that links them: the
// component's own when it is loaded as a library.

#include "component/xalexchangeids.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"

namespace {

constexpr StringResource kStrings[] = {
    {IDS_XAL_INI_NAME, "XALEXCHANGE.INI"},
    {IDS_XAL_PRODUCT_NAME, "KAXO XALExchange"},
    {IDS_XAL_CANCEL_SEND, "Skall genereringen av fil för ivägskickande avbrytas?"},
    {IDS_XAL_CLOSING_SENT, "Filen '%s' innehållande fjolmaret '%s' är nu klar för att skickas iväg."},
    {IDS_XAL_AUDIT_SENT,
     "Filen '%s' innehållande revisionsunderlaget för räkenskapsåret '%s' är nu klar för att skickas iväg."},
    {IDS_XAL_GROUP_SENT, "Filen '%s' innehållande koncernfjolmaret '%s' är nu klar för att skickas iväg."},
    {IDS_XAL_RECEIVED, "Filen är nu mottagen."},
    {IDS_XAL_RECEIVE_CLOSING, "Vill du ta emot fjolmaret '%s' för %s (%s)?"},
    {IDS_XAL_RECEIVE_GROUP, "Vill du ta emot koncernfjolmaret '%s' för %s (%s)?"},
    {IDS_XAL_RECEIVE_AUDIT_FILE, "Vill du ta emot revisionsakten '%s' för %s (%s) och lagra den under kundnummer %s?"},
    {IDS_XAL_OVERWRITE,
     "En eller flera av filerna som ingår i den mottagna filen finns redan.\nVill du ersätta befintliga filer?"},
    {IDS_XAL_WRONG_TYPE, "Filen är av fel typ och kan ej användas för att ta emot uppgifter."},
    {IDS_XAL_WRITE_PROTECTED, "Disketten eller katalogen '%s' är skrivskyddad."},
    {IDS_XAL_SIE_FOLDER, "SIE-lager"},
    {IDS_XAL_DATA_FOLDER, "XALData"},
    {IDS_XAL_TRANSFER_FOLDER, "Transfer\\"},
    {IDS_XAL_CLOSINGS_FOLDER, "Fjolmar"},
    {IDS_XAL_GROUPS_FOLDER, "Koncern"},
    {IDS_XAL_NO_FISCAL_YEARS, "Det finns inga tillgängliga räkenskapsår i XALData-databasen."},
    {IDS_XAL_DATA_OBJECT_ERROR, "Oväntat fel från XALData-objektet, felkod: %lx."},
    {IDS_XAL_NOTHING_TO_SEND, "Det finns inga räkenskapsdata att skicka iväg."},
    {IDS_XAL_GENERATING, "Genererar data ..."},
    {IDS_XAL_PROCESSING, "Bearbetar mottagna data ..."},
    {IDS_XAL_BAD_AUDIT_NAME,
     "Filen '%s' kan ej användas för att ta emot uppgifter. Filnamnet måste vara av formen 'namn_x' där x är "
     "filnummret, vanligtvis 1."},
    {IDS_XAL_NO_ORG_NO, "Filen kan inte tas emot eftersom den saknar organisationsnummer."},
    {IDS_XAL_OTHER_COMPANY,
     "Detta fjolmar med organisationsnummer '%s' tillhör inte detta företag '%s'. Det kan därför inte tas emot."},
    {IDS_XAL_INVALID_ORG_NO,
     "Filen kan inte tas emot eftersom dess organisationsnummer '%s' inte är ett giltigt organisations- eller "
     "personnummer."},
    {IDS_XAL_LINKED_CLOSING,
     "Fjolmaret '%s' kan inte tas emot eftersom katalogen '%s' eller en katalog i den är en länk till en annan "
     "plats."},
    {IDS_XAL_FILE_FILTER, "%s-filer|*.%s||"},
    {IDS_XAL_OPEN_TITLE, "Välj fil att återställa"},
    {IDS_XAL_SAVE_TITLE, "Välj namn och katalog för filen"},
    {IDS_XAL_APP_TITLE, "KAXO XALExchange"},
};

const CStringTableRegistration stringRegistration(nullptr, kStrings);

const DialogItemTemplate kWaitItems[] = {
    {WC_STATIC, "Vänta ...", IDC_XAL_WAIT_TEXT, 7, 9, 276, 10, WS_VISIBLE | SS_CENTER},
    {WC_BUTTON, "Avbryt", IDCANCEL, 120, 26, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
};

const DialogTemplate kWaitTemplate{int(IDD_XAL_WAIT), WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE, 0, 0, 0,
                                   290, 47, "#AppName", "MS Sans Serif", 8, kWaitItems, nullptr};

const CDialogTemplateRegistration waitRegistration(nullptr, kWaitTemplate);

}  // namespace

std::span<const StringResource> GetXALExchangeStrings() { return kStrings; }

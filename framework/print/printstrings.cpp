#include "framework/print/printstrings.h"

#include "framework/print/logmessage.h"
#include "platform/base/resources.h"

namespace {

constexpr StringResource kPrintStrings[] = {
    {IDS_PAGE_NUMBER, "Sida %d"},
    {IDS_PDF_CREATE_FAILED, "Fel, kan ej skapa PDF-fil."},
    {IDS_PDF_DEFAULT_NAME, "Utskrift.pdf"},
    {IDS_PDF_PRINT_FAILED, "Utskrift till PDF-fil misslyckades"},
    {IDS_NO_CURRENT_PRINTER, "Hittar ej uppgifter om aktuell skrivare."},
    {IDS_PDF_FILE_IN_USE, "Det gick inte att öppna %s. Filen används förmodligen av ett annat program."},
    {IDS_PDF_FILE_READ_ONLY, "Det gick inte att öppna %s. Filen är skrivskyddad."},
    {IDS_PDF_DIALOG_TITLE, "Utskrift till PDF-fil"},
    {IDS_PDF_FILTER, "PDF-filer (%s)|%s|Alla filer (*.*)|*.*||"},
    {IDS_PDF_DONE, "Utskrift till PDF-fil är klar."},
    {IDS_PDF_MAIL_DONE, "Hantering av e-postmeddelande med bifogad PDF-fil är klar."},
    {IDS_PREVIEW_OR_CLOSE, "Förhandsgranska;Stäng"},
    {IDS_ZOOM_WHOLE_PAGE, "Hel sida"},
    {IDS_ZOOM_FULL_WIDTH, "Full bredd"},
    {IDS_NO_PDF_OF_OLE, "Programmet kan ej skapa PDF-filer från ole-bilagor.\r\nSkapandet avbröts."},
    {IDS_OLE_PRINTS_WHOLE, "OLE-bilagor kommer att skrivas ut i sin helhet vilket medför att om urval har gjorts kan "
                           "urvalen bli annorlunda.\n\nSkriv ut ändå?"},
    {IDS_PRINT_DONE_ONE, "Utskriften är klar.\nEn sida har skickats till skrivaren"},
    {IDS_PRINT_FAILED, "Utskriften misslyckades"},
    {IDS_PRINT_DONE_PAGES, "Utskriften är klar.\n%d sidor har skickats till skrivaren"},
    {IDS_PRINT_DONE, "Utskriften är klar."},
    {IDS_PRINT_MENU_ITEM, "Skriv ut"},
    {IDS_PAGE_COUNT, " av %d"},
    {IDS_PAGE_PARITY, "Udda och jämna sidor\tUdda sidor\tJämna sidor"},
    {IDS_PRINTED_TO_FILE, "Den inbyggda skrivaren sparade utskriften som PDF-filen \"%s\" i mappen\n%s"},
    {IDS_LOG_OK, "OK"},
    {IDS_LOG_CANCEL, ";Avbryt"},
    {IDS_LOG_PRINT, ";Skriv &ut ..."},
    {IDS_LOG_NOTHING, "<ingenting registrerat>"},
    {IDS_LOG_FILE_NOT_OPENED, "Det gick inte att öppna filen '%s'"},
    {IDS_PRINTER_DRIVER_FAILED, "Utskriften avbröts pga fel i skrivardrivrutinen"},
};

}  // namespace

// In the module whose code first asks, and taken out again when the code is unloaded.
void RegisterPrintStrings() { static const CStringTableRegistration registration(nullptr, kPrintStrings); }

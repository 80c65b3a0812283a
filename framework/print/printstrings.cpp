#include "framework/print/printstrings.h"

#include "platform/base/resources.h"

namespace {

constexpr StringResource kPrintStrings[] = {
    {IDS_PAGE_NUMBER, "Sida %d"},
    {IDS_PDF_CREATE_FAILED, "Fel, kan ej skapa PDF-fil."},
    {IDS_PDF_DEFAULT_NAME, "Utskrift.pdf"},
    {IDS_PDF_PRINT_FAILED, "Utskrift till PDF-fil misslyckades"},
    {IDS_NO_CURRENT_PRINTER, "Hittar ej uppgifter om aktuell skrivare."},
    {IDS_PDF_FILE_IN_USE, "Det gick inte att öppna %s. Filen används förmodligen av ett annat program."},
    {IDS_PDF_DIALOG_TITLE, "Utskrift till PDF-fil"},
    {IDS_PDF_FILTER, "PDF-filer (%s)|%s|Alla filer (*.*)|*.*||"},
    {IDS_PDF_DONE, "Utskrift till PDF-fil är klar."},
    {IDS_PDF_MAIL_DONE, "Hantering av e-postmeddelande med bifogad PDF-fil är klar."},
    {IDS_PREVIEW_OR_CLOSE, "Förhandsgranska;Stäng"},
    {IDS_ZOOM_WHOLE_PAGE, "Hel sida"},
    {IDS_ZOOM_FULL_WIDTH, "Full bredd"},
    {IDS_PRINTER_DRIVER_FAILED, "Utskriften avbröts pga fel i skrivardrivrutinen"},
};

}  // namespace

void RegisterPrintStrings() {
  static const bool registered = (AddStringTable(GetProgramModule(), kPrintStrings), true);
  (void)registered;
}

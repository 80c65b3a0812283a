/*
 * Keeps the framework's Swedish texts for messages, menus and buttons under their ids and
 * registers them as one string table. The registration is a static object inside the function, so
 * the first call makes it and later calls, also from other threads, change nothing. Linking this
 * code in is not enough: the table is registered only once RegisterFrameworkStrings has been
 * called.
 */
#include "framework/text/frameworkstrings.h"

#include "platform/base/resources.h"

namespace {

// The texts carry conventions that a change must keep. Each %s is filled in order by the calling
// code, so their number and order are fixed: the question about a missing folder takes three, the
// missing folder, the one to create and its parent. Semicolons separate the labels of a question's
// buttons, so "&Ja;&Nej;Avbryt" is three answers. An "&" marks the access key, and a tab sets off
// the shortcut in a menu line. The maker's folder ends in a backslash, and the offer of another
// folder starts with line breaks so that it can follow an error text.
constexpr StringResource kFrameworkStrings[] = {
    {IDS_DEVELOPER_WARNING, "%s (%s):\r\n%s"},
    {IDS_TEMP_FOLDER_FAILED, "Det gick inte att skapa en temporär datakatalog."},
    {IDS_SINGLE_COPY_FAILED, "Kopieringen av %s misslyckades."},
    {IDS_FILE_RENAME_FAILED, "Omdöpning av %s misslyckades"},
    {IDS_TEMP_COPY_FAILED, "Kopiering av filer misslyckades, temporära filer kommer att tas bort."},
    {IDS_TEMP_RENAME_FAILED, "Omdöpning från temporära namn misslyckades."},
    {IDS_OLD_FILES_DELETE_FAILED, "Borttagning av gamla filer misslyckades."},
    {IDS_VERIFY_FAILED, "Verifiering av kopierade filer misslyckades, temporära filer kommer att tas bort."},
    {IDS_FILE_COPY_FAILED, "Kopiering av %s misslyckades"},
    {IDS_NO_MAIL_PROGRAM, "Det gick inte att starta något e-postprogram."},
    {IDS_ACCESS_DENIED, "Åtkomst nekad"},
    {IDS_MAKER_FOLDER, "KAXO\\"},
    {IDS_OPEN_FOLDER_FAILED, "Det gick inte att öppna filen '%s'"},
    {IDS_FILE_CANNOT_READ, "Kan ej läsa '%s'."},
    {IDS_CANNOT_CREATE_FOLDER, "Kan inte skapa katalogen '%s'."},
    {IDS_XML_NO_ERROR_TEXT, "Det gick inte att hämta något felmeddelande från XML-parsern."},
    {IDS_XML_CANNOT_INITIALISE, "Det gick inte att initiera XML-parsern."},
    {IDS_MESSAGE_OK, "OK"},
    {IDS_SEARCH_LABEL, "Sök:"},
    {IDS_CONTINUE_ANYWAY_OR_CANCEL, "&Fortsätt ändå;Avbryt"},
    {IDS_MENU_CUT, "&Klipp ut ...\tCtrl+X"},
    {IDS_MENU_COPY, "K&opiera ...\tCtrl+C"},
    {IDS_MENU_PASTE, "K&listra in ...\tCtrl+V"},
    {IDS_MENU_CLEAR, "&Radera ...\tDelete"},
    {IDS_MENU_UNDO, "&Ångra ...\tCtrl+Z"},
    {IDS_BACKUP_DIALOG_TITLE, "Säkerhetskopiering"},
    {IDS_LOOK_IN, "&Leta i:"},
    {IDS_CHOOSE_FOLDER, "Välj mapp"},
    {IDS_FOLDER_OK, "OK"},
    {IDS_FOLDER_CANCEL, "Avbryt"},
    {IDS_FOLDER_FILTER, "Mappar|*.~~xx~~||||"},
    {IDS_CREATE_MISSING_FOLDER, "Katalogen '%s' finns inte.\r\n\r\nSka katalogen '%s' skapas under '%s'?"},
    {IDS_CREATE_FOLDER_OR_CANCEL, "&Skapa katalogen;Avbryt"},
    {IDS_INVALID_FOLDER_REPLACED, "'%s' är en ogiltig sökväg.\r\n\r\nProgrammet kommer att välja in '%s' istället."},
    {IDS_CHOOSE_BACKUP_FOLDER, "Välj mapp där säkerhetskopian ska sparas:"},
    {IDS_CANNOT_OPEN_LINK, "Kan inte gå till '%s'"},
    {IDS_CANNOT_CREATE_FILE, "Kan ej skapa filen '%s'."},
    {IDS_SAVE_IN_OTHER_FOLDER,
     "\n\nFelet kan bero på att du inte har behörighet att spara i den mappen. Kontakta administratören om du "
     "behöver behörighet eller välj att spara i en annan mapp.\n\nVill du istället spara filen i mappen '%s'?"},
    {IDS_SAVE_IN_OTHER_FOLDER_ANSWERS, "&Ja;&Nej;Avbryt"},
};

}  // namespace

// In the module whose code first asks (a component's copy of the framework fills the component's), and taken
// out again when the code is unloaded.
void RegisterFrameworkStrings() { static const CStringTableRegistration registration(nullptr, kFrameworkStrings); }

#include "framework/files/backupstrings.h"

#include "platform/base/resources.h"

namespace {

constexpr StringResource kBackupStrings[] = {
    {IDS_BACKUP_WRONG_TYPE, "Felaktig backuptyp."},
    {IDS_BACKUP_OPEN_ERROR, "Fel vid filöppning. %s"},
    {IDS_BACKUP_FOLDER_MISSING, "Katalogen %s finns inte."},
    {IDS_BACKUP_TARGET_NOT_EMPTY, "Disketten eller katalogen är inte tom."},
    {IDS_BACKUP_WRITE_PROTECTED, "Disketten eller katalogen är skrivskyddad."},
    {IDS_BACKUP_TARGET_HAS_BACKUP, "Disketten innehåller redan en säkerhetskopia."},
    {IDS_BACKUP_INSERT_DISK, "Sätt i diskett %d"},
    {IDS_BACKUP_INSERT_LAST_DISK, "Sätt i sista disketten"},
    {IDS_BACKUP_DUPLICATE_MODULE, "Modulen finns redan. Den existerande modulen ersätts."},
    {IDS_BACKUP_WRITE_ERROR, "Skrivfel. %s"},
    {IDS_BACKUP_READ_ERROR, "Läsfel. %s"},
    {IDS_BACKUP_DONE, "Säkerhetskopiering klar."},
    {IDS_BACKUP_NAME_TOO_LONG, "Filnamnet '%s' är för långt för att filen ska kunna återställas."},
    {IDS_BACKUP_NAME_TOO_LONG_BUTTONS, "Hoppa över filen;Avbryt"},
    {IDS_BACKUP_ABORTED, "Säkerhetskopieringen avbryts."},
    {IDS_RESTORE_ABORTED, "Återställningen avbryts."},
    {IDS_BACKUP_OUT_OF_MEMORY, "Minnesbrist. %s"},
    {IDS_BACKUP_DONE_BUTTONS, "&OK;&Öppna mapp"},
    {IDS_BACKUP_FILE_FILTER, "Säkerhetskopior (*.%s)|*.%s||"},
    {IDS_BACKUP_OPEN_TITLE, "Välj säkerhetskopia att återställa"},
    {IDS_BACKUP_SAVE_TITLE, "Välj namn och katalog för säkerhetskopian"},
    {IDS_BACKUP_FILE_NOT_FOUND, "Hittar ej filen '%s'"},
    {IDS_BACKUP_HASH_NOT_ALLOWED, "Tecknet '#' är inte tillåtet i filnamnet."},
    {IDS_BACKUP_NAME_NOT_ALLOWED, "Filnamnet %s är inte tillåtet. Välj ett annat."},
    {IDS_BACKUP_NO_ROOM, "Utrymme saknas för säkerhetskopian. Frigör mer utrymme eller sätt i en ny disk."},
    {IDS_BACKUP_DELETE_FAILED, "Filen '%s' kunde inte tas bort."},
    {IDS_BACKUP_CLEAR_EARLIER,
     "Katalogen %s innehåller tidigare säkerhetskopior från %s. Ska dessa tas bort innan den nya "
     "säkerhetskopian skapas?"},
    {IDS_BACKUP_REPLACE_FILE, "Filen '%s' finns redan. Ska den ersättas?"},
    {IDS_BACKUP_EXTENSION, "PBU"},
    {IDS_BACKUP_NEWER_VERSION,
     "Säkerhetskopian är skapad med en senare version av programmet och kan därför inte återställas."},
    {IDS_BACKUP_BURN_FAILED, "Säkerhetskopieringen misslyckades eftersom det inte gick att bränna till cd-skiva."},
    {IDS_RESTORE_DONE, "Återställningen av säkerhetskopian är klar."},
};

}  // namespace

// In the module whose code first asks (a component's copy of the framework fills the component's), and taken
// out again when the code is unloaded.
void RegisterBackupStrings() { static const CStringTableRegistration registration(nullptr, kBackupStrings); }

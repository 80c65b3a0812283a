#include "framework/types/fileservices.h"

#include <chrono>
#include <thread>

#include "platform/base/resources.h"

namespace {

CPFileServices* registered = nullptr;

const StringResource kFileTexts[] = {
    {IDS_TEMP_FOLDER_FAILED, "Det gick inte att skapa en temporär datakatalog."},
    {IDS_SINGLE_COPY_FAILED, "Kopieringen av %s misslyckades."},
    {IDS_FILE_RENAME_FAILED, "Omdöpning av %s misslyckades"},
    {IDS_TEMP_COPY_FAILED, "Kopiering av filer misslyckades, temporära filer kommer att tas bort."},
    {IDS_TEMP_RENAME_FAILED, "Omdöpning från temporära namn misslyckades."},
    {IDS_OLD_FILES_DELETE_FAILED, "Borttagning av gamla filer misslyckades."},
    {IDS_VERIFY_FAILED, "Verifiering av kopierade filer misslyckades, temporära filer kommer att tas bort."},
    {IDS_FILE_COPY_FAILED, "Kopiering av %s misslyckades"},
};

const CStringTableRegistration kProgramTexts("Fjolmar2012", kFileTexts);

void SleepHere(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace

void CPFileServices::Sleep(DWORD milliseconds) { SleepHere(milliseconds); }

void SetFileServices(CPFileServices* services) { registered = services; }

void ShowFileWarning(UINT textId, const char* argument) {
  if (!registered) return;
  CString text;
  text.LoadString(textId);
  const int field = text.Find("%s");
  if (field >= 0) text = text.Left(field) + (argument ? argument : "") + text.Mid(field + 2);
  registered->ShowWarning(text);
}

void WriteFileLog(const CString& line) {
  if (registered) registered->WriteDebugLog(line);
}

void SleepForFile(DWORD milliseconds) {
  if (registered) {
    registered->Sleep(milliseconds);
  } else {
    SleepHere(milliseconds);
  }
}

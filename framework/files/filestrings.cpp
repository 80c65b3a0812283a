#include "framework/files/filestrings.h"

#include "platform/base/resources.h"

namespace {

const StringResource kFileStrings[] = {
    {IDS_FILE_CANNOT_READ, "Kan ej läsa '%s'."},
    {IDS_XML_NO_ERROR_TEXT, "Det gick inte att hämta något felmeddelande från XML-parsern."},
    {IDS_XML_CANNOT_INITIALISE, "Det gick inte att initiera XML-parsern."},
};

}  // namespace

CString LoadFileString(UINT id) {
  CString text;
  if (text.LoadString(id)) return text;
  // The framework lives in every module: a module that does not hold the text yet gets it on first use.
  for (const StringResource& entry : kFileStrings) {
    if (entry.id != id) continue;
    AddStringTable(GetResourceModule(), std::span<const StringResource>(&entry, 1));
    text.LoadString(id);
  }
  return text;
}

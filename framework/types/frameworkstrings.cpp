#include "framework/types/frameworkstrings.h"

#include "platform/base/resources.h"

namespace {

constexpr StringResource kFrameworkStrings[] = {
    {IDS_DEVELOPER_WARNING, "%s (%s):\r\n%s"},
    {IDS_FILE_CANNOT_READ, "Kan ej läsa '%s'."},
    {IDS_XML_NO_ERROR_TEXT, "Det gick inte att hämta något felmeddelande från XML-parsern."},
    {IDS_XML_CANNOT_INITIALISE, "Det gick inte att initiera XML-parsern."},
};

}  // namespace

void RegisterFrameworkStrings() {
  static const bool registered = [] {
    AddStringTable(GetProgramModule(), kFrameworkStrings);
    return true;
  }();
  (void)registered;
}

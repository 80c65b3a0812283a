#include "framework/values/valuestrings.h"

#include "framework/text/textres.h"
#include "platform/base/resources.h"

namespace {

const StringResource kValueStrings[] = {
    {IDS_INVALID_VALUE, "Ogiltigt värde."},
    {IDS_INVALID_DATE, "Ogiltigt datum. Ange datum på formen ÅÅÅÅ-MM-DD."},
    {IDS_INVALID_INTEGER, "Felaktigt angivet heltal."},
    {IDS_INVALID_NUMBER, "Felaktigt tal. Använd '%c' som decimalavskiljare och eventuellt '%c' som tusenseparator."},
    {IDS_INVALID_ORGNO, "Felaktigt organisations- eller personnummer."},
    {IDS_MONTH_NAMES,
     "\tjanuari\tfebruari\tmars\tapril\tmaj\tjuni\tjuli\taugusti\tseptember\toktober\tnovember\tdecember"},
    {IDS_MONTH_NAMES_SHORT, "\tjan\tfeb\tmar\tapr\tmaj\tjun\tjul\taug\tsep\tokt\tnov\tdec"},
    {IDS_WEEKDAY_NAMES, "måndag\ttisdag\tonsdag\ttorsdag\tfredag\tlördag\tsöndag"},
    {IDS_WEEKDAY_NAMES_SHORT, "mån\ttis\tons\ttors\tfre\tlör\tsön"},
};

}  // namespace

// In the module whose code first asks (a component's copy of the framework fills the component's), and taken
// out again when the code is unloaded.
void RegisterValueStrings() { static const CStringTableRegistration registration(nullptr, kValueStrings); }

CString LoadValueString(UINT id) {
  RegisterValueStrings();
  return LoadResString(id);
}

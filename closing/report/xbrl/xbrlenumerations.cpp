/*
 * Matches a text fact's sentence against the fixed wordings its element allows, found by name in
 * one constant table. The result has three outcomes: false for an element not listed, true with
 * the table's wording for a match, and true with an empty value when nothing matches, on which
 * WriteTextFacts leaves the fact out.
 */
#include "closing/report/xbrl/xbrlenumerations.h"

namespace {

// Each element and its values as the taxonomy's schemas enumerate them (se-gen-base and se-comp-base of
// 2017-09-30).
struct CXbrlEnumeration {
  // Without prefix and in exact case, since the lookup compares it as it stands.
  const char* element;
  // An element with a single sentence holds nullptr in the second place, which the lookup skips.
  const char* values[2];
};
constexpr CXbrlEnumeration kXbrlEnumerations[] = {
    {"LopandeBokforingenAvslutasMening",
     {"Styrelsen avger följande årsredovisning",
      "Styrelsen och verkställande direktören avger följande årsredovisning"}},
    {"FaststallelseResultatBalansrakning",
     {"Jag intygar att resultaträkningen och balansräkningen har fastställts på årsstämma",
      "Jag intygar att balansräkningen har fastställts på årsstämma"}},
    {"ArsstammaResultatDispositionGodkannaStyrelsensForslag",
     {"Årsstämman beslöt att godkänna styrelsens förslag till vinstdisposition.",
      "Årsstämman beslöt att godkänna styrelsens förslag till behandling av ansamlad förlust."}},
    {"ArsstammaResultatDispositionInteGodkannaStyrelsensForslag",
     {"Årsstämman beslöt att inte godkänna styrelsens förslag till vinstdisposition.",
      "Årsstämman beslöt att inte godkänna styrelsens förslag till behandling av ansamlad förlust."}},
    {"IntygandeOriginalInnehall",
     {"Jag intygar att innehållet i dessa elektroniska handlingar överensstämmer med originalen och att originalen "
      "undertecknats av samtliga personer som enligt lag ska underteckna dessa.",
      nullptr}},
    {"UnderskriftFaststallelseintygElektroniskt", {"Elektroniskt underskriven av", nullptr}},
};

}  // namespace

bool XbrlEnumeratedValue(const CString& element, const CString& text, CString& value) {
  // Without a colon Find gives -1, so Mid(0) keeps the whole name.
  const CString name = element.Mid(element.Find(':') + 1);
  value.Empty();
  CString stated = text;
  stated.Trim();
  for (const CXbrlEnumeration& enumeration : kXbrlEnumerations) {
    if (name != enumeration.element) continue;
    // The tolerance goes one way: an entry that itself ends in a full stop is not matched by text
    // lacking it.
    for (const char* allowed : enumeration.values) {
      if (!allowed) continue;
      // A sentence printed with its full stop states the value the taxonomy writes without one.
      if (stated == allowed || stated == CString(allowed) + ".") {
        value = allowed;
        return true;
      }
    }
    // Still true, with value empty: false would let the caller file the unmatched text as free
    // text.
    return true;
  }
  return false;
}

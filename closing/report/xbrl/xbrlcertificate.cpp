#include "closing/report/xbrl/xbrlcertificate.h"

#include <vector>

#include "closing/report/model/arfieldman.h"
#include "closing/report/model/boardsigners.h"
#include "closing/report/model/reportalt.h"
#include "closing/report/xbrl/xbrlenumerations.h"
#include "closing/report/xbrl/xbrlfacts.h"
#include "closing/settings/styrelsekontakt.h"
#include "framework/values/date.h"
#include "framework/values/xmlwriter.h"

namespace {

constexpr char kCertificatePrefix[] = "se-comp-base:";
// The fields the certificate prints its days with.
constexpr char kMeetingDayField[] = "#Stämmodatum#";
constexpr char kSigningDayField[] = "#Intygsdatum#";

// The statements a line of the certificate may make, in the order they stand: the adoption, which goes on with the
// meeting's day, the meeting's decision on the disposition, and that the electronic documents are the originals.
struct CCertificateStatement {
  const char* element;
  bool goesOn;  // the line begins with the statement and goes on with the meeting's day
};
constexpr CCertificateStatement kStatements[] = {
    {"FaststallelseResultatBalansrakning", true},
    {"ArsstammaResultatDispositionGodkannaStyrelsensForslag", false},
    {"ArsstammaResultatDispositionInteGodkannaStyrelsensForslag", false},
    {"IntygandeOriginalInnehall", false},
};
// The line above the signer's name, and the whole certificate's text.
constexpr char kElectronicSignature[] = "UnderskriftFaststallelseintygElektroniskt";
constexpr char kWholeCertificate[] = "ArsstammaIntygande";

CString CertificateElement(const char* name) { return CString(kCertificatePrefix) + name; }

// The lines the certificate prints, its fields filled in.
std::vector<CString> CertificateLines(CReportAlt& alt, IReportCtrl* ctrl) {
  std::vector<CString> lines;
  for (int i = 0; i < alt.GetItemCount(); ++i) {
    const CRepText* text = alt.IsText(i);
    if (!text) continue;
    CString expanded = ExpandXbrlText(text->text, ctrl);
    expanded.Remove('\r');
    for (int start = 0; start <= expanded.GetLength();) {
      int end = expanded.Find('\n', start);
      if (end < 0) end = expanded.GetLength();
      CString line = expanded.Mid(start, end - start);
      line.Trim();
      if (!line.IsEmpty()) lines.push_back(line);
      start = end + 1;
    }
  }
  return lines;
}

// The sentence the line states for the element, or empty.
CString StatedValue(const CCertificateStatement& statement, const CString& line) {
  CString value;
  if (!statement.goesOn) {
    XbrlEnumeratedValue(statement.element, line, value);
    return value;
  }
  // The adoption's sentence ends where the meeting's day begins: the words before the line's last.
  const int lastWord = line.ReverseFind(' ');
  if (lastWord > 0) XbrlEnumeratedValue(statement.element, line.Left(lastWord), value);
  return value;
}

// A day the user wrote in a field, as a date; none for the template's blank line or a text that is no day.
bool FieldDay(const char* field, IReportCtrl* ctrl, CPDate& day) {
  CString text = ExpandXbrlText(field, ctrl);
  text.Trim();
  return !text.IsEmpty() && day.ParseNoDefault(text) && day.HasValue();
}

class CCertificateWriter {
 public:
  CCertificateWriter(CPXMLWriter& writer, CXbrlWrittenFacts& written) : writer_(writer), written_(written) {}

  void Write(const CString& element, const char* context, const CString& value) {
    if (value.IsEmpty() || !written_.IsPrefixDeclared(element) || !written_.IsContextDeclared(context) ||
        written_.HasFact(element, context))
      return;
    writer_.WriteElementWithAttribute(element, "contextRef", context, value);
  }

 private:
  CPXMLWriter& writer_;
  CXbrlWrittenFacts& written_;
};

}  // namespace

// The statements and the day of signing stand at the balance date, as the meeting's day does; the signer's names
// and role for the year.
void WriteXbrlCertificate(CPXMLWriter& writer, CXbrlWrittenFacts& written, CReportAlt& alt, IReportCtrl* ctrl) {
  CCertificateWriter facts(writer, written);
  CPDate day;
  if (FieldDay(kMeetingDayField, ctrl, day)) facts.Write(CertificateElement("Arsstamma"), "UB0", day.GetTextFullYear('-'));
  CString whole;
  bool signedElectronically = false;
  for (const CString& line : CertificateLines(alt, ctrl)) {
    for (const CCertificateStatement& statement : kStatements) {
      const CString value = StatedValue(statement, line);
      if (value.IsEmpty()) continue;
      facts.Write(CertificateElement(statement.element), "UB0", value);
      whole += (whole.IsEmpty() ? "" : " ") + line;
    }
    // The signature's line leads to the name below it with a colon.
    CString signature;
    const CString lead = line.Right(1) == ":" ? line.Left(line.GetLength() - 1) : line;
    if (XbrlEnumeratedValue(kElectronicSignature, lead, signature) && !signature.IsEmpty()) {
      facts.Write(CertificateElement(kElectronicSignature), "UB0", signature);
      signedElectronically = true;
    }
  }
  facts.Write(CertificateElement(kWholeCertificate), "UB0", whole);
  const CStyrelseKontaktArray* board = GetArFieldSource().GetBoard();
  const CStyrelseKontakt* signer = board && signedElectronically ? FindCertificateSigner(*board) : nullptr;
  if (signer) {
    facts.Write(CertificateElement("UnderskriftFaststallelseintygForetradareTilltalsnamn"), "RES0",
                signer->GetFirstName().GetString());
    facts.Write(CertificateElement("UnderskriftFaststallelseintygForetradareEfternamn"), "RES0",
                signer->GetLastName().GetString());
    facts.Write(CertificateElement("UnderskriftFaststallelseintygForetradareForetradarroll"), "RES0",
                CertificateSignerRole(*signer));
  }
  if (FieldDay(kSigningDayField, ctrl, day))
    facts.Write(CertificateElement("UnderskriftFastallelseintygDatum"), "UB0", day.GetTextFullYear('-'));
}

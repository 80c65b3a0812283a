#pragma once
// The certificate of adoption (fastställelseintyg) in the annual report's instance: the meeting's day, the
// certificate's statements as the report's certificate prints them, its signer from the board with the role they
// sign in, and the day of signing. The elements are the registration office's part of the taxonomy.

class CPXMLWriter;
class CReportAlt;
class CXbrlWrittenFacts;
class IReportCtrl;

// The heading of the certificate in the report.
inline constexpr char kXbrlCertificateDocId[] = "S7001";

// The facts of the certificate's alternative; none that the instance already holds, none where the document
// declares no prefix or context for them.
void WriteXbrlCertificate(CPXMLWriter& writer, CXbrlWrittenFacts& written, CReportAlt& alt, IReportCtrl* ctrl);

#pragma once
// Who of the company's board signs what the annual report holds, and with which title: the report itself (the
// board and the managing director) and the certificate that the statements were adopted (one of them).

#include "platform/base/cstring.h"

class CStyrelseKontakt;
class CStyrelseKontaktArray;

// The titles a contact signs the annual report with, joined by "och" ("ordförande och verkställande direktör"), and
// the place of the first among the signers' titles (the chair first, a managing director without a seat last);
// -1 and no titles for a contact who does not sign.
int SignerTitles(const CStyrelseKontakt& contact, CString& titles);
// The places SignerTitles answers run from 0 to one below this.
inline constexpr int kSignerTitlePlaces = 4;

// The certificate of adoption is signed by a board member, a deputy or the managing director (8 kap. 1 §
// årsredovisningslagen): the one marked to review and sign the electronic filing where that one may sign, else the
// chair, else a board member, else the managing director; null for a board without any of them.
const CStyrelseKontakt* FindCertificateSigner(const CStyrelseKontaktArray& board);
// The signer's role as the taxonomy names the roles a certificate is signed in: "Styrelseledamot",
// "Styrelsesuppleant" or "Verkställande direktör"; empty for a contact who may not sign it.
CString CertificateSignerRole(const CStyrelseKontakt& contact);

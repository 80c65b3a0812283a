#include "closing/report/model/boardsigners.h"

#include <iterator>

#include "closing/settings/styrelsekontakt.h"

namespace {

// The titles a signer of the annual report signs with, in the order of the signatures: the chair first, the
// managing director who is no board member last.
struct CSignerTitle {
  int boardRole;  // the main role, or 0 for the managing-director flag
  const char* title;
};
constexpr CSignerTitle kSignerTitles[] = {
    {kBoardRoleChairman, "ordförande"},
    {kBoardRoleMember, "styrelseledamot"},
    {kBoardRoleEmployeeRepresentative, "arbetstagarrepresentant"},
    {0, "verkställande direktör"},
};

static_assert(std::size(kSignerTitles) == kSignerTitlePlaces);

bool HoldsTitle(const CStyrelseKontakt& contact, const CSignerTitle& title) {
  return title.boardRole == 0 ? contact.HasRole(kRoleManagingDirector) : contact.boardRole == title.boardRole;
}

}  // namespace

int SignerTitles(const CStyrelseKontakt& contact, CString& titles) {
  int first = -1;
  titles.Empty();
  for (int i = 0; i < int(std::size(kSignerTitles)); ++i) {
    if (!HoldsTitle(contact, kSignerTitles[i])) continue;
    if (first < 0) first = i;
    if (!titles.IsEmpty()) titles += " och ";
    titles += kSignerTitles[i].title;
  }
  return first;
}

CString CertificateSignerRole(const CStyrelseKontakt& contact) {
  // A seat on the board names the role before the managing director's post, as the board signs first.
  if (contact.IsChairman() || contact.IsBoardMember() || contact.IsEmployeeRepresentative()) return "Styrelseledamot";
  if (contact.IsDeputyBoardMember()) return "Styrelsesuppleant";
  if (contact.HasRole(kRoleManagingDirector)) return "Verkställande direktör";
  return CString();
}

const CStyrelseKontakt* FindCertificateSigner(const CStyrelseKontaktArray& board) {
  const CStyrelseKontakt* marked = board.FindStyrelseKontaktByRole(kRoleReviewsAndSigns);
  if (marked && !CertificateSignerRole(*marked).IsEmpty()) return marked;
  const CStyrelseKontakt* signer = board.FindByBoardRole(kBoardRoleChairman);
  if (!signer) signer = board.FindByBoardRole(kBoardRoleMember);
  if (!signer) signer = board.FindStyrelseKontaktByRole(kRoleManagingDirector);
  return signer;
}

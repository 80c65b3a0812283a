#include "closing/checks/rekochecks.h"

#include <cstdint>
#include <memory>

#include "closing/checks/ccheck.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/engine/blkdata.h"
#include "closing/forms/tree/bilagetree.h"
#include "closing/settings/startstate.h"
#include "closing/settings/styrelsekontakt.h"
#include "closing/transactions/atgardhanterare.h"

namespace {

constexpr char kRekoNotChosen[] = "\tKontroll ej vald";
constexpr int kRekoHelpGeneral = 61564, kRekoHelpAnnualReport = 61565, kRekoHelpAppendix = 61566;
constexpr int kRekoHelpParticipants = 61800;
constexpr int kRekoAppendixChain = 25;

bool RekoMainAppendixHasChecks(const CBilageNodeInfo& node, const CBilageTreeNodePtrList& tree) {
  if (node.formType != kMainAppendixType) return false;
  const CBlkData* form = node.GetForm();
  return form && form->GetFormType() == kMainAppendixType && node.IsShown(tree, false) &&
         GetBilageAtgardHanterare().CountForAppendix(node.formUid) > 0;
}

bool RekoParticipantsComplete(const CStyrelseKontaktArray& board) {
  return board.HasReviewingSigner() && board.HasSigningAuditor() && board.HasFilingCoordinator() &&
         board.AreFilingParticipantsComplete();
}

// The finding of a kind when a bureau's action list holds no chosen check.
template <class Finding>
bool AddRekoFindingWhenEmpty(CCheckList& list, const CAtgardLista& actions, int32_t id, const char* reference,
                             int32_t helpTextId) {
  if (!IsStandaloneStart() && actions.GetCount() == 0)
    list.AddCheck(std::make_unique<Finding>(kCheckWarning, id, kRekoNotChosen, reference, helpTextId));
  return true;
}

}  // namespace

bool CheckGeneralRekoChosen(CCheckList& list) {
  return AddRekoFindingWhenEmpty<CGenerellaAtgarderCheck>(
      list, GetStandardAtgardHanterare0(), 40, "Kontroller under generella åtgärder enligt Reko har ej valts.",
      kRekoHelpGeneral);
}

bool CheckArRekoChosen(CCheckList& list) {
  return AddRekoFindingWhenEmpty<CAtgarderArsredovisningCheck>(
      list, GetStandardAtgardHanterare(), 41, "Kontroller under åtgärder årsredovisning enligt Reko har ej valts.",
      kRekoHelpAnnualReport);
}

bool CheckAppendixRekoChosen(CCheckList& list) {
  if (IsStandaloneStart()) return true;
  const CBilageTreeNodePtrList& tree = GetBilageTreeList();
  for (int i = 0; i < tree.GetCount(); ++i)
    if (const auto* node = dynamic_cast<const CBilageNodeInfo*>(tree.GetAt(i));
        node && RekoMainAppendixHasChecks(*node, tree))
      return true;
  list.AddCheck(std::make_unique<CAtgarderBilagorCheck>(kCheckWarning, 42, kRekoNotChosen,
                                                        "Kontroller enligt Reko är inte vald för någon bilaga.",
                                                        kRekoHelpAppendix, kRekoAppendixChain));
  return true;
}

bool CheckFilingParticipants(CCheckList& list) {
  if (!GetStartState() || !IsElectronicK2Filing()) return true;
  if (!RekoParticipantsComplete(GetCurrentCompanyData().board))
    list.AddCheck(std::make_unique<CDeltagarinformationCheck>(
        kCheckError, 46, "\tObligatoriska uppgifter för inlämning saknas",
        "Obligatoriska uppgifter är förnamn, efternamn, personnr, e-post", kRekoHelpParticipants));
  return true;
}

/*
 * Gives the form catalog the runtime class behind each row of kFixedRowMembers. Registration
 * compares a row's class name with the m_lpszClassName of the classes listed here, so the two
 * lists need not share an order, and hands the row's type number with the matching class to
 * SetFormClass.
 */
#include "closing/appendices/fixedrows/fixedrows.h"

#include "closing/appendices/fixedrows/bankforms.h"
#include "closing/appendices/fixedrows/blk012.h"
#include "closing/appendices/fixedrows/blk030.h"
#include "closing/appendices/fixedrows/entryforms.h"
#include "closing/appendices/fixedrows/handplaced.h"
#include "closing/appendices/fixedrows/ledgerforms.h"
#include <string_view>

#include "closing/forms/engine/formcatalog.h"

void RegisterFixedRowForms() {
  // A new member needs an entry both here and in kFixedRowMembers, since a name found in only one
  // of them is passed over silently. For example, row 043 names CBlk013422, so type 19 gets that
  // class.
  const CRuntimeClass* classes[] = {
      RUNTIME_CLASS(CBlk003),     RUNTIME_CLASS(CBlk004),      RUNTIME_CLASS(CBlk005),
      RUNTIME_CLASS(CBlk011),     RUNTIME_CLASS(CBlk012),      RUNTIME_CLASS(CBlk042),
      RUNTIME_CLASS(CBlk013422),  RUNTIME_CLASS(CBlk013443e),  RUNTIME_CLASS(CBlk014415),
      RUNTIME_CLASS(CBlk014425a), RUNTIME_CLASS(CBlk014425d),  RUNTIME_CLASS(CBlk014445b),
      RUNTIME_CLASS(CBlk014445c), RUNTIME_CLASS(CBlk029),      RUNTIME_CLASS(CBlk030),
      RUNTIME_CLASS(CBlk039),     RUNTIME_CLASS(CBlkTest201),  RUNTIME_CLASS(CBlkTest202),
      RUNTIME_CLASS(CBlkTest901), RUNTIME_CLASS(CBlkTest902),  RUNTIME_CLASS(CBlkTest903),
      RUNTIME_CLASS(CBlkTestL006), RUNTIME_CLASS(CBlkTest101), RUNTIME_CLASS(CBlkTest103),
      RUNTIME_CLASS(CBlk035B),     RUNTIME_CLASS(CBlk022A),
  };
  // Each class goes to the catalog row that names it.
  for (const CFixedRowMember& member : kFixedRowMembers)
    for (const CRuntimeClass* runtimeClass : classes)
      if (std::string_view(runtimeClass->m_lpszClassName) == member.className) SetFormClass(member.type, runtimeClass);
}

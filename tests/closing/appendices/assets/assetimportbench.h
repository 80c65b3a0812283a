#pragma once
// The fixed-asset import on the bench: the register's document read, and the assets of the form's type imported
// into the form as the import does it, locked and then filled.

#include <gtest/gtest.h>

#include <string>

#include "closing/appendices/assets/importlockform.h"
#include "closing/assetimport/importtavix.h"

// The position the form leaves (-1 when it took every asset of its group); -2 when no group has its type.
inline int ImportGroupInto(CLockedRowForm& form, CImportTavix& importer, const std::string& document) {
  importer.sourceIsText = true;
  EXPECT_TRUE(importer.ReadDocument(CString(document)));
  for (const auto& group : importer.GetGroups())
    if (group->GetFormType() == form.GetFormType()) {
      form.SetImportLocked(true);
      int position = 0;
      form.TakeImportRecords(*group, importer, position);
      return position;
    }
  ADD_FAILURE() << "no group of type " << form.GetFormType();
  return -2;
}

#pragma once
// The form catalog: for every form type id (1 to 132; 0, 60 and 61 have no entry) the form's class, its form
// code, its page layouts, the field that gets the editing when its window opens and whether a closing holds at
// most one block of it. The type id is what the closing file stores for a block, so the numbering is part of the
// file format. Until a form room names its class for a type, blocks of the type are stand-ins that keep their
// stored record as it was read (standinblock.h).

#include <memory>

#include "platform/base/cstring.h"

class CBlkData;
struct CRuntimeClass;

inline constexpr int kMaxFormType = 132;

struct BlkFormInfo {
  static constexpr int kMaxPages = 7;  // the longest page list and its ending -1

  int pageList[kMaxPages] = {-1};  // layout resource ids ending with -1
  const CRuntimeClass* runtimeClass = nullptr;
  CString formCode;
  int focusField = 0;  // 0: none
  int singleInstance = 0;
  const char* className = "";  // the class a form room registers for the type
};

// Null for a type id outside 1 to 132 or without an entry.
const BlkFormInfo* GetFormInfo(int type);
// The entry's single-instance flag; 0 without an entry.
int IsSingleInstanceForm(int type);
// A form room names the class of a type's blocks; null gives the type back to the stand-in. Answers the class it
// replaces (null for a type without an entry).
const CRuntimeClass* SetFormClass(int type, const CRuntimeClass* runtimeClass);
// A new block of the entry's class, or null when the class makes no form block.
std::unique_ptr<CBlkData> CreateFormObject(const BlkFormInfo& info);

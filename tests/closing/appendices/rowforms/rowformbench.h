#pragma once
// The row forms' bench: the form bench with the room's forms registered, appendix-tree nodes for forms that must be
// found through the tree, and the reading of amounts and field states by page.

#include <memory>
#include <string>

#include "closing/appendices/rowforms/rowform.h"
#include "closing/forms/kit/blkvariabler.h"
#include "closing/forms/tree/bilagetree.h"
#include "tests/closing/forms/kit/formbench.h"

class RowFormBench : public FormBench {
 protected:
  void SetUp() override {
    FormBench::SetUp();
    RegisterRowForms();
  }
  void TearDown() override {
    GetBilageTreeList().DeleteAll();
    FormBench::TearDown();
  }

  // A form of the type under a node of the appendix tree.
  template <class Form>
  Form& CreateInTree(int type) {
    Form& form = CreateAs<Form>(type);
    auto node = std::make_unique<CBilageNodeInfo>();
    node->level = 2;
    node->kind = 1;
    node->formType = type;
    node->formUid = form.GetFormUid();
    GetBilageTreeList().Append(std::move(node));
    return form;
  }

  static int Id(int page, int id) { return page * kPageIdStep + id; }
  static std::string ReadAt(CBlkData& form, int page, int id) { return Read(form, Id(page, id)); }
  static bool TypeAt(CBlkData& form, int page, int id, const char* text) { return Type(form, Id(page, id), text); }
  static bool IsDisabled(CBlkData& form, int id) {
    const auto entry = form.GetFields().find(id);
    return entry != form.GetFields().end() && entry->second->state == CIDOTabEntry::kDisabled;
  }
};

#pragma once
// The OLE appendices' test bench: the closing bench with a closing folder on the scratch drive, the OLE
// appendix registered with its part of the closing, a fake desktop opener that notes what it was handed, and
// recorded message boxes.

#include <fstream>
#include <sstream>

#include "closing/document/data/closingattachments.h"
#include "closing/document/file/appendixdelete.h"
#include "framework/messages/messageboxservice.h"
#include "testpaths.h"
#include "tests/closing/document/file/closingbench.h"
#include "windows/forms/ole/blkolebilaga.h"
#include "windows/forms/ole/oleexdoc.h"
#include "windows/forms/ole/olehandler.h"
#include "windows/forms/ole/oleopener.h"

inline constexpr char kClosingFolder[] = "C:\\Data\\Firma\\2011\\";
inline constexpr char kOleBelow[] = "Data/Firma/2011/bin/BlkOLE.bin";
inline constexpr char kOleTempBelow[] = "Data/Firma/2011/bin/~BlkOLE.tmp";

inline std::string ReadFixture(const char* name) {
  std::ifstream in(std::string(FJOLMAR_OLE_DATA) + "/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class OleBench : public ClosingBench {
 protected:
  void SetUp() override {
    ClosingBench::SetUp();
    previousAttachments_ = SetClosingAttachmentHooks({});
    previousDeletion_ = SetAppendixDeleteHooks({});
    RegisterOleAppendixForms();
    tree.MakeFolder("Data/Firma/2011/bin");
    state.live.dataFolder = kClosingFolder;
    previousOpener_ = SetDesktopOpener([this](const std::string& path) {
      opened.push_back(path);
      return openerWorks;
    });
    GetOleHandler().Reset();
    Root(kBrRootText);
  }
  void TearDown() override {
    GetOleHandler().Reset();
    SetDesktopOpener(std::move(previousOpener_));
    SetAppendixDeleteHooks(std::move(previousDeletion_));
    SetClosingAttachmentHooks(std::move(previousAttachments_));
    ClosingBench::TearDown();
  }

  COLEExDoc& Document() { return GetOleHandler().GetDocument(); }
  // An OLE appendix's node with its block in the tree.
  CBilageNodeInfo& OleNode(const char* title) { return Node(kOleBilagaType, 1, title); }
  // A document attached to the appendix with the unique id.
  COLEExCntrItem& Attach(uint32_t appendixId, const char* fileName, const std::string& bytes) {
    auto item = std::make_unique<COLEExCntrItem>();
    item->appendixId = appendixId;
    item->fileName = fileName;
    item->kind = OleKindOf(fileName);
    item->bytes = bytes;
    return Document().AddItem(std::move(item));
  }
  std::string ReadHost(const std::string& below) const {
    std::ifstream in(tree.Host(below), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const auto& box : boxes.Boxes()) texts.push_back(box.text.str());
    return texts;
  }

  CScriptedMessageBox boxes;
  std::vector<std::string> opened;
  bool openerWorks = true;

 private:
  CClosingAttachmentHooks previousAttachments_;
  CAppendixDeleteHooks previousDeletion_;
  DesktopOpener previousOpener_;
};

// The reference mapping's preview in the started program: its block is the XML export file's notes element, with
// the dialog's working copy handed to the export's walk.

#include <gtest/gtest.h>

#include <string>

#include "closing/report/model/reporttable.h"
#include "tests/app/closingprogramtest.h"
#include "windows/report/editor/arkopplarefdlg.h"

namespace {

using KopplaRefPreviewTest = ClosingProgramTest;

TEST_F(KopplaRefPreviewTest, TheProgramWritesThePreviewsBlockAsTheExportFileDoes) {
  const CKopplaRefPreviewHooks installed = SetKopplaRefPreviewHooks({});
  SetKopplaRefPreviewHooks(installed);
  ASSERT_NE(installed.writeBlock, nullptr) << "the preview has no block writer and stays greyed";
  ASSERT_NE(installed.showCheck, nullptr);
  CRepTabell table;
  CRepTabell working;
  const std::string block = installed.writeBlock(nullptr, "ArsRedovisningKopplingsRefNot", table, working, true).c_str();
  EXPECT_EQ(block.rfind("<ArsRedovisningKopplingsRefNot Enhet=\"kr\" XBRL=\"Nej\">\r\n", 0), 0u) << block;
  EXPECT_NE(block.find("</ArsRedovisningKopplingsRefNot>\r\n"), std::string::npos) << block;
}

}  // namespace

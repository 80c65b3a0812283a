#pragma once
// What the template editor's tests share: a closing with a small balance sheet and income statement whose accounts
// are placed from a chart, a host window for the page, and the answers to the message boxes and dialogs.

#include <string>
#include <vector>

#include "closing/statements/statementtemplates.h"
#include "framework/shell/basedialog2.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/message.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "platform/ui/windowimpl.h"
#include "tests/closing/document/file/statementclosing.h"
#include "tests/support/boxscript.h"
#include "tests/support/statementfixtures.h"

namespace editortest {

inline constexpr UINT kEditorHostTemplate = 29361;

class CEditorHost : public CBaseDialog2 {
 public:
  CEditorHost() : CBaseDialog2(kEditorHostTemplate, nullptr) {}
};

// The text of a dialog's control, or of the window itself for id 0.
inline std::string EditorItemText(HWND dialog, int id) {
  char text[1024] = {};
  GetWindowText(id == 0 ? dialog : GetDlgItem(dialog, id), text, sizeof text);
  return text;
}

class EditorTest : public StatementClosingTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  CBrRrMallNodeInfo* Br(const char* text) { return closing.brTree.FindRowByText(text); }
  // The rows' ids in list order, account rows by their account number.
  std::vector<std::string> Outline(const CBrRrTreeNodePtrList& list) const;
  void Answer(int button) { QueueBoxAnswer(script, driver, asked, button); }

  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
  std::vector<std::string> asked;
  CEditorHost host;
};

}  // namespace editortest

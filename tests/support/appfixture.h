#pragma once
// A program start for tests: the scratch start of the program's data (closingfixture.h), and before the program is
// started a screen, the shipped report template and no remembered navigation; the edits' program-wide options are
// put back after each test.

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "framework/controls/editinput.h"
#include "platform/ui/screen.h"
#include "testpaths.h"
#include "tests/support/closingfixture.h"
#include "windows/pages/fjolmarnavigate.h"

class AppTest : public ClosingTest {
 protected:
  void TearDown() override {
    // Start-up switches the edits' program-wide options; the next test starts from the framework's defaults.
    CPEditOptions::SelectAllOnFocus = savedEditOptions.SelectAllOnFocus;
    CPEditOptions::SelectAllOnFocusMultiLine = savedEditOptions.SelectAllOnFocusMultiLine;
    ClosingTest::TearDown();
  }

  // Before the program is started: a screen of 1024 x 768, the instance channel's own folder "run", no
  // remembered navigation paths and the shipped annual-report template in the program's template folder (an
  // opened closing reads it, and its absence is a message box).
  void PrepareProgramStart() {
    SetScreenSize(1024, 768);
    std::ifstream shipped(FJOLMAR_TEST_DATA "/../../closing/report/model/data/ArDok.mal", std::ios::binary);
    std::stringstream reportTemplate;
    reportTemplate << shipped.rdbuf();
    tree.Write("Program/Fjolmar/mall/ArDok.mal", reportTemplate.str());
    tree.MakeFolder("run");
    ::chmod(tree.Host("run").c_str(), 0700);
    ForgetRememberedPaths();
  }

  struct {
    bool SelectAllOnFocus = CPEditOptions::SelectAllOnFocus;
    bool SelectAllOnFocusMultiLine = CPEditOptions::SelectAllOnFocusMultiLine;
  } savedEditOptions;
};

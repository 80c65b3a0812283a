#pragma once
// A program start for tests: a scratch drive C:, the desktop folders inside it, the program's ini file on it,
// the running start state, a scripted message box and ',' as the decimal character.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "closing/settings/appfolders.h"
#include "closing/settings/startstate.h"
#include "framework/controls/editinput.h"
#include "framework/filesystem/appprofile.h"
#include "framework/messages/messageboxservice.h"
#include "framework/shell/inetlibrary.h"
#include "framework/values/numtext.h"
#include "platform/base/specialfolders.h"
#include "platform/ui/screen.h"
#include "testpaths.h"
#include "tests/support/scratchtree.h"
#include "windows/pages/fjolmarnavigate.h"

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CApplicationProfile profile;
    profile.iniPath = "C:\\Users\\eva\\AppData\\KAXO\\KAXO Fjolmar\\FJOLMAR.INI";
    SetApplicationProfile(profile);
    tree.MakeFolder("Users/eva/AppData/KAXO/KAXO Fjolmar");
    SetProgramBaseFolder("C:\\Program\\Fjolmar\\");
    // No Internet library: the program's tests never reach the network (the start page then shows offline).
    previousInet = SetInetLoader([] { return std::shared_ptr<CInetLibrary>(); });
    savedDecimal = GetDecimalSeparator();
    SetDecimalSeparator(',');
  }
  void TearDown() override {
    // Start-up switches the edits' program-wide options; the next test starts from the framework's defaults.
    CPEditOptions::SelectAllOnFocus = savedEditOptions.SelectAllOnFocus;
    CPEditOptions::SelectAllOnFocusMultiLine = savedEditOptions.SelectAllOnFocusMultiLine;
    SetDecimalSeparator(savedDecimal);
    SetInetLoader(previousInet);
    SetProgramBaseFolder("");
    SetApplicationProfile(CApplicationProfile());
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

  // The bytes of a fixture file below tests/data.
  static std::string Fixture(const std::string& name);
  // The bytes of a host file below drive C:, empty when it is missing.
  std::string ReadHost(const std::string& below) const {
    std::ifstream in(tree.Host(below), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  CScratchTree tree;
  CSpecialFolderOverride appData{CSIDL_APPDATA, tree.Host("Users/eva/AppData")};
  CSpecialFolderOverride documents{CSIDL_PERSONAL, tree.Host("Users/eva/Dokument")};
  CSpecialFolderOverride common{CSIDL_COMMON_APPDATA, tree.Host("ProgramData")};
  CStartState state;
  CScriptedMessageBox boxes;
  char savedDecimal = '.';
  InetLoader previousInet;
  struct {
    bool SelectAllOnFocus = CPEditOptions::SelectAllOnFocus;
    bool SelectAllOnFocusMultiLine = CPEditOptions::SelectAllOnFocusMultiLine;
  } savedEditOptions;
};

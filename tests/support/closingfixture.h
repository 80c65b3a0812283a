#pragma once
// A scratch start of the program's data for tests, without any window: a scratch drive C:, the desktop folders
// inside it, the program's ini file on it, the running start state, a scripted message box, no Internet library and
// ',' as the decimal character. The program's own start (the window part) builds on it in appfixture.h.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "closing/settings/appfolders.h"
#include "closing/settings/startstate.h"
#include "framework/filesystem/appprofile.h"
#include "framework/messages/messageboxservice.h"
#include "framework/shell/inetlibrary.h"
#include "framework/values/numtext.h"
#include "platform/base/specialfolders.h"
#include "tests/support/scratchtree.h"

class ClosingTest : public ::testing::Test {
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
    SetDecimalSeparator(savedDecimal);
    SetInetLoader(previousInet);
    SetProgramBaseFolder("");
    SetApplicationProfile(CApplicationProfile());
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
};

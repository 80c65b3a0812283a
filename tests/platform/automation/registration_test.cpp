#include "platform/automation/registration.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <string>

#include "platform/automation/typedescription.h"
#include "platform/base/registry.h"
#include "tests/platform/automation/scratchregistry.h"

namespace {

constexpr CLSID kClass{0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x01}};
constexpr CLSID kOtherClass{0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x02}};
constexpr GUID kLibrary{0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x03}};
constexpr const char* kClassKey = "CLSID\\{11111111-2222-3333-4444-555555555501}";

std::string ReadValue(const std::string& path, const char* name = "") {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return "<missing>";
  char value[512] = {};
  DWORD size = sizeof value;
  const LONG read = RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  return read == ERROR_SUCCESS ? value : "<no value>";
}

class RegistrationTest : public ::testing::Test {
 protected:
  CScratchRegistry registry_;
  const ServerClassRegistration server_{kClass, "Exchange Class", "Test.Exchange.1", "Test.Exchange", "both"};
};

TEST_F(RegistrationTest, ClassKeysAndProgIds) {
  ASSERT_EQ(RegisterServerClass(server_, "C:\\Program\\Exchange.so"), S_OK);
  const std::pair<std::string, std::string> expected[] = {
      {kClassKey, "Exchange Class"},
      {std::string(kClassKey) + "\\ProgID", "Test.Exchange.1"},
      {std::string(kClassKey) + "\\VersionIndependentProgID", "Test.Exchange"},
      {std::string(kClassKey) + "\\InprocServer32", "C:\\Program\\Exchange.so"},
      {"Test.Exchange.1", "Exchange Class"},
      {"Test.Exchange\\CLSID", "{11111111-2222-3333-4444-555555555501}"},
  };
  for (const auto& [path, value] : expected) EXPECT_EQ(ReadValue(path), value) << path;
  EXPECT_EQ(ReadValue(std::string(kClassKey) + "\\InprocServer32", "ThreadingModel"), "both");
}

TEST_F(RegistrationTest, RegisteringAgainReplacesTheClassKeyWhole) {
  ASSERT_EQ(RegisterServerClass(server_, "C:\\Old\\Exchange.so"), S_OK);
  HKEY stray = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, (std::string(kClassKey) + "\\LocalServer32").c_str(), 0, nullptr, 0,
                            KEY_WRITE, nullptr, &stray, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(stray);
  ASSERT_EQ(RegisterServerClass(server_, "C:\\New\\Exchange.so"), S_OK);
  EXPECT_EQ(ReadValue(std::string(kClassKey) + "\\LocalServer32"), "<missing>");
  EXPECT_EQ(ReadValue(std::string(kClassKey) + "\\InprocServer32"), "C:\\New\\Exchange.so");
}

// The program registers its server at every start: a registration that stands as it would be written leaves the
// registry's file alone, and one that differs anywhere (a stray subkey, a ProgID another class took) is written again.
TEST_F(RegistrationTest, RegisteringAsItStandsWritesNothing) {
  const std::string file = registry_.Folder() + "/HKEY_CLASSES_ROOT.reg";
  const auto inode = [&file] {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
  };
  ASSERT_EQ(RegisterServerClass(server_, "C:\\Program\\Exchange.so"), S_OK);
  const ino_t registered = inode();
  ASSERT_EQ(RegisterServerClass(server_, "C:\\Program\\Exchange.so"), S_OK);
  EXPECT_EQ(inode(), registered);

  HKEY stray = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, (std::string(kClassKey) + "\\InprocServer32\\Old").c_str(), 0, nullptr,
                            0, KEY_WRITE, nullptr, &stray, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(stray);
  ASSERT_EQ(RegisterServerClass(server_, "C:\\Program\\Exchange.so"), S_OK);
  EXPECT_EQ(ReadValue(std::string(kClassKey) + "\\InprocServer32\\Old"), "<missing>");

  const ServerClassRegistration successor{kOtherClass, "Successor", "", "Test.Exchange"};
  ASSERT_EQ(RegisterServerClass(successor, "C:\\Program\\Successor.so"), S_OK);
  ASSERT_EQ(RegisterServerClass(server_, "C:\\Program\\Exchange.so"), S_OK);
  EXPECT_EQ(ReadValue("Test.Exchange\\CLSID"), "{11111111-2222-3333-4444-555555555501}");
}

TEST_F(RegistrationTest, UnregisteringLeavesAProgIdThatAnotherClassTookOver) {
  ASSERT_EQ(RegisterServerClass(server_, "C:\\Program\\Exchange.so"), S_OK);
  const ServerClassRegistration successor{kOtherClass, "Successor", "", "Test.Exchange"};
  ASSERT_EQ(RegisterServerClass(successor, "C:\\Program\\Successor.so"), S_OK);
  ASSERT_EQ(UnregisterServerClass(server_), S_OK);
  EXPECT_EQ(ReadValue(kClassKey), "<missing>");
  EXPECT_EQ(ReadValue("Test.Exchange.1"), "<missing>");
  CLSID found;
  ASSERT_EQ(CLSIDFromProgID(u"Test.Exchange", &found), S_OK);
  EXPECT_EQ(found, kOtherClass);
  EXPECT_EQ(UnregisterServerClass(server_), S_OK);  // nothing left to remove
}

TEST_F(RegistrationTest, ClassFromTextOrProgId) {
  ASSERT_EQ(RegisterServerClass(server_, "C:\\Program\\Exchange.so"), S_OK);
  CLSID found;
  ASSERT_EQ(CLSIDFromString(u"{11111111-2222-3333-4444-555555555502}", &found), S_OK);
  EXPECT_EQ(found, kOtherClass);
  ASSERT_EQ(CLSIDFromString(u"test.exchange.1", &found), S_OK);
  EXPECT_EQ(found, kClass);
  EXPECT_EQ(CLSIDFromString(u"{not a guid}", &found), CO_E_CLASSSTRING);
  EXPECT_EQ(CLSIDFromProgID(u"", &found), CO_E_CLASSSTRING);
}

TEST_F(RegistrationTest, TypeLibraryAndItsInterfaces) {
  const InterfaceDescription exchange{kOtherClass, "IExchange", {}};
  const std::array<const InterfaceDescription*, 1> interfaces{&exchange};
  const TypeLibraryRegistration library{kLibrary, 1, 0, 0x409, "Exchange 1.0 Type Library", interfaces};
  ASSERT_EQ(RegisterTypeLibrary(library, "C:\\Program\\Exchange.so"), S_OK);
  const std::string versionKey = "TypeLib\\{11111111-2222-3333-4444-555555555503}\\1.0";
  EXPECT_EQ(ReadValue(versionKey), "Exchange 1.0 Type Library");
  EXPECT_EQ(ReadValue(versionKey + "\\409\\win32"), "C:\\Program\\Exchange.so");
  const std::string interfaceKey = "Interface\\{11111111-2222-3333-4444-555555555502}";
  EXPECT_EQ(ReadValue(interfaceKey), "IExchange");
  EXPECT_EQ(ReadValue(interfaceKey + "\\TypeLib"), "{11111111-2222-3333-4444-555555555503}");
  EXPECT_EQ(ReadValue(interfaceKey + "\\TypeLib", "Version"), "1.0");

  ASSERT_EQ(UnregisterTypeLibrary(library), S_OK);
  EXPECT_EQ(ReadValue("TypeLib\\{11111111-2222-3333-4444-555555555503}"), "<missing>");
  EXPECT_EQ(ReadValue(interfaceKey), "<missing>");
}

}  // namespace

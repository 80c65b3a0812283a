/*
 * Checks the registry key wrapper against a scratch registry that the fixture sets up for each
 * test. The first argument of the constructor chooses the mode: true opens an existing key for
 * reading, false creates the key with its missing parents and allows writing. Results are Windows
 * error codes, and an object whose key could not be opened answers with ERROR_INVALID_HANDLE.
 * Several tests write through one key and check the result through another.
 */
#include "framework/services/registrykey.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/platform/automation/scratchregistry.h"

namespace {

class RegistryKeyTest : public ::testing::Test {
 protected:
  CScratchRegistry registry_;
};

TEST_F(RegistryKeyTest, MissingKeyForQueryLeavesNoHandleAndTheBufferUntouched) {
  CRegistryKey key(true, HKEY_CURRENT_USER, "Software\\Nowhere");
  EXPECT_FALSE(key.IsOpen());
  char buffer[8];
  // The filling shows whether a failed query writes anything. It has no zero byte, so the
  // comparison below gives the length explicitly.
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(key.QueryValue("Name", buffer, sizeof buffer), LONG(ERROR_INVALID_HANDLE));
  EXPECT_EQ(std::string(buffer, sizeof buffer), "xxxxxxxx");
  EXPECT_EQ(key.SetStringValue("Name", "v"), LONG(ERROR_INVALID_HANDLE));
  EXPECT_NE(key.OpenOrCreate(true, HKEY_CURRENT_USER, "Software\\Nowhere"), LONG(ERROR_SUCCESS));
}

TEST_F(RegistryKeyTest, CreatingMakesEveryLevelAndCloseTwiceIsHarmless) {
  {
    CRegistryKey key(false, HKEY_CLASSES_ROOT, "CLSID\\{A}\\TypeLib\\Deep");
    ASSERT_TRUE(key.IsOpen());
    EXPECT_EQ(key.SetStringValue("", "default"), LONG(ERROR_SUCCESS));
    key.Close();
    key.Close();
    EXPECT_FALSE(key.IsOpen());
  }
  // One call created the whole path; opening for query creates nothing, so each success proves
  // that the level was already there.
  for (const char* level : {"CLSID", "CLSID\\{A}", "CLSID\\{A}\\TypeLib", "CLSID\\{A}\\TypeLib\\Deep"}) {
    const CRegistryKey key(true, HKEY_CLASSES_ROOT, level);
    EXPECT_TRUE(key.IsOpen()) << level;
  }
}

TEST_F(RegistryKeyTest, StringValueCarriesItsZeroByteAndTheEmptyNameIsTheDefault) {
  {
    const CRegistryKey key(false, HKEY_CURRENT_USER, "Software\\Test");
    EXPECT_EQ(key.SetStringValue("", "default"), LONG(ERROR_SUCCESS));
    EXPECT_EQ(key.SetStringValue("Version", "1.0"), LONG(ERROR_SUCCESS));
  }
  const CRegistryKey key(true, HKEY_CURRENT_USER, "Software\\Test");
  char buffer[16] = {};
  // Goes in as the buffer's capacity and comes back as the number of bytes stored.
  DWORD size = sizeof buffer;
  ASSERT_EQ(key.QueryValueEx("Version", buffer, size), LONG(ERROR_SUCCESS));
  EXPECT_EQ(size, 4u);  // "1.0" and its zero byte
  EXPECT_STREQ(buffer, "1.0");

  HKEY raw = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Test", 0, KEY_READ, &raw), LONG(ERROR_SUCCESS));
  char defaultValue[16] = {};
  DWORD defaultSize = sizeof defaultValue;
  DWORD type = 0;
  // A null name asks for the key's default value, which shows that the wrapper's empty name wrote
  // to that same place.
  EXPECT_EQ(RegQueryValueExA(raw, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(defaultValue), &defaultSize),
            LONG(ERROR_SUCCESS));
  RegCloseKey(raw);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_STREQ(defaultValue, "default");

  // A key opened for query reads but does not write.
  EXPECT_NE(key.SetStringValue("Other", "x"), LONG(ERROR_SUCCESS));
}

// A string stored without its zero byte still reads as a terminated text within the buffer.
TEST_F(RegistryKeyTest, QueryValueTerminatesAStringStoredWithoutItsZeroByte) {
  const CRegistryKey key(false, HKEY_CURRENT_USER, "Software\\Test");
  ASSERT_EQ(key.SetValueEx("Bare", REG_SZ, "abcd", 4), LONG(ERROR_SUCCESS));
  char roomy[8];
  std::memset(roomy, 'x', sizeof roomy);
  EXPECT_EQ(key.QueryValue("Bare", roomy, sizeof roomy), LONG(ERROR_SUCCESS));
  EXPECT_STREQ(roomy, "abcd");
  // "abcd" fills bytes 0 to 3 and the added zero byte 4, so byte 5 is the first one left alone.
  EXPECT_EQ(roomy[5], 'x');  // the rest of the buffer is left as it was

  char exact[4];
  std::memset(exact, 'x', sizeof exact);
  // Four characters and a zero byte need five bytes. With room for four, the text is cut to "abc"
  // plus its zero byte, and the result reports that more data exists.
  EXPECT_EQ(key.QueryValue("Bare", exact, sizeof exact), LONG(ERROR_MORE_DATA));
  EXPECT_STREQ(exact, "abc");

  // Binary data is read as it stands.
  ASSERT_EQ(key.SetValueEx("Bytes", REG_BINARY, "\x01\x02", 2), LONG(ERROR_SUCCESS));
  unsigned char bytes[4] = {9, 9, 9, 9};
  EXPECT_EQ(key.QueryValue("Bytes", bytes, sizeof bytes), LONG(ERROR_SUCCESS));
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 2);
  // No zero byte is added after binary data, so the third byte keeps its 9.
  EXPECT_EQ(bytes[2], 9);
}

}  // namespace

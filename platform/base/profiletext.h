#pragma once
// The contents of one ini file as the private-profile functions see them: sections in brackets, key=value lines,
// names compared without case, the first of duplicate sections or keys wins, comments and unknown lines kept as
// they stand when the file is written back.

#include <string>
#include <string_view>
#include <vector>

class CProfileText {
 public:
  CProfileText() = default;
  explicit CProfileText(std::string_view bytes);

  // The value of a key with surrounding blanks and one pair of matching quotes removed; false when missing.
  bool GetValue(std::string_view section, std::string_view key, std::string& value) const;
  std::vector<std::string> GetSectionNames() const;
  std::vector<std::string> GetKeyNames(std::string_view section) const;

  // Sets a key, adding the key at the end of its section or the section at the end of the text.
  void SetValue(std::string_view section, std::string_view key, std::string_view value);
  // Both answer whether anything was removed.
  bool DeleteKey(std::string_view section, std::string_view key);
  bool DeleteSection(std::string_view section);

  // The text with CR LF line ends.
  std::string GetBytes() const;

 private:
  struct Span {
    size_t header;  // the line of the section header
    size_t end;     // one past the section's last line
  };
  bool FindSection(std::string_view section, Span& span) const;
  bool FindKey(const Span& span, std::string_view key, size_t& line) const;

  std::vector<std::string> lines_;
};

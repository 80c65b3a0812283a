#pragma once
// The content of a rich-edit control: text in Windows-1252 with one character format a character. A paragraph
// ends at a CR ('\r'), as the control keeps it; a tab is '\t'. The format is a set of effect bits; the face and
// size are the control's default for all text. RTF comes in through a small reader (the character words, tabs,
// paragraphs, hexadecimal characters; destinations and unknown words skipped, groups scoping their formats) and
// goes out with only those words and "\r\n" after each paragraph mark, which the readers downstream rely on.

#include <cstdint>
#include <string>
#include <vector>

namespace richtext {

constexpr uint8_t kBold = 1;
constexpr uint8_t kItalic = 2;
constexpr uint8_t kUnderline = 4;
constexpr uint8_t kSuperscript = 8;

struct Content {
  std::string text;
  std::vector<uint8_t> formats;  // one a character of text

  size_t Size() const { return text.size(); }
  // Replaces [start, end) by text with the one format for every character.
  void Replace(size_t start, size_t end, const std::string& inserted, uint8_t format);
  // Replaces [start, end) by other content.
  void Replace(size_t start, size_t end, const Content& inserted);
  Content Slice(size_t start, size_t end) const;
  // The text with every paragraph mark as CR LF, as the clipboard and WM_GETTEXT give it.
  std::string TextWithLineBreaks(size_t start, size_t end) const;
};

// The content of an RTF text (starting "{\rtf"), or of a plain text whose CR LF, CR and LF become paragraphs.
Content FromRtfOrText(const char* text);
Content FromRtf(const char* rtf);
Content FromPlainText(const char* text, uint8_t format);
// "{\rtf1\ansi\deff0{\fonttbl{\f0\fnil face;}}\r\n\fsN " + the content's words + "}"; sizeHalfPoints as \fs.
std::string ToRtf(const Content& content, const std::string& face, int sizeHalfPoints);

}  // namespace richtext

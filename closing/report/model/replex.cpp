#include "closing/report/model/replex.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

// Where a token is expected, these characters start one; every other character is passed over. Bytes above 127
// count as letters: a stray Å where a token belongs is damage, not a blank.
bool LexStartsToken(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return c == '\\' || c == '"' || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
         u >= 128;
}

bool LexIsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// One leading blank, or else one leading line break, goes; then every trailing white-space character.
void LexTrimText(std::string& text) {
  if (!text.empty() && text[0] == ' ') {
    text.erase(0, 1);
  } else {
    for (const char* lineBreak : {"\r\n", "\n\r", "\r", "\n"}) {
      if (text.compare(0, std::strlen(lineBreak), lineBreak) == 0) {
        text.erase(0, std::strlen(lineBreak));
        break;
      }
    }
  }
  while (!text.empty() && LexIsWhite(text.back())) text.pop_back();
}

const char kLexNotAToken[] =
    "Första tecknet förväntades vara början på en sträng,\" ,\n eller början på ett reserverat ord, \\.\n";
const char kLexNoKeyword[] = "Ett reserverat ord förväntades efter '\\', men fanns ej:\n";
const char kLexNulByte[] = "En sträng eller text innehåller ett nolltecken.\n";

}  // namespace

void CRepLexBuff::Open(std::string content) {
  content_ = std::move(content);
  next_ = 0;
  buffer_.clear();
  pos_ = 0;
  lineCount_ = 0;
  eofCount_ = 0;
}

bool CRepLexBuff::Fill() {
  if (!IsEmpty()) return true;
  if (next_ >= content_.size()) {
    ++eofCount_;
    return false;
  }
  size_t end = content_.find('\n', next_);
  if (end == std::string::npos) end = content_.size();
  size_t lineEnd = end;
  if (lineEnd > next_ && content_[lineEnd - 1] == '\r') --lineEnd;
  buffer_.assign(content_, next_, lineEnd - next_);
  buffer_ += "\r\n";
  pos_ = 0;
  next_ = end + 1;
  ++lineCount_;
  return true;
}

bool CRepLexBuff::StartsWith(const CString& spelling) const {
  return !spelling.IsEmpty() && RestLength() >= size_t(spelling.GetLength()) &&
         std::memcmp(Rest(), spelling.c_str(), size_t(spelling.GetLength())) == 0;
}

CRepToken* CRepLex::NextToken() {
  if (pushedBack_) {
    current_ = std::exchange(pushedBack_, nullptr);
    return current_;
  }
  current_ = nullptr;
  while (!ended_) {
    const Step step = Scan();
    if (step == Step::kToken) {
      current_ = &token_;
      return current_;
    }
    if (step == Step::kEnd) ended_ = true;
  }
  return nullptr;
}

void CRepLex::SetToken(int kind, const CString& spelling) {
  token_.kind = kind;
  token_.spelling = spelling;
  token_.line = buff_.GetLineCount();
}

CRepLex::Step CRepLex::Scan() {
  if (!buff_.Fill()) return Step::kEnd;
  if (inString_) {
    if (!ReadString()) return Step::kAgain;
    if (RefuseNulByte()) return Step::kEnd;
    SetToken(kRepQuote, Spelling(kRepQuote));
    token_.SetText(CString(std::move(value_)));
    value_.clear();
    --inString_;
    return Step::kToken;
  }
  if (pendingTexts_) {
    if (!ReadText()) return Step::kAgain;
    if (RefuseNulByte()) return Step::kEnd;
    SetToken(kRepTextSlut, Spelling(kRepTextSlut));
    token_.SetText(CString(std::move(value_)));
    value_.clear();
    --pendingTexts_;
    return Step::kToken;
  }
  SkipBlanks();
  if (buff_.IsEmpty()) return Step::kAgain;
  if (buff_.Peek() == '"') {
    buff_.Consume(1);
    ++inString_;
    return Step::kAgain;
  }
  if (buff_.Peek() != '\\') {
    SyntaxError(kLexNotAToken);
    return Step::kEnd;
  }
  buff_.Consume(1);
  const CRepKeyword* keyword = MatchKeyword(buff_.Rest(), int(buff_.RestLength()));
  if (!keyword) {
    SyntaxError(kLexNoKeyword);
    return Step::kAgain;
  }
  buff_.Consume(std::strlen(keyword->spelling));
  SetToken(keyword->kind, Spelling(keyword->id));
  if (keyword->subValue) {
    token_.subValue = keyword->subValue;
    token_.subValueSet = true;
  }
  const int id = keyword->id;
  if (id == kRepBrodText || id == kRepHjalpText || id == kRepSidRubrik || id == kRepSidFot) ++pendingTexts_;
  return Step::kToken;
}

bool CRepLex::ReadString() {
  const std::string_view rest(buff_.Rest(), buff_.RestLength());
  const size_t lineEnd = rest.find("\r\n");
  const size_t quote = rest.find('"');
  if (quote == std::string_view::npos || (lineEnd != std::string_view::npos && lineEnd < quote)) {
    if (lineEnd == std::string_view::npos) {
      value_.append(rest);
      buff_.Clear();
      return false;
    }
    // A line end inside a string reads as one blank.
    value_.append(rest.substr(0, lineEnd));
    value_ += ' ';
    buff_.Consume(lineEnd + 2);
    return false;
  }
  const std::string_view chunk = rest.substr(0, quote);
  buff_.Consume(quote + 1);
  // The backslashes before the quote come in pairs, each pair one backslash; one left over escapes the quote. The
  // writer doubles only such backslashes, so that a value may end in a backslash or hold one before a quote.
  size_t run = 0;
  while (run < chunk.size() && chunk[chunk.size() - 1 - run] == '\\') ++run;
  value_.append(chunk.substr(0, chunk.size() - run));
  value_.append(run / 2, '\\');
  if (run % 2 == 1) {
    value_ += '"';
    return false;
  }
  return true;
}

bool CRepLex::ReadText() {
  const std::string_view rest(buff_.Rest(), buff_.RestLength());
  const std::string marker = "\\" + Spelling(kRepTextSlut).str();
  const size_t end = rest.find(marker);
  if (end == std::string_view::npos) {
    value_.append(rest);
    buff_.Clear();
    return false;
  }
  value_.append(rest.substr(0, end));
  buff_.Consume(end + marker.size());
  // A backslash before the end marker keeps the marker as text: the text goes on to the next one.
  if (!value_.empty() && value_.back() == '\\') {
    value_ += Spelling(kRepTextSlut).str();
    return false;
  }
  LexTrimText(value_);
  return true;
}

// A NUL byte cannot stand in a value: the texts are C strings further on, and what is written would not read back.
bool CRepLex::RefuseNulByte() {
  if (value_.find('\0') == std::string::npos) return false;
  value_.clear();
  SyntaxError(kLexNulByte);
  return true;
}

void CRepLex::SkipBlanks() {
  size_t skip = 0;
  while (skip < buff_.RestLength() && !LexStartsToken(buff_.Rest()[skip])) ++skip;
  buff_.Consume(skip);
}

void CRepLex::SyntaxError(const CString& reason) {
  ++errors_;
  CString message;
  message.Format("Syntax fel i data eller mall fil, på rad %d\n%sInbuffer: <%s>\n", buff_.GetLineCount(),
                 reason.c_str(), std::string(buff_.Rest(), std::min<size_t>(150, buff_.RestLength())).c_str());
  if (sink_) sink_(message);
}

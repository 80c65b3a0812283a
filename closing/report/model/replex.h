#pragma once
// The lexer of the annual report's template and data language: reserved words (a backslash and the longest keyword
// spelling the following characters begin with), strings in double quotes and the texts that run from BRÖDTEXT,
// HJÄLPTEXT, SIDFOT or SIDRUBRIK to the next backslash-TEXTSLUT. Files are Windows-1252 with CR LF line ends; the
// input is taken a line at a time, split at LF with a trailing CR dropped, and each line given back its CR LF.
// A character that can start no token is a syntax error: it is reported and ends the token stream.

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "closing/report/model/replangdb.h"

// Where the lexer's and the parser's syntax messages go: a warning box in the program, a list in tests.
using CRepMessageSink = std::function<void(const CString& message)>;

class CRepToken {
 public:
  virtual ~CRepToken() = default;
  // The value of a string or a text, counting how often one was set.
  void SetText(const CString& value) {
    text = value;
    ++textCount;
  }

  int kind = 0;  // a keyword's id, kRepRub1 for any heading, kRepText for any column type, kRepQuote, kRepTextSlut
  CString spelling;
  CString text;
  int textCount = 0;
  int subValue = 0;  // the heading level, or the column kind
  bool subValueSet = false;
  int line = -1;
};

class CRepLexBuff {
 public:
  virtual ~CRepLexBuff() = default;
  void Open(std::string content);
  // False only when the buffer is empty and no line is left.
  bool Fill();
  bool IsEmpty() const { return pos_ >= buffer_.size(); }
  bool StartsWith(const CString& spelling) const;
  void Consume(size_t count) { pos_ = std::min(buffer_.size(), pos_ + count); }
  void Clear() { pos_ = buffer_.size(); }
  const char* Rest() const { return buffer_.data() + pos_; }
  size_t RestLength() const { return buffer_.size() - pos_; }
  char Peek() const { return buffer_[pos_]; }
  int GetLineCount() const { return lineCount_; }
  int GetEofCount() const { return eofCount_; }

 private:
  std::string content_;
  size_t next_ = 0;  // where the next line of the content starts
  std::string buffer_;
  size_t pos_ = 0;
  int lineCount_ = 0;
  int eofCount_ = 0;
};

class CRepLex : public CRepLangDb {
 public:
  explicit CRepLex(CRepMessageSink sink) : sink_(std::move(sink)) {}

  void Open(std::string content) { buff_.Open(std::move(content)); }
  // The next token, or null at the end of the input or after an error that ended the stream.
  CRepToken* NextToken();
  // The token last returned comes again from the next NextToken.
  void PushBack() { pushedBack_ = current_; }
  int GetErrorCount() const { return errors_; }
  // The token read last, also once the stream has ended; null before the first.
  const CRepToken* LastToken() const { return token_.line >= 0 ? &token_ : nullptr; }
  int GetLineCount() const { return buff_.GetLineCount(); }

 private:
  enum class Step { kToken, kAgain, kEnd };
  Step Scan();
  bool ReadString();
  bool ReadText();
  void SkipBlanks();
  bool RefuseNulByte();
  void SyntaxError(const CString& reason);
  void SetToken(int kind, const CString& spelling);

  CRepMessageSink sink_;
  CRepToken token_;
  CRepToken* pushedBack_ = nullptr;
  CRepToken* current_ = nullptr;
  CRepLexBuff buff_;
  std::string value_;
  int inString_ = 0;
  int pendingTexts_ = 0;
  int errors_ = 0;
  bool ended_ = false;
};

// Feeds arbitrary bytes to the report language's lexer as the contents of a file and checks what must hold for any
// input: the stream ends, each token costs input, lines only grow, values keep the shapes the language gives them,
// and an ended stream stays ended.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "closing/report/model/replex.h"

namespace {

void Check(bool condition) {
  if (!condition) abort();
}

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  int messages = 0;
  CRepLex lex([&messages](const CString& message) {
    Check(message.Find("Syntax fel i data eller mall fil") == 0);
    ++messages;
  });
  lex.Open(input);
  size_t tokens = 0;
  int line = 0;
  bool pushed = false;
  while (CRepToken* token = lex.NextToken()) {
    Check(++tokens <= size + 1);
    Check(token->line >= line && token->line <= int(size) + 1);
    line = token->line;
    if (token->kind == kRepQuote) {
      // A line end inside a string became a blank.
      Check(token->text.Find('\n') < 0);
    } else if (token->kind == kRepTextSlut) {
      Check(token->text.IsEmpty() || !IsWhite(token->text[token->text.GetLength() - 1]));
    } else {
      Check(!token->spelling.IsEmpty() && input.find(token->spelling.str()) != std::string::npos);
    }
    // Every third token is read twice.
    if (!pushed && tokens % 3 == 0) {
      lex.PushBack();
      pushed = true;
      --tokens;
    } else {
      pushed = false;
    }
  }
  Check(lex.NextToken() == nullptr);
  Check(messages == lex.GetErrorCount());
  return 0;
}

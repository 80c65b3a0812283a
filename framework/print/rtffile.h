#pragma once
// CPRTFFile: writes the RTF file of a document export line by line: the frame, the font table, the A4 page
// setup, the running page header with the page number, tab-stop paragraphs, table rows, font changes and
// escaped text. It knows nothing of the document; CPrintDataRTF drives it. Every operation answers 1, or 0
// when the file reported a write error, which is swallowed here so a failing disk never ends a print run.

#include "platform/base/cfile.h"
#include "platform/base/cstring.h"

class CPRTFFile : public CFile {
 public:
  CPRTFFile() = default;
  ~CPRTFFile() override;

  int StartDocument();
  // Family by name for the two common faces, else by the font-family code (0x10 roman .. 0x50 decorative).
  int AddFont(const char* name, int family);
  // Paper and margins in twips; ends the font table.
  int WritePageSetup(int paperWidth, int paperHeight, const RECT& margins);
  int WriteHeader(const char* first, const char* second);
  // The first page break writes the page-header section, later ones a page break.
  int NewPage();
  // A font index of -1 only changes the character formatting.
  int WriteFont(int index, int points, bool bold, bool italic, bool underline, bool strike);
  int WriteTabStop(int twips, int align, bool last);
  int WriteTab();
  int EndParagraph();
  // Closes an open font group, as a table row must before its own group ends.
  int CloseFontGroup();
  int WriteText(const char* text);
  int EndDocument();
  // Written unchanged, for control words of the caller.
  int WriteRaw(const char* text);
  // Whether any write since StartDocument failed: the answers of single operations are easily dropped.
  bool WriteFailed() const { return writeFailed_; }

  CString headerName;
  CString headerOrgNo;
  // Set by the caller while it passes texts that already hold RTF control words.
  bool rawText = false;
  int fontCount = 0;

 private:
  void Put(const char* text);
  void PutEscaped(const char* text);
  template <class Body>
  int Guarded(Body body);

  int CloseFontTable();

  bool fontTableOpen_ = false;
  bool fontGroupOpen_ = false;
  bool tabGroupOpen_ = false;
  bool bold_ = false;
  bool italic_ = false;
  bool underline_ = false;
  bool strike_ = false;
  bool headerWritten_ = false;
  bool pageHasText_ = false;  // text or a paragraph since the header or the last page break
  bool writeFailed_ = false;
};

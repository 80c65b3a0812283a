#pragma once
// CPrintDataRTF: a print document that runs in two modes. Outside RTF mode its output goes to the line printer
// as any document's. In RTF mode the same output is collected line by line into 20 cells and written through
// CPRTFFile, as a tab-stop paragraph or, with the program's RTF table setting on and a table layout set, as an
// RTF table row. Documents derived from it can therefore be exported to RTF without a second printing path.

#include <array>
#include <memory>
#include "framework/print/printdata.h"
#include "framework/print/rtffile.h"

class CFontNameCollection;

class CPrintDataRTF : public CPrintData {
 public:
  static constexpr int kCellCount = 20;

  struct Cell {
    int font = 0;
    int size = 10;
    int align = 0;  // 0 left, 1 centred, 2 right
    int left = 0;   // percent of the text width
    bool bold = false;
    bool italic = false;
    bool underline = false;
    CString text;
    bool rule = false;
    int right = 0;  // percent, the other end of a centred text or a rule
    bool fontSet = false;
    bool hasText = false;
  };

  CPrintDataRTF();
  ~CPrintDataRTF() override;

  // Percent of the 159.2 mm text width in twips.
  static int PercentToTwips(int percent);

  int OpenRtf(const char* fileName, UINT openFlags);
  void AddRtfFont(const char* name, int family);
  void SetRtfHeaderTexts(const char* company, const char* orgNo);
  void WriteRtfHeader(const char* first, const char* second);
  // A4 portrait with one-inch margins, then the document's Print.
  int PrintToRtf(uint32_t option);
  // False when a write to the file or its closing failed, so that an export can keep the file it would replace.
  bool CloseRtf();
  // Column right edges in percent (entry k+1 for column k) and alignments; both stay the caller's.
  void SetRtfTable(int columnCount, const int* columnEdges, const int* columnAligns);
  void AttachTo(CPrintDataRTF& source);
  void Detach();
  bool InRtfMode() const { return rtfMode_; }
  // The file being written in RTF mode, or null; a caller that passes RTF control words sets its raw mode.
  CPRTFFile* GetRtfFile() const { return rtfMode_ ? file_ : nullptr; }

  void SetFont(const char* faceName, uint8_t pitchAndFamily, int size, bool bold, bool italic,
               bool underline) override;
  void SetTextStyle(int style) override;
  void PrintHeading(UINT textId) override;
  bool NeedsNewPage(int lines) override;
  void LineFeed(int percent) override;
  void NewPage() override;
  void GetPrintPosition(int* x, int* y, int* page) override;
  void SetPrintPosition(int x, int y, int page) override;
  void AdvancePosition(int* x, int* y, int* page) override;
  void PrintText(const char* text, const char* faceName, int size, int left, int right, bool bold, bool italic,
                 bool underline) override;
  void FitText(CString& out, const char* text, int left, int right, int mode) override;
  void PrintHere(const char* text, int option) override;
  void PrintValue(int position, const char* text, int option) override;
  void PrintAtMm(int xMm, const char* text, int option) override;
  void PrintCentred(int left, int right, const char* text, int option) override;
  void PrintRight(int position, const char* text, int option) override;
  // A rule from left to right: drawn on paper; in RTF an empty cell, and in a table row a top border over the
  // columns the rule spans.
  virtual void PrintCellRtf(int left, int right, int option);
  // The page number, right-aligned to end xMm millimetres from the left margin (hidden when the flag is set and
  // the section has one page); nothing in RTF, whose page header carries its own page field.
  virtual void PrintLineNoRtf(int xMm, int pageNumber, int flag);

  // The program's RTF table setting; 0 writes every line, table rows included, as a tab-stop paragraph.
  int tableSetting = 1;
  // The installed fonts in the order of the RTF font table; not owned. A face that is not among them takes the
  // collection's default.
  const CFontNameCollection* fontNames = nullptr;

 private:
  Cell& TakeCell();
  void TextCell(int left, int right, int align, const char* text, int option);
  int FontIndex(const char* faceName) const;
  void FlushLine();
  void FlushTableRow();
  // Whether a rule cell of the line spans the middle of the column.
  bool ColumnUnderRule(int column) const;
  void FlushParagraph();
  void ResetCells();
  bool LineIsEmpty() const;

  std::array<Cell, kCellCount> cells_;
  int cellIndex_ = 0;
  std::unique_ptr<CPRTFFile> ownFile_;
  CPRTFFile* file_ = nullptr;
  bool rtfMode_ = false;
  int tableRow_ = -1;
  int columnCount_ = 0;
  const int* columnEdges_ = nullptr;
  const int* columnAligns_ = nullptr;
};

#include "framework/print/printdatartf.h"

#include <algorithm>

#include "framework/print/fontnames.h"

namespace {

constexpr const char* kRtfAlignWords[] = {"\\ql ", "\\qc ", "\\qr "};
// A thin single top border: a printed rule stands at the top of the line it opens.
constexpr const char* kRtfRuleBorder = "\\clbrdrt\\brdrs\\brdrw10 ";

int RtfMulDiv(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = denominator / 2;
  return int(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

CPrintDataRTF::CPrintDataRTF() = default;
CPrintDataRTF::~CPrintDataRTF() = default;

// 159.2 mm is 9025 whole twips.
int CPrintDataRTF::PercentToTwips(int percent) { return RtfMulDiv(percent, 9025, 100); }

int CPrintDataRTF::OpenRtf(const char* fileName, UINT openFlags) {
  auto file = std::make_unique<CPRTFFile>();
  if (!file->Open(fileName, openFlags)) return 0;
  ownFile_ = std::move(file);
  file_ = ownFile_.get();
  file_->StartDocument();
  rtfMode_ = true;
  tableRow_ = -1;
  return 1;
}

void CPrintDataRTF::AddRtfFont(const char* name, int family) {
  if (file_) file_->AddFont(name, family);
}

void CPrintDataRTF::SetRtfHeaderTexts(const char* company, const char* orgNo) {
  if (!file_) return;
  file_->headerName = company;
  file_->headerOrgNo = orgNo;
}

void CPrintDataRTF::WriteRtfHeader(const char* first, const char* second) {
  if (file_) file_->WriteHeader(first, second);
}

int CPrintDataRTF::PrintToRtf(uint32_t option) {
  if (!file_) return 0;
  file_->WritePageSetup(RtfMulDiv(2100, 1440, 254), RtfMulDiv(2970, 1440, 254), RECT{1440, 1440, 1440, 1440});
  // The file's first page break writes the page header, the company and its organisation number, instead of a
  // break: given here, it leads the first page too, whether or not the document begins with a page break.
  if (!file_->headerName.IsEmpty()) file_->NewPage();
  ResetCells();
  return Print(option);
}

bool CPrintDataRTF::CloseRtf() {
  if (!rtfMode_ || !file_) return false;
  if (!LineIsEmpty()) FlushLine();
  file_->EndDocument();
  bool written = !file_->WriteFailed();
  if (ownFile_) {
    // Some file systems report a failed write only when the file closes.
    try {
      ownFile_->Close();
    } catch (const CFileException&) {
      ownFile_->Abort();
      written = false;
    }
  }
  ownFile_.reset();
  file_ = nullptr;
  rtfMode_ = false;
  return written;
}

void CPrintDataRTF::SetRtfTable(int columnCount, const int* columnEdges, const int* columnAligns) {
  if (!rtfMode_) return;
  if (columnCount > 0 && columnEdges) {
    columnCount_ = columnCount;
    columnEdges_ = columnEdges;
    columnAligns_ = columnAligns;
    tableRow_ = 0;
    return;
  }
  const bool wasTable = tableRow_ >= 0;
  tableRow_ = -1;
  // Ends the table's paragraph properties so the following paragraphs stand outside it.
  if (wasTable && tableSetting != 0) file_->WriteRaw("\\pard\r\n");
}

void CPrintDataRTF::AttachTo(CPrintDataRTF& source) {
  SetLinePrint(source.GetLinePrint());
  file_ = source.file_;
  rtfMode_ = source.rtfMode_;
  fontNames = source.fontNames;
  tableSetting = source.tableSetting;
  ResetCells();
  tableRow_ = -1;
  columnCount_ = 0;
  columnEdges_ = columnAligns_ = nullptr;
}

void CPrintDataRTF::Detach() {
  SetLinePrint(nullptr);
  if (!ownFile_) file_ = nullptr;
  rtfMode_ = ownFile_ != nullptr;
}

CPrintDataRTF::Cell& CPrintDataRTF::TakeCell() {
  if (cells_[cellIndex_].hasText && cellIndex_ < kCellCount - 1) {
    ++cellIndex_;
    cells_[cellIndex_].left = cells_[cellIndex_ - 1].left;
  }
  return cells_[cellIndex_];
}

int CPrintDataRTF::FontIndex(const char* faceName) const {
  if (!fontNames || !faceName) return 0;
  return std::max(0, fontNames->Find(faceName));
}

void CPrintDataRTF::TextCell(int left, int right, int align, const char* text, int option) {
  Cell& cell = TakeCell();
  cell.left = left;
  cell.right = right;
  cell.align = align;
  cell.text = text;
  cell.hasText = true;
  if (option == 1) FlushLine();
}

void CPrintDataRTF::SetFont(const char* faceName, uint8_t pitchAndFamily, int size, bool bold, bool italic,
                            bool underline) {
  if (!rtfMode_) return CPrintData::SetFont(faceName, pitchAndFamily, size, bold, italic, underline);
  Cell& cell = TakeCell();
  cell.left = 0;
  cell.font = FontIndex(faceName);
  cell.size = size;
  cell.bold = bold;
  cell.italic = italic;
  cell.underline = underline;
  cell.fontSet = true;
}

void CPrintDataRTF::SetTextStyle(int style) {
  if (!rtfMode_) CPrintData::SetTextStyle(style);
}

void CPrintDataRTF::PrintHeading(UINT textId) {
  if (!rtfMode_) CPrintData::PrintHeading(textId);
}

bool CPrintDataRTF::NeedsNewPage(int lines) { return rtfMode_ ? false : CPrintData::NeedsNewPage(lines); }

void CPrintDataRTF::LineFeed(int percent) {
  if (!rtfMode_) return CPrintData::LineFeed(percent);
  FlushLine();
}

void CPrintDataRTF::NewPage() {
  if (!rtfMode_) return CPrintData::NewPage();
  // A page break ends a line that holds something; an empty one would only add a blank paragraph.
  if (!LineIsEmpty()) FlushLine();
  file_->NewPage();
}

// A recorded line has no position, so positions are neither read nor moved in either mode.
void CPrintDataRTF::GetPrintPosition(int*, int*, int*) {}
void CPrintDataRTF::SetPrintPosition(int, int, int) {}
void CPrintDataRTF::AdvancePosition(int*, int*, int*) {}

void CPrintDataRTF::PrintText(const char* text, const char* faceName, int size, int left, int right, bool bold,
                              bool italic, bool underline) {
  if (!rtfMode_) return CPrintData::PrintText(text, faceName, size, left, right, bold, italic, underline);
  Cell& cell = TakeCell();
  cell.text = text;
  cell.font = FontIndex(faceName);
  cell.size = size;
  cell.left = left;
  cell.right = right;
  cell.bold = bold;
  cell.italic = italic;
  cell.underline = underline;
  cell.hasText = true;
  FlushLine();
}

void CPrintDataRTF::FitText(CString& out, const char* text, int left, int right, int mode) {
  if (!rtfMode_) return CPrintData::FitText(out, text, left, right, mode);
  out = text;
}

void CPrintDataRTF::PrintHere(const char* text, int option) {
  if (!rtfMode_) return CPrintData::PrintHere(text, option);
  Cell& cell = cells_[cellIndex_];
  cell.text += text;
  cell.hasText = true;
  if (option == 1) FlushLine();
}

void CPrintDataRTF::PrintValue(int position, const char* text, int option) {
  if (!rtfMode_) return CPrintData::PrintValue(position, text, option);
  TextCell(position, 0, 0, text, option);
}

void CPrintDataRTF::PrintAtMm(int xMm, const char* text, int option) {
  if (!rtfMode_) CPrintData::PrintAtMm(xMm, text, option);
}

void CPrintDataRTF::PrintCentred(int left, int right, const char* text, int option) {
  if (!rtfMode_) return CPrintData::PrintCentred(left, right, text, option);
  TextCell(left, right, 1, text, option);
}

void CPrintDataRTF::PrintRight(int position, const char* text, int option) {
  if (!rtfMode_) return CPrintData::PrintRight(position, text, option);
  TextCell(position, 0, 2, text, option);
}

void CPrintDataRTF::PrintCellRtf(int left, int right, int option) {
  if (!rtfMode_) {
    DrawRule(left, right, 0, 0);
    if (option == 1) CPrintData::LineFeed(100);
    return;
  }
  Cell& cell = TakeCell();
  cell.left = left;
  cell.right = right;
  cell.rule = true;
  cell.hasText = true;
  if (option == 1) FlushLine();
}

void CPrintDataRTF::PrintLineNoRtf(int xMm, int pageNumber, int flag) {
  if (!rtfMode_) PrintPageReference(xMm, pageNumber, false, flag != 0);
}

void CPrintDataRTF::ResetCells() {
  cells_.fill(Cell{});
  cellIndex_ = 0;
}

bool CPrintDataRTF::LineIsEmpty() const {
  return cellIndex_ == 0 && !cells_[0].hasText;
}

void CPrintDataRTF::FlushLine() {
  if (!rtfMode_ || !file_) return;
  if (tableSetting != 0 && tableRow_ >= 0 && columnCount_ > 0) {
    FlushTableRow();
  } else {
    FlushParagraph();
  }
}

// Every row carries its own row definition: word processors read a row only from its own definition.
void CPrintDataRTF::FlushTableRow() {
  CString start = "\\trowd ";
  for (int column = 0; column < columnCount_; ++column) {
    if (ColumnUnderRule(column)) start += kRtfRuleBorder;
    CString edge;
    edge.Format("\\cellx%d ", PercentToTwips(columnEdges_[column + 1]));
    start += edge;
  }
  start += "\\intbl\r\n{";
  file_->WriteRaw(start);
  const int used = cellIndex_ + 1;
  for (int column = 0, next = 0; column < columnCount_; ++column) {
    if (next < used) {
      const Cell& cell = cells_[next];
      if (next == 0 || cell.fontSet)
        file_->WriteFont(cell.font, cell.size, cell.bold, cell.italic, cell.underline, false);
      ++next;
      if (cell.hasText && !cell.rule) {
        file_->WriteRaw(kRtfAlignWords[cell.align]);
        file_->WriteText(cell.text);
      }
    }
    file_->WriteRaw("\\cell ");
  }
  // The font group of the row closes inside the row's group.
  file_->CloseFontGroup();
  file_->WriteRaw("}{\\row}\r\n");
  ++tableRow_;
  ResetCells();
}

bool CPrintDataRTF::ColumnUnderRule(int column) const {
  const int middle = (columnEdges_[column] + columnEdges_[column + 1]) / 2;
  for (int i = 0; i <= cellIndex_; ++i) {
    const Cell& cell = cells_[i];
    if (cell.rule && cell.left <= middle && middle <= cell.right) return true;
  }
  return false;
}

void CPrintDataRTF::FlushParagraph() {
  const int used = cellIndex_ + 1;
  const auto hasStop = [](const Cell& cell) { return cell.left > 0 || (cell.align == 1 && cell.right > 0); };
  int lastStop = -1;
  for (int i = 0; i < used; ++i)
    if (hasStop(cells_[i])) lastStop = i;
  for (int i = 0; i <= lastStop; ++i) {
    const Cell& cell = cells_[i];
    if (!hasStop(cell)) continue;
    const int position = cell.align == 1 && cell.right > 0 ? (cell.left + cell.right) / 2 : cell.left;
    file_->WriteTabStop(PercentToTwips(position), cell.align, i == lastStop);
  }
  const Cell* lastFont = nullptr;
  for (int i = 0; i < used; ++i) {
    const Cell& cell = cells_[i];
    if (hasStop(cell)) file_->WriteTab();
    if (i == 0 || cell.fontSet) {
      file_->WriteFont(cell.font, cell.size, cell.bold, cell.italic, cell.underline, false);
      lastFont = &cell;
    }
    if (cell.hasText && !cell.rule) file_->WriteText(cell.text);
  }
  file_->EndParagraph();
  const Cell carried = lastFont ? *lastFont : Cell{};
  ResetCells();
  if (lastFont) {
    Cell& first = cells_[0];
    first.font = carried.font;
    first.size = carried.size;
    first.bold = carried.bold;
    first.italic = carried.italic;
    first.underline = carried.underline;
    first.fontSet = true;
  }
}

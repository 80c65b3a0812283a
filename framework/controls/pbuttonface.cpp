#include "framework/controls/pbuttonface.h"

#include <cstring>

namespace {

constexpr int kMaxNameLength = 99;

bool HasPictureSyntax(const CString& line) {
  return line.GetLength() > 4 && line[1] == '_' && line[4] == '_';
}

CPButtonLayout LayoutOfLetter(char letter) {
  if (letter == 'L') return CPButtonLayout::LeftSpaced;
  if (letter == 'l') return CPButtonLayout::LeftTight;
  return CPButtonLayout::Above;
}

void ReadPictureLine(const CString& line, CPButtonFace& face) {
  const char style = line[0];
  face.framed = style != 'S' && style != 's';
  face.transparent = style >= 'a' && style <= 'z';
  face.layout = LayoutOfLetter(line[2]);
  face.centred = line[3] == 'C' || line[3] == 'c';
  const CString rest = line.Mid(5);
  const int colon = rest.Find(':');
  const CString names = colon < 0 ? rest : rest.Left(colon);
  if (colon >= 0) face.text = rest.Mid(colon + 1).Left(kMaxNameLength);
  const int bar = names.Find('|');
  face.picture = (bar < 0 ? names : names.Left(bar)).Left(kMaxNameLength);
  if (bar >= 0) face.disabledPicture = names.Mid(bar + 1).Left(kMaxNameLength);
}

}  // namespace

CPButtonFace ParseButtonCaption(const char* caption) {
  CPButtonFace face;
  const CString whole(caption ? caption : "");
  const int lineFeed = whole.Find('\n');
  CString line = lineFeed < 0 ? whole : whole.Left(lineFeed);
  if (lineFeed >= 0) {
    face.hasToolTip = true;
    face.toolTip = whole.Mid(lineFeed + 1);
  }
  line.TrimRight('\r');
  if (HasPictureSyntax(line)) ReadPictureLine(line, face);
  else face.text = line.Left(kMaxNameLength);
  return face;
}

CString TextWithoutAccessMark(const char* text) {
  CString result(text ? text : "");
  const int mark = result.Find('&');
  if (mark >= 0) result.Delete(mark);
  return result;
}

CPButtonFacePlacement PlaceButtonFace(const CPButtonFace& face, const RECT& item, const CPButtonFaceMetrics& metrics) {
  const int width = item.right - item.left;
  const int height = item.bottom - item.top;
  const SIZE picture = metrics.picture;
  const SIZE text = metrics.text;
  const bool hasText = !face.text.IsEmpty();
  CPButtonFacePlacement placement;
  if (face.picture.IsEmpty()) {
    placement.text.left = item.left + (width - text.cx) / 2;
    placement.text.top = item.top + (height - text.cy) / 2;
  } else if (face.layout == CPButtonLayout::Above) {
    const int separation = hasText ? 2 : 0;
    const int top = item.top + (height - (picture.cy + separation + text.cy)) / 2;
    placement.picture = {item.left + (width - picture.cx) / 2, top};
    placement.text.left = item.left + (width - text.cx) / 2;
    placement.text.top = top + picture.cy + separation;
  } else {
    const bool tight = face.layout == CPButtonLayout::LeftTight;
    int separation = !hasText ? 0 : tight ? 2 : 2 * metrics.spaceWidth;
    int start = separation * 3 / 2;
    if (face.centred) {
      if (picture.cx + separation + text.cx > width - separation / 2) separation /= 2;
      start = tight ? 2 : (width - (picture.cx + separation + text.cx)) / 2;
    }
    placement.picture = {item.left + start, item.top + (height - picture.cy) / 2};
    placement.text.left = placement.picture.x + picture.cx + separation;
    placement.text.top = item.top + (height - text.cy) / 2;
  }
  placement.text.right = placement.text.left + text.cx;
  placement.text.bottom = placement.text.top + text.cy;
  return placement;
}

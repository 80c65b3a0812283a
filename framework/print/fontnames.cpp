#include "framework/print/fontnames.h"

#include "framework/text/strutil.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/windowdc.h"

namespace {

int AddEnumeratedFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM collection) {
  reinterpret_cast<CFontNameCollection*>(collection)->Add(font->lfFaceName);
  return 1;
}

}  // namespace

void CFontNameCollection::Load() {
  names_.clear();
  const HDC screen = GetDC(nullptr);
  EnumFontFamiliesA(screen, nullptr, AddEnumeratedFamily, LPARAM(this));
  ReleaseDC(nullptr, screen);
  defaultIndex_ = names_.empty() ? -1 : 0;
}

void CFontNameCollection::Add(const char* name) {
  names_.emplace_back(name ? name : "");
  if (defaultIndex_ < 0) defaultIndex_ = 0;
}

bool CFontNameCollection::ChooseDefault(const char* preferred) {
  CString rest = preferred ? preferred : "";
  while (!rest.IsEmpty()) {
    const int end = rest.Find(';');
    const CString name = end < 0 ? rest : rest.Left(end);
    rest = end < 0 ? CString() : rest.Mid(end + 1);
    for (size_t i = 0; i < names_.size(); ++i) {
      if (!StrEqualNoCase(names_[i], name)) continue;
      defaultIndex_ = int(i);
      return true;
    }
  }
  return false;
}

bool CFontNameCollection::SetDefaultIndex(int index) {
  if (index < 0 || index >= GetCount()) return false;
  defaultIndex_ = index;
  return true;
}

int CFontNameCollection::Find(const char* name) const {
  for (size_t i = 0; name && i < names_.size(); ++i)
    if (StrEqualNoCase(names_[i], name)) return int(i);
  return defaultIndex_;
}

CString CFontNameCollection::GetName(int index) const {
  if (index >= 0 && index < GetCount()) return names_[size_t(index)];
  if (defaultIndex_ >= 0 && defaultIndex_ < GetCount()) return names_[size_t(defaultIndex_)];
  return CString();
}

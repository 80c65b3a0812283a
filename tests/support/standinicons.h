#pragma once
// Stand-ins for the program's shared icons in tests of rooms below the main window, which loads the real ones: a
// 16 by 16 icon of each id in two colours (upper and lower half), loaded into the shared handles while the object
// lives, so that a tree's picture shows which icon it drew where.

#include <cstdint>
#include <initializer_list>
#include <list>
#include <vector>

#include "framework/trees/nodeinfo.h"
#include "platform/base/resources.h"
#include "platform/gdi/framecontrol.h"
#include "platform/gdi/icon.h"
#include "platform/ui/pictures.h"

class CStandInIcons {
 public:
  struct Look {
    int id;
    COLORREF upper;
    COLORREF lower;
  };
  CStandInIcons(std::initializer_list<Look> looks) {
    for (const Look& look : looks) {
      std::vector<uint32_t>& pixels = pixels_.emplace_back(size_t(kSide * kSide));
      for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) pixels[size_t(y * kSide + x)] = Argb(y < kSide / 2 ? look.upper : look.lower);
      pictures_.push_back({PictureKind::Icon, UINT(look.id), nullptr, kSide, kSide, pixels});
      AddPictureResources(GetResourceModule(), std::span<const PictureResource>(&pictures_.back(), 1));
      previous_.push_back({look.id, GetSharedIcon(look.id)});
      SetSharedIcon(look.id, LoadIcon(GetResourceModule(), MAKEINTRESOURCE(UINT(look.id))));
    }
  }
  ~CStandInIcons() {
    for (const auto& [id, icon] : previous_) {
      DestroyIcon(GetSharedIcon(id));
      SetSharedIcon(id, icon);
    }
  }
  CStandInIcons(const CStandInIcons&) = delete;
  CStandInIcons& operator=(const CStandInIcons&) = delete;

 private:
  static constexpr int kSide = 16;
  static uint32_t Argb(COLORREF c) {
    return 0xFF000000u | uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | uint32_t(GetBValue(c));
  }
  // Lists, so that the module's pointers to pictures and pixels stay valid; the pictures stay registered for the
  // run (the module keeps them), as a later set of the same ids replaces them.
  static inline std::list<std::vector<uint32_t>> pixels_;
  static inline std::list<PictureResource> pictures_;
  std::vector<std::pair<int, HICON>> previous_;
};

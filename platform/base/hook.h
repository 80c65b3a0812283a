#pragma once
// CHook: a process-wide value that a higher room installs for a lower one to use (a service, a callback, a set of
// callbacks), so that the lower room builds and runs before the one that fills its seam exists. A room's setter,
// e.g. SetPrintServices, hands back what it replaces, and whoever installs puts that back when done: tests and
// nested installs undo in reverse order.
//
// Each hook is its own type, named by a tag that the file owning the hook declares in its anonymous namespace:
//     using InstalledServices = CHook<CPrintServices*, struct InstalledServicesTag>;
// The value is made on its first use, not in static initialisation, so that an install made from another file's
// static initialiser is never overwritten afterwards. Until something is installed it is T{} (null, empty), or what
// the tag's static Initial() makes, where the room has a working value of its own:
//     struct InstalledWritersTag { static CWriters Initial() { return {&WriteReport}; } };

#include <utility>

template <class T, class Tag>
class CHook {
 public:
  CHook() = delete;

  // The installed value.
  static T& Get() {
    static T value = Initial();
    return value;
  }

  // Installs value and hands back the value it replaces.
  static T Set(T value) { return std::exchange(Get(), std::move(value)); }

 private:
  static constexpr T Initial() {
    if constexpr (requires { Tag::Initial(); })
      return Tag::Initial();
    else
      return T{};
  }
};

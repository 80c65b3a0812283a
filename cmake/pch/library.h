// Precompiled once for every library of the program: the standard headers that nearly every source includes. Only
// headers that almost never change belong here: a project header in it would make every edit of that header
// recompile every object, and the compiler cache could not help. Each source still includes what it uses; this
// header only saves parsing them again.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Precompiled once for every test binary: the test framework and the standard headers tests commonly use. No
// project header: see library.h.
#pragma once

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "cmake/pch/library.h"

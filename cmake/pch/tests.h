// Precompiled once for every test binary: the test framework, the library's precompiled set and what tests
// commonly add to it.
#pragma once

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cmake/pch/library.h"
#include "platform/ui/input.h"
#include "platform/ui/testdriver.h"

// Precompiled for every test program: GoogleTest and the Qt headers the tests
// include most.
#pragma once

#include "cmake/pch/WidgetsHeaders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

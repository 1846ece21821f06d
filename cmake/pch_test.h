#pragma once
// The precompiled header of the test programs: the windows' header and GoogleTest.
#include "pch.h"

#include <gtest/gtest.h>

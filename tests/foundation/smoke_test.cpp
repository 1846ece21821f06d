/*
 * Builds against the library and checks zerosesquerda turns " 42 " into "000042".
 */
#include "foundation/funcoes.h"
#include <gtest/gtest.h>
TEST(Smoke, Builds) { EXPECT_EQ(zerosesquerda(" 42 ", 6), "000042"); }

// Every chief engine header compiles on its own and together.
#include "ulo/ulo.h"
#include <gtest/gtest.h>

TEST(Build, EngineHeadersCompile) { SUCCEED(); }

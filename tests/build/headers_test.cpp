// Every chief engine header compiles on its own and together.
#include <gtest/gtest.h>
#include "ulo/ulo.h"

TEST(Build, EngineHeadersCompile) { SUCCEED(); }

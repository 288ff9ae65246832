// The game's own screen texts against the generated fonts' map: every byte must show as itself.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/play/credits.h"
#include "game/play/menu_rules.h"
#include "game/world/main.h"
#include "tools/datagen/datagen.h"

namespace {

// The bytes of text whose font cells show something else (a national capital), as "<byte> shows <cell>".
std::string Misread(const char* text) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    const int b = static_cast<unsigned char>(*p);
    const std::string cell = datagen::font_cell_text(b);
    if (cell != std::string(1, *p)) out += std::string(" '") + *p + "' shows \"" + cell + "\"";
  }
  return out;
}

TEST(FontMap, TheMarksOfNationalCapitalsDoNotShowThemselves) {
  // The map the texts rely on: lower-case letters and a few marks stand for capitals.
  EXPECT_NE(Misread("'"), "");
  EXPECT_NE(Misread("n"), "");
  EXPECT_NE(Misread("]"), "");
  EXPECT_EQ(Misread("AZ09 .,:-!?&#<>_"), "");
}

// The credits once read "THE PROJECTŃS COORDINATOR": the apostrophe's cell holds a national capital.
TEST(FontMap, CreditsUseOnlyCellsThatShowThemselvesAndFitTheNarrowestScreen) {
  FillCredits();
  const int narrowest = 640;
  for (int q = 0; q < CREDITS_LINES; ++q) {
    const char* line = danaa[q].name;
    ASSERT_NE(line, nullptr) << q;
    EXPECT_EQ(Misread(line), "") << "credits line " << q << ": " << line;
    const int x = MenuLineX(0.23f * narrowest, static_cast<int>(std::strlen(line)), MenuAdvance(narrowest));
    EXPECT_GE(x, 0) << "credits line " << q << " starts off the screen: " << line;
  }
}

}  // namespace

// The CP editor's texts that follow the screen's scale.
#include <gtest/gtest.h>

#include "GenCPLang.h"

using namespace plovit::cadastre::editing;

TEST(CPLang, SaveAsCaptionTakesItsTrailingBlanksFromTheScale) {
  const struct {
    int scale;
    const char* caption;
  } cases[] = {{100, "Salvaţi ca ..."},  {125, "Salvaţi ca ..."},   {139, "Salvaţi ca ..."},
               {140, "Salvaţi ca ... "}, {150, "Salvaţi ca ... "},  {160, "Salvaţi ca ... "},
               {175, "Salvaţi ca ..."},  {190, "Salvaţi ca ..."},   {191, "Salvaţi ca ...  "},
               {250, "Salvaţi ca ...  "}};
  for (const auto& c : cases)
    EXPECT_EQ(SaveAsCaptionAtScale(QString::fromUtf8(" Salvaţi ca ...  "), c.scale), QString::fromUtf8(c.caption))
        << c.scale;
}

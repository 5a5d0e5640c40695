#include "app/model/banner.h"

#include <gtest/gtest.h>

namespace {

TEST(BannerTest, ThreeLinesNamingProgramVersionAndPlatform) {
  BannerFacts facts;
  facts.programName = "Quillcart";
  facts.programVersion = "4.0";
  facts.platformName = "Linux";
  facts.copyrightYear = 2001;
  facts.makerName = "Quillcart Software";
  EXPECT_EQ(
      "Quillcart version 4.0 for Linux\n"
      "Copyright (c) 2001 Quillcart Software\n"
      "All rights reserved\n",
      BannerText(facts));
}

}  // namespace

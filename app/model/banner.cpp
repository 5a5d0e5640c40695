#include "app/model/banner.h"

#include "app/model/number_text.h"

std::string BannerText(const BannerFacts& facts) {
  std::string text;
  text += facts.programName + " version " + facts.programVersion + " for " +
          facts.platformName + "\n";
  text += "Copyright (c) " + FormatInteger(facts.copyrightYear) + " " + facts.makerName + "\n";
  text += "All rights reserved\n";
  return text;
}

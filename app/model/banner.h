// The program's banner: the three lines that open the status window and make
// up the About box. The first names the program, its version and the
// platform it was built for.

#ifndef QUILLCART_APP_MODEL_BANNER_H_
#define QUILLCART_APP_MODEL_BANNER_H_

#include <string>

struct BannerFacts {
  std::string programName;
  std::string programVersion;
  std::string platformName;
  int copyrightYear = 0;
  std::string makerName;
};

// "%s version %s for %s", the copyright line and the rights line, each ended
// by "\n".
std::string BannerText(const BannerFacts& facts);

#endif  // QUILLCART_APP_MODEL_BANNER_H_

// Sizes of controls laid out by hand from an original pixel layout: GTK
// draws most controls larger than that layout allows, so each gets at least
// its natural (best) size.

#ifndef QUILLCART_APP_UI_NATURAL_SIZE_H_
#define QUILLCART_APP_UI_NATURAL_SIZE_H_

#include <wx/gdicmn.h>

#include <algorithm>

// natural, grown to at least width x height.
inline wxSize AtLeast(const wxSize& natural, int width, int height) {
  return wxSize(std::max(natural.x, width), std::max(natural.y, height));
}

#endif  // QUILLCART_APP_UI_NATURAL_SIZE_H_

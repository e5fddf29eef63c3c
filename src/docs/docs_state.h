// The manual reader's state: where the pager stands in the documentation
// file. Every visit starts afresh.
#pragma once

#include "docs/documentation_file.h"

namespace lexipond {

// PagerKey before any key has been taken.
constexpr int kNoPagerKey = -1;

struct DocsState {
  int TopRecord = 1;  // screen row r shows record TopRecord + r
  int LastTextRecord = 0;
  int PagerKey = kNoPagerKey;  // the scan code of the key that drew the page; 0 after Enter
  DocumentationFile file;
};

}  // namespace lexipond

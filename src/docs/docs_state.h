// The manual reader's state: where the pager stands in the documentation
// file. Every visit starts afresh.
#pragma once

#include "docs/documentation_file.h"

namespace lexipond {

// PagerKey before any key has been taken.
constexpr int kNoPagerKey = -1;

// The extended keys of the pager, by scan code.
constexpr int kPgUpKey = 73;
constexpr int kPgDnKey = 81;
constexpr int kCtrlPgDnKey = 118;
constexpr int kCtrlPgUpKey = 132;
constexpr int kAltPKey = 25;
constexpr int kHomeKey = 71;  // acts as Ctrl-PgUp
constexpr int kEndKey = 79;   // acts as Ctrl-PgDn

struct DocsState {
  int TopRecord = 1;  // screen row r shows record TopRecord + r
  int LastTextRecord = 0;
  int PagerKey = kNoPagerKey;  // the scan code of the key that drew the page; 0 after Enter
  DocumentationFile file;
};

}  // namespace lexipond

// The state of one search section: filled in with the word analysis.
#pragma once

namespace lexipond {

struct SearchState {};

}  // namespace lexipond

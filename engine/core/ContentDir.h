#pragma once
// Where the shipped content of this source tree lives (content/ beside the sources). Defined in one
// file only, so the path of a checkout is not part of every compile (and build caches are shared
// between checkouts).

namespace engine {

/// The absolute path of the source tree's content/ folder.
const char* ShippedContentDir();

}  // namespace engine

#pragma once
// The items a new member of a bundle may not be: the bundle itself and every bundle that
// contains it, directly or through other bundles. The member form refuses them, so that no
// bundle comes to contain itself.
#include <string_view>

namespace krv {

// Empties the shared queue RQ (records/bundle_queues.h) and fills it with `itemId` and the
// bundles above it, nearest first. Members already stored in a loop end the walk all the
// same. The component and alias buffers are left as they were.
void CollectBundleAncestors(std::string_view itemId);

}  // namespace krv

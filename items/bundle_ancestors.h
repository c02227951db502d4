#pragma once
// The items a new member of a bundle or assembly may not be: the item itself and every bundle
// or assembly that contains it, directly or through others. The member form refuses them, so
// that no item comes to contain itself.
#include <string_view>

#include "platform/runtime/data/read_status.h"

namespace krv {

// Empties the shared queue RQ (records/bundle_queues.h) and fills it with `itemId` and the
// bundles and assemblies above it, nearest first. Members already stored in a loop end the walk all the
// same. The component and alias buffers are left as they were. A failed read is kept in `read`
// (the queue then holds only what was found before it, which no member form may rely on).
void CollectBundleAncestors(std::string_view itemId, ReadStatus& read);

}  // namespace krv

#include "frame/activity_log.h"

#include "platform/runtime/core/clock.h"
#include "records/file_managers.h"

namespace krv {
namespace {

constexpr std::uint8_t activityLogOn = 2;

}  // namespace

void logUserActivity(std::string_view area, std::string_view text) {
    if (GLO.LOGUSERACTIVITY != activityLogOn) return;
    AccessUserLog.PrimeRecord();
    USL.UserID = GLO.USERID;
    USL.Date = clock().today();
    USL.Time = clock().now();
    USL.Area = area;
    USL.Text = text;
    alreadyReported(AccessUserLog.Insert());  // a line that cannot be written leaves the work done
}

}  // namespace krv

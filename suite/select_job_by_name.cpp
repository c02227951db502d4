// SELECTJOBBYNAME: the candidate jobs the caller put in RXQUEUE, in a small list at the
// position in INCREMENT. The chosen row is left in RXQUEUE's row buffer; when none is
// chosen the buffer is left blank, so the caller takes no job.
#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/classlib/levels.h"
#include "platform/classlib/window_manager.h"
#include "platform/runtime/ui/queue_rows.h"
#include "records/globals.h"
#include "suite/call_log.h"
#include "suite/krvjc.h"

namespace {

class JobChoice : public krv::WindowManager {
public:
    JobChoice() {
        window_.caption = "Select a Job";
        window_.x = static_cast<int>(std::floor(GLO.INCREMENT));
        window_.y = static_cast<int>(std::lround((GLO.INCREMENT - window_.x) * 1000));
        list_ = window_.add(krv::ui::ControlType::List, "?List");
        window_.list(list_).setFormat("240L(2)~Job~@s80@");
        window_.list(list_).bind(&rows_);
        okControl = window_.add(krv::ui::ControlType::Button, "?Select", "&Select");
        cancelControl = window_.add(krv::ui::ControlType::Button, "?Cancel", "Cancel");
    }

    krv::Level Init() override {
        procedureName = "SELECTJOBBYNAME";
        if (krv::Level rc = WindowManager::Init(); rc != krv::Level::Benign) return rc;
        setWindow(window_);
        window_.list(list_).selected = GLO.RXQUEUE.records() ? 1 : 0;
        return Open();
    }

    krv::Level TakeAccepted() override {
        if (accepted() == list_) {
            window_.post(krv::ui::EventCode::Accepted, okControl);
            return krv::Level::Notify;
        }
        return WindowManager::TakeAccepted();
    }

    krv::Level Kill() override {
        int chosen = window_.list(list_).selected;
        if (response != krv::Response::Completed || !GLO.RXQUEUE.get(static_cast<std::size_t>(std::max(chosen, 0)))) {
            response = krv::Response::Cancelled;
            GLO.RXQUEUE.buffer().Text.clear();
        }
        return WindowManager::Kill();
    }

private:
    krv::ui::Window window_;
    krv::ui::QueueRows<RxQueueRow, std::recursive_mutex> rows_{GLO.RXQUEUE, {krv::ui::field(&RxQueueRow::Text)}};
    int list_ = 0;
};

}  // namespace

void SELECTJOBBYNAME() {
    krv::suite::logCall("KRVJC:SELECTJOBBYNAME");
    JobChoice choice;
    choice.Run();
}

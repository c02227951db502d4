/*
 * Turns an event code into the name that transcripts and diagnostics show. Each named code gives
 * its own name, codes from Private up give their offset from it, and any other code gives its
 * number.
 */
#include "platform/runtime/ui/event.h"

namespace krv::ui {

std::string eventName(EventCode code) {
    switch (code) {
    case EventCode::None: return "None";
    case EventCode::Accepted: return "Accepted";
    case EventCode::NewSelection: return "NewSelection";
    case EventCode::Rejected: return "Rejected";
    case EventCode::Selected: return "Selected";
    case EventCode::PreAlertKey: return "PreAlertKey";
    case EventCode::AlertKey: return "AlertKey";
    case EventCode::DroppingDown: return "DroppingDown";
    case EventCode::Dragging: return "Dragging";
    case EventCode::Drag: return "Drag";
    case EventCode::Drop: return "Drop";
    case EventCode::MouseIn: return "MouseIn";
    case EventCode::MouseOut: return "MouseOut";
    case EventCode::HeaderPressed: return "HeaderPressed";
    case EventCode::DividerDoubleClicked: return "DividerDoubleClicked";
    case EventCode::Scrolled: return "Scrolled";
    case EventCode::OpenWindow: return "OpenWindow";
    case EventCode::CloseWindow: return "CloseWindow";
    case EventCode::GainFocus: return "GainFocus";
    case EventCode::LoseFocus: return "LoseFocus";
    case EventCode::Timer: return "Timer";
    case EventCode::Resized: return "Resized";
    case EventCode::Completed: return "Completed";
    case EventCode::DataChanged: return "DataChanged";
    case EventCode::Private: break;
    }
    // Private and unnamed codes fall through the switch to here. 0x403 gives n = 3 and
    // "Private+3", while an unnamed window code such as 0x209 gives a negative n and "Event521".
    int n = static_cast<int>(code) - static_cast<int>(EventCode::Private);
    if (n >= 0) return "Private+" + std::to_string(n);
    return "Event" + std::to_string(static_cast<int>(code));
}

}  // namespace krv::ui

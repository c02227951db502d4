#pragma once
// What a declared window does when one of its controls is used, stated with the control:
// a member function of the window, run by DeclaredForm when the control is accepted (typed
// and left, pressed, chosen), selected (given the focus), given a new selection (a list's
// or drop list's row), or gets any other event of its own (a key alerted on it).
//
//     entry(&INTkDetRecord::BinFrom, "Area").onAccepted(&Self::sourceAreaAccepted),
//     check(manualCost, manualCost_, "Manually Specify Cost of Goods Sold:").onAccepted(&Self::showManualCost),
//
// A hook returns nothing, or a bool: false stops the event there (the hook has said why and
// put the focus where it belongs). Controls that hold no field are named once as constants,
// `constexpr ControlName manualCost{"?ManualCostOfGoodsSold"};`, so that a window's hooks and
// declaration cannot disagree on a spelling.
#include <functional>
#include <string>
#include <type_traits>

namespace krv::form {

class DeclaredForm;

// The use name of a control that holds no field.
struct ControlName {
    const char* useName;
    operator std::string() const { return useName; }   // NOLINT: a name is its text where the parts take one
};

// A hook of the window `W`, called on the DeclaredForm that runs it.
using Hook = std::function<bool(DeclaredForm&)>;

template <class W, class R>
Hook hookOf(R (W::*member)()) {
    static_assert(std::is_void_v<R> || std::is_same_v<R, bool>, "a hook returns nothing or whether the event goes on");
    return [member](DeclaredForm& form) {
        W& window = static_cast<W&>(form);
        if constexpr (std::is_void_v<R>) {
            (window.*member)();
            return true;
        } else {
            return (window.*member)();
        }
    };
}

// A hook of a part that lives in its own file (form_group.h): a function of the part itself.
template <class F>
requires std::is_invocable_v<F&> Hook hookOf(F function) {
    using R = std::invoke_result_t<F&>;
    static_assert(std::is_void_v<R> || std::is_same_v<R, bool>, "a hook returns nothing or whether the event goes on");
    return [function = std::move(function)](DeclaredForm&) mutable {
        if constexpr (std::is_void_v<R>) {
            function();
            return true;
        } else {
            return function();
        }
    };
}

struct ControlHooks {
    Hook typed;          // accepted, before its lookup's check (a value put in shape first)
    Hook accepted;       // accepted, after its lookup's check
    Hook selected;
    Hook newSelection;
    Hook event;          // any other event of the control
    bool any() const { return typed || accepted || selected || newSelection || event; }
};

// The hooks a part of a declaration takes; `Part` is the part itself, so that the chain goes on.
template <class Part>
struct Hooked {
    ControlHooks hooks;

    template <class W, class R>
    Part& onAccepted(R (W::*member)()) { return hooks.accepted = hookOf(member), self(); }
    // A group's own function, `[this] { ... }`.
    template <class F>
    requires std::is_invocable_v<F&> Part& onAccepted(F function) {
        return hooks.accepted = hookOf(std::move(function)), self();
    }
    // Before the lookup's check on accept, also in the accept-all pass.
    template <class W, class R>
    Part& onTyped(R (W::*member)()) { return hooks.typed = hookOf(member), self(); }
    template <class W, class R>
    Part& onSelected(R (W::*member)()) { return hooks.selected = hookOf(member), self(); }
    template <class W, class R>
    Part& onNewSelection(R (W::*member)()) { return hooks.newSelection = hookOf(member), self(); }
    template <class W, class R>
    Part& onEvent(R (W::*member)()) { return hooks.event = hookOf(member), self(); }
    template <class F>
    requires std::is_invocable_v<F&> Part& onEvent(F function) {
        return hooks.event = hookOf(std::move(function)), self();
    }

private:
    Part& self() { return static_cast<Part&>(*this); }
};

}  // namespace krv::form

#pragma once
// The variable a control shows and edits. The control's picture turns the value into the
// displayed text and typed text back into the value.
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/ui/value_text.h"

namespace krv::ui {

class Binding {
public:
    virtual ~Binding() = default;
    virtual std::string get() const = 0;                // the value as text, without a picture
    virtual bool set(std::string_view value) = 0;       // false when the variable cannot hold it
};

template <class T>
class VariableBinding : public Binding {
public:
    explicit VariableBinding(T& variable) : variable_(variable) {}
    std::string get() const override { return valueText(variable_); }
    bool set(std::string_view value) override { return assignText(variable_, value); }

private:
    T& variable_;
};

// A binding to `variable`, which must outlive the control.
template <class T>
std::shared_ptr<Binding> bindVariable(T& variable) {
    return std::make_shared<VariableBinding<T>>(variable);
}

}  // namespace krv::ui

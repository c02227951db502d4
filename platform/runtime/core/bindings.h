#pragma once
// Names that expressions may use, each bound to a getter (and a setter) of a variable or a
// record field. Names are matched without regard to case and may hold ':' ("INM:ItemID").
// Each thread has its own set (`Bindings::current()`), organised in scopes: a procedure
// opens a scope, binds its names, and closing the scope drops them and uncovers the names
// they hid.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/core/expression_value.h"
#include "platform/runtime/core/record_fields.h"

namespace krv {

struct Binding {
    std::function<ExpressionValue()> get;
    std::function<void(const ExpressionValue&)> set;  // empty when the name is read only
};

// The expression value of a variable or record field; texts are borrowed from it.
template <class V>
ExpressionValue toExpressionValue(const V& variable) {
    if constexpr (std::is_same_v<V, std::string> || requires { variable.view(); }) {
        return ExpressionValue::borrowedText(std::string_view(variable));
    } else if constexpr (std::is_same_v<V, Decimal>) {
        return ExpressionValue::decimal(variable);
    } else if constexpr (std::is_same_v<V, Byte>) {
        return ExpressionValue::integer(variable.value);
    } else if constexpr (requires { variable.get(); }) {
        return toExpressionValue(variable.get());
    } else if constexpr (std::is_floating_point_v<V>) {
        return ExpressionValue::real(variable);
    } else {
        static_assert(std::is_integral_v<V>, "no expression value for this type");
        return ExpressionValue::integer(static_cast<long long>(variable));
    }
}

template <class V>
constexpr bool hasFieldType(FieldType type) {
    if constexpr (requires { V::fieldType; }) return V::fieldType == type;
    else return false;
}

// Stores an expression value into a variable or record field, converted to its type.
template <class V>
void assignExpressionValue(V& variable, const ExpressionValue& value) {
    if constexpr (std::is_same_v<V, std::string>) {
        variable = value.toString();
    } else if constexpr (requires { variable.view(); }) {
        variable.assign(value.toString());
    } else if constexpr (std::is_same_v<V, Decimal> || hasFieldType<V>(FieldType::Decimal)) {
        variable = value.toDecimal();
    } else if constexpr (std::is_floating_point_v<V> || hasFieldType<V>(FieldType::Real)) {
        variable = value.toReal();
    } else {
        variable = static_cast<std::conditional_t<std::is_same_v<V, Byte>, unsigned, long long>>(value.toInteger());
    }
}

class Bindings {
public:
    // Binds `name` to a variable, which must outlive the binding. Rebinding a name in the
    // same scope replaces it.
    template <class V>
    void bind(std::string_view name, V& variable) {
        bind(name, Binding{[&variable] { return toExpressionValue(variable); },
                           [&variable](const ExpressionValue& value) { assignExpressionValue(variable, value); }});
    }
    void bind(std::string_view name, Binding binding);

    // Drops the latest binding of `name`.
    void unbind(std::string_view name);

    // The binding that `name` has now, or null.
    std::shared_ptr<const Binding> find(std::string_view name) const;

    // Sets a bound variable; false when the name is not bound or is read only.
    bool assign(std::string_view name, const ExpressionValue& value) const;

    void pushScope();
    void popScope();    // drops the names bound since the matching pushScope
    void clearScope();  // drops the names bound in the current scope

    static Bindings& current();  // the calling thread's set

private:
    struct Entry {
        std::string name;  // upper case
        std::shared_ptr<const Binding> binding;
        std::size_t scope;
    };
    std::vector<Entry> entries_;
    std::size_t scope_ = 0;
};

}  // namespace krv

/*
 * Keeps each thread's bindings as one list in binding order, each entry tagged with the scope
 * depth it was made at, so the newest entry of a name is the one seen.
 */
#include "platform/runtime/core/bindings.h"

#include <algorithm>

#include "platform/runtime/core/fixed_string.h"

namespace krv {

namespace {

// Leading blanks go before the clipped text is upper-cased, so " inm:itemid" and "INM:ItemID" give
// the same key.
std::string normalName(std::string_view name) {
    std::size_t first = name.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : upper(clip(name.substr(first)));
}

}  // namespace

void Bindings::bind(std::string_view name, Binding binding) {
    std::string key = normalName(name);
    auto shared = std::make_shared<const Binding>(std::move(binding));
    // Entries of the current scope sit at the end of the list, so the backward search stops at the
    // first entry from an outer scope, and a name bound there is hidden, not replaced.
    for (auto it = entries_.rbegin(); it != entries_.rend() && it->scope == scope_; ++it) {
        if (it->name == key) {
            it->binding = std::move(shared);
            return;
        }
    }
    entries_.push_back(Entry{std::move(key), std::move(shared), scope_});
}

void Bindings::unbind(std::string_view name) {
    std::string key = normalName(name);
    auto it = std::find_if(entries_.rbegin(), entries_.rend(), [&](const Entry& e) { return e.name == key; });
    // std::next(it).base() is the forward iterator to the entry that it points at.
    if (it != entries_.rend()) entries_.erase(std::next(it).base());
}

std::shared_ptr<const Binding> Bindings::find(std::string_view name) const {
    std::string key = normalName(name);
    auto it = std::find_if(entries_.rbegin(), entries_.rend(), [&](const Entry& e) { return e.name == key; });
    return it == entries_.rend() ? nullptr : it->binding;
}

bool Bindings::assign(std::string_view name, const ExpressionValue& value) const {
    auto binding = find(name);
    if (!binding || !binding->set) return false;
    binding->set(value);
    return true;
}

void Bindings::pushScope() { ++scope_; }

void Bindings::popScope() {
    clearScope();
    // At depth 0 the outermost names are still cleared, but the depth stays 0.
    if (scope_ > 0) --scope_;
}

void Bindings::clearScope() {
    std::erase_if(entries_, [this](const Entry& e) { return e.scope == scope_; });
}

Bindings& Bindings::current() {
    thread_local Bindings bindings;
    return bindings;
}

}  // namespace krv

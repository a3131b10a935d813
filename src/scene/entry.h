#pragma once
// Reading one entry of a table set on the scene or a template (`bgs`, `stickId`,
// `childrens`, `stickDead`...). A table that is too short, an entry whose target is gone
// or an unset asset is missing content: a fault, never a read past the end.
// Handles give the target (Object*, T*); assets (sprites, clips) give the reference.
#include <string>
#include <vector>

#include "host/fault.h"

namespace sb {

template <class T> decltype(auto) entry(const std::vector<T>& table, std::size_t index, const char* what) {
    auto missing = [&](const char* why) {
        return Fault("missing " + std::string(what) + "[" + std::to_string(index) + "] (" + why + ")");
    };
    if (index >= table.size()) throw missing("table too short");
    if constexpr (requires { table[index].get(); }) {
        auto* target = table[index].get();
        if (!target) throw missing("removed or unset");
        return target;
    } else {
        if (!table[index]) throw missing("unset");
        return (table[index]);
    }
}

}  // namespace sb

#pragma once
// Held items, bullet colliders and bullets hurt by the name of the item that dealt the
// blow: each keeps a table of names and damages and looks the name up here.
#include <optional>
#include <span>
#include <string>

namespace sb {

struct DamageByName {
    const char* name;  // an object name, such as "pistol(Clone)"
    float minus;
};

// The damage the table gives this name; none for a name it does not list.
inline std::optional<float> damageFor(std::span<const DamageByName> table, const std::string& name) {
    for (const DamageByName& d : table)
        if (name == d.name) return d.minus;
    return std::nullopt;
}

}  // namespace sb

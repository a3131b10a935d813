#pragma once
// The game's component types, registered in one explicit, ordered list.
namespace sb {
class TypeRegistry;
void registerGameTypes(TypeRegistry& registry);
// Host types, then game types; safe to call more than once.
void registerAllTypes();
}  // namespace sb

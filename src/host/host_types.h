#pragma once
// The host's own component types (camera, physics), registered in a fixed order.
namespace sb {
class TypeRegistry;
void registerHostTypes(TypeRegistry& registry);
}  // namespace sb

#pragma once
// The advert and cross-promotion component types, in registration order.
namespace sb {
class TypeRegistry;
void registerAdTypes(TypeRegistry& registry);
}  // namespace sb

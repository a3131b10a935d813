#pragma once
// The host's drawing, screen-UI and sound component types (they live in the front-end
// library because they use its sprites and sound device).
namespace sb {
class TypeRegistry;
void registerFrontendTypes(TypeRegistry& registry);
}  // namespace sb

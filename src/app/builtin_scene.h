#pragma once
// A small scene made in code: a floor and a few falling boxes and balls. It runs until
// content scenes exist, and serves tests and benchmarks.
namespace sb {
class World;
void buildBuiltinScene(World& world);
}  // namespace sb

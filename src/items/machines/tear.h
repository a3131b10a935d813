#pragma once
// Tearing a figure apart by hand, as the machines do it: they pick which hinges go
// themselves, then mark the figure torn so that no tearing effect is applied twice and it
// disappears two seconds later.
namespace sb {

class Object;
class stick;

// Removes the hinge joint on `part`, if it has one (at the end of the frame, as every
// removal). Returns whether there was one.
bool removeHinge(Object& part);

// The figure's joints are gone: clears `joint` and starts the removal countdown.
void markTorn(stick& figure);

}  // namespace sb

#pragma once
// Puts the world's advert service (Services::adverts) into the front end, as installUi
// does for the screen UI: its drawing as a screen layer above the UI, and its claim on the
// pointer ahead of the UI's, so a full-screen advert takes the tap that closes it and the
// game under it gets none. Call after installUi(); does nothing without a service.
namespace sb {

class World;

constexpr int kAdvertScreenLayerOrder = 1000;  // above every UI canvas

void installAdverts(World& world);

}  // namespace sb

#pragma once
// Opening an address in the system's browser or store. Addresses come from a downloaded
// list, so only web addresses are handed to the system: http or https with a host, and
// nothing that could be read as a file, a program or an option.
#include <string_view>

namespace sb {

bool isWebAddress(std::string_view address);

// Opens `address` with SDL_OpenURL after checking it; false (and one log line) when it is
// refused or the system cannot open it.
bool openUrl(std::string_view address);

}  // namespace sb

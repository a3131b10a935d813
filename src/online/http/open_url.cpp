#include "online/http/open_url.h"

#include <SDL.h>

#include <string>

#include "online/http/http_client.h"
#include "host/log.h"

namespace sb {

bool isWebAddress(std::string_view address) {
    // The same parser as the downloads use. Plain http is fine here: the page opens in
    // the user's own browser, which makes its own choices about it.
    return parseWebAddress(address).has_value();
}

bool openUrl(std::string_view address) {
    if (!isWebAddress(address)) {
        log::warn("open address: refused \"{}\" (only http and https addresses are opened)", address);
        return false;
    }
    if (SDL_OpenURL(std::string(address).c_str()) != 0) {
        log::warn("open address: the system could not open {}: {}", address, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace sb

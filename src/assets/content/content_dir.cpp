/*
 * Looks for the content directory in the places content.h lists and returns the first that is a
 * directory.
 */
#include <system_error>

#include "assets/content/content.h"

namespace sb {

std::filesystem::path shippedContentDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // A link that cannot be read only skips the two places beside the executable.
    if (!ec) {
        fs::path bin = exe.parent_path();
        for (const fs::path& p : {bin / "content", bin / ".." / "share" / "stickbox" / "content"})
            if (fs::is_directory(p, ec)) return p.lexically_normal();
    }
#ifdef STICKBOX_CONTENT_DIR
    if (fs::is_directory(STICKBOX_CONTENT_DIR, ec)) return fs::path(STICKBOX_CONTENT_DIR);
#endif
    return {};
}

}  // namespace sb

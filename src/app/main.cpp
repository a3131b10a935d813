/*
 * Turns the command line into an exit status: 2 with the reason and usage on stderr for bad flags,
 * 0 after help or version text, otherwise the result of sb::run.
 */
#include <cstdio>

#include "app/options.h"
#include "app/run.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = sb::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "stickbox: %s\n%s", error.c_str(), sb::usage());
        return 2;
    }
    if (options->help) {
        std::fputs(sb::usage(), stdout);
        return 0;
    }
    if (options->version) {
        std::fputs(sb::versionLine(), stdout);
        return 0;
    }
    return sb::run(*options);
}

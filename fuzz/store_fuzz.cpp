// libFuzzer target: store.json as it may be found on disk, written to a real file and read
// by the store; a value read is always a whole number, whatever else the file holds.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <spdlog/spdlog.h>

#include "host/store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // Memory-backed when the machine has it (a file is written for every input), and
    // removed when the fuzzer exits.
    struct ScratchDir {
        std::filesystem::path path;
        ScratchDir() {
            spdlog::set_level(spdlog::level::off);  // every input logs; the fuzzer's output is what counts
            std::error_code ec;
            const auto base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                            : std::filesystem::temp_directory_path();
            path = base / ("stickbox_store_fuzz_" + std::to_string(getpid()));
            std::filesystem::create_directories(path);
        }
        ~ScratchDir() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const ScratchDir scratch;
    const std::filesystem::path& dir = scratch.path;
    std::ofstream(dir / sb::Store::kFileName, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    sb::Store store(dir);
    std::string why;
    auto doc = sb::Store::parse(std::string_view(reinterpret_cast<const char*>(bytes), size), why);
    if (!doc && why.empty()) std::abort();
    if (doc)
        for (const auto& [key, value] : doc->items())
            if (store.getInt(key, -7) != -7 && !value.is_number_integer()) std::abort();
    return 0;
}

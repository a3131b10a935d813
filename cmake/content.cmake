# The content loader: palette, sprites, sounds, templates and scenes from content/.
# Included from the top-level CMakeLists.txt after the front end (it uses the sprite and
# sound parsers).

set(SB_CONTENT_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

add_library(stickbox_content STATIC
    ${SB_CONTENT_ROOT}/src/platform/content/content.cpp
    ${SB_CONTENT_ROOT}/src/platform/content/content_dir.cpp
    ${SB_CONTENT_ROOT}/src/platform/content/json_file.cpp
    ${SB_CONTENT_ROOT}/src/platform/content/object_builder.cpp
    ${SB_CONTENT_ROOT}/src/platform/content/shape_check.cpp
)
target_link_libraries(stickbox_content PUBLIC stickbox_platform stickbox_frontend)
# A development build finds the source tree's content when nothing is installed beside it.
target_compile_definitions(stickbox_content PRIVATE STICKBOX_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")

if(DEFINED STICKBOX_TESTS AND NOT STICKBOX_TESTS)
    return()
endif()

find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB SB_CONTENT_TEST_SOURCES CONFIGURE_DEPENDS ${SB_CONTENT_ROOT}/tests/platform/content/*.cpp)
add_executable(content_tests ${SB_CONTENT_TEST_SOURCES})
target_link_libraries(content_tests PRIVATE stickbox_content GTest::gtest_main)
target_compile_definitions(content_tests PRIVATE STICKBOX_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
gtest_discover_tests(content_tests DISCOVERY_TIMEOUT 60)

# A libFuzzer target for the content readers (clang only):
#   CXX=clang++ cmake -B build-fuzz -G Ninja -DSTICKBOX_FUZZ=ON && ninja -C build-fuzz content_fuzz
#   build-fuzz/content_fuzz -max_total_time=60 <corpus dir> content/templates content/scenes
option(STICKBOX_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(STICKBOX_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    foreach(target stickbox_platform stickbox_frontend stickbox_content)
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
    endforeach()
    add_executable(content_fuzz ${SB_CONTENT_ROOT}/tests/platform/content/fuzz/fuzz_content.cpp)
    target_link_libraries(content_fuzz PRIVATE stickbox_content)
    target_compile_options(content_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(content_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
endif()

# Front-end modules that stand apart from the host core: vector sprites and their
# tessellation, the SDL renderer, audio synthesis and devices, the key-value store.
# Included from the top-level CMakeLists.txt; paths are relative to the repository.

set(SB_FRONTEND_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(OpenAL REQUIRED)  # CMake's module; OpenAL::OpenAL since 3.25
find_package(nlohmann_json 3 CONFIG REQUIRED)
find_package(spdlog CONFIG REQUIRED)

add_library(stickbox_frontend STATIC
    ${SB_FRONTEND_ROOT}/src/platform/draw/json_read.cpp
    ${SB_FRONTEND_ROOT}/src/platform/draw/color.cpp
    ${SB_FRONTEND_ROOT}/src/platform/draw/sprite.cpp
    ${SB_FRONTEND_ROOT}/src/platform/draw/triangulate.cpp
    ${SB_FRONTEND_ROOT}/src/platform/draw/tessellator.cpp
    ${SB_FRONTEND_ROOT}/src/platform/draw/draw_list.cpp
    ${SB_FRONTEND_ROOT}/src/platform/sdl/renderer.cpp
    ${SB_FRONTEND_ROOT}/src/platform/audio/synth.cpp
    ${SB_FRONTEND_ROOT}/src/platform/audio/synth_recipe.cpp
    ${SB_FRONTEND_ROOT}/src/platform/audio/wav.cpp
    ${SB_FRONTEND_ROOT}/src/platform/audio/null_audio_device.cpp
    ${SB_FRONTEND_ROOT}/src/platform/audio/openal_audio_device.cpp
    ${SB_FRONTEND_ROOT}/src/platform/frontend_types.cpp
    ${SB_FRONTEND_ROOT}/src/platform/ui/canvas.cpp
    ${SB_FRONTEND_ROOT}/src/platform/ui/ui_layout.cpp
    ${SB_FRONTEND_ROOT}/src/platform/ui/graphics.cpp
    ${SB_FRONTEND_ROOT}/src/platform/ui/button.cpp
    ${SB_FRONTEND_ROOT}/src/platform/ui/ui_pointer.cpp
    ${SB_FRONTEND_ROOT}/src/platform/ui/ui_draw.cpp
    ${SB_FRONTEND_ROOT}/src/platform/audio/clip_registry.cpp
    ${SB_FRONTEND_ROOT}/src/platform/audio/audio_source.cpp
    ${SB_FRONTEND_ROOT}/src/platform/audio/sound_dump.cpp
    ${SB_FRONTEND_ROOT}/src/platform/render/sorting_layer.cpp
    ${SB_FRONTEND_ROOT}/src/platform/render/drawable.cpp
    ${SB_FRONTEND_ROOT}/src/platform/render/line_renderer.cpp
    ${SB_FRONTEND_ROOT}/src/platform/render/draw_pose.cpp
    ${SB_FRONTEND_ROOT}/src/platform/render/frame_drawer.cpp
    ${SB_FRONTEND_ROOT}/src/platform/sdl/input_events.cpp
    ${SB_FRONTEND_ROOT}/src/platform/sdl/png_file.cpp
    ${SB_FRONTEND_ROOT}/src/platform/sdl/window_app.cpp
)
# The store has no front-end dependencies; the host library builds it when it is there.
if(TARGET stickbox_platform)
    target_link_libraries(stickbox_frontend PUBLIC stickbox_platform)
else()
    target_sources(stickbox_frontend PRIVATE ${SB_FRONTEND_ROOT}/src/platform/store.cpp)
endif()
target_compile_features(stickbox_frontend PUBLIC cxx_std_20)
target_include_directories(stickbox_frontend PUBLIC ${SB_FRONTEND_ROOT}/src)
target_link_libraries(stickbox_frontend
    PUBLIC SDL2::SDL2 nlohmann_json::nlohmann_json spdlog::spdlog
    PRIVATE SDL2_ttf::SDL2_ttf SDL2_image::SDL2_image OpenAL::OpenAL)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(stickbox_frontend PRIVATE -Wall -Wextra)
endif()

if(DEFINED STICKBOX_TESTS AND NOT STICKBOX_TESTS)
    return()
endif()

find_package(GTest CONFIG QUIET)
if(NOT GTest_FOUND)
    find_package(GTest REQUIRED)
endif()
include(GoogleTest)

add_executable(frontend_tests
    ${SB_FRONTEND_ROOT}/tests/platform/draw/test_sprite.cpp
    ${SB_FRONTEND_ROOT}/tests/platform/draw/test_tessellator.cpp
    ${SB_FRONTEND_ROOT}/tests/platform/draw/test_draw_list.cpp
    ${SB_FRONTEND_ROOT}/tests/platform/sdl/test_renderer.cpp
    ${SB_FRONTEND_ROOT}/tests/platform/audio/test_synth.cpp
    ${SB_FRONTEND_ROOT}/tests/platform/audio/test_wav.cpp
    ${SB_FRONTEND_ROOT}/tests/platform/audio/test_audio_device.cpp
    ${SB_FRONTEND_ROOT}/tests/platform/test_store.cpp
)
target_link_libraries(frontend_tests PRIVATE stickbox_frontend GTest::gtest_main)
# Headless everywhere: no display, OpenAL's null backend, a scratch output folder.
gtest_discover_tests(frontend_tests
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null")

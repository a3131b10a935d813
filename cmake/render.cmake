# Tests of world drawing and the desktop window (the sources are in stickbox_frontend,
# see frontend.cmake). Included from the top-level CMakeLists.txt after frontend.cmake.

if(NOT TARGET stickbox_frontend OR (DEFINED STICKBOX_TESTS AND NOT STICKBOX_TESTS))
    return()
endif()

set(SB_RENDER_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
find_package(GTest REQUIRED)
include(GoogleTest)

add_executable(render_tests
    ${SB_RENDER_ROOT}/tests/platform/render/test_frame_drawer.cpp
    ${SB_RENDER_ROOT}/tests/platform/render/test_draw_pose.cpp
    ${SB_RENDER_ROOT}/tests/platform/sdl/test_input_events.cpp
    ${SB_RENDER_ROOT}/tests/platform/sdl/test_window_app.cpp
)
target_link_libraries(render_tests PRIVATE stickbox_frontend GTest::gtest_main)
# No display, no sound hardware: SDL's dummy drivers and OpenAL's null backend.
gtest_discover_tests(render_tests
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null")

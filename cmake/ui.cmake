# Tests of the screen UI and the sound sources (the code itself is in stickbox_frontend,
# cmake/frontend.cmake). Included from the top-level CMakeLists.txt after frontend.cmake
# and content.cmake (one test loads a menu from content).
if(DEFINED STICKBOX_TESTS AND NOT STICKBOX_TESTS)
    return()
endif()

add_executable(ui_tests
    ${CMAKE_CURRENT_LIST_DIR}/../tests/platform/ui/test_layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tests/platform/ui/test_pointer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tests/platform/ui/test_ui_draw.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tests/platform/ui/test_ui_content.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tests/platform/audio/test_audio_source.cpp
)
target_link_libraries(ui_tests PRIVATE stickbox_frontend stickbox_content GTest::gtest_main)
gtest_discover_tests(ui_tests
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null")

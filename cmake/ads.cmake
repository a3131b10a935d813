# Adverts, cross-promotion and what they need of the outside world: HTTP through libcurl,
# PNG pictures through SDL2_image, the system browser, the settings file and the advert
# service. Included from the top-level CMakeLists.txt after the game library.

set(SB_ADS_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

find_package(CURL REQUIRED)

add_library(stickbox_online STATIC
    ${SB_ADS_ROOT}/src/platform/http/http_client.cpp
    ${SB_ADS_ROOT}/src/platform/http/png_picture.cpp
    ${SB_ADS_ROOT}/src/platform/http/open_url.cpp
    ${SB_ADS_ROOT}/src/platform/settings/settings.cpp
    ${SB_ADS_ROOT}/src/platform/settings/settings_file.cpp
    ${SB_ADS_ROOT}/src/platform/ads/simulated_advert_service.cpp
    ${SB_ADS_ROOT}/src/platform/ads/install_adverts.cpp
)
target_link_libraries(stickbox_online
    PUBLIC stickbox_platform stickbox_frontend CURL::libcurl
    PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)
# The advert controller and the cross-promotion panel (src/ads/) live in the game library.
target_link_libraries(stickbox_game PUBLIC stickbox_online)

if(NOT STICKBOX_TESTS)
    return()
endif()

find_package(GTest REQUIRED)
find_package(OpenSSL REQUIRED)  # the tests' own HTTPS server, to check certificate checks
include(GoogleTest)

file(GLOB_RECURSE SB_ADS_TEST_SOURCES CONFIGURE_DEPENDS
    ${SB_ADS_ROOT}/tests/ads/*.cpp
    ${SB_ADS_ROOT}/tests/platform/http/*.cpp
    ${SB_ADS_ROOT}/tests/platform/ads/*.cpp
    ${SB_ADS_ROOT}/tests/platform/settings/*.cpp)
# The screenshots run the whole program, so they are a program of their own.
list(FILTER SB_ADS_TEST_SOURCES EXCLUDE REGEX ".*/tests/ads/docs/.*")
add_executable(ads_tests ${SB_ADS_TEST_SOURCES})
target_include_directories(ads_tests PRIVATE ${SB_ADS_ROOT}/tests)
target_link_libraries(ads_tests PRIVATE stickbox_game SDL2::SDL2 SDL2_image::SDL2_image OpenSSL::SSL GTest::gtest_main)
# Loopback only: a proxy from the environment must never see the test traffic.
gtest_discover_tests(ads_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;no_proxy=*;NO_PROXY=*")

# The documentation's advert screenshots, taken through the program's own session.
# STICKBOX_WRITE_DOCS=1 in the environment writes them into docs/screenshots/.
add_executable(ads_screenshot_tests
    ${SB_ADS_ROOT}/tests/ads/docs/test_screenshots.cpp
    ${SB_ADS_ROOT}/tests/platform/http/loopback_server.cpp)
target_include_directories(ads_screenshot_tests PRIVATE ${SB_ADS_ROOT}/tests)
target_link_libraries(ads_screenshot_tests PRIVATE stickbox_app SDL2::SDL2 SDL2_image::SDL2_image GTest::gtest_main)
target_compile_definitions(ads_screenshot_tests PRIVATE STICKBOX_DOCS_DIR="${SB_ADS_ROOT}/docs")
gtest_discover_tests(ads_screenshot_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;no_proxy=*;NO_PROXY=*")

# The soak: minutes of game time of random play in the sandbox, its own executable so
# ctest runs it alone; the sanitizer build runs it under AddressSanitizer and
# UndefinedBehaviorSanitizer (scripts/test.sh).
if(STICKBOX_TESTS)
  add_executable(soak_tests tests/soak/test_soak.cpp)
  target_link_libraries(soak_tests PRIVATE stickbox_app GTest::gtest_main)
  gtest_discover_tests(soak_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 LABELS soak)
endif()

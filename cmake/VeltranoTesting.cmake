# veltrano_add_gtest(name SOURCES ... LIBS ... [QT] [SANITIZE])
# One GoogleTest program; every test case becomes a ctest test. QT gives the program a
# QApplication main and runs it on the offscreen platform. SANITIZE labels its tests for
# the AddressSanitizer/UndefinedBehaviorSanitizer pass of the test command.
function(veltrano_add_gtest name)
  cmake_parse_arguments(ARG "QT;SANITIZE" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock veltrano_build_flags)
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE veltrano_qt_test_main Qt6::Test)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  # Discovered tests take a single label: the discovery script splits lists apart.
  set(labels ${name})
  if(ARG_SANITIZE)
    set(labels sanitize)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${labels}")
endfunction()

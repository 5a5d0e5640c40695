# GUI tests: real windows, driven inside the toolkit's event loop.
#
# One binary, app_gui_tests, built from tests/app/{state,ui,ops,print}/*.cpp and the
# harness in gui_harness/ (its own main). Test discovery would need a display
# at build time, so each test source file becomes one CTest test instead: the
# harness runs only the tests defined in that file (--harness-file). The tests
# share one display, so they take it in turn (RESOURCE_LOCK): key presses and
# focus must not reach another test's window.
file(GLOB APP_GUI_TEST_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/state/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ops/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/print/*.cpp)
file(GLOB APP_GUI_HARNESS_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/gui_harness/*.cpp)

add_executable(app_gui_tests ${APP_GUI_TEST_SOURCES} ${APP_GUI_HARNESS_SOURCES})
target_include_directories(app_gui_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
# Where the tests find files of the source tree (the README).
target_compile_definitions(app_gui_tests PRIVATE QUILLCART_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_link_libraries(app_gui_tests PRIVATE app_gui testsupport GTest::gtest)

foreach(test_source ${APP_GUI_TEST_SOURCES})
  file(RELATIVE_PATH test_file ${CMAKE_CURRENT_SOURCE_DIR} ${test_source})
  add_test(NAME app_gui/${test_file}
    COMMAND app_gui_tests --harness-file=${test_file})
  set_tests_properties(app_gui/${test_file} PROPERTIES
    RESOURCE_LOCK quillcart_display
    TIMEOUT 300
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
endforeach()

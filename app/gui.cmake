# The windows, commands and printing of Quillcart, on wxWidgets 3.2 (GTK).
#
# Everything but the file that declares the application (app/ui/main.cpp) goes
# into the static library app_gui, so the GUI tests link the same code the
# program runs. Sources are picked up by folder: adding a .cpp file to
# app/state, app/ui, app/ops, app/print or resources/ is enough.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base adv aui html)

file(GLOB APP_GUI_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/state/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ops/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/print/*.cpp
  ${CMAKE_SOURCE_DIR}/resources/*.cpp)
set(APP_GUI_MAIN ${CMAKE_CURRENT_SOURCE_DIR}/ui/main.cpp)
list(REMOVE_ITEM APP_GUI_SOURCES ${APP_GUI_MAIN})

# The toolkit's headers are included as system headers: their own warnings are
# not ours to fix under -Werror.
add_library(quillcart_wx INTERFACE)
target_include_directories(quillcart_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(quillcart_wx INTERFACE ${wxWidgets_DEFINITIONS}
  $<$<CONFIG:Debug>:${wxWidgets_DEFINITIONS_DEBUG}>)
target_compile_options(quillcart_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(quillcart_wx INTERFACE ${wxWidgets_LIBRARIES})

add_library(app_gui STATIC ${APP_GUI_SOURCES})
target_include_directories(app_gui PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(app_gui PUBLIC app_model quillcart_wx)

add_executable(quillcart ${APP_GUI_MAIN})
target_link_libraries(quillcart PRIVATE app_gui)

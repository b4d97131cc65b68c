# The real runtime host: the window, its OpenGL picture, the keyboard, the
# threads and the error dialog; and the game's executable on top of it.
find_package(OpenGL REQUIRED)
find_package(GLUT REQUIRED)
find_package(GLEW REQUIRED)
find_package(X11 REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)

add_library(platform_window STATIC
  ${CMAKE_SOURCE_DIR}/platform/window/end_watch.cpp
  ${CMAKE_SOURCE_DIR}/platform/window/executable_folder.cpp
  ${CMAKE_SOURCE_DIR}/platform/window/tied_dialog.cpp
  ${CMAKE_SOURCE_DIR}/platform/window/window_host.cpp
  ${CMAKE_SOURCE_DIR}/platform/window/window_program.cpp)
target_link_libraries(platform_window PUBLIC platform_core platform_audio
  PRIVATE GLEW::GLEW GLUT::GLUT OpenGL::GL OpenGL::GLX X11::X11 PkgConfig::SDL2)

add_executable(morlavend ${CMAKE_SOURCE_DIR}/platform/window/main.cpp)
target_link_libraries(morlavend PRIVATE game platform_window)
set_target_properties(morlavend PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_dependencies(morlavend game_assets)  # the sounds it plays lie next to it

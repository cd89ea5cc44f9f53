# web.cmake: the browser build (emscripten): the game's libraries as on the desktop, the SDL backend and a
# shell of its own. Included by the top level in place of the desktop targets.

# The libraries come from build-web/libs (scripts/web.sh builds them from Debian's sources).
set(PT_WEB_LIBS "" CACHE PATH "Prefix of the libraries built with emscripten")
if(NOT PT_WEB_LIBS OR NOT EXISTS "${PT_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "PT_WEB_LIBS must name the emscripten library prefix (scripts/web.sh build makes it)")
endif()
if(NOT PT_PREBUILT_ASSETS)
  message(FATAL_ERROR "the browser build packs generated assets: set PT_PREBUILT_ASSETS")
endif()
set(PT_ASSET_DIR ${PT_PREBUILT_ASSETS})

# The same target names the desktop gets from pkg-config, over the static emscripten libraries.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${PT_WEB_LIBS}/include/SDL2;${PT_WEB_LIBS}/include"
  INTERFACE_LINK_LIBRARIES "${PT_WEB_LIBS}/lib/libSDL2_image.a;${PT_WEB_LIBS}/lib/libSDL2_mixer.a;${PT_WEB_LIBS}/lib/libSDL2_ttf.a;${PT_WEB_LIBS}/lib/libfreetype.a;${PT_WEB_LIBS}/lib/libSDL2.a")
add_library(PkgConfig::SQLITE3 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SQLITE3 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${PT_WEB_LIBS}/include"
  INTERFACE_LINK_LIBRARIES "${PT_WEB_LIBS}/lib/libsqlite3.a")
find_package(pugixml REQUIRED CONFIG PATHS ${PT_WEB_LIBS}/lib/cmake/pugixml NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_package(box2d REQUIRED CONFIG PATHS ${PT_WEB_LIBS}/lib/cmake/box2d NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

add_subdirectory(engine)
add_subdirectory(app)
add_subdirectory(screens)
add_subdirectory(play)
add_subdirectory(balance)
add_subdirectory(red)
add_subdirectory(light)
add_subdirectory(shell)

add_executable(physics-trio
  web/web_main.cpp
  web/web_storage.cpp
  web/frame_clock.cpp
  platform/native_entry.cpp
  platform/options.cpp
  platform/data_paths.cpp
)
target_include_directories(physics-trio PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(physics-trio PRIVATE PT_VERSION="${PROJECT_VERSION}")
target_link_libraries(physics-trio PRIVATE engine engine_sdl shell)
set_target_properties(physics-trio PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
# The pictures, sounds and fonts, and the stored solutions (--autoplay), packed beside the .js.
target_link_options(physics-trio PRIVATE
  "SHELL:--preload-file ${PT_ASSET_DIR}@/assets"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/levels/solutions@/solutions"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s INITIAL_MEMORY=67108864"
  "SHELL:-s ENVIRONMENT=web"
  # SDL2 built outside emscripten's ports asks for two library functions by name; they sit in a
  # file because their names start with a dollar sign, which make would expand.
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_functions.txt"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['ccall','cwrap','UTF8ToString']"
  -lidbfs.js
)
# Packed files change without any object file changing: the link follows them.
file(GLOB_RECURSE PT_WEB_SOLUTIONS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/levels/solutions/*.txt)
set_target_properties(physics-trio PROPERTIES LINK_DEPENDS "${PT_ASSET_DIR}/manifest.txt;${PT_WEB_SOLUTIONS}")
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/site/index.html COPYONLY)

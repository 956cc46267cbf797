# The web build's libraries: built with emscripten into PURRVALE_WEB_PREFIX by
# scripts/web/build-libs, and linked by their full paths (emscripten's own SDL
# ports would be downloaded at build time). The targets carry the names that
# the native build gets from pkg-config and Box2D's package, so the rest of
# the build does not tell the two apart.
set(PURRVALE_WEB_PREFIX "" CACHE PATH "Where scripts/web/build-libs installed the web libraries")
if(NOT EXISTS "${PURRVALE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "PURRVALE_WEB_PREFIX (${PURRVALE_WEB_PREFIX}) holds no web libraries: run scripts/web")
endif()

function(purrvale_web_library target)
  add_library(${target} INTERFACE IMPORTED)
  set(files)
  foreach(name ${ARGN})
    list(APPEND files "${PURRVALE_WEB_PREFIX}/lib/lib${name}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${files}"
    INTERFACE_INCLUDE_DIRECTORIES "${PURRVALE_WEB_PREFIX}/include;${PURRVALE_WEB_PREFIX}/include/SDL2")
endfunction()

# Link order: a library before the ones it uses.
purrvale_web_library(PkgConfig::SDL2_IMAGE SDL2_image)
purrvale_web_library(PkgConfig::SDL2_TTF SDL2_ttf freetype)
purrvale_web_library(PkgConfig::SDL2_MIXER SDL2_mixer)
purrvale_web_library(PkgConfig::SDL2 SDL2)
purrvale_web_library(box2d::box2d box2d)
purrvale_web_library(GTest::gtest gtest)
purrvale_web_library(GTest::gtest_main gtest_main gtest)
add_library(Threads::Threads INTERFACE IMPORTED)

# The standard library here lacks a few C++20 pieces; src/platform/web/shim
# supplies them under their standard names.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/src/platform/web/shim")
add_library(GTest::gmock INTERFACE IMPORTED)
# Its compiler finds coroutines in std::experimental, and says so each time.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The save reader and the tables report damage by exceptions that the game
# catches: keep catching on (emscripten leaves it off by default).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

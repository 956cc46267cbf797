# The web page, put together in page/ (scripts/web-build/page.py): the
# game's code, its data in two packages (what the first frame needs, and
# what streams after it: page/later.txt), the page's own files, the icons
# and the offline worker. The data carries the tables, the pictures and
# sounds of a native build (PURRVALE_WEB_RESOURCES) and the two fonts cut to
# the characters the game shows; the icons are the native artgen's
# (PURRVALE_WEB_ICONS).
if(NOT EXISTS "${PURRVALE_WEB_RESOURCES}/sprites.tsv")
  message(FATAL_ERROR "PURRVALE_WEB_RESOURCES (${PURRVALE_WEB_RESOURCES}) holds no generated resources")
endif()
set(PURRVALE_WEB_ICONS "" CACHE PATH "The web page's icons drawn by a native artgen --web-icons")
if(NOT EXISTS "${PURRVALE_WEB_ICONS}/icon-512.png")
  message(FATAL_ERROR "PURRVALE_WEB_ICONS (${PURRVALE_WEB_ICONS}) holds no icons: run scripts/web")
endif()
find_program(PYFTSUBSET pyftsubset REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# Every character of the tables and of the game's own strings, and all of
# printable ASCII: a new text cannot miss its glyphs.
file(GLOB_RECURSE PURRVALE_TEXT_SOURCES CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/assets/CsvFiles/*.csv" "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h")
set(PURRVALE_WEB_FONTS "${CMAKE_BINARY_DIR}/fonts")
set(PURRVALE_WEB_CHARS "${CMAKE_BINARY_DIR}/font-chars.txt")
add_custom_command(
  OUTPUT "${PURRVALE_WEB_CHARS}"
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/scripts/web-build/font-chars.py" "${PURRVALE_WEB_CHARS}"
          ${PURRVALE_TEXT_SOURCES}
  DEPENDS "${CMAKE_SOURCE_DIR}/scripts/web-build/font-chars.py" ${PURRVALE_TEXT_SOURCES}
  COMMENT "Listing the characters the game shows"
  VERBATIM)
set(PURRVALE_FONT_OUTPUTS)
foreach(font NanumGothic NanumGothicBold)
  set(out "${PURRVALE_WEB_FONTS}/${font}.ttf")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${PURRVALE_WEB_FONTS}"
    COMMAND "${PYFTSUBSET}" "/usr/share/fonts/truetype/nanum/${font}.ttf" "--text-file=${PURRVALE_WEB_CHARS}"
            "--output-file=${out}" --layout-features=* --no-hinting
    DEPENDS "${PURRVALE_WEB_CHARS}"
    COMMENT "Cutting ${font} to the game's characters"
    VERBATIM)
  list(APPEND PURRVALE_FONT_OUTPUTS "${out}")
endforeach()
add_custom_target(web-fonts DEPENDS ${PURRVALE_FONT_OUTPUTS})
add_dependencies(purrvale web-fonts)

set(PURRVALE_PAGE_SOURCE "${CMAKE_SOURCE_DIR}/src/platform/web/page")
# Run inside the game's code, in this order: the tab that plays, the saved
# game, the sound, the screen and the back button, the cloud saves' requests.
set(PURRVALE_PAGE_MODULES tabs.js storage.js sound.js screen.js cloud.js)
set_target_properties(purrvale PROPERTIES SUFFIX ".js")
set(PURRVALE_PRE_JS)
set(PURRVALE_PRE_JS_FILES)
foreach(module ${PURRVALE_PAGE_MODULES})
  list(APPEND PURRVALE_PRE_JS "SHELL:--pre-js ${PURRVALE_PAGE_SOURCE}/${module}")
  list(APPEND PURRVALE_PRE_JS_FILES "${PURRVALE_PAGE_SOURCE}/${module}")
endforeach()
target_link_options(purrvale PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,addRunDependency,removeRunDependency
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  # What SDL's audio and timers call in the page (in a file: the names begin with $).
  "@${PURRVALE_PAGE_SOURCE}/sdl-library.rsp"
  ${PURRVALE_PRE_JS})
set_property(TARGET purrvale APPEND PROPERTY LINK_DEPENDS ${PURRVALE_PRE_JS_FILES})

file(GLOB_RECURSE PURRVALE_WEB_DATA CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/CsvFiles/*")
set(PURRVALE_PAGE_FILES index.html loader.js purrvale.webmanifest sw.js later.txt)
list(TRANSFORM PURRVALE_PAGE_FILES PREPEND "${PURRVALE_PAGE_SOURCE}/")
add_custom_command(
  OUTPUT "${CMAKE_BINARY_DIR}/page/sw.js"
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${CMAKE_BINARY_DIR}/page"
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/scripts/web-build/page.py" --out "${CMAKE_BINARY_DIR}/page"
          --game "${CMAKE_BINARY_DIR}" --page-src "${PURRVALE_PAGE_SOURCE}" --icons "${PURRVALE_WEB_ICONS}"
          --later "${PURRVALE_PAGE_SOURCE}/later.txt"
          --files "${PURRVALE_WEB_RESOURCES}=resources" "${CMAKE_SOURCE_DIR}/assets/CsvFiles=assets/CsvFiles"
                  "${PURRVALE_WEB_FONTS}=usr/share/fonts/truetype/nanum"
  DEPENDS purrvale "${CMAKE_SOURCE_DIR}/scripts/web-build/page.py" ${PURRVALE_PAGE_FILES} ${PURRVALE_WEB_DATA}
          "${PURRVALE_WEB_RESOURCES}/sprites.tsv" "${PURRVALE_WEB_ICONS}/icon-512.png" ${PURRVALE_FONT_OUTPUTS}
  COMMENT "Putting the web page together in ${CMAKE_BINARY_DIR}/page"
  VERBATIM)
add_custom_target(web-page ALL DEPENDS "${CMAKE_BINARY_DIR}/page/sw.js")

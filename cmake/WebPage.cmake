# The web page: purrvale.js, purrvale.wasm and purrvale.data beside
# index.html. The data file carries the tables, the pictures and sounds of a
# native build (PURRVALE_WEB_RESOURCES) and the two fonts cut to the
# characters the game shows.
if(NOT EXISTS "${PURRVALE_WEB_RESOURCES}/sprites.tsv")
  message(FATAL_ERROR "PURRVALE_WEB_RESOURCES (${PURRVALE_WEB_RESOURCES}) holds no generated resources")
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

set_target_properties(purrvale PROPERTIES SUFFIX ".js")
target_link_options(purrvale PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,addRunDependency,removeRunDependency
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  # What SDL's audio and timers call in the page (in a file: the names begin with $).
  "@${CMAKE_SOURCE_DIR}/src/platform/web/page/sdl-library.rsp"
  "SHELL:--preload-file ${PURRVALE_WEB_RESOURCES}@/resources"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/CsvFiles@/assets/CsvFiles"
  "SHELL:--preload-file ${PURRVALE_WEB_FONTS}@/usr/share/fonts/truetype/nanum"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/platform/web/page/pre.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/platform/web/page/cloud.js")
set_property(TARGET purrvale APPEND PROPERTY LINK_DEPENDS
  "${CMAKE_SOURCE_DIR}/src/platform/web/page/pre.js" "${CMAKE_SOURCE_DIR}/src/platform/web/page/cloud.js"
  "${PURRVALE_WEB_RESOURCES}/sprites.tsv")
configure_file("${CMAKE_SOURCE_DIR}/src/platform/web/page/index.html" "${CMAKE_BINARY_DIR}/index.html" COPYONLY)

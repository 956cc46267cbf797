# The browser check of the web page (tests/web/browser-check.mjs), run by
# ctest beside the unit suite when scripts/web test has built the page
# (PURRVALE_WEB_PAGE) and installed puppeteer-core (PURRVALE_WEB_NODE_MODULES).
set(PURRVALE_WEB_PAGE "" CACHE PATH "The built web page (index.html, purrvale.js, ...)")
set(PURRVALE_WEB_NODE_MODULES "" CACHE PATH "A folder whose node_modules holds puppeteer-core")
set(PURRVALE_SAVE_TOOL "" CACHE FILEPATH "A native build's purrvale-save")
if(PURRVALE_WEB_PAGE AND PURRVALE_WEB_NODE_MODULES AND PURRVALE_SAVE_TOOL)
  # node looks for packages beside the script, so the check runs from there.
  configure_file("${CMAKE_SOURCE_DIR}/tests/web/browser-check.mjs" "${PURRVALE_WEB_NODE_MODULES}/browser-check.mjs" COPYONLY)
  add_test(NAME BrowserCheck.ATapPaysGoldThatAReloadKeeps
    COMMAND node "${PURRVALE_WEB_NODE_MODULES}/browser-check.mjs" "${PURRVALE_WEB_PAGE}"
            "${CMAKE_BINARY_DIR}/browser-shots" "${PURRVALE_SAVE_TOOL}"
            "${CMAKE_SOURCE_DIR}/tests/fixtures/play/tutorial_done.json")
  set_tests_properties(BrowserCheck.ATapPaysGoldThatAReloadKeeps PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
endif()

# The browser check of the web page (tests/web/browser-check.mjs), run by
# ctest beside the unit suite when scripts/web test has built the page
# (PURRVALE_WEB_PAGE) and installed puppeteer-core (PURRVALE_WEB_NODE_MODULES).
set(PURRVALE_WEB_PAGE "" CACHE PATH "The built web page (index.html, purrvale.js, ...)")
set(PURRVALE_WEB_NODE_MODULES "" CACHE PATH "A folder whose node_modules holds puppeteer-core")
set(PURRVALE_SAVE_TOOL "" CACHE FILEPATH "A native build's purrvale-save")
set(PURRVALE_NATIVE_GAME "" CACHE FILEPATH "A native build's purrvale (the cloud check loads with it)")
if(PURRVALE_WEB_PAGE AND PURRVALE_WEB_NODE_MODULES AND PURRVALE_SAVE_TOOL)
  # node looks for packages beside the script, so the check runs from there.
  configure_file("${CMAKE_SOURCE_DIR}/tests/web/browser-check.mjs" "${PURRVALE_WEB_NODE_MODULES}/browser-check.mjs" COPYONLY)
  configure_file("${CMAKE_SOURCE_DIR}/scripts/web-build/serve.mjs" "${PURRVALE_WEB_NODE_MODULES}/serve.mjs" COPYONLY)
  add_test(NAME BrowserCheck.ATapPaysGoldThatAReloadKeeps
    COMMAND node "${PURRVALE_WEB_NODE_MODULES}/browser-check.mjs" "${PURRVALE_WEB_PAGE}"
            "${CMAKE_BINARY_DIR}/browser-shots" "${PURRVALE_SAVE_TOOL}"
            "${CMAKE_SOURCE_DIR}/tests/fixtures/play/tutorial_done.json")
  set_tests_properties(BrowserCheck.ATapPaysGoldThatAReloadKeeps PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE)
endif()
# The cloud check: a garden saved from the page to a WebDAV server (rclone)
# loads into the desktop game.
if(PURRVALE_WEB_PAGE AND PURRVALE_WEB_NODE_MODULES AND PURRVALE_SAVE_TOOL AND PURRVALE_NATIVE_GAME)
  configure_file("${CMAKE_SOURCE_DIR}/tests/web/cloud-check.mjs" "${PURRVALE_WEB_NODE_MODULES}/cloud-check.mjs" COPYONLY)
  add_test(NAME BrowserCheck.AGardenSavedFromThePageLoadsOnTheDesktop
    COMMAND node "${PURRVALE_WEB_NODE_MODULES}/cloud-check.mjs" "${PURRVALE_WEB_PAGE}"
            "${CMAKE_BINARY_DIR}/browser-shots" "${PURRVALE_SAVE_TOOL}"
            "${CMAKE_SOURCE_DIR}/tests/fixtures/play/tutorial_done.json" "${PURRVALE_NATIVE_GAME}")
  set_tests_properties(BrowserCheck.AGardenSavedFromThePageLoadsOnTheDesktop PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
endif()

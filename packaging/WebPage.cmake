# SPDX-License-Identifier: GPL-3.0-or-later
# The page velkora.html, packaged as velkora-web. The build makes it with
# scripts/build-web.sh into web/ of the build folder when Emscripten and
# node are there, so the packages never depend on what was built before;
# VELKORA_WEB_PAGE names a page made elsewhere instead (a second build of
# the same sources, or a distribution that builds the page on its own).
# Sets VELKORA_PAGE_FILE, the page the install step takes.
set(VELKORA_WEB_PAGE "" CACHE FILEPATH "velkora.html to package; empty: the build makes it (emcmake and node)")
if(VELKORA_WEB_PAGE)
  set(VELKORA_PAGE_FILE ${VELKORA_WEB_PAGE})
  return()
endif()
set(VELKORA_PAGE_FILE ${PROJECT_BINARY_DIR}/web/velkora.html)

find_program(VELKORA_EMCMAKE emcmake)
find_program(VELKORA_NODE node)
find_program(VELKORA_NPM npm)
set(_tools_found OFF)
if(VELKORA_EMCMAKE AND VELKORA_NODE AND VELKORA_NPM)
  set(_tools_found ON)
endif()
# Sanitizer builds make no packages and need no page.
if(VELKORA_SANITIZE)
  set(_tools_found OFF)
endif()
option(VELKORA_BUILD_WEB "Build the page velkora.html with the rest (needs emcmake, node and npm)" ${_tools_found})
if(NOT VELKORA_BUILD_WEB)
  return()
endif()

# What goes into the page: the core's sources, the page's own, its build
# and the DXCC list it carries.
file(GLOB_RECURSE _page_sources CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.def
     ${PROJECT_SOURCE_DIR}/src/*.in ${PROJECT_SOURCE_DIR}/src/*CMakeLists.txt
     ${PROJECT_SOURCE_DIR}/web/core/* ${PROJECT_SOURCE_DIR}/web/src/*.ts ${PROJECT_SOURCE_DIR}/web/src/*.css
     ${PROJECT_SOURCE_DIR}/web/src/*.html ${PROJECT_SOURCE_DIR}/web/help/*)
list(FILTER _page_sources EXCLUDE REGEX "/web/src/generated/")
add_custom_command(OUTPUT ${VELKORA_PAGE_FILE}
  COMMAND ${CMAKE_COMMAND} -E env WEB_BUILD_DIR=${PROJECT_BINARY_DIR}/web sh ${PROJECT_SOURCE_DIR}/scripts/build-web.sh
  DEPENDS ${_page_sources} ${PROJECT_SOURCE_DIR}/web/CMakeLists.txt ${PROJECT_SOURCE_DIR}/web/build.mjs
          ${PROJECT_SOURCE_DIR}/web/texts.mjs ${PROJECT_SOURCE_DIR}/web/package-lock.json
          ${PROJECT_SOURCE_DIR}/web/tsconfig.json ${PROJECT_SOURCE_DIR}/data/ARRL.DX
          ${PROJECT_SOURCE_DIR}/scripts/build-web.sh ${PROJECT_SOURCE_DIR}/scripts/build-expat.sh
          ${PROJECT_SOURCE_DIR}/CMakeLists.txt ${PROJECT_SOURCE_DIR}/packaging/THIRD-PARTY-NOTICES.txt
  COMMENT "Building the page velkora.html (scripts/build-web.sh)"
  USES_TERMINAL VERBATIM)
add_custom_target(velkora_web_page ALL DEPENDS ${VELKORA_PAGE_FILE})

# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages cpack makes, one for each install component:
#   velkora-cli  (cli)      velkora-cli, ARRL.DX, the help texts; no Qt
#   velkora      (desktop)  the desktop program, its desktop entry and icons
#   velkora-web  (web)      the page, for every architecture
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL cli web)
if(TARGET velkora)
  list(APPEND CPACK_COMPONENTS_ALL desktop)
endif()
set(CPACK_PACKAGE_NAME velkora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELKORA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Up to 1.0.0 one package, velkora, held all three: the files that moved
# to velkora-cli and velkora-web are taken over from it.
set(_split "velkora (<< 1.0.1)")

# Each description is its own summary line and text, which cpack indents
# (no CPACK_PACKAGE_DESCRIPTION_SUMMARY, which cpack would put above all
# three).
set(_about
  "VELKORA reads the log of a logging program (TARNO, ADIF, LOG200 or\n"
  "Turbo HAMLOG), picks out the QSOs of the KIRPA SSTV activity contest,\n"
  "classifies and scores them and writes the log sheet, the summary sheet\n"
  "and the analysis that an entrant sends to the organiser. In English and\n"
  "Japanese.\n\n")

set(CPACK_DEBIAN_CLI_PACKAGE_NAME velkora-cli)
string(CONCAT CPACK_DEBIAN_CLI_DESCRIPTION "totaliser for the KIRPA SSTV contest (command line)\n" ${_about}
  "This package holds velkora-cli, the command-line program for scripts and\n"
  "batch use, and the DXCC list and help texts both programs read.")
set(CPACK_DEBIAN_CLI_PACKAGE_BREAKS "${_split}")
set(CPACK_DEBIAN_CLI_PACKAGE_REPLACES "${_split}")

set(CPACK_DEBIAN_DESKTOP_PACKAGE_NAME velkora)
string(CONCAT CPACK_DEBIAN_DESKTOP_DESCRIPTION "totaliser for the KIRPA SSTV contest (desktop program)\n" ${_about}
  "This package holds velkora, the desktop program (Qt 6), which lists the\n"
  "problem QSOs, takes corrections by hand and draws the contest's charts.")
# The libraries come from dpkg-shlibdeps; Qt's window-system plugins are
# loaded at run time, so no library dependency names them.
set(CPACK_DEBIAN_DESKTOP_PACKAGE_DEPENDS "velkora-cli (= ${PROJECT_VERSION}), qt6-qpa-plugins")
# Japanese windows need a CJK font and Qt's Japanese texts; web pages and
# the text editor open through the desktop. The page came with the desktop
# program up to 1.0.0, so an upgrade keeps it.
set(CPACK_DEBIAN_DESKTOP_PACKAGE_RECOMMENDS
    "fonts-noto-cjk | fonts-ipafont-gothic, qt6-translations-l10n, xdg-utils, velkora-web")

set(CPACK_DEBIAN_WEB_PACKAGE_NAME velkora-web)
set(CPACK_DEBIAN_WEB_PACKAGE_ARCHITECTURE all)
string(CONCAT CPACK_DEBIAN_WEB_DESCRIPTION "totaliser for the KIRPA SSTV contest (web page)\n" ${_about}
  "This package holds the page velkora.html, the same totaliser in one file\n"
  "that a web browser opens from the disk, with no server: copied to any\n"
  "computer it runs there without anything installed.")
set(CPACK_DEBIAN_WEB_PACKAGE_BREAKS "${_split}")
set(CPACK_DEBIAN_WEB_PACKAGE_REPLACES "${_split}")

# Read by cpack before it packs: refuses a release without the page and
# sets the packages' time stamp.
configure_file(CPackProject.cmake.in CPackProject.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/CPackProject.cmake)
include(CPack)

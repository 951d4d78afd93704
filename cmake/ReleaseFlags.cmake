# SPDX-License-Identifier: GPL-3.0-or-later
# The compiler and linker flags of the Linux builds that become packages.
#
# Reproducible: the source and build folders are written into the objects
# (debug information, assert messages) under fixed names, so that a build in
# another folder makes the same bytes, Build ID included.
#
# Hardened: the flags Debian's dpkg-buildflags gives on Debian 12 with
# hardening=+all: stack protector, checked (fortified) C library calls,
# format-string checks, relocations read-only and bound at start, a
# position-independent executable. Sanitizer and fuzz builds bring their own
# instrumentation, which these would only slow down or confuse; the Windows
# and WebAssembly cross-builds have no use for them.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  return()
endif()

# GCC applies the last map that matches, and the build folder often lies
# inside the source folder: the build folder comes second.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)

option(VELKORA_HARDEN "Harden the Linux build (stack protector, fortify, relro, now, PIE)" ON)
if(NOT VELKORA_HARDEN OR VELKORA_SANITIZE)
  return()
endif()
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security -Wdate-time)
# Fortify needs the optimiser; without it glibc warns at every include.
add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
add_link_options(-Wl,-z,relro -Wl,-z,now)
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

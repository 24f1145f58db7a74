# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Finds the MPFR library and its companion GMP, and provides the target MPFR::MPFR. An MPFR
# built on GMP's mini-gmp carries it inside and installs mini-gmp.h beside mpfr.h.
find_path(MPFR_INCLUDE_DIR mpfr.h)
find_library(MPFR_LIBRARY NAMES mpfr)
if(MPFR_INCLUDE_DIR AND EXISTS ${MPFR_INCLUDE_DIR}/mini-gmp.h)
    set(GMP_LIBRARY "" CACHE FILEPATH "GMP, inside MPFR" FORCE)
    set(gmp_variable)
else()
    find_library(GMP_LIBRARY NAMES gmp)
    set(gmp_variable GMP_LIBRARY)
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(MPFR
    REQUIRED_VARS MPFR_LIBRARY ${gmp_variable} MPFR_INCLUDE_DIR)

if(MPFR_FOUND AND NOT TARGET MPFR::MPFR)
    add_library(MPFR::MPFR UNKNOWN IMPORTED)
    set_target_properties(MPFR::MPFR PROPERTIES
        IMPORTED_LOCATION "${MPFR_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${MPFR_INCLUDE_DIR}"
        INTERFACE_LINK_LIBRARIES "${GMP_LIBRARY}")
endif()
mark_as_advanced(MPFR_INCLUDE_DIR MPFR_LIBRARY GMP_LIBRARY)

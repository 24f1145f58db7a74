# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in the build folder makes tavendor_<version>_<arch>.deb
# from what `cmake --install` installs.

set(TAVENDOR_MAINTAINER "The Tavendor developers <tavendor@users.noreply.github.com>"
    CACHE STRING "Maintainer of the Debian package, with mail address")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavendor)
set(CPACK_PACKAGE_VENDOR "The Tavendor developers")
set(CPACK_PACKAGE_CONTACT ${TAVENDOR_MAINTAINER})
set(CPACK_PACKAGE_HOMEPAGE_URL https://github.com/tavendor/Tavendor)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Whatever the umask of the one who packs.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's font, and Qt's platform plugins, which Qt loads at run time and dpkg-shlibdeps
# therefore cannot see; and the very Qt release built against, whose platform interface (for the
# Wayland connection) keeps no binary compatibility from one release to the next.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-dejavu-extra, qt6-qpa-plugins, qt6-base-abi (= ${Qt6Gui_VERSION})")
# CPack puts the summary first and indents the rest as Debian's control file wants.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "animated flight of a body thrown at an angle")
set(CPACK_PACKAGE_DESCRIPTION
    "Tavendor animates the flight of a body thrown at an angle from 200 m above
the ground, without air resistance. Set the launch angle (0 to 90 degrees)
and the speed (0 to 100 m/s) with two scroll bars and press Start: the
program draws the axes, then the path point by point, one pixel per metre.

tavendor-table prints the same run as a table, for teachers and scripts.

The program's interface is German.")

include(CPack)

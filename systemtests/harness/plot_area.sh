# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The part of the window's client area, at the 720 x 480 the tests give it, right of Start and
# below the scroll bars, where only the plot draws, as ImageMagick crops it: the tests compare it
# with tavendor-table's picture. CMake hands it to the tests; scripts run by hand and the Debian
# package's tests source it.
TAVENDOR_PLOT_AREA=605x410+95+70

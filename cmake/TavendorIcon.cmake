# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later

# tavendor_icon_png(PNG SIZE): the program's icon as a SIZE x SIZE PNG, drawn at build time from
# its one SVG by Qt's SVG renderer (desktop/render_icon.cpp). A cross build runs the render_icon
# built for the build machine.
set(TAVENDOR_ICON_SVG ${PROJECT_SOURCE_DIR}/desktop/${TAVENDOR_APP_ID}.svg)
if(CMAKE_CROSSCOMPILING)
    set(TAVENDOR_RENDER_ICON "" CACHE FILEPATH "render_icon built for the build machine")
    if(NOT EXISTS "${TAVENDOR_RENDER_ICON}")
        message(FATAL_ERROR "Set TAVENDOR_RENDER_ICON to a render_icon built for this machine")
    endif()
    set(tavendor_render_icon ${TAVENDOR_RENDER_ICON})
else()
    # A sanitizer build would fail the build on Qt's intended leaks at exit.
    set(tavendor_render_icon
        ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:render_icon>)
endif()

function(tavendor_icon_png png size)
    get_filename_component(folder ${png} DIRECTORY)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${tavendor_render_icon} ${TAVENDOR_ICON_SVG} ${size} ${png}
        DEPENDS ${TAVENDOR_ICON_SVG} $<$<NOT:$<BOOL:${CMAKE_CROSSCOMPILING}>>:render_icon>
        COMMENT "Drawing the ${size} x ${size} icon"
        VERBATIM)
endfunction()

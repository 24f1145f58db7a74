# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later

# tavendor_font(FONT): the forms' font, for platforms that lack it (Windows, browsers), as the
# file FONT at build time: Debian's copy, cut to the Latin,
# Greek, punctuation and mathematical characters the texts may hold (98 of its 683 kB). The
# glyphs, their hinting and kerning stay as they are.
function(tavendor_font font)
    find_program(PYFTSUBSET pyftsubset REQUIRED)
    set(debian_font /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf)
    add_custom_command(OUTPUT ${font}
        COMMAND ${PYFTSUBSET} ${debian_font}
            --unicodes=U+0020-007E,U+00A0-017F,U+0370-03FF,U+2000-206F,U+20AC,U+2190-22FF,U+FFFD
            --layout-features=* --name-IDs=* --name-languages=* --notdef-outline --drop-tables+=FFTM
            --output-file=${font}
        DEPENDS ${debian_font} VERBATIM)
endfunction()

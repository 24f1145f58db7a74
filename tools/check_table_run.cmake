# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs tavendor-table and checks its exit status and both output streams against regexes.
# Called by ctest: cmake -DNAME=... -DTABLE_EXE=... -DTABLE_ARGS="a b" -DEXPECTED_STATUS=n
#                        -DSTDOUT_REGEX=... -DSTDERR_REGEX=... [-DEMULATOR=...]
#                        -P check_table_run.cmake
# NAME, the test's, names the files the streams pass through. EMULATOR, a list, is the command
# a cross-built executable runs through, such as Wine.
separate_arguments(args NATIVE_COMMAND "${TABLE_ARGS}")
execute_process(COMMAND ${EMULATOR} "${TABLE_EXE}" ${args}
    RESULT_VARIABLE status
    OUTPUT_FILE ${NAME}.stdout
    ERROR_FILE ${NAME}.stderr)
if(NOT status STREQUAL EXPECTED_STATUS)
    message(SEND_ERROR "exit status ${status}, expected ${EXPECTED_STATUS}")
endif()

foreach(stream IN ITEMS stdout stderr)
    file(READ ${NAME}.${stream} ${stream})
    # Lines end in LF alone on every platform, so that the output is the same bytes everywhere.
    # Read as text, as by OUTPUT_VARIABLE, the CR of a CR LF is gone; the bytes still have it.
    file(READ ${NAME}.${stream} hex HEX)
    string(REGEX MATCHALL ".." bytes "${hex}")
    list(FIND bytes 0d carriage_return)
    if(carriage_return GREATER_EQUAL 0)
        message(SEND_ERROR "${stream} ends its lines in CR LF")
    endif()
    file(REMOVE ${NAME}.${stream})
endforeach()
if(NOT stdout MATCHES "${STDOUT_REGEX}")
    message(SEND_ERROR "stdout does not match \"${STDOUT_REGEX}\":\n${stdout}")
endif()
if(NOT stderr MATCHES "${STDERR_REGEX}")
    message(SEND_ERROR "stderr does not match \"${STDERR_REGEX}\":\n${stderr}")
endif()

# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs tavendor-table and checks its exit status and both output streams against regexes.
# Called by ctest: cmake -DTABLE_EXE=... -DTABLE_ARGS="a b" -DEXPECTED_STATUS=n
#                        -DSTDOUT_REGEX=... -DSTDERR_REGEX=... -P check_table_run.cmake
separate_arguments(args NATIVE_COMMAND "${TABLE_ARGS}")
execute_process(COMMAND "${TABLE_EXE}" ${args}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE stdout
    ERROR_VARIABLE stderr)

# Text-mode streams on Windows end lines with CR LF.
string(REPLACE "\r\n" "\n" stdout "${stdout}")
string(REPLACE "\r\n" "\n" stderr "${stderr}")

if(NOT status STREQUAL EXPECTED_STATUS)
    message(SEND_ERROR "exit status ${status}, expected ${EXPECTED_STATUS}")
endif()
if(NOT stdout MATCHES "${STDOUT_REGEX}")
    message(SEND_ERROR "stdout does not match \"${STDOUT_REGEX}\":\n${stdout}")
endif()
if(NOT stderr MATCHES "${STDERR_REGEX}")
    message(SEND_ERROR "stderr does not match \"${STDERR_REGEX}\":\n${stderr}")
endif()

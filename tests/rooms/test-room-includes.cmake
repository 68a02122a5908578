# cmake/RoomIncludes.cmake on small trees written here: each case writes one or two files and
# says what the check must answer. Run by ctest:
#   cmake -DTARNWICK_SOURCE_DIR=<source tree> -DWORK=<empty folder> -P test-room-includes.cmake
cmake_minimum_required(VERSION 3.22)

set(_failures 0)

# room_case(<name> FILE <path> <text> [FILE <path> <text>]... [SAYS <line>...])
# Without SAYS the check must pass; with it, it must fail and print each line given.
function(room_case name)
    cmake_parse_arguments(C "" "" "FILE;SAYS" ${ARGN})
    string(MAKE_C_IDENTIFIER "${name}" _folder)
    set(_tree "${WORK}/${_folder}")
    file(REMOVE_RECURSE "${_tree}")
    list(LENGTH C_FILE _count)
    math(EXPR _last "${_count} - 1")
    foreach(_i RANGE 0 ${_last} 2)
        math(EXPR _j "${_i} + 1")
        list(GET C_FILE ${_i} _path)
        list(GET C_FILE ${_j} _text)
        file(WRITE "${_tree}/${_path}" "${_text}")
    endforeach()
    execute_process(COMMAND ${CMAKE_COMMAND} -DTARNWICK_ROOT=${_tree}
                            -P ${TARNWICK_SOURCE_DIR}/cmake/RoomIncludes.cmake
                    RESULT_VARIABLE _code OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
    set(_said "${_out}${_err}")
    set(_wrong "")
    if(C_SAYS AND _code EQUAL 0)
        set(_wrong "the check passed")
    elseif(NOT C_SAYS AND NOT _code EQUAL 0)
        set(_wrong "the check failed")
    endif()
    foreach(_line IN LISTS C_SAYS)
        string(FIND "${_said}" "${_line}" _at)
        if(_at EQUAL -1)
            string(APPEND _wrong " it did not say: ${_line}")
        endif()
    endforeach()
    if(_wrong)
        message(SEND_ERROR "FAIL: ${name}: ${_wrong}\n${_said}")
        math(EXPR _n "${_failures} + 1")
        set(_failures ${_n} PARENT_SCOPE)
    else()
        message(STATUS "PASS: ${name}")
    endif()
endfunction()

room_case("includes of the own room and of the rooms below pass"
    FILE src/sending/Run.h "#pragma once\n#include \"sending/Batch.h\"\n#include \"core/Limits.h\"\n"
    FILE src/ui/Window.cpp "#include \"ui/Window.h\"\n#include <QWidget>\n#include \"platform/Clock.h\"\n")
room_case("a core header including the platform is stopped with its file, line and include"
    FILE src/core/Context.h "#pragma once\n\n// the outside world\n#include \"platform/Platform.h\"\n"
    SAYS "src/core/Context.h:4: includes \"platform/Platform.h\" (platform is above core)")
room_case("an include written with spaces after the hash is stopped too"
    FILE src/import/Fields.cpp "#include <QString>\n#  include  \"sending/BulkSend.h\"\n"
    SAYS "src/import/Fields.cpp:2: includes \"sending/BulkSend.h\" (sending is above import)")
room_case("the windows including the command line are stopped"
    FILE src/ui/Form.cpp "#include \"cli/Session.h\"\n"
    SAYS "src/ui/Form.cpp:1: includes \"cli/Session.h\" (cli is beside ui on its floor)")
room_case("the command line including the windows is stopped"
    FILE src/cli/Send.cpp "#include \"core/Limits.h\"\n#include \"ui/Form1.h\"\n"
    SAYS "src/cli/Send.cpp:2: includes \"ui/Form1.h\" (ui is beside cli on its floor)")
room_case("a test of a room reaching a room above it is stopped"
    FILE tests/core/tst_record.cpp "#include \"core/AppState.h\"\n#include \"service/Account.h\"\n"
    SAYS "tests/core/tst_record.cpp:2: includes \"service/Account.h\" (service is above core)")
room_case("the shared test rigs reaching the windows are stopped"
    FILE tests/support/Rig.h "#pragma once\n#include \"sending/BulkSend.h\"\n#include \"ui/Form1.h\"\n"
    SAYS "tests/support/Rig.h:3: includes \"ui/Form1.h\" (ui is above support)")
room_case("every test folder may use the shared test rigs"
    FILE tests/core/tst_files.cpp "#include \"support/FileBytes.h\"\n")
room_case("every fault is named, not only the first"
    FILE src/workbooks/Reader.h "#include \"core/Numbers.h\"\n"
    FILE src/service/Account.cpp "#include \"sending/SendResult.h\"\n"
    SAYS "src/workbooks/Reader.h:1: includes \"core/Numbers.h\""
         "src/service/Account.cpp:1: includes \"sending/SendResult.h\"")

if(_failures GREATER 0)
    message(FATAL_ERROR "${_failures} case(s) of the room check failed")
endif()

# Which room may include which.
#
# A room is a folder of src/ (one library); tests/<room>/ holds its tests. A file includes the
# headers of its own room and of the rooms on the floors below it: never a room above it, and
# never a room beside it on its own floor (the windows and the command line are two front ends
# of one engine; neither knows the other).
#
# The top CMakeLists.txt includes this file and calls tarnwick_check_room_includes() while
# configuring, and tests/CMakeLists.txt tarnwick_check_test_links(); the test room_includes
# runs the include check on every ctest:
#   cmake -DTARNWICK_ROOT=<source tree> -P cmake/RoomIncludes.cmake
if(CMAKE_SCRIPT_MODE_FILE)
    cmake_minimum_required(VERSION 3.22)
endif()

# The floors, bottom up. Rooms named on one line share a floor.
set(TARNWICK_FLOORS
    "workbooks"  # the workbook readers
    "core"       # the record, settings, program files, number and text rules
    "platform"   # the desktop as interfaces, their Qt side, the context every front end is given
    "service"    # the service's contract: transfers, addresses, the stored login
    "import"     # a worksheet column to numbers, the duplicate check
    "sending"    # the send engine
    "support"    # tests/support/: the rigs every test folder shares, below the windows
    "ui cli"     # the two front ends
    "app")       # the program

# The floor of a room in <out>, or -1 when <room> is no room.
function(_tarnwick_floor_of room out)
    set(_floor 0)
    foreach(_line IN LISTS TARNWICK_FLOORS)
        string(REPLACE " " ";" _rooms "${_line}")
        if(room IN_LIST _rooms)
            set(${out} ${_floor} PARENT_SCOPE)
            return()
        endif()
        math(EXPR _floor "${_floor} + 1")
    endforeach()
    set(${out} -1 PARENT_SCOPE)
endfunction()

# The number of the first line of <file> that includes <header> in <out>.
function(_tarnwick_line_of file header out)
    file(READ "${file}" _text)
    # Brackets, backslashes and semicolons would change how CMake splits the lines.
    string(REGEX REPLACE "[][;\\\\]" "_" _text "${_text}")
    string(REPLACE "\n" ";" _lines "${_text}")
    set(_number 0)
    foreach(_line IN LISTS _lines)
        math(EXPR _number "${_number} + 1")
        if(_line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"${header}\"")
            set(${out} ${_number} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} 0 PARENT_SCOPE)
endfunction()

# The includes of the files in <dir> (a folder of <room>) that point up or sideways, each as
# "file:line: includes "header" (...)", appended to the list <out>.
function(_tarnwick_check_folder root dir room out)
    _tarnwick_floor_of(${room} _floor)
    set(_found ${${out}})
    file(GLOB_RECURSE _files "${root}/${dir}/*.h" "${root}/${dir}/*.cpp")
    list(SORT _files)
    foreach(_file IN LISTS _files)
        file(STRINGS "${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z_]+/")
        foreach(_include IN LISTS _includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" _header "${_include}")
            string(REGEX REPLACE "/.*$" "" _target "${_header}")
            _tarnwick_floor_of(${_target} _target_floor)
            # The shared test rigs are not a room of the program: any test folder may use them.
            if(_target STREQUAL room OR _target STREQUAL "support" OR _target_floor EQUAL -1)
                continue()
            endif()
            if(_target_floor GREATER _floor)
                set(_why "${_target} is above ${room}")
            elseif(_target_floor EQUAL _floor)
                set(_why "${_target} is beside ${room} on its floor")
            else()
                continue()
            endif()
            _tarnwick_line_of("${_file}" "${_header}" _line)
            file(RELATIVE_PATH _shown "${root}" "${_file}")
            list(APPEND _found "${_shown}:${_line}: includes \"${_header}\" (${_why})")
        endforeach()
    endforeach()
    set(${out} ${_found} PARENT_SCOPE)
endfunction()

# Stops with every include of <root>/src/, <root>/tests/<room>/ and <root>/tests/support/ that
# points up or sideways.
function(tarnwick_check_room_includes root)
    set(_found)
    foreach(_line IN LISTS TARNWICK_FLOORS)
        string(REPLACE " " ";" _rooms "${_line}")
        foreach(_room IN LISTS _rooms)
            if(NOT _room STREQUAL "support")
                _tarnwick_check_folder("${root}" "src/${_room}" ${_room} _found)
            endif()
            _tarnwick_check_folder("${root}" "tests/${_room}" ${_room} _found)
        endforeach()
    endforeach()
    if(_found)
        list(JOIN _found "\n  " _shown)
        message(FATAL_ERROR "An include points up or sideways between the rooms "
                            "(cmake/RoomIncludes.cmake draws the floors):\n  ${_shown}")
    endif()
endfunction()

# Stops when a test program of tests/<room>/ links the library of a room above <room> or
# beside it (tarnwick_<room>). Called from tests/CMakeLists.txt once the folders are added.
function(tarnwick_check_test_links tests_dir)
    set(_found)
    foreach(_line IN LISTS TARNWICK_FLOORS)
        string(REPLACE " " ";" _rooms "${_line}")
        foreach(_room IN LISTS _rooms)
            if(NOT IS_DIRECTORY "${tests_dir}/${_room}" OR NOT EXISTS "${tests_dir}/${_room}/CMakeLists.txt")
                continue()
            endif()
            _tarnwick_floor_of(${_room} _floor)
            get_property(_targets DIRECTORY "${tests_dir}/${_room}" PROPERTY BUILDSYSTEM_TARGETS)
            foreach(_target IN LISTS _targets)
                get_target_property(_libraries ${_target} LINK_LIBRARIES)
                foreach(_library IN LISTS _libraries)
                    if(NOT _library MATCHES "^tarnwick_([a-z]+)$")
                        continue()
                    endif()
                    set(_linked ${CMAKE_MATCH_1})
                    _tarnwick_floor_of(${_linked} _linked_floor)
                    if(_linked STREQUAL _room OR _linked_floor EQUAL -1 OR _linked_floor LESS _floor)
                        continue()
                    endif()
                    list(APPEND _found "tests/${_room}/: ${_target} links ${_library}")
                endforeach()
            endforeach()
        endforeach()
    endforeach()
    if(_found)
        list(JOIN _found "\n  " _shown)
        message(FATAL_ERROR "A test links a room above its own (cmake/RoomIncludes.cmake draws the floors):\n"
                            "  ${_shown}")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(NOT TARNWICK_ROOT)
        message(FATAL_ERROR "usage: cmake -DTARNWICK_ROOT=<source tree> -P ${CMAKE_CURRENT_LIST_FILE}")
    endif()
    tarnwick_check_room_includes("${TARNWICK_ROOT}")
    message(STATUS "Every include of ${TARNWICK_ROOT} stays in its room or goes down")
endif()

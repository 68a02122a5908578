# Window texts for translation (Qt Linguist). The English texts in the sources are the source strings.
#   cmake --build build --target tarnwick_lupdate    # brings translations/*.ts up to date with the sources
# Each .ts is compiled to a .qm with the program and installed to share/tarnwick/translations, where the
# program loads the one for the system's language.
find_package(Qt6 COMPONENTS LinguistTools QUIET)
set(TARNWICK_QM_FILES)
# A catalogue ships only with every string translated (test translations_complete): none does
# today. A new language: an empty translations/tarnwick_<lang>.ts, added to this list.
set(TARNWICK_TS_FILES)
if(Qt6LinguistTools_FOUND AND TARNWICK_TS_FILES)
    # Every user-facing text of src/: the programs and all their libraries.
    set(_tr_sources ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
    foreach(_target tarnwick_ui tarnwick_platform tarnwick_platform_api tarnwick_core tarnwick_service
                    tarnwick_sending tarnwick_import tarnwick_workbooks tarnwick-cli)
        if(NOT TARGET ${_target})
            continue()
        endif()
        get_target_property(_target_sources ${_target} SOURCES)
        get_target_property(_target_dir ${_target} SOURCE_DIR)
        foreach(_source ${_target_sources})
            if(_source MATCHES "\\.(cpp|h)$")
                cmake_path(ABSOLUTE_PATH _source BASE_DIRECTORY ${_target_dir})
                list(APPEND _tr_sources ${_source})
            endif()
        endforeach()
    endforeach()
    qt_add_lupdate(tarnwick TS_FILES ${TARNWICK_TS_FILES} SOURCES ${_tr_sources} NO_GLOBAL_TARGET
                   OPTIONS -no-obsolete -locations none)
    qt_add_lrelease(tarnwick TS_FILES ${TARNWICK_TS_FILES} NO_GLOBAL_TARGET
                    QM_FILES_OUTPUT_VARIABLE TARNWICK_QM_FILES)
    # Beside the program in the build tree too, where it looks for them.
    add_custom_target(tarnwick_translations ALL
        COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:tarnwick>/translations
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TARNWICK_QM_FILES} $<TARGET_FILE_DIR:tarnwick>/translations
        DEPENDS ${TARNWICK_QM_FILES} VERBATIM)
    add_dependencies(tarnwick_translations tarnwick_lrelease)
elseif(NOT TARNWICK_TS_FILES)
    message(STATUS "No translation catalogue in translations/: the program ships in English")
else()
    message(STATUS "Qt Linguist tools not found: no translation targets")
endif()

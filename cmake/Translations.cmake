# Window texts for translation (Qt Linguist). The English texts in the sources are the source strings.
#   cmake --build build --target tarnwick_lupdate    # brings translations/*.ts up to date with the sources
# Each .ts is compiled to a .qm with the program and installed to share/tarnwick/translations, where the
# program loads the one for the system's language.
find_package(Qt6 COMPONENTS LinguistTools QUIET)
set(TARNWICK_QM_FILES)
if(Qt6LinguistTools_FOUND)
    # A new language: an empty translations/tarnwick_<lang>.ts, added here.
    set(TARNWICK_TS_FILES ${CMAKE_SOURCE_DIR}/translations/tarnwick_de.ts)
    # The window texts: the sources of the program and of its window and desktop libraries.
    set(_tr_sources ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
    foreach(_library tarnwick_ui tarnwick_platform tarnwick_platform_api)
        get_target_property(_library_sources ${_library} SOURCES)
        foreach(_source ${_library_sources})
            if(_source MATCHES "\\.(cpp|h)$")
                cmake_path(ABSOLUTE_PATH _source BASE_DIRECTORY ${CMAKE_SOURCE_DIR}/src)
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
else()
    message(STATUS "Qt Linguist tools not found: no translation targets")
endif()

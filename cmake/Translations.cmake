# Window texts for translation (Qt Linguist). The English texts in the sources are the source strings.
#   cmake --build build --target tarnwick_lupdate    # brings translations/*.ts up to date with the sources
# Each .ts is compiled to a .qm with the program and installed to share/tarnwick/translations, where the
# program loads the one for the system's language.
find_package(Qt6 COMPONENTS LinguistTools QUIET)
set(TARNWICK_QM_FILES)
file(GLOB TARNWICK_TS_FILES ${CMAKE_SOURCE_DIR}/translations/tarnwick_*.ts)
if(Qt6LinguistTools_FOUND AND TARNWICK_TS_FILES)
    # Every folder of src/: the window, the command line and the messages of the libraries.
    file(GLOB_RECURSE _tr_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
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

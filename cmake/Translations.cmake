# Window and command line texts for translation (Qt Linguist). The English texts in the sources are the
# source strings.
#   cmake --build build --target tarnwick_lupdate    # brings translations/*.ts up to date with the sources
# Each .ts is compiled to a .qm with the program and installed to share/tarnwick/translations, where both
# programs load the one for the system's language.
#
# A catalogue ships only with every string translated (test translations_complete). A new language: an
# empty translations/tarnwick_<lang>.ts, added to this list (translations/README.md).
set(TARNWICK_TS_FILES ${CMAKE_SOURCE_DIR}/translations/tarnwick_de.ts ${CMAKE_SOURCE_DIR}/translations/tarnwick_fr.ts)
# English is the language of the sources; its catalogue holds only the texts with a count (%n), so that
# "1 phone number" and "2 phone numbers" both read right. Loaded under every language, the C locale too.
set(TARNWICK_PLURALS_TS_FILE ${CMAKE_SOURCE_DIR}/translations/tarnwick_en.ts)
# Linguist's tools (qt6-l10n-tools) are needed: without the English catalogue a count would read
# "1 phone number(s)".
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
# Every source file of every room of src/ (the programs, their libraries and plugins): a room's
# files are those in its folder, whichever target builds them.
file(GLOB_RECURSE _tr_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
set(_lupdate_options -no-obsolete -locations none)
qt_add_lupdate(tarnwick TS_FILES ${TARNWICK_TS_FILES} SOURCES ${_tr_sources}
               INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src NO_GLOBAL_TARGET OPTIONS ${_lupdate_options})
qt_add_lupdate(tarnwick_plurals TS_FILES ${TARNWICK_PLURALS_TS_FILE} SOURCES ${_tr_sources}
               INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src NO_GLOBAL_TARGET
               OPTIONS ${_lupdate_options} -pluralonly)
add_dependencies(tarnwick_lupdate tarnwick_plurals_lupdate)
qt_add_lrelease(tarnwick TS_FILES ${TARNWICK_TS_FILES} ${TARNWICK_PLURALS_TS_FILE} NO_GLOBAL_TARGET
                QM_FILES_OUTPUT_VARIABLE TARNWICK_QM_FILES)
# Beside the programs in the build tree too, where they look for them.
add_custom_target(tarnwick_translations ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:tarnwick>/translations
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TARNWICK_QM_FILES} $<TARGET_FILE_DIR:tarnwick>/translations
    DEPENDS ${TARNWICK_QM_FILES} VERBATIM)
add_dependencies(tarnwick_translations tarnwick_lrelease)
# The English catalogue is built into both programs as well (:/translations/tarnwick_en.qm): a count
# reads right even where the program runs without its shipped files.
set(_plurals_qm ${TARNWICK_QM_FILES})
list(FILTER _plurals_qm INCLUDE REGEX "/tarnwick_en\\.qm$")
set_source_files_properties(${_plurals_qm} PROPERTIES QT_RESOURCE_ALIAS tarnwick_en.qm)
foreach(_program tarnwick tarnwick-cli)
    if(TARGET ${_program})
        qt_add_resources(${_program} ${_program}_plurals PREFIX /translations FILES ${_plurals_qm})
    endif()
endforeach()
# Both programs find their catalogues when built alone, too.
add_dependencies(tarnwick tarnwick_translations)
if(TARGET tarnwick-cli)
    add_dependencies(tarnwick-cli tarnwick_translations)
endif()

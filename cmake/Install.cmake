# Installation and Debian packages.
#
#   cmake --install build --prefix /usr/local
#   cd build && cpack -G DEB        # tarnwick, tarnwick-gateway and their -dbgsym packages
#
# Two components, one package each: "client" (the desktop program, its shipped files, launcher entry,
# metainfo and icons) and "gateway" (the local service emulator). A further program joins with
# tarnwick_install_program(<target> <component> <man page>).
include(GNUInstallDirs)

set(TARNWICK_APP_ID org.tarnwick.Tarnwick)
set(TARNWICK_SHIPPED_DIR ${CMAKE_INSTALL_DATADIR}/tarnwick)
set(_res ${CMAKE_SOURCE_DIR}/resources)

# Man pages go in compressed, as Debian wants them.
function(tarnwick_install_program target component manpage)
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${component})
    get_filename_component(_name ${manpage} NAME)
    set(_gz ${CMAKE_BINARY_DIR}/man/${_name}.gz)
    add_custom_command(OUTPUT ${_gz}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
        COMMAND gzip -9 -n -c ${manpage} > ${_gz}
        DEPENDS ${manpage} VERBATIM)
    add_custom_target(${target}_man ALL DEPENDS ${_gz})
    install(FILES ${_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
endfunction()

# Both programs look for their shipped files (sample.xls, Hand-m.cur, translations) at this path
# relative to their own folder; finding them there is what tells an installed program
# (core/ProgramFolder).
file(RELATIVE_PATH _shipped_from_bin ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${TARNWICK_SHIPPED_DIR})
# The programs' modules (libraries of their own, opened when a feature first needs them) go in
# the package's library folder, found the same way.
# (the architecture's library folder, lib/<triplet>/tarnwick, as Debian keeps a package's private
# libraries: outside the folders ldconfig looks in).
if(CMAKE_LIBRARY_ARCHITECTURE)
    set(_modules_dir lib/${CMAKE_LIBRARY_ARCHITECTURE}/tarnwick)
else()
    set(_modules_dir ${CMAKE_INSTALL_LIBDIR}/tarnwick)
endif()
file(RELATIVE_PATH _modules_from_bin ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${_modules_dir})
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/core/ProgramFolder.cpp TARGET_DIRECTORY tarnwick_core APPEND
             PROPERTY COMPILE_DEFINITIONS TARNWICK_SHIPPED_FROM_BIN="${_shipped_from_bin}"
                                          TARNWICK_MODULES_FROM_BIN="${_modules_from_bin}")
# The plugins the programs open on first use (core/Plugins.h).
install(TARGETS tarnwick-phoneplans tarnwick-transfers LIBRARY DESTINATION ${_modules_dir} COMPONENT client)
target_compile_definitions(tarnwick PRIVATE TARNWICK_APP_ID="${TARNWICK_APP_ID}"
                                            TARNWICK_VERSION="${PROJECT_VERSION}")

tarnwick_install_program(tarnwick client ${_res}/man/tarnwick.1)
if(TARGET tarnwick-cli)
    tarnwick_install_program(tarnwick-cli client ${_res}/man/tarnwick-cli.1)
    # Shell completion, where bash-completion, zsh and fish look for it.
    install(FILES ${_res}/completion/tarnwick-cli.bash RENAME tarnwick-cli
            DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT client)
    install(FILES ${_res}/completion/_tarnwick-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions
            COMPONENT client)
    install(FILES ${_res}/completion/tarnwick-cli.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d
            COMPONENT client)
endif()
install(FILES ${TARNWICK_SHIPPED_FILES} DESTINATION ${TARNWICK_SHIPPED_DIR} COMPONENT client)
install(FILES ${_res}/${TARNWICK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT client)
install(FILES ${_res}/${TARNWICK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT client)
install(FILES ${_res}/icons/${TARNWICK_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT client)
foreach(_size 16 22 24 32 48 64 128 256)
    install(FILES ${_res}/icons/hicolor/${_size}x${_size}/apps/${TARNWICK_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps COMPONENT client)
endforeach()
install(FILES ${_res}/debian/copyright.tarnwick DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarnwick
        RENAME copyright COMPONENT client)
if(TARNWICK_QM_FILES)
    install(FILES ${TARNWICK_QM_FILES} DESTINATION ${TARNWICK_SHIPPED_DIR}/translations COMPONENT client)
endif()

# The Debian changelog, compressed, in each package's documentation folder.
set(_changelog_gz ${CMAKE_BINARY_DIR}/debian/changelog.gz)
add_custom_command(OUTPUT ${_changelog_gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/debian
    COMMAND gzip -9 -n -c ${_res}/debian/changelog > ${_changelog_gz}
    DEPENDS ${_res}/debian/changelog VERBATIM)
add_custom_target(tarnwick_changelog ALL DEPENDS ${_changelog_gz})
install(FILES ${_changelog_gz} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarnwick COMPONENT client)

if(TARGET tarnwick-gateway)
    tarnwick_install_program(tarnwick-gateway gateway ${_res}/man/tarnwick-gateway.1)
    install(FILES ${_changelog_gz} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarnwick-gateway
            COMPONENT gateway)
    install(FILES ${_res}/debian/copyright.tarnwick-gateway
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarnwick-gateway RENAME copyright COMPONENT gateway)
endif()

# ---- Debian packages ----
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tarnwick developers")
set(CPACK_PACKAGE_CONTACT "The Tarnwick developers <developers@tarnwick.org>")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL client)
if(TARGET tarnwick-gateway)
    list(APPEND CPACK_COMPONENTS_ALL gateway)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tarnwick.org/)
# Shared libraries through dpkg-shlibdeps; plug-ins that Qt loads at run time by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# Separate -dbgsym packages with the debug symbols, split off the programs, which are then stripped
# (CPACK_STRIP_FILES would strip them before the split and leave nothing for -dbgsym).
# A build without debug information (Release, MinSizeRel) has nothing for them: its
# programs are stripped in the packages and no -dbgsym package is made.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
    set(CPACK_DEBIAN_DEBUGINFO_PACKAGE OFF)
    set(CPACK_STRIP_FILES ON)
else()
    set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
endif()

set(CPACK_DEBIAN_CLIENT_PACKAGE_NAME tarnwick)
# The Qt plug-ins loaded at run time: the window system's, and SQLite's for the send journal.
# Our own plugins are shared objects of the package: dpkg-shlibdeps reads what they link.
set(CPACK_DEBIAN_CLIENT_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6sql6-sqlite")
# xdg-utils only names the desktop's browser and editor (the program finds the usual
# ones itself), and its own recommendations pull a dozen packages, Perl among them,
# into a minimal system: suggested, not recommended.
set(CPACK_DEBIAN_CLIENT_PACKAGE_SUGGESTS "xdg-utils, tarnwick-gateway")
# Descriptions: a synopsis, then the long description; cpack puts the leading blank of
# each line, and a line of "." stands for an empty line.
set(CPACK_COMPONENT_CLIENT_DESCRIPTION "desktop client for a web SMS gateway
Tarnwick sends one SMS text to a list of mobile numbers through a web SMS
gateway service: type or paste the numbers, take them from the history or
import one column of a spreadsheet (.xls, .xlsx, .ods, .csv). Long lists go
out in batches of 50 while the account's credits are followed, and every send
is kept in a local sent log.
.
The package holds the desktop program and its command line, tarnwick-cli.")

set(CPACK_DEBIAN_GATEWAY_PACKAGE_NAME tarnwick-gateway)
set(CPACK_DEBIAN_GATEWAY_PACKAGE_DEPENDS "libqt6sql6-sqlite")
set(CPACK_COMPONENT_GATEWAY_DESCRIPTION "local stand-in for the SMS service of Tarnwick
The gateway answers the HTTP requests of the Tarnwick SMS client on this
machine, with accounts, credits and sent messages kept in an SQLite database.
Nothing is delivered: it is for trying the client out and for testing it.")

# The -dbgsym packages get md5sums by their own paths and a copyright file (cmake/DebPostBuild.cmake).
set(CPACK_TARNWICK_DEBIAN_DIR ${_res}/debian)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebPostBuild.cmake)

include(CPack)

# Hardening as Debian builds its packages: the compiler and linker flags that
# dpkg-buildflags gives with every hardening feature on (fortified functions, stack
# protector, read-only relocations bound at start). The build type keeps its own
# optimisation and debug flags; Qt asks for -fPIC, so -fPIE is left out (the
# programs are still position independent). Off for the sanitizer and fuzz builds,
# and fortification only where the build type optimises (it needs -O).
option(TARNWICK_HARDENING "Build with the hardening flags of dpkg-buildflags" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(TARNWICK_HARDENING AND DPKG_BUILDFLAGS AND NOT TARNWICK_SANITIZE AND NOT TARNWICK_FUZZ)
    function(_tarnwick_buildflags kind out)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                                ${DPKG_BUILDFLAGS} --get ${kind}
                        OUTPUT_VARIABLE _flags OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        separate_arguments(_flags UNIX_COMMAND "${_flags}")
        list(FILTER _flags EXCLUDE REGEX "^-O|^-g$|prefix-map|^-fPIE$|^-pie$")
        set(${out} ${_flags} PARENT_SCOPE)
    endfunction()
    _tarnwick_buildflags(CXXFLAGS _cxx)
    _tarnwick_buildflags(CPPFLAGS _cpp)
    _tarnwick_buildflags(LDFLAGS _ld)
    if(NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
        list(FILTER _cpp EXCLUDE REGEX "_FORTIFY_SOURCE")
    endif()
    add_compile_options(${_cxx} ${_cpp})
    add_link_options(${_ld})
    message(STATUS "Hardening from dpkg-buildflags: ${_cxx} ${_cpp} ${_ld}")
endif()

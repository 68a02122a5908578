# Run by cpack after it has built the packages (CPACK_POST_BUILD_SCRIPTS). cpack's
# -dbgsym packages list the build folder's absolute paths in their md5sums and carry
# no copyright file; each is rebuilt here with md5sums by the paths in the package
# and, as Debian's own -dbgsym packages do, its documentation folder as a link to
# that of the package it belongs to (on which it depends), copyright included.
foreach(_package ${CPACK_PACKAGE_FILES})
    if(NOT _package MATCHES "\\.ddeb$")
        continue()
    endif()
    set(_dir "${_package}.rebuild")
    file(REMOVE_RECURSE "${_dir}")
    execute_process(COMMAND dpkg-deb -R "${_package}" "${_dir}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND dpkg-deb -f "${_package}" Package
                    OUTPUT_VARIABLE _name OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "-dbgsym$" "" _parent "${_name}")
    file(MAKE_DIRECTORY "${_dir}/usr/share/doc")
    file(CREATE_LINK "${_parent}" "${_dir}/usr/share/doc/${_name}" SYMBOLIC)
    execute_process(COMMAND sh -c "find . -type f ! -path './DEBIAN/*' -printf '%P\\n' | LC_ALL=C sort | \
xargs -r -d '\\n' md5sum > DEBIAN/md5sums"
                    WORKING_DIRECTORY "${_dir}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND chmod 0644 "${_dir}/DEBIAN/md5sums")
    execute_process(COMMAND sh -c "find . -type d -exec chmod 0755 {} +" WORKING_DIRECTORY "${_dir}")
    execute_process(COMMAND dpkg-deb --root-owner-group -Zxz -b "${_dir}" "${_package}"
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${_dir}")
endforeach()

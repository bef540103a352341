# Libraries pagelens-check opens when it first needs them (dlopen), not at
# start: the program is not linked to them, so it names each by its soname,
# and the package names the Debian package that holds it, as
# dpkg-shlibdeps would for a linked library.
#
# pagelens_loaded_library(<library file> <soname variable> <depends variable>)
#   sets the soname (FATAL_ERROR where the file has none) and the dependency:
#   the package's shlibs line for that soname ("libssl3 (>= 3.0.19)"), or the
#   package alone, or nothing where dpkg-query does not know the file.
function(pagelens_loaded_library library soname_var depends_var)
  file(REAL_PATH "${library}" file)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p "${file}" OUTPUT_VARIABLE headers)
  string(REGEX MATCH "SONAME +([^\n]+)" found "${headers}")
  set(soname "${CMAKE_MATCH_1}")
  if(NOT soname)
    message(FATAL_ERROR "no soname in ${file}")
  endif()
  set(${soname_var} "${soname}" PARENT_SCOPE)
  set(depends "")
  find_program(PAGELENS_DPKG_QUERY dpkg-query)
  if(PAGELENS_DPKG_QUERY)
    execute_process(COMMAND ${PAGELENS_DPKG_QUERY} -S "${file}"
                    OUTPUT_VARIABLE owner RESULT_VARIABLE status ERROR_QUIET)
    if(status EQUAL 0)
      string(REGEX REPLACE "[:,].*" "" package "${owner}")
      string(STRIP "${package}" package)
      set(depends "${package}")
      execute_process(COMMAND ${PAGELENS_DPKG_QUERY} --control-path ${package} shlibs
                      OUTPUT_VARIABLE shlibs OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      # "libcrypto.so.3" is "libcrypto 3" in a shlibs file.
      string(REGEX REPLACE "^(.+)\\.so\\.(.+)$" "\\1 \\2" key "${soname}")
      if(shlibs AND EXISTS "${shlibs}")
        file(STRINGS "${shlibs}" lines)
        foreach(line IN LISTS lines)
          if(line MATCHES "^${key} (.+)$")
            set(depends "${CMAKE_MATCH_1}")
            break()
          endif()
        endforeach()
      endif()
    endif()
  endif()
  set(${depends_var} "${depends}" PARENT_SCOPE)
endfunction()

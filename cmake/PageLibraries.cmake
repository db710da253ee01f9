# The web libraries the board pages load (jQuery, Velocity, GSAP with SplitText), fetched at build
# time from the npm registry into the build's kx_common/html/js under the file names the pages use.
# data/npm/page-libraries.txt is the one list of packages, versions, hashes and files; each tarball
# is checked against its hash before anything of it is unpacked. No Node.js or npm is needed.
set(KX_PAGE_LIBRARIES ${CMAKE_SOURCE_DIR}/data/npm/page-libraries.txt)
set(KX_JS_DIR ${KX_BIN_DIR}/kx_common/html/js)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KX_PAGE_LIBRARIES})

file(STRINGS ${KX_PAGE_LIBRARIES} lines REGEX "^[^#]")
set(outputs)
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
  list(POP_FRONT fields package version sha512)
  string(LENGTH "${sha512}" length)
  if(NOT fields OR NOT sha512 MATCHES "^[0-9a-f]+$" OR NOT length EQUAL 128)
    message(FATAL_ERROR "page-libraries.txt: \"${line}\" is not <package> <version> <sha512> <file>...")
  endif()
  # Each file as <path in the package>=<name in kx_common/html/js>.
  set(files)
  set(copies)
  foreach(file IN LISTS fields)
    string(REGEX REPLACE "=.*$" "" path "${file}")
    string(REGEX REPLACE "^.*[/=]" "" name "${file}")
    list(APPEND files ${KX_JS_DIR}/${name})
    list(APPEND copies ${path}=${name})
  endforeach()
  list(JOIN copies "," copies)
  add_custom_command(
    OUTPUT ${files}
    COMMAND ${CMAKE_COMMAND} -DPACKAGE=${package} -DVERSION=${version} -DSHA512=${sha512}
            -DFILES=${copies} -DWORK=${CMAKE_BINARY_DIR}/page_libraries -DOUT=${KX_JS_DIR}
            -P ${CMAKE_SOURCE_DIR}/cmake/FetchPageLibrary.cmake
    DEPENDS ${KX_PAGE_LIBRARIES} ${CMAKE_SOURCE_DIR}/cmake/FetchPageLibrary.cmake
    COMMENT "Fetching ${package} ${version} from the npm registry" VERBATIM)
  list(APPEND outputs ${files})
endforeach()

add_custom_target(kx_page_libraries ALL DEPENDS ${outputs})
add_dependencies(kx_program_folder kx_page_libraries)

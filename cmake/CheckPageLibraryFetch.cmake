# cmake -DWORK=<empty scratch folder> -P CheckPageLibraryFetch.cmake
# The page libraries' fetch against a registry in a folder: a tarball whose hash is not the
# list's is refused and nothing of it reaches the program folder; a whole one is unpacked and its
# files copied under their names; a damaged tarball kept from an earlier build is fetched again.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
set(registry ${WORK}/registry)
file(MAKE_DIRECTORY ${registry}/lib/-)
file(WRITE ${WORK}/pack/package/dist/lib.min.js "window.lib = 1;\n")
file(WRITE ${WORK}/pack/package/extra.js "window.extra = 2;\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf ${registry}/lib/-/lib-1.0.0.tgz package
                WORKING_DIRECTORY ${WORK}/pack COMMAND_ERROR_IS_FATAL ANY)
file(SHA512 ${registry}/lib/-/lib-1.0.0.tgz good)
string(REPEAT "0" 128 wrong)

set(faults "")
# Runs the fetch into a fresh output folder; sets ok (it succeeded) and out (the folder).
function(fetch name sha512)
  set(out ${WORK}/out-${name})
  execute_process(COMMAND ${CMAKE_COMMAND} -DPACKAGE=lib -DVERSION=1.0.0 -DSHA512=${sha512}
                          -DFILES=dist/lib.min.js=lib.js,extra.js=extra.js -DWORK=${WORK}/cache
                          -DOUT=${out} -DREGISTRY=file://${registry} -P ${CMAKE_CURRENT_LIST_DIR}/FetchPageLibrary.cmake
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(rc EQUAL 0)
    set(ok TRUE PARENT_SCOPE)
  else()
    set(ok FALSE PARENT_SCOPE)
  endif()
  set(out ${out} PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

fetch(wrong ${wrong})
if(ok OR EXISTS ${out}/lib.js OR EXISTS ${WORK}/cache/lib-1.0.0)
  list(APPEND faults "a tarball with another hash was taken or unpacked")
endif()
if(NOT err MATCHES "is not the tarball")
  list(APPEND faults "the refusal does not say why: ${err}")
endif()

fetch(good ${good})
file(READ ${out}/lib.js lib)
file(READ ${out}/extra.js extra)
if(NOT ok OR NOT lib STREQUAL "window.lib = 1;\n" OR NOT extra STREQUAL "window.extra = 2;\n")
  list(APPEND faults "a whole tarball's files were not copied under their names (${err})")
endif()

file(WRITE ${WORK}/cache/lib-1.0.0.tgz "damaged")
fetch(again ${good})
file(SHA512 ${WORK}/cache/lib-1.0.0.tgz kept)
if(NOT ok OR NOT EXISTS ${out}/lib.js OR NOT kept STREQUAL good)
  list(APPEND faults "a damaged tarball kept from before was not fetched again (${err})")
endif()

if(faults)
  list(JOIN faults "\n  " faults)
  message(FATAL_ERROR "page library fetch:\n  ${faults}")
endif()

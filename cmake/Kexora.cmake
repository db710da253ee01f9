# Helpers shared by the subsystem folders.

# lld links the large programs and test programs in a tenth of the default linker's time (a test
# program on a busy machine: 20 s against 2 s), and a build links thirty of them.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld KX_HAVE_LLD)
if(KX_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# A target's files compile as soon as its own moc has run, not once every library it links is
# built (CMake's default makes each target's moc wait for those libraries: the build went down
# the chain of libraries one by one, most cores idle). Nothing here generates a header that
# another target's moc or compiler reads.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

# Automoc does not notice a new Q_OBJECT header in a globbed list on an incremental build:
# when the list of a target's files changed since the last configure, drop its moc stamp so
# that moc runs again.
function(kx_rescan_moc_on_new_files name srcs)
  string(SHA1 hash "${srcs}")
  if(NOT "${hash}" STREQUAL "${KX_FILES_${name}}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
    set(KX_FILES_${name} "${hash}" CACHE INTERNAL "")
  endif()
endfunction()

# Puts the files given into units of at most eight, as even as they come, named <prefix>_0, ...
function(kx_unity_units prefix)
  list(LENGTH ARGN count)
  math(EXPR units "(${count} + 7) / 8")
  set(i 0)
  foreach(file IN LISTS ARGN)
    math(EXPR unit "${i} * ${units} / ${count}")
    set_source_files_properties(${file} PROPERTIES UNITY_GROUP ${prefix}_${unit})
    math(EXPR i "${i} + 1")
  endforeach()
endfunction()

# kx_add_library(<name> DEPENDS <libs...> [APART <files...>]): a static library of every .cpp/.h in
# the current folder, compiled eight files to a unit. A program takes a whole unit from the library
# when it needs one file of it; the files named after APART share units only with each other, so
# that a program that needs none of them (the player: none of the database layer) takes none.
function(kx_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;APART" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${srcs})
  if(ARG_APART)
    list(TRANSFORM ARG_APART PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    set(rest ${srcs})
    list(FILTER rest INCLUDE REGEX "[.]cpp$")
    foreach(file IN LISTS ARG_APART)
      if(NOT file IN_LIST rest)
        message(FATAL_ERROR "kx_add_library(${name}): APART names ${file}, which is not one of its files")
      endif()
    endforeach()
    list(REMOVE_ITEM rest ${ARG_APART})
    set_target_properties(${name} PROPERTIES UNITY_BUILD_MODE GROUP)
    kx_unity_units(${name} ${rest})
    kx_unity_units(${name}_apart ${ARG_APART})
  endif()
  kx_rescan_moc_on_new_files(${name} "${srcs}")
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# kx_add_test(<name> DEPENDS <libs...> [WEB <suites...>] [OWN <suites...> SHARDS <n...>] [ALONE <cases...>]):
# one test executable of every .cpp in the current folder, registered with CTest as one entry;
# runs headless in a fresh program folder per case. The suites named after WEB (those that load
# pages in the web engine, the slow ones) form a second entry, <name>_web, so that `ctest -j` runs
# them beside the rest. Each suite named after OWN runs apart from both, its cases split over
# SHARDS entries <name>_<suite>_<i> (GoogleTest's shards), which `ctest -j` runs side by side:
# SHARDS gives one count for every such suite, or one count per suite in the same order. Each
# case named after ALONE (Suite.Case: a long one, or one that needs a lock of its own) is an entry
# of its own, <name>_<Case>. The suites named after APART are left out of every entry, for the
# caller to run in entries of its own (a table dealt over several). LONG: the main entry takes a
# minute or more on a busy machine. REST_SHARDS <n>: the main entry's cases are dealt over n
# entries, <name> and <name>_rest_<i> (i from 1), GoogleTest's shards, so that no one of them ends
# a pass alone (the match tests' rest, 103 short cases, took two minutes sanitized on a busy pass).
# SANITIZED: its entries run again in the sanitized build (scripts/test.sh).
# A clean clone's CTest knows no times of earlier runs and starts the entries in the order they
# are declared; the long ones (LONG, the shards, the cases alone) get a cost that starts them
# first, and the web entries one that starts them next, so that none of them is started late and
# ends the run late.
function(kx_add_test name)
  cmake_parse_arguments(ARG "LONG;SANITIZED" "TIMEOUT;REST_SHARDS" "DEPENDS;WEB;ALONE;APART;OWN;SHARDS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${srcs})
  kx_rescan_moc_on_new_files(${name} "${srcs}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE kx_test_web kx_test_support ${ARG_DEPENDS})
  add_dependencies(${name} kx_program_folder)
  set(entries ${name})
  set(apart ${ARG_ALONE})
  foreach(suite IN LISTS ARG_WEB ARG_OWN ARG_APART)
    list(APPEND apart ${suite}.*)
  endforeach()
  set(restFilter "")
  if(apart)
    list(JOIN apart ":" others)
    set(restFilter --gtest_filter=-${others})
  endif()
  add_test(NAME ${name} COMMAND ${name} ${restFilter})
  set(restShards "")
  if(ARG_REST_SHARDS GREATER 1)
    math(EXPR last "${ARG_REST_SHARDS} - 1")
    foreach(i RANGE 1 ${last})
      add_test(NAME ${name}_rest_${i} COMMAND ${name} ${restFilter})
      list(APPEND restShards ${name}_rest_${i})
    endforeach()
    list(APPEND entries ${restShards})
  endif()
  if(ARG_WEB)
    list(JOIN ARG_WEB ".*:" web)
    add_test(NAME ${name}_web COMMAND ${name} --gtest_filter=${web}.*)
    list(APPEND entries ${name}_web)
  endif()
  foreach(case IN LISTS ARG_ALONE)
    string(REGEX REPLACE "^.*[.]" "" short ${case})
    add_test(NAME ${name}_${short} COMMAND ${name} --gtest_filter=${case})
    list(APPEND entries ${name}_${short})
  endforeach()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  set(env "QT_QPA_PLATFORM=offscreen;KX_BUILD_BIN=${KX_BIN_DIR};KX_SOURCE_DIR=${CMAKE_SOURCE_DIR};QTWEBENGINE_DISABLE_SANDBOX=1;QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu --no-sandbox")
  set_tests_properties(${entries} PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${env}")
  # (The main entry's shards: its environment names each one's share.)
  if(restShards)
    set(shard 0)
    foreach(entry IN ITEMS ${name} ${restShards})
      set_property(TEST ${entry} APPEND PROPERTY ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_REST_SHARDS}" "GTEST_SHARD_INDEX=${shard}")
      math(EXPR shard "${shard} + 1")
    endforeach()
  endif()
  set(long ${entries})
  list(REMOVE_ITEM long ${name} ${name}_web ${restShards})
  if(ARG_LONG)
    list(APPEND long ${name} ${restShards})
  endif()
  if(long)
    set_tests_properties(${long} PROPERTIES COST 100)
  endif()
  # The web entries take a minute or more too: started after the long ones, before the quick ones.
  if(ARG_WEB)
    set_tests_properties(${name}_web PROPERTIES COST 50)
  endif()
  list(LENGTH ARG_OWN owned)
  list(LENGTH ARG_SHARDS counts)
  if(counts GREATER 1 AND NOT counts EQUAL owned)
    message(FATAL_ERROR "kx_add_test(${name}): SHARDS gives ${counts} counts for ${owned} suites of OWN")
  endif()
  set(index 0)
  foreach(suite IN LISTS ARG_OWN)
    set(shards 1)
    if(counts EQUAL 1)
      set(shards ${ARG_SHARDS})
    elseif(counts GREATER 1)
      list(GET ARG_SHARDS ${index} shards)
    endif()
    math(EXPR index "${index} + 1")
    math(EXPR last "${shards} - 1")
    # (A parameterised suite is named <prefix>/<suite>: its entries are <name>_<prefix>_<suite>_<i>.)
    string(REPLACE "/" "_" own ${suite})
    foreach(i RANGE ${last})
      add_test(NAME ${name}_${own}_${i} COMMAND ${name} --gtest_filter=${suite}.*)
      set_tests_properties(${name}_${own}_${i} PROPERTIES TIMEOUT ${ARG_TIMEOUT} COST 100
        ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}")
      list(APPEND entries ${name}_${own}_${i})
    endforeach()
  endforeach()
  # The sanitized pass of scripts/test.sh runs the entries labelled so: every entry of the target,
  # shards and cases alone included, whatever way it is split.
  if(ARG_SANITIZED)
    set_tests_properties(${entries} PROPERTIES LABELS sanitized)
  endif()
endfunction()

# kx_test_runs(<test target> <programs...>): the test starts these programs, so they are built
# before it links. Not before it compiles: add_dependencies would hold every file of the test back
# until the programs and every library they link were built, a wait that ran down the whole
# build (the match tests' files waited for the main program).
function(kx_test_runs test)
  foreach(program IN LISTS ARGN)
    set_property(TARGET ${test} APPEND PROPERTY LINK_DEPENDS $<TARGET_FILE:${program}>)
  endforeach()
endfunction()

# kx_add_user_test(<name> <test target> <gtest filter>): the cases of the filter once more as
# the ordinary user nobody when CTest runs as root (root may write files and folders that a
# user may not, so permission cases prove nothing as root); as any other user they run as is.
function(kx_add_user_test name target filter)
  add_test(NAME ${name} COMMAND sh -c
    "if [ \"$(id -u)\" = 0 ] && command -v setpriv >/dev/null; then exec setpriv --reuid=nobody --regid=nogroup --clear-groups \"$@\"; else exec \"$@\"; fi"
    sh $<TARGET_FILE:${target}> --gtest_filter=${filter})
  set_tests_properties(${name} PROPERTIES TIMEOUT 120
    ENVIRONMENT "HOME=/tmp;QT_QPA_PLATFORM=offscreen;KX_BUILD_BIN=${KX_BIN_DIR};KX_SOURCE_DIR=${CMAKE_SOURCE_DIR};QTWEBENGINE_DISABLE_SANDBOX=1;QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu --no-sandbox")
endfunction()

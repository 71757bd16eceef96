# Shared build helpers: warnings, test targets and the definition databases.
#
# No precompiled headers: with GCC each target's header image is 130-160 MB,
# and loading it in every translation unit cost more than parsing the Qt
# headers (a clean build took 30 CPU-minutes with them, 14.5 without).

function(zkq_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# zkq_library(<name> [LIBS ...]): a static library from every source of the
# current folder (tests/ excepted).
function(zkq_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  zkq_warnings(${name})
endfunction()

# zkq_tests(<name> LIBS ...): one GoogleTest program from tests/*.cpp,
# registered with CTest, run offscreen with every folder redirected.
function(zkq_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  add_executable(${name} ${_src})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} zkq_testsupport GTest::gmock)
  zkq_warnings(${name})
  # The test discovery script splits a list-valued property into separate
  # arguments, so only single values go through ENVIRONMENT; the program
  # folder reaches the test main and the data folder the tests as compile
  # definitions.
  target_compile_definitions(${name} PRIVATE
    ZKQ_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  # The round trips through the real programs take minutes on a loaded
  # machine (beside a CPU hog, over five); a test's own waits have limits of
  # their own, so this one only ends a hang. It overrides ctest's --timeout.
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 1500)
endfunction()

# zkq_bench(<name> [SOURCES ...] [LIBS ...] [DEPENDS ...]): a benchmark
# program from bench/<name>.cpp (or SOURCES) into build/bench, timed by
# hand (BENCHMARKS.md); the suite runs each of its benchmarks once at its
# smallest size (cmake/BenchHumo.cmake), so one that stops working fails it.
function(zkq_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;DEPENDS" ${ARGN})
  if(NOT ARG_SOURCES)
    set(ARG_SOURCES bench/${name}.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_compile_definitions(${name} PRIVATE ZKQ_BUILD_PROGRAM_DIR="${ZKQ_PROGRAM_DIR}")
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
  zkq_warnings(${name})
  add_test(NAME Humo.${name}
    COMMAND ${CMAKE_COMMAND} -DBENCH=$<TARGET_FILE:${name}> -P ${PROJECT_SOURCE_DIR}/cmake/BenchHumo.cmake
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  set_tests_properties(Humo.${name} PROPERTIES TIMEOUT 1500 LABELS humo)
endfunction()

# zkq_tests_carpetas_usuario(<name> <gtest filter>): the tests of a test
# program that the filter names, run twice more in folders as users have
# them (platform/testsupport/TestMain.cpp): every folder (work, state,
# Windows, temporary) reached through a linked folder; and every folder
# below one that may be passed but not listed, as a user without
# privileges even when the suite runs as root.
function(zkq_tests_carpetas_usuario name filter)
  add_test(NAME ${name}.CarpetasEnlazadas COMMAND ${name} --gtest_filter=${filter}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set_tests_properties(${name}.CarpetasEnlazadas PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZKQ_PRUEBA_CARPETAS_ENLAZADAS=1" TIMEOUT 1500)
  add_test(NAME ${name}.CarpetaDePaso COMMAND ${name} --gtest_filter=${filter}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set_tests_properties(${name}.CarpetaDePaso PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZKQ_PRUEBA_CARPETA_DE_PASO=1" TIMEOUT 1500 SKIP_RETURN_CODE 77)
endfunction()

# zkq_definition_database(<file name> [DEST <path>]): builds the SQLite file
# named exactly <file name> in the program folder (or <path> below it) from
# definitions/<file name>/schema.sql followed by every other .sql file
# there, in name order. A line ".read comun/<fragment>.sql" of schema.sql
# takes in the tables that several databases share, from one file
# (definitions/comun/). Target: db_<path as a C identifier>.
function(zkq_definition_database dbname)
  cmake_parse_arguments(ARG "" "DEST" "" ${ARGN})
  if(NOT ARG_DEST)
    set(ARG_DEST ${dbname})
  endif()
  set(_dir ${CMAKE_CURRENT_SOURCE_DIR}/${dbname})
  file(GLOB _rows CONFIGURE_DEPENDS ${_dir}/*.sql)
  list(REMOVE_ITEM _rows ${_dir}/schema.sql)
  list(SORT _rows)
  # The fragments the schema reads (names relative to definitions/); a new
  # ".read" line configures again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_dir}/schema.sql)
  file(STRINGS ${_dir}/schema.sql _reads REGEX "^\\.read ")
  set(_fragments)
  foreach(_r IN LISTS _reads)
    string(REGEX REPLACE "^\\.read +" "" _r "${_r}")
    list(APPEND _fragments ${CMAKE_CURRENT_SOURCE_DIR}/${_r})
  endforeach()
  set(_out ${ZKQ_PROGRAM_DIR}/${ARG_DEST})
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -DSQLITE3=${SQLITE3_SHELL} -DOUT=${_out}
            -DSCHEMA=${_dir}/schema.sql "-DROWS=${_rows}" -DDEFINITIONS=${CMAKE_CURRENT_SOURCE_DIR}
            -P ${PROJECT_SOURCE_DIR}/cmake/BuildDatabase.cmake
    DEPENDS ${_dir}/schema.sql ${_fragments} ${_rows} ${PROJECT_SOURCE_DIR}/cmake/BuildDatabase.cmake
    COMMENT "Building definition database ${dbname}"
    VERBATIM)
  string(MAKE_C_IDENTIFIER "db_${ARG_DEST}" _target)
  add_custom_target(${_target} ALL DEPENDS ${_out})
endfunction()

# zkq_print_layouts(<database> MODULE <folder> [OBJECTS <table>] [DEST <path>]):
# the print layouts of a definition database already built by
# zkq_definition_database (with the same DEST when it was given one).
# Its page backgrounds are definitions/<database>/_WMF/*.SVG (upper-case
# names, one per page and language, user unit the twip). At build time the
# layout rows (MI_DEFIMP_*, "PARTIDAS MAESTRO", MI_BIBLIOTECAS_PDF_*) are
# checked against the backgrounds and the objects table (default
# MI_OBJETOS): a fault stops the build. Then the backgrounds are copied to
# <program folder>/<folder>/_WMF and every template library the rows name is
# written, from the same SVGs, to <program folder>/<folder>/
# [DESA_CARPETA_BIBLIOTECA_PDF/]BIBLIOTECA_PDF. Target: layouts_<database as
# a C identifier> (e.g. layouts_TRV180R15_MDB); tests that print depend on it.
function(zkq_print_layouts dbname)
  cmake_parse_arguments(ARG "" "MODULE;OBJECTS;DEST" "" ${ARGN})
  if(NOT ARG_OBJECTS)
    set(ARG_OBJECTS MI_OBJETOS)
  endif()
  if(NOT ARG_DEST)
    set(ARG_DEST ${dbname})
  endif()
  set(_svgdir ${CMAKE_CURRENT_SOURCE_DIR}/${dbname}/_WMF)
  file(GLOB _svgs CONFIGURE_DEPENDS ${_svgdir}/*.SVG ${_svgdir}/*.svg)
  string(MAKE_C_IDENTIFIER "${dbname}" _id)
  string(MAKE_C_IDENTIFIER "db_${ARG_DEST}" _db_target)
  set(_stamp ${CMAKE_CURRENT_BINARY_DIR}/layouts_${_id}.stamp)
  add_custom_command(
    OUTPUT ${_stamp}
    COMMAND zkq_plantillas_impresion --db ${ZKQ_PROGRAM_DIR}/${ARG_DEST} --svg ${_svgdir}
            --dest ${ZKQ_PROGRAM_DIR}/${ARG_MODULE} --objetos ${ARG_OBJECTS} --stamp ${_stamp}
    DEPENDS ${ZKQ_PROGRAM_DIR}/${ARG_DEST} ${_svgs} zkq_plantillas_impresion
    COMMENT "Checking the print layouts of ${dbname}; building its template PDFs"
    VERBATIM)
  add_custom_target(layouts_${_id} ALL DEPENDS ${_stamp})
  add_dependencies(layouts_${_id} ${_db_target})
endfunction()

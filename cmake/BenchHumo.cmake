# The suite's smoke run of one benchmark program (cmake -DBENCH=<program>
# -P BenchHumo.cmake): every benchmark it registers, once, at the smallest
# size of its family, untimed, in a temporary folder and home of its own.
# Fails when the program fails, ends by a signal or a benchmark reports an
# error. ZKQ_BENCH_HUMO=1 tells a benchmark whose smallest size takes long
# to cut its data down (platform/testsupport/BenchHumo.h).

if(NOT BENCH)
  message(FATAL_ERROR "BENCH names no program")
endif()

execute_process(COMMAND ${BENCH} --benchmark_list_tests=true
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _lista ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "${BENCH} did not list its benchmarks (${_rc}): ${_err}")
endif()

# Names are family/first argument/…; a family without arguments has one.
string(REPLACE "\n" ";" _nombres "${_lista}")
set(_familias)
foreach(_n IN LISTS _nombres)
  if(_n STREQUAL "")
    continue()
  endif()
  string(REPLACE "/" ";" _partes "${_n}")
  list(GET _partes 0 _familia)
  set(_tam "")
  list(LENGTH _partes _len)
  if(_len GREATER 1)
    list(GET _partes 1 _segunda)
    if(_segunda MATCHES "^[0-9]+$")
      set(_tam ${_segunda})
    endif()
  endif()
  if(NOT DEFINED _min_${_familia})
    list(APPEND _familias ${_familia})
    set(_min_${_familia} "${_tam}")
  elseif(NOT _tam STREQUAL "" AND _tam LESS _min_${_familia})
    set(_min_${_familia} "${_tam}")
  endif()
endforeach()
if(NOT _familias)
  message(FATAL_ERROR "${BENCH} registers no benchmark")
endif()

set(_filtro "")
foreach(_familia IN LISTS _familias)
  if(_min_${_familia} STREQUAL "")
    set(_caso "^${_familia}(/|$)")
  else()
    set(_caso "^${_familia}/${_min_${_familia}}(/|$)")
  endif()
  if(_filtro STREQUAL "")
    set(_filtro "${_caso}")
  else()
    set(_filtro "${_filtro}|${_caso}")
  endif()
endforeach()

# A folder of its own below the temporary folder, for the temporary files
# and the settings of whatever the benchmark starts.
if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(_tmp "$ENV{TMPDIR}")
else()
  set(_tmp "/tmp")
endif()
string(RANDOM LENGTH 12 _sufijo)
get_filename_component(_programa "${BENCH}" NAME)
set(_dir "${_tmp}/humo-${_programa}-${_sufijo}")
file(MAKE_DIRECTORY "${_dir}/tmp" "${_dir}/home")

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env
    "TMPDIR=${_dir}/tmp" "HOME=${_dir}/home" QT_QPA_PLATFORM=offscreen ZKQ_BENCH_HUMO=1
    ${BENCH} "--benchmark_filter=${_filtro}" --benchmark_min_time=0
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _salida ERROR_VARIABLE _err)
file(REMOVE_RECURSE "${_dir}")
message("${_salida}")
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "${_programa} failed (${_rc}): ${_err}")
endif()
if(_salida MATCHES "ERROR OCCURRED")
  message(FATAL_ERROR "${_programa}: a benchmark reported an error")
endif()
# Every family the program registers ran.
foreach(_familia IN LISTS _familias)
  if(NOT _salida MATCHES "(^|\n)${_familia}[/ ]")
    message(FATAL_ERROR "${_programa}: ${_familia} did not run")
  endif()
endforeach()

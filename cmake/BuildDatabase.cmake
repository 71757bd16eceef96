# Run with -P: writes OUT afresh from SCHEMA and the ROWS files, in one transaction.
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
get_filename_component(_dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${_dir})
set(_tmp ${OUT}.building)
file(REMOVE ${_tmp})
set(_script "PRAGMA foreign_keys=OFF;\nBEGIN;\n")
file(READ ${SCHEMA} _text)
string(APPEND _script "${_text}\n")
foreach(_f IN LISTS ROWS)
  file(READ ${_f} _text)
  string(APPEND _script "${_text}\n")
endforeach()
string(APPEND _script "COMMIT;\n")
file(WRITE ${_tmp}.sql "${_script}")
# From the definitions folder: the schema's ".read comun/..." lines name
# their fragments from there.
execute_process(COMMAND ${SQLITE3} -bail ${_tmp} ".read ${_tmp}.sql"
  WORKING_DIRECTORY ${DEFINITIONS}
  RESULT_VARIABLE _rc ERROR_VARIABLE _err)
file(REMOVE ${_tmp}.sql)
if(NOT _rc EQUAL 0)
  file(REMOVE ${_tmp})
  message(FATAL_ERROR "sqlite3 failed on ${OUT}: ${_err}")
endif()
file(RENAME ${_tmp} ${OUT})

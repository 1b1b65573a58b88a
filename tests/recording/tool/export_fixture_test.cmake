# tq560-recording's report and CSV of recordings made before, compared byte
# for byte with the files the Linux build made of them: the Windows builds,
# run under Wine, must write the same bytes.
#
#   -DTOOL=<tq560-recording>   -DEMULATOR=<runner, items joined by |, or empty>
#   -DRECORDINGS=<recordings, joined by |>   -DEXPECTED_DIR=<folder of the expected files>
#   -DWORK_DIR=<scratch directory>
#
# For a recording <name>.recording.txt the expected files are
# <name>.report.html and <name>.csv, those of them that EXPECTED_DIR holds
# (a CSV of millions of counter polls is left out). After a deliberate change to either,
# write them again with the Linux build:
#   build/bin/tq560-recording report <name>.recording.txt -o <name>.report.html
#   build/bin/tq560-recording csv <name>.recording.txt -o <name>.csv
# (run in the recording's folder, so that the page names the file alone).
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" runner "${EMULATOR}")
string(REPLACE "|" ";" recordings "${RECORDINGS}")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
get_filename_component(tool_name "${TOOL}" NAME)
file(COPY_FILE "${TOOL}" "${WORK_DIR}/${tool_name}")

set(failed "")
set(compared 0)
foreach(recording IN LISTS recordings)
  get_filename_component(file_name "${recording}" NAME)
  string(REGEX REPLACE "\\.recording\\.txt$" "" name "${file_name}")
  file(COPY_FILE "${recording}" "${WORK_DIR}/${file_name}")
  foreach(kind report csv)
    if(kind STREQUAL "report")
      set(output "${name}.report.html")
    else()
      set(output "${name}.csv")
    endif()
    if(NOT EXISTS "${EXPECTED_DIR}/${output}")
      continue()
    endif()
    math(EXPR compared "${compared} + 1")
    execute_process(
      COMMAND ${runner} "./${tool_name}" ${kind} "${file_name}" -o "${output}"
      WORKING_DIRECTORY "${WORK_DIR}"
      TIMEOUT 120
      RESULT_VARIABLE code
      ERROR_VARIABLE err)
    if(NOT code EQUAL 0)
      list(APPEND failed "${kind} of ${file_name} exited ${code}: ${err}")
      continue()
    endif()
    execute_process(
      COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK_DIR}/${output}" "${EXPECTED_DIR}/${output}"
      RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
      list(APPEND failed "${output} differs from ${EXPECTED_DIR}/${output}")
    endif()
  endforeach()
endforeach()
# A file name beyond ASCII, as a Chinese user's may be: read and written by
# that name, and shown on the page.
list(GET recordings 0 first)
set(chinese "面板 记录.recording.txt")
file(COPY_FILE "${first}" "${WORK_DIR}/${chinese}")
execute_process(
  COMMAND ${runner} "./${tool_name}" report "${chinese}" -o "面板.html"
  WORKING_DIRECTORY "${WORK_DIR}"
  TIMEOUT 120
  RESULT_VARIABLE code
  ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT EXISTS "${WORK_DIR}/面板.html")
  list(APPEND failed "report of \"${chinese}\" to 面板.html exited ${code}: ${err}")
else()
  file(READ "${WORK_DIR}/面板.html" page)
  string(FIND "${page}" "<h1>TQ560 recording: ${chinese}</h1>" at)
  if(at EQUAL -1)
    list(APPEND failed "面板.html does not name \"${chinese}\"")
  endif()
endif()

if(compared EQUAL 0)
  list(APPEND failed "no expected file in ${EXPECTED_DIR}")
endif()
if(failed)
  string(REPLACE ";" "\n  " failed "${failed}")
  message(FATAL_ERROR "\n  ${failed}")
endif()

# Fails when any .exe or .dll built under DIR imports a DLL that is not part of
# Windows (a MinGW runtime DLL such as libstdc++-6.dll or libwinpthread-1.dll
# would have to be shipped beside the program).
cmake_minimum_required(VERSION 3.25)  # no symbolic links followed: the Wine prefix links to /
set(system_dlls
  kernel32 user32 gdi32 comctl32 comdlg32 advapi32 shell32 shlwapi ole32 oleaut32
  uxtheme winmm version msvcrt ucrtbase ntdll bcrypt ws2_32 imm32)
file(GLOB_RECURSE binaries LIST_DIRECTORIES false "${DIR}/*.exe" "${DIR}/*.dll")
# The test library whose own dependency is missing on purpose imports it.
list(FILTER binaries EXCLUDE REGEX "^${DIR}/(wineprefix[^/]*|CMakeFiles|tests/device/needs_dependency)/")
if(NOT binaries)
  message(FATAL_ERROR "no .exe or .dll under ${DIR}")
endif()
set(faults "")
foreach(binary ${binaries})
  execute_process(COMMAND ${OBJDUMP} -p ${binary} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(APPEND faults "${binary}: objdump failed")
    continue()
  endif()
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${listing}")
  foreach(line ${imports})
    string(REGEX REPLACE "DLL Name: (.+)" "\\1" dll "${line}")
    string(STRIP "${dll}" dll)
    string(TOLOWER "${dll}" name)
    string(REGEX REPLACE "\\.dll$" "" name "${name}")
    if(NOT name IN_LIST system_dlls AND NOT name MATCHES "^api-ms-win-")
      list(APPEND faults "${binary} imports ${dll}")
    endif()
  endforeach()
endforeach()
list(LENGTH binaries count)
if(faults)
  string(REPLACE ";" "\n  " faults "${faults}")
  message(FATAL_ERROR "not a system DLL:\n  ${faults}")
endif()
message(STATUS "${count} binaries import only system DLLs")

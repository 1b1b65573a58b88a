# What a Windows user gets, checked on the installed files (the zips and the
# installers hold exactly these): README.txt names every program and library
# shipped beside it, and each carries version information of the project's
# version (and each program its manifest, with the window programs' DPI
# declarations).
#   cmake -DBUILD=<build> -DRC=<windres> -DVERSION=<x.y> -P check_shipped_files.cmake
cmake_minimum_required(VERSION 3.25)
set(stage ${BUILD}/CMakeFiles/shipped-files-check)
file(REMOVE_RECURSE ${stage})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${stage}
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install ${BUILD} failed")
endif()
file(READ ${stage}/README.txt readme)
file(GLOB shipped RELATIVE ${stage} ${stage}/*.exe ${stage}/*.dll)
if(NOT shipped)
  message(FATAL_ERROR "no .exe or .dll installed")
endif()

set(faults "")
foreach(name ${shipped})
  string(FIND "${readme}" "${name}" at)
  if(at EQUAL -1)
    list(APPEND faults "README.txt does not name ${name}")
  endif()

  # windres reads the resources of a built file back as a script.
  execute_process(COMMAND ${RC} --input-format=coff --output-format=rc --input=${stage}/${name}
                  OUTPUT_VARIABLE resources RESULT_VARIABLE status ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    list(APPEND faults "${name}: no resources (${error})")
    continue()
  endif()
  string(REPLACE "." ", " commas "${VERSION}")
  foreach(expected "VERSIONINFO" "FILEVERSION ${commas}," "\"FileVersion\", \"${VERSION}\""
                   "\"ProductVersion\", \"${VERSION}\"" "\"OriginalFilename\", \"${name}\"")
    string(FIND "${resources}" "${expected}" at)
    if(at EQUAL -1)
      list(APPEND faults "${name}: its version information lacks ${expected}")
    endif()
  endforeach()
  if(name MATCHES "\\.exe$")
    # RT_MANIFEST, as windres writes it back: 24, then the XML as bytes.
    string(REGEX MATCH "\n1 24[^\n]*\n" manifest "${resources}")
    string(FIND "${resources}" "asInvoker" invoker)
    if(NOT manifest OR invoker EQUAL -1)
      list(APPEND faults "${name}: no manifest that runs it asInvoker")
    endif()
  endif()
  # The panel is laid out in dialog units and grows with the display's DPI;
  # the demo form is in pixels and is left to Windows to scale. Wine gives
  # every program the display's DPI whatever it declares, so only the
  # declaration itself can be checked here.
  set(dpi_aware_ORMUX.exe true)
  set(dpi_aware_tq560.exe false)
  if(DEFINED dpi_aware_${name})
    string(FIND "${resources}" ">${dpi_aware_${name}}</dpiAware>" at)
    if(at EQUAL -1)
      list(APPEND faults "${name}: its manifest does not declare dpiAware ${dpi_aware_${name}}")
    endif()
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "shipped files:\n  ${text}")
endif()
message(STATUS "shipped: ${shipped}")

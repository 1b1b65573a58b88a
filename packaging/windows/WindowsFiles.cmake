# What the Windows suite says about each file it ships: the line in
# README.txt, the description in the file's version information, and, for
# a window program, how it meets a display above 96 DPI.
#
# DPI: ORMUX's dialogs are laid out in dialog units, which follow the dialog
# font, and the font follows the display's DPI: declared DPI-aware, the
# panel grows with the display and stays sharp. tq560's form is laid out in
# pixels, as its designer placed it (514 x 326): it is declared not
# DPI-aware, so that Windows scales the whole window and the form keeps its
# geometry. ts_tq560 runs in a console, which is not its own window.

set(tq_windows_files_dir ${CMAKE_CURRENT_LIST_DIR})

set(tq_win_ORMUX_file ORMUX.exe)
set(tq_win_ORMUX_readme "the test panel (Simplified Chinese), the suite's main program")
set(tq_win_ORMUX_description "TQ560 test panel")
set(tq_win_ORMUX_dpi_aware true)

set(tq_win_tq560_file tq560.exe)
set(tq_win_tq560_readme "the demo form (English): one button per board function")
set(tq_win_tq560_description "TQ560 demo form")
set(tq_win_tq560_dpi_aware false)

set(tq_win_ts_tq560_file ts_tq560.exe)
set(tq_win_ts_tq560_readme "the console walk-through: every board function in turn")
set(tq_win_ts_tq560_description "TQ560 console walk-through")
set(tq_win_ts_tq560_dpi_aware "")

set(tq_win_tq560-recording_file tq560-recording.exe)
set(tq_win_tq560-recording_readme "records a program's board calls, replays and reads a recording (see below)")
set(tq_win_tq560-recording_description "TQ560 recording, replay and summary")
set(tq_win_tq560-recording_dpi_aware "")

set(tq_win_tq560-selftest_file tq560-selftest.exe)
set(tq_win_tq560-selftest_readme "tests the board channel by channel on a loopback cable (Start menu: Self-test the board)")
set(tq_win_tq560-selftest_description "TQ560 self-test")
set(tq_win_tq560-selftest_dpi_aware "")

set(tq_win_tq560recorder_file TQ560.dll)
set(tq_win_tq560recorder_listed "recorder\\TQ560.dll")
set(tq_win_tq560recorder_readme "the recording library (see \"Recording your board\")")
set(tq_win_tq560recorder_description "TQ560 recording board library")

# Not a target of its own: the simulated board copied for replay.
set(tq_win_simulated_copy_line "  simulated\\TQ560.dll the simulated board again, for replaying a recording")

set(tq_win_tq560sim_file TQ560.dll)
set(tq_win_tq560sim_readme "the simulated board (see \"The simulated board\" below)")
set(tq_win_tq560sim_description "Simulated TQ560 board")

# tq_windows_readme_line(<target> <var>): "  ORMUX.exe      the test panel ..."
function(tq_windows_readme_line target var)
  set(name "${tq_win_${target}_file}")
  if(DEFINED tq_win_${target}_listed)
    set(name "${tq_win_${target}_listed}")
  endif()
  string(LENGTH "${name}" length)
  math(EXPR pad "15 - ${length}")
  if(pad LESS 1)
    set(pad 1)
  endif()
  string(REPEAT " " ${pad} spaces)
  set(${var} "  ${name}${spaces}${tq_win_${target}_readme}" PARENT_SCOPE)
endfunction()

# tq_windows_resources(<target>): version information from the project's
# version, and for a program its manifest.
function(tq_windows_resources target)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/resources)
  set(TQ_NAME ${target})
  set(TQ_FILE "${tq_win_${target}_file}")
  set(TQ_DESCRIPTION "${tq_win_${target}_description}")
  foreach(part MAJOR MINOR PATCH)
    set(${part} "${PROJECT_VERSION_${part}}")
    if(${part} STREQUAL "")
      set(${part} 0)
    endif()
  endforeach()
  set(TQ_VERSION_COMMAS "${MAJOR},${MINOR},${PATCH},0")
  set(TQ_VERSION_DOTS "${MAJOR}.${MINOR}.${PATCH}.0")
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(TQ_ARCH x64)
    set(TQ_MANIFEST_ARCH amd64)
  else()
    set(TQ_ARCH x86)
    set(TQ_MANIFEST_ARCH x86)
  endif()
  get_target_property(type ${target} TYPE)
  set(TQ_MANIFEST_RESOURCE "")
  if(type STREQUAL "EXECUTABLE")
    set(TQ_FILE_TYPE VFT_APP)
    set(TQ_MANIFEST_DPI "")
    if(NOT "${tq_win_${target}_dpi_aware}" STREQUAL "")
      set(TQ_MANIFEST_DPI "  <application xmlns=\"urn:schemas-microsoft-com:asm.v3\">
    <windowsSettings>
      <dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">${tq_win_${target}_dpi_aware}</dpiAware>
    </windowsSettings>
  </application>")
    endif()
    set(manifest ${dir}/${target}.manifest)
    configure_file(${tq_windows_files_dir}/app.manifest.in ${manifest} @ONLY)
    # 1 = CREATEPROCESS_MANIFEST_RESOURCE_ID, 24 = RT_MANIFEST
    set(TQ_MANIFEST_RESOURCE "1 24 \"${manifest}\"")
  else()
    set(TQ_FILE_TYPE VFT_DLL)
  endif()
  configure_file(${tq_windows_files_dir}/version.rc.in ${dir}/${target}_version.rc @ONLY)
  target_sources(${target} PRIVATE ${dir}/${target}_version.rc)
  if(manifest)
    set_source_files_properties(${dir}/${target}_version.rc TARGET_DIRECTORY ${target}
                                PROPERTIES OBJECT_DEPENDS ${manifest})
  endif()
endfunction()

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/version.rc.in ${CMAKE_CURRENT_LIST_DIR}/app.manifest.in)

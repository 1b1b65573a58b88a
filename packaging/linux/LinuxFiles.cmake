# What a Linux install holds besides the programs and libraries: the
# AppStream metainfo of the two window programs and, with TQ_MANUAL_PAGES, a
# manual page for each program made from its own --help, so the two never
# drift. Included from packaging/CMakeLists.txt (tq_installed_programs).

install(FILES linux/org.tq560suite.TQ560Suite.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

option(TQ_MANUAL_PAGES "Make a manual page for each program from its --help (help2man)" OFF)
if(NOT TQ_MANUAL_PAGES)
  return()
endif()
find_program(TQ_HELP2MAN help2man REQUIRED)

# The NAME line of each page (what `whatis` and `apropos` show).
set(tq_summary_ORMUX "test panel for TQ560 data-acquisition boards")
set(tq_summary_tq560 "one-form demo of the TQ560 board functions")
set(tq_summary_ts_tq560 "console walk-through of every TQ560 board function")
set(tq_summary_tq560-recording "record a TQ560 board's calls, read and replay the recordings")
set(tq_summary_tq560-selftest "tell whether a TQ560 board is good, channel by channel")

set(pages "")
foreach(program ${tq_installed_programs})
  set(page ${CMAKE_CURRENT_BINARY_DIR}/man/${program}.1)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DHELP2MAN=${TQ_HELP2MAN}
            -DSUMMARY=${tq_summary_${program}} -DVERSION=${PROJECT_VERSION}
            -DOUTPUT=${page} -P ${CMAKE_CURRENT_SOURCE_DIR}/linux/manual_page.cmake
    DEPENDS ${program} ${CMAKE_CURRENT_SOURCE_DIR}/linux/manual_page.cmake
    COMMENT "Manual page of ${program}"
    VERBATIM)
  list(APPEND pages ${page})
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${pages})
install(FILES ${pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

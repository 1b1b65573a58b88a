# Makes PROGRAM's manual page with help2man from what the program itself
# prints, run once for each option as a build machine can run it: no
# desktop, no board, nothing on standard input, a time limit.
#
#   cmake -DPROGRAM=<built program> -DHELP2MAN=<help2man> -DSUMMARY=<NAME line>
#         -DVERSION=<project version> -DOUTPUT=<page> -P manual_page.cmake
#
# What it expects of the program:
#   PROGRAM --help          the usage (a line with "Usage:") on standard
#                           output, exit code 0;
#   PROGRAM --version       "<program> <version>" or "<program> (<package>)
#                           <version>" as its first line on standard output,
#                           exit code 0;
#   PROGRAM COMMAND --help  for each command that --help lists under a line
#                           "Commands:" (or CLI11's "Subcommands:"), each
#                           listed as "  <command>  <what it does>": that
#                           command's usage on standard output, exit code 0;
#                           the page gets a section COMMANDS with each one.
# A program that does not (yet) do so gets its page from whatever it printed,
# and the build says so in a warning.
cmake_minimum_required(VERSION 3.25)

get_filename_component(name "${PROGRAM}" NAME)
get_filename_component(out_dir "${OUTPUT}" DIRECTORY)
set(work "${out_dir}/${name}.help2man")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

# Sets <var>_out, <var>_err and <var>_code from one run of PROGRAM ARGN.
function(ask var)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
            TQ560SIM_SCENARIO=noboard "${PROGRAM}" ${ARGN}
    INPUT_FILE /dev/null
    TIMEOUT 30
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE code)
  set(${var}_out "${out}" PARENT_SCOPE)
  set(${var}_err "${err}" PARENT_SCOPE)
  set(${var}_code "${code}" PARENT_SCOPE)
endfunction()

ask(help --help)
string(TOLOWER "${help_out}" lowered)
if(NOT help_code STREQUAL "0" OR NOT lowered MATCHES "usage:")
  message(WARNING "${name} --help: exit code ${help_code} and ${name}'s usage not on standard "
                  "output; its manual page is made from what it printed on either stream")
  set(help_out "${help_out}${help_err}")
endif()
file(WRITE "${work}/help" "${help_out}")

ask(version --version)
set(version_option "")
if(version_code STREQUAL "0" AND version_out MATCHES "^${name} (\\([^)\n]*\\) )?${VERSION}")
  file(WRITE "${work}/version" "${version_out}")
else()
  message(WARNING "${name} --version: exit code ${version_code}, first line not "
                  "\"${name} [(<package>) ]${VERSION}\"; the page names version ${VERSION}")
  set(version_option "--version-string=${VERSION}")
  file(WRITE "${work}/version" "${name} ${VERSION}\n")
endif()

# Text as roff shows it verbatim: backslashes escaped, no line taken for a
# request.
function(roff_verbatim text var)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

# Each command's own usage.
set(include_option "")
if(help_out MATCHES "\n(Sub)?[Cc]ommands:\n(  [^\n]*\n)+")
  string(REGEX REPLACE "^\n[^\n]*\n" "" listed "${CMAKE_MATCH_0}")
  string(REGEX MATCHALL "(^|\n)  [^ \n]+" commands "${listed}")
  set(section "[COMMANDS]\n")
  foreach(command IN LISTS commands)
    string(STRIP "${command}" command)
    ask(command ${command} --help)
    if(NOT command_code STREQUAL "0" OR command_out STREQUAL "")
      message(FATAL_ERROR "${name} ${command} --help: exit code ${command_code}, "
                          "no usage on standard output: ${command_err}")
    endif()
    roff_verbatim("${command_out}" text)
    string(APPEND section ".SS \"${name} ${command}\"\n.nf\n${text}\n.fi\n")
  endforeach()
  file(WRITE "${work}/commands.h2m" "${section}")
  set(include_option "--include=${work}/commands.h2m")
endif()

# help2man runs the program itself; it is given a stand-in of the same name
# that prints what the program printed, so the program ran under the
# conditions above, once.
file(WRITE "${work}/${name}"
  "#!/bin/sh\ncase \"$1\" in\n  --help) cat '${work}/help' ;;\n"
  "  --version) cat '${work}/version' ;;\nesac\n")
file(CHMOD "${work}/${name}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

execute_process(
  COMMAND "${HELP2MAN}" --no-info --section=1 "--name=${SUMMARY}"
          "--source=TQ560 Suite ${VERSION}" "--manual=User Commands" ${version_option}
          ${include_option} "--output=${OUTPUT}" "${work}/${name}"
  RESULT_VARIABLE code
  ERROR_VARIABLE err)
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "help2man on ${name}: ${err}")
endif()
file(REMOVE_RECURSE "${work}")

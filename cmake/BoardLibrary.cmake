# tq_board_library(<target> [STEPS] [EXPORTS <file>] SOURCES <file>...): a board
# library as the programs load it, with the one C face of the 15 functions
# (device/c_exports.cpp) over the Device that <SOURCES> provide through
# tq560::callBoard. Linux: lib<...>/libtq560.so, exports by a version script;
# Windows: TQ560.dll, exports by a .def file that gives each its ordinal.
# EXPORTS defaults to the contract's own list (device/TQ560.def or
# device/exports.map); test variants of a board pass another .def. STEPS:
# the library also exports the steps export (device/tq560_steps.h), whose
# definition <SOURCES> provide.
function(tq_board_library target)
  cmake_parse_arguments(arg "STEPS" "EXPORTS" "SOURCES" ${ARGN})
  if(NOT arg_EXPORTS AND arg_STEPS)
    if(WIN32)
      set(arg_EXPORTS ${PROJECT_SOURCE_DIR}/device/TQ560_steps.def)
    else()
      set(arg_EXPORTS ${PROJECT_SOURCE_DIR}/device/exports_steps.map)
    endif()
  elseif(NOT arg_EXPORTS)
    if(WIN32)
      set(arg_EXPORTS ${PROJECT_SOURCE_DIR}/device/TQ560.def)
    else()
      set(arg_EXPORTS ${PROJECT_SOURCE_DIR}/device/exports.map)
    endif()
  endif()
  add_library(${target} SHARED ${PROJECT_SOURCE_DIR}/device/c_exports.cpp ${arg_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/device)
  target_link_libraries(${target} PRIVATE tq_warnings)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
  )
  if(WIN32)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME TQ560 PREFIX "")
    target_sources(${target} PRIVATE ${arg_EXPORTS})
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      # Plain names in the .def file stand for the __stdcall symbols; the
      # option also silences the linker's note about each of them.
      target_link_options(${target} PRIVATE "LINKER:--enable-stdcall-fixup")
    endif()
  else()
    set_target_properties(${target} PROPERTIES OUTPUT_NAME tq560)
    target_link_options(${target} PRIVATE "LINKER:--version-script=${arg_EXPORTS}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${arg_EXPORTS})
  endif()
endfunction()

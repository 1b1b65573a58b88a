# A drop-in board library exports the board functions and nothing else.
find_program(NM nm REQUIRED)
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^ \n]+\n" names "${listing}")
set(found "")
foreach(name ${names})
  string(STRIP "${name}" name)
  list(APPEND found ${name})
endforeach()
list(SORT found)
set(expected TQ560_AD TQ560_AD_Scan TQ560_BoardInfo TQ560_CNT_RD TQ560_CNT_RUN
    TQ560_CloseDevice TQ560_DA_Data TQ560_DA_Mode TQ560_DI TQ560_DO TQ560_IN16
    TQ560_IN8 TQ560_OUT16 TQ560_OUT8 TQ560_OpenDevice)
list(SORT expected)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "${LIBRARY} exports\n  ${found}\ninstead of\n  ${expected}")
endif()

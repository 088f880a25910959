# A script through the real binary from a fresh data directory, then each "next" script over
# the same directory (the game started again): every run must exit 0.
string(REPLACE "|" ";" EXTRA "${EXTRA}")
string(REPLACE "|" ";" NEXT "${NEXT}")
file(REMOVE_RECURSE ${DATA})
foreach(run ${SCRIPT} ${NEXT})
  execute_process(COMMAND ${TAVISU} --headless --script ${run} --data-dir ${DATA} --resources ${RESOURCES} ${EXTRA}
                  RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${run} failed (exit ${code})")
  endif()
endforeach()

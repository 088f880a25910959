# One script through the real binary from a fresh data directory: the run must exit 0.
string(REPLACE "|" ";" EXTRA "${EXTRA}")
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${TAVISU} --headless --script ${SCRIPT} --data-dir ${DATA} --resources ${RESOURCES} ${EXTRA}
                RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed (exit ${code})")
endif()

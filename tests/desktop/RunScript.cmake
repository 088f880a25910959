# A script through the real binary from a fresh data directory, then each "next" script over
# the same directory (the game started again): every run must exit 0.
# PLAY=1: SCRIPT is a stored solution, run through `play SCRIPT whole`, which checks it first.
# FAILS_WITH=REGEX: the (one) run must fail, and its output must match REGEX.
string(REPLACE "|" ";" EXTRA "${EXTRA}")
string(REPLACE "|" ";" NEXT "${NEXT}")
file(REMOVE_RECURSE ${DATA})
set(first ${SCRIPT})
if(PLAY)
  set(first ${DATA}-play.script)
  file(WRITE ${first} "play ${SCRIPT} whole\n")
endif()
foreach(run ${first} ${NEXT})
  if(DEFINED FAILS_WITH)
    execute_process(COMMAND ${TAVISU} --headless --script ${run} --data-dir ${DATA} --resources ${RESOURCES} ${EXTRA}
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
    message("${out}")
    if(code EQUAL 0)
      message(FATAL_ERROR "${run} passed; it should have failed")
    endif()
    if(NOT out MATCHES "${FAILS_WITH}")
      message(FATAL_ERROR "${run} failed without the message \"${FAILS_WITH}\"")
    endif()
    continue()
  endif()
  execute_process(COMMAND ${TAVISU} --headless --script ${run} --data-dir ${DATA} --resources ${RESOURCES} ${EXTRA}
                  RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${run} failed (exit ${code})")
  endif()
endforeach()

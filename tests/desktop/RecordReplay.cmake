# A play recorded with --record replays to the same end: stage 1 cleared by a script while
# recording, then the recording alone (with the expectation added) from a fresh install.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${TAVISU} --headless --script ${SCRIPT} --record ${DATA}-recorded.script
                        --data-dir ${DATA}/play --resources ${RESOURCES} --stage-file ${MAP}
                RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the recorded play failed (exit ${code})")
endif()
file(READ ${DATA}-recorded.script recorded)
file(WRITE ${DATA}-replay.script "${recorded}expect node //popupSuccess\nquit\n")
execute_process(COMMAND ${TAVISU} --headless --script ${DATA}-replay.script --data-dir ${DATA}/replay
                        --resources ${RESOURCES}
                RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the recording did not replay to a clear (exit ${code}); see ${DATA}-replay.script")
endif()

# An exerciser run writes the steps it ran as a script; that script alone, from a fresh
# install, replays the run with the invariants on and passes as the run did.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${CMAKE_COMMAND} -E make_directory ${DATA})
file(WRITE ${DATA}/run.script "exercise ${SEED} ${EVENTS} ${DATA}/replay.script\n")
execute_process(COMMAND ${TAVISU} --headless --script ${DATA}/run.script --data-dir ${DATA}/run --resources ${RESOURCES}
                RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the exerciser run failed (exit ${code}); see ${DATA}/replay.script")
endif()
execute_process(COMMAND ${TAVISU} --headless --script ${DATA}/replay.script --data-dir ${DATA}/replay
                        --resources ${RESOURCES}
                RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the replay of the exerciser run failed (exit ${code}); see ${DATA}/replay.script")
endif()

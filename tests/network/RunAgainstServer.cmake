# The game binary on a script against tavisu_test_server serving ROOT, RUNS times on one data
# directory (fresh at the start). Each run must exit 0; the last run's request log must read
# EXPECT (request paths, "|" between them).
string(REPLACE "|" ";" FAULTS "${FAULTS}")
string(REPLACE "|" ";" EXPECT "${EXPECT}")
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
set(log ${DATA}/requests.log)
foreach(run RANGE 1 ${RUNS})
  file(REMOVE ${log})
  execute_process(COMMAND ${SERVER} --root ${ROOT} ${FAULTS} --log ${log}
                          -- ${TAVISU} --headless --script ${SCRIPT} --data-dir ${DATA}/game
                             --resources ${RESOURCES} --file-host http://127.0.0.1:@PORT@/
                  RESULT_VARIABLE code TIMEOUT 120)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${SCRIPT} failed in run ${run} (exit ${code})")
  endif()
endforeach()
file(STRINGS ${log} requests)
if(NOT "${requests}" STREQUAL "${EXPECT}")
  message(FATAL_ERROR "requests were '${requests}', expected '${EXPECT}'")
endif()
